// The running game from its own first scene, with its dialogue service at hand: for the tests that play the guide and
// the tutorial's tips as a player meets them.
#pragma once

#include <stdexcept>

#include "app/game.h"
#include "core/core_manager.h"
#include "dialogue/dialogue_box.h"
#include "dialogue/dialogue_system.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"
#include "support/game_fixture.h"

namespace Testing {

/// From a company back from its first battles, following the finger into the barracks, where the mentor speaks.
inline constexpr const char* ToTheBarracks = R"(
    start from barracks_company
    wait state Hub within 60
    wait no object LoadingScreen within 30
    tap hint within 20
    wait state Barracks within 20
)";
/// On from the barracks, following the finger to the hero's page and to the level that it buys there.
inline constexpr const char* ToTheLevelBought = R"(
    wait object Dialogue/Box/TapHere within 10
    wait 1
    tap hint
    wait state Inspect within 10
    wait object Dialogue/Box/TapHere within 5
    wait 1
    tap hint
)";

/// From a company before its first mission, following the finger in every language through the town, the war map and
/// the team, and the mentor's first lesson in the battle, which auto-play then wins, up to the results.
inline constexpr const char* ToTheFirstVictory = R"(
    start from first_battle
    wait state Hub within 60
    wait no object LoadingScreen within 30
    wait object Dialogue/Box/TapHere within 10
    tap hint
    wait state Campaign within 20
    wait object Dialogue/Box/TapHere within 10
    wait 1.5
    tap hint
    wait object Dialogue/Box/TapHere within 10
    wait 1.5
    tap hint
    wait state Embark within 20
    wait object Dialogue/Box/TapHere within 10
    wait 1.5
    tap hint
    wait state Combat within 60
    wait object Dialogue/Box/Content within 30
    read line within 30
    wait object Dialogue/Box/DragHere within 5
    wait 1.4
    drag hint
    wait object Dialogue/Box/Content within 10
    read line within 30
    wait no object Dialogue/Box within 5
    tap AutoPlay
    wait state PostBattle within 300
)";

class GameDialogueFixture : public GameFixture {
protected:
    GameDialogueFixture() { Options.FirstScene = Korvex::GameOptions().FirstScene; }

    Studio::Dialogue::DialogueSystem& System() {
        auto* system = dynamic_cast<Studio::Dialogue::DialogueSystem*>(Studio::Core::CoreManager::Dialogue());
        if (!system) throw std::runtime_error("no dialogue service");
        return *system;
    }

    /// From the first launch through the Mayoress's welcome to the tap on the envelope that the finger shows, which
    /// opens the welcome letter.
    void TapTheEnvelope() {
        Play(R"(
            start from default
            wait state Hub within 60
            wait no object LoadingScreen within 30
            read line within 10
            read line within 10
            wait object Dialogue/Box/TapHere within 5
            wait 0.5
            tap hint
        )");
    }

    /// From setting out on the first mission through the mentor's first lesson, read, and the drag that the finger
    /// shows, up to the words that praise the strike.
    void StrikeAsTheFingerShows() {
        Play(R"(
            wait state Combat within 60
            wait text "The hero under the bubble" within 30
            read line
            drag hint within 10
            wait text "Well done. A blow ends" within 10
        )");
    }

    /// From a save that stands at the first mission's team, following the finger in the town and on the war map, up to
    /// the mentor's words on the team screen, as soon as they show.
    void ReachTheMentorOnTheTeamScreen() {
        Play("start from guide_at_team\nwait state Hub within 60\nwait no object LoadingScreen within 30");
        StepUntil(
            "the mentor to speak on the team screen",
            [this] {
                if (Engine::Scenes().FindObject("Dialogue/Box/TapHere/Hand")) Play("tap hint");
                return System().IsBoxShown() && System().Box()->HubBodyText &&
                       System().Box()->HubBodyText->PlainText().starts_with("Two of you");
            },
            120);
    }
};

}  // namespace Testing
