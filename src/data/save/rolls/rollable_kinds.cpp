/*
 * Scales the authored quantities of content entries: one kind gives a fixed amount, the other
 * draws from a range. Both round through the same helper, and the draw uses the entry's own
 * generator if a roll has given it one.
 */
#include "data/save/rolls/rollable_kinds.h"

#include "engine/base/numbers.h"

namespace Studio::RollableTables {
namespace {

// 5 with a multiplier of 1.25 is 6.25, and gives 6.
int Scaled(int quantity, float multiplier) {
    return Engine::RoundToInt(multiplier * static_cast<float>(quantity));
}

}  // namespace

void ContentPIDRollableObject::Describe(Engine::Type<ContentPIDRollableObject>& type) {
    type.Extends<RollableObjectBase>();
    type.Field("_ID", &ContentPIDRollableObject::ID);
    type.Field("Quantity", &ContentPIDRollableObject::Quantity);
    type.Field("QuantityMax", &ContentPIDRollableObject::QuantityMax);
    type.Field("QuantityMultiplier", &ContentPIDRollableObject::QuantityMultiplier);
}

ContentPIDRollableResult ContentPIDRollableObject::Value() const {
    return {ID, Scaled(Quantity, QuantityMultiplier)};
}

void ContentPIDRangeRollableObject::Describe(Engine::Type<ContentPIDRangeRollableObject>& type) {
    type.Extends<RollableObjectBase>();
    type.Field("_PID", &ContentPIDRangeRollableObject::PID);
    type.Field("QuantityMin", &ContentPIDRangeRollableObject::QuantityMin);
    type.Field("QuantityMax", &ContentPIDRangeRollableObject::QuantityMax);
    type.Field("QuantityMultiplier", &ContentPIDRangeRollableObject::QuantityMultiplier);
}

int ContentPIDRangeRollableObject::GetValueInRange() const {
    // Both ends are scaled before the draw: 1 to 3 with a multiplier of 10 can give 17, not just
    // 10, 20 or 30.
    return DrawInclusive(Scaled(QuantityMin, QuantityMultiplier), Scaled(QuantityMax, QuantityMultiplier));
}

}  // namespace Studio::RollableTables
