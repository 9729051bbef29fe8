#pragma once

#include "engine/base/object.h"

namespace Korvex::Combat {

class Combatant;

/// One place in the turn order as it is displayed.
struct TurnOrderEntry {
    bool operator==(const TurnOrderEntry&) const = default;

    Engine::Ref<Combat::Combatant> Combatant;
    int Index = 0;
};

}  // namespace Korvex::Combat
