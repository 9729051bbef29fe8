#pragma once

#include "core/core_manager.h"

namespace Korvex::Map {

// TODO: a placeholder with no dungeons.
class DungeonSystem : public Engine::Component, public Studio::Core::ICoreSystem<DungeonSystem> {
public:
    /// Of the branch that the player has opened, from 0.
    int CurrentFloorIndex() const { return 0; }
};

}  // namespace Korvex::Map
