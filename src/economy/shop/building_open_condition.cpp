/*
 * Answers the roll table's condition by asking the buildings module about State at each check, so
 * no earlier answer is kept here.
 */
#include "economy/shop/building_open_condition.h"

#include "buildings/building_collection.h"
#include "engine/reflect/type.h"

namespace Studio::Shop {

void RollableConditionalBuildingOpen::Describe(Engine::Type<RollableConditionalBuildingOpen>& type) {
    type.Field("State", &RollableConditionalBuildingOpen::State, Engine::Required);
}

bool RollableConditionalBuildingOpen::CheckConditionInternal() {
    return Korvex::Buildings::BuildingOpen(State);
}

}  // namespace Studio::Shop
