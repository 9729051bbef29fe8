// The running game from its own first scene, with its dialogue service at hand: for the tests that play the guide and
// the tutorial's tips as a player meets them.
#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/game.h"
#include "combat/scene/combat_camera.h"
#include "combat/scene/combat_visualiser.h"
#include "core/core_manager.h"
#include "dialogue/dialogue_box.h"
#include "dialogue/dialogue_system.h"
#include "dialogue/generic_actions.h"
#include "dialogue/tutorial/turn_lessons.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"
#include "state/state_manager.h"
#include "support/game_fixture.h"
#include "support/guide_steps.h"

namespace Testing {

/// From a company back from its first battles, following the finger into the barracks, where the mentor speaks.
inline const std::string ToTheBarracks =
    StartInTheTown("barracks_company") + "tap hint within 20\nwait state Barracks within 20\n";
/// On from the barracks, following the finger to the hero's page and to the level that it buys there.
inline const std::string ToTheLevelBought = TapTheFinger(10, 1) + "wait state Inspect within 10\n" + TapTheFinger(5, 1);

/// From a company before its first mission, following the finger in every language through the town, the war map and
/// the team, into the mission's battle.
inline const std::string ToTheFirstBattle =
    StartInTheTown("first_battle") + TapTheFinger(10) + "wait state Campaign within 20\n" + TapTheFinger(10, 1.5) +
    TapTheFinger(10, 1.5) + "wait state Embark within 20\n" + TapTheFinger(10, 1.5) + "wait state Combat within 60\n";
/// On through the mentor's first lesson, read, up to the drag that its hand shows, made.
inline const std::string ToTheFirstBlow =
    ToTheFirstBattle + "tap notes until Dialogue/Box/Content within 30\nread line within 30\n" + DragTheHand(5, 1.4);
/// On through the mentor's words on that blow, and the battle, which auto-play then wins, up to the results.
inline const std::string ToTheFirstVictory =
    ToTheFirstBlow +
    "wait object Dialogue/Box/Content within 10\nread line within 30\nwait no object Dialogue/Box within 5\n"
    "tap AutoPlay\nwait state PostBattle within 300\n";

class GameDialogueFixture : public GameFixture {
protected:
    GameDialogueFixture() { Options.FirstScene = Korvex::GameOptions().FirstScene; }

    Studio::Dialogue::DialogueSystem& System() {
        auto* system = dynamic_cast<Studio::Dialogue::DialogueSystem*>(Studio::Core::CoreManager::Dialogue());
        if (!system) throw std::runtime_error("no dialogue service");
        return *system;
    }

    /// Whether the tutorial's battle is still on: not yet over for the town, the results or a cinematic.
    static bool InTheTutorialsBattle() {
        const std::string state = Studio::StateManagement::StateManager::CurrentState().Name();
        return state != "Hub" && state != "PostBattle" && !Engine::Scenes().FindObject("SkipCinematic");
    }

    /// Whether the battle's note says to tap it to go on.
    static bool NoteSaysToTapIt() {
        const auto* view = Engine::Scenes().FindComponent<Korvex::Combat::CombatVisualiser>();
        return view && view->NoteAsksForATap();
    }

    /// One round of a player who follows the tutorial: the drag or the tap that its hint shows, a tap on a line that
    /// waits for one, or on the battle's note that says to tap it unless the caller taps those, and auto-play where the
    /// battle is the player's own to play, in its last room as where no lesson holds it. A step that moves on under the
    /// finger is left to the next round.
    void FollowTheTutorial(bool tapTheNotes = true) {
        const auto shows = [](const char* path) {
            const Engine::SceneObject* object = Engine::Scenes().FindObject(path);
            return object && object->ActiveInHierarchy();
        };
        const auto* camera = Engine::Scenes().FindComponent<Korvex::Combat::CombatCamera>();
        const auto* step = System().IsRunning() ? System().CurrentAction() : nullptr;
        try {
            if (shows("Dialogue/Box/DragHere"))
                Play("drag hint");
            else if (shows("Dialogue/Box/TapHere"))
                Play("tap hint\nwait 1\ntap hint");
            else if (dynamic_cast<const Studio::Dialogue::WaitForInputAction*>(step))
                Play("tap Dialogue/Box/DialogueBoxInput");
            else if (tapTheNotes && NoteSaysToTapIt())
                Play("tap note within 1");
            else if ((!System().IsRunning() || dynamic_cast<const Korvex::Dialogue::TurnLessonAction*>(step)) &&
                     !(camera && camera->AutoPlayOn()) && shows("AutoPlay"))
                Play("tap AutoPlay");
        } catch (const Drive::Failure&) {
        }
    }

    /// From the first launch through the Mayoress's welcome to the tap on the envelope that the finger shows, which
    /// opens the welcome letter.
    void TapTheEnvelope() {
        Play(StartInTheTown("default") + "read line within 10\nread line within 10\n" + TapTheFinger(5, 0.5));
    }

    /// From setting out on the first mission through the mentor's first lesson, read, and the drag that the finger
    /// shows, up to the words that praise the strike.
    void StrikeAsTheFingerShows() {
        Play(R"(
            wait state Combat within 60
            tap notes until text "The hero under the bubble" within 30
            read line
            drag hint within 10
            wait text "Well done: a foe is in reach" within 10
        )");
    }

    /// From a save that stands at the first mission's team, following the finger in the town and on the war map, up to
    /// the mentor's words on the team screen, as soon as they show.
    void ReachTheMentorOnTheTeamScreen() {
        Play(StartInTheTown("guide_at_team"));
        StepUntil(
            "the mentor to speak on the team screen",
            [this] {
                // The finger on Embark comes just before his first word: the way is followed up to the team screen,
                // and not on from it.
                if (Engine::Scenes().FindObject("EmbarkButton")) {
                    return System().IsBoxShown() && System().Box()->HubBodyText &&
                           System().Box()->HubBodyText->PlainText().starts_with("This road has room");
                }
                if (Engine::Scenes().FindObject("Dialogue/Box/TapHere/Hand")) Play("tap hint");
                return false;
            },
            120);
    }
};

/// A screen's shape and the language that the player reads there.
struct Reading {
    Engine::Vec2i Size;
    const char* Language;
};

/// The same game at one reading: the screen has its shape from the launch, and its language once chosen.
class ReadingDialogueFixture : public GameDialogueFixture, public testing::WithParamInterface<Reading> {
protected:
    ReadingDialogueFixture() { Options.Application.Size = GetParam().Size; }

    void ChooseTheLanguage() {
        if (std::string(GetParam().Language) != "English") Play(std::string("language ") + GetParam().Language);
    }
};

/// Each of the three languages at 4:3, 16:9 and 21:9.
inline const std::vector<Reading> EveryReading = {
    {{1024, 768}, "English"},  {{1024, 768}, "German"},  {{1024, 768}, "Spanish"},
    {{1280, 720}, "English"},  {{1280, 720}, "German"},  {{1280, 720}, "Spanish"},
    {{2520, 1080}, "English"}, {{2520, 1080}, "German"}, {{2520, 1080}, "Spanish"},
};

/// A reading's part of a test's name, as "1024x768German".
inline std::string ReadingName(const testing::TestParamInfo<Reading>& info) {
    return fmt::format("{}x{}{}", info.param.Size.x, info.param.Size.y, info.param.Language);
}

}  // namespace Testing
