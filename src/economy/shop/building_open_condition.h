// A condition of a roll table's entry: the town's building of that state serves the player. The daily store puts the
// forge's goods behind it, so that a new player's first gold does not go on iron for a forge that opens an act later.
// An entry that it switches off leaves its chance to the others, as any failed condition does.
#pragma once

#include <string>

#include "data/save/rolls/rollable_object.h"

namespace Studio::Shop {

class RollableConditionalBuildingOpen : public RollableTables::RollableConditionalBase {
public:
    static void Describe(Engine::Type<RollableConditionalBuildingOpen>& type);

    /// The building's state name, as the town's building configurations name it: "Forge".
    std::string State;

protected:
    bool CheckConditionInternal() override;
};

}  // namespace Studio::Shop
