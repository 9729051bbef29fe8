// The running game from its own first scene, with its dialogue service at hand: for the tests that play the guide and
// the tutorial's tips as a player meets them.
#pragma once

#include <stdexcept>

#include "app/game.h"
#include "core/core_manager.h"
#include "dialogue/dialogue_system.h"
#include "support/game_fixture.h"

namespace Testing {

class GameDialogueFixture : public GameFixture {
protected:
    GameDialogueFixture() { Options.FirstScene = Korvex::GameOptions().FirstScene; }

    Studio::Dialogue::DialogueSystem& System() {
        auto* system = dynamic_cast<Studio::Dialogue::DialogueSystem*>(Studio::Core::CoreManager::Dialogue());
        if (!system) throw std::runtime_error("no dialogue service");
        return *system;
    }
};

}  // namespace Testing
