// The tutorial's tips against a battle that goes faster than the player reads: a room won while its tip still waits for
// a tap must not cost the next room its lesson. And each tip against a player who does what it shows: it must work, on
// the turn that the tip is given, and the battle's note must say why a turn passes on its own.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <set>

#include "app/game.h"
#include "combat/behaviours/behaviour_base.h"
#include "combat/behaviours/tutorial/behaviour_tutorial.h"
#include "combat/hud/canvas_health_bar_controller.h"
#include "combat/hud/combat_ui_input_system.h"
#include "combat/hud/controls/ability_card.h"
#include "combat/hud/panels/mission_info.h"
#include "combat/hud/player_control/behaviour_player_control.h"
#include "combat/hud/touch/combat_touch_input.h"
#include "combat/hud/touch/drawn_figures.h"
#include "combat/hud/turn_order/turn_indicator.h"
#include "combat/hud/turn_order/turn_indicator_entry.h"
#include "combat/scene/combat_visualiser.h"
#include "combat/simulation/arena/korvex_grid_cell.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/combat_globals.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/generators/combatant_generators.h"
#include "combat/simulation/stats/korvex_ce_health.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "core/core_manager.h"
#include "core/services/i_localisation_manager.h"
#include "dialogue/dialogue.h"
#include "dialogue/dialogue_box.h"
#include "dialogue/dialogue_system.h"
#include "dialogue/generic_actions.h"
#include "dialogue/hints/drag_hints.h"
#include "dialogue/hints/hint_placement.h"
#include "dialogue/hints/tap_here.h"
#include "engine/application/application.h"
#include "engine/assets/asset_store.h"
#include "engine/base/rectangles.h"
#include "engine/render/bounds.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/renderer.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "presentation/tooltips/tool_tip.h"
#include "presentation/tooltips/tool_tip_manager.h"
#include "support/drawn_hand.h"
#include "support/first_launch.h"
#include "support/screen_boxes.h"

namespace {

using Korvex::Combat::CombatSimulator;
using Studio::Core::CoreManager;
using Studio::Dialogue::DialogueSystem;

class TutorialTips : public Testing::GameFixture {
protected:
    TutorialTips() { Options.FirstScene = Korvex::GameOptions().FirstScene; }

    CombatSimulator& Simulator() {
        auto* simulator = Engine::Scenes().FindComponent<CombatSimulator>();
        if (!simulator) throw std::runtime_error("no battle loaded");
        return *simulator;
    }

    /// The id of the dialogue that runs, or nothing.
    std::string RunningTip() {
        auto* system = dynamic_cast<DialogueSystem*>(CoreManager::Dialogue());
        const auto* dialogue = system && system->IsRunning() ? system->CurrentDialogue() : nullptr;
        return dialogue ? dialogue->DialogueID : "";
    }

    /// A new player's first launch, up to the tutorial's battle.
    void PassThePrologue() { Testing::PassThePrologue(*this); }

    /// The first room as its tip shows, then auto-play up to the gate's tip.
    void ReachTheGate() { Testing::ReachTheGate(*this); }

    /// From the first launch, the first room won by the first hero's card dropped on the looter, until `words` show.
    void WinTheFirstRoomByTheCardUntil(const std::string& words) {
        PassThePrologue();
        Play(R"(
            wait text "A looter in the square" within 20
            wait object Dialogue/Box/DragHere within 5
            wait 3
            drag from Hud/SafeArea/Parts/Attack to Fighter_vis_254 over 1.5
        )");
        Play(fmt::format("wait text \"{}\" within 40", words));
    }

    /// From the first launch, the first room won as a quick hand wins it, with the first hero's card dropped on the
    /// looter, up to the gate's tip.
    void ReachTheGateByTheCard() {
        WinTheFirstRoomByTheCardUntil("A deserter bars the street");
        Play("wait 1");
    }

    /// The first room's walk, as its finger drags and its lesson takes a finger on the field.
    void ReachTheFirstWalksLesson() {
        PassThePrologue();
        Play(R"(
            wait text "A looter in the square" within 20
            wait object Dialogue/Box/DragHere within 5
            wait no object Dialogue/Box/DialogueBoxInput within 5
        )");
    }

    /// From the first walk's tip: a walk that leaves the looter out of reach, and a turn ended without a blow by both
    /// heroes who could strike, up to the Mayoress's line, which comes once the turn strip's note has been tapped away.
    void PassTheRoadWithoutABlow() {
        Play(R"(
            act Brannoc move 3,2 within 5
            wait no object Dialogue/Box/Content within 5
            tap Hud/SafeArea/Parts/EndTurn/Look/Disc
            tap notes until text "Vesna shoots from afar" within 20
            wait object Dialogue/Box/TapHere within 5
            tap Hud/SafeArea/Parts/EndTurn/Look/Disc
            tap notes until text "Mayoress Ilsabet walks with you" within 30
        )");
    }

    /// From the first launch to the last room, where the Mayoress mends: auto-play up to the ability's lesson, whose
    /// drag is made as its finger shows, and the embers' tip read.
    void ReachTheMayoressesRoom() {
        PassThePrologue();
        ReachTheGate();
        Play(R"(
            tap AutoPlay
            wait no object Dialogue/Box/Content within 10
        )");
        Play(R"(
            wait text "Every hero has an ability" within 200
            wait object Dialogue/Box/DragHere within 5
            wait 1.9
            drag hint
            wait text "Mind the embers" within 10
            read line
        )");
        ASSERT_EQ(Simulator().CurrentRoomIndex, Korvex::Combat::BehaviourTutorialMayoress::HealingRoom);
    }

    /// While a tip of the battle runs: its line is read, and a lesson that waits for a hero's act, as the
    /// gunslinger's for her shot, is left to auto-play. False when no tip runs.
    bool AnswerTheRunningTip() {
        if (RunningTip().empty()) return false;
        const auto* step = dynamic_cast<DialogueSystem*>(CoreManager::Dialogue())->CurrentAction();
        if (dynamic_cast<const Studio::Dialogue::WaitForInputAction*>(step)) {
            Play("read line");
        } else if (dynamic_cast<const Studio::Dialogue::EventWaitAction*>(step) && AHeroWaitsForInput()) {
            Play("tap AutoPlay");
        }
        return true;
    }

    /// One frame's answer of a player who reads every tip and ends each hero's turn by hand: auto-play, which took the
    /// lesson's shot, would end the room before the Mayoress's next turn.
    void EndTheHeroesTurnsByHand() {
        if (AnswerTheRunningTip()) return;
        if (auto* input = Engine::Scenes().FindComponent<Korvex::Combat::CombatUIInputSystem>();
            input && input->AutoPlay)
            return input->SwitchAutoPlayOff();
        if (AHeroWaitsForInput() && !Engine::Scenes().FindObject("Dialogue/Box/DialogueBoxInput")) Play("act end turn");
    }

    /// Whether a hero of the battle waits for the player's finger.
    bool AHeroWaitsForInput() {
        return std::ranges::any_of(Simulator().Players, [](const auto& hero) {
            const auto* control =
                hero ? dynamic_cast<Korvex::Combat::BehaviourPlayerControl*>(hero->Behaviour.get()) : nullptr;
            return control && control->IsWaitingForInput();
        });
    }

    /// The foe that stands on the cell at this point of the field.
    Korvex::Combat::Combatant* FoeAt(Engine::Vec3 world) {
        for (const auto& foe : Simulator().Enemies) {
            const auto* cell = foe ? foe->OccupiedCell() : nullptr;
            if (cell && glm::distance(Engine::Vec2(cell->WorldPosition.x, cell->WorldPosition.z),
                                      Engine::Vec2(world.x, world.z)) < 0.5f)
                return foe.Get();
        }
        return nullptr;
    }

    static int Health(const Korvex::Combat::Combatant& foe) {
        return foe.KorvexCEHealth ? foe.KorvexCEHealth->Value() : 0;
    }

    /// Taps the figure where the battle's camera shows it, as a finger would: on its cell, or this high above it.
    void TapFigure(const Korvex::Combat::Combatant& figure, float height = 0) {
        const Engine::Camera* cam = CoreManager::Dialogue()->GetCurrentCamera();
        ASSERT_TRUE(cam);
        const Engine::Vec3 point =
            cam->WorldToScreenPoint(figure.OccupiedCell()->WorldPosition + Engine::Vec3(0, height, 0));
        const Engine::Vec2 screen(Engine::App().ScreenSize());
        Play(fmt::format("tap at {} {}", point.x / screen.x, point.y / screen.y));
    }

    bool RoomWon() {
        const CombatSimulator& simulator = Simulator();
        return !simulator.Enemies.empty() && std::ranges::none_of(simulator.Enemies, [](const auto& enemy) {
            return enemy && enemy->InSimulation();
        });
    }
};

// A tip that comes once the player could already act comes too late: the first hero must not take a finger before the
// first room's tip holds the taps, and on auto-play a room's first hero must not act on his own before its tip takes
// the heroes back. The first tip's walk stays shown until it is made as its finger shows. And the ability's lesson,
// reached on auto-play, leaves its drag on the screen with the heroes in the player's hands.
TEST_F(TutorialTips, EachRoomsTipComesBeforeAHeroCanAct) {
    PassThePrologue();
    StepUntil(
        "the first hero to wait for the player",
        [this] { return Engine::Scenes().FindComponent<CombatSimulator>() && AHeroWaitsForInput(); }, 60);
    EXPECT_EQ(RunningTip(), "FTUE_Move") << "the first hero could act before the room's tip";
    Play(R"(
        wait object Dialogue/Box/DragHere within 20
        expect text "Drag your hero to the cell beside him, as the finger shows."
    )");
    EXPECT_EQ(RunningTip(), "FTUE_Move") << "the walk's line went with the tip";
    const auto* first = Simulator().Players.at(0).Get();
    const auto* start = first->CurrentCell.Get();
    Play(R"(
        drag hint within 10
        wait text "A foe in reach" within 5
    )");
    EXPECT_NE(first->CurrentCell.Get(), start) << "the drag that the finger shows did not walk the first hero";
    for (const auto& [line, room] : {std::pair{"A deserter bars the street", 1}, {"Every hero has an ability", 2}}) {
        SCOPED_TRACE(line);
        Play(fmt::format("tap AutoPlay\nwait text \"{}\" within 200", line));
        ASSERT_EQ(Simulator().CurrentRoomIndex, room);
        EXPECT_EQ(Simulator().CurrentCombatEntity.Get(), first) << "another hero opens the room";
        EXPECT_TRUE(AHeroWaitsForInput()) << "the room's first hero acted on his own under its tip";
    }
    Play(R"(
        wait object Dialogue/Box/DragHere within 5
        expect text "Drag the button onto the pikeman"
    )");
    EXPECT_TRUE(AHeroWaitsForInput()) << "the lesson leaves no hero to try the ability button";
    EXPECT_FALSE(Engine::Scenes().FindComponent<Korvex::Combat::CombatUIInputSystem>()->AutoPlay);
}

// A room can be won under its tip: a hero's turn on auto-play may begin before the tip takes the heroes back. Here the
// deserter simply falls while the gate's words are up. The next room must still teach the ability button.
TEST_F(TutorialTips, ARoomWonUnderItsTipStillTeachesTheNextRoom) {
    PassThePrologue();
    ReachTheGate();
    ASSERT_EQ(RunningTip(), "FTUE_Attack");
    for (const auto& foe : Simulator().Enemies) {
        if (auto* health = foe ? foe->GetCEComponent<Korvex::Combat::KorvexCEHealth>() : nullptr) health->SetValue(0);
    }
    // A room is decided after an action, so each turn in hand is ended, for ten seconds or until the next room's tip
    // comes, whose lesson the next hero's turn is for.
    for (int frame = 0; frame < 300 && RunningTip() != "FTUE_Ability"; ++frame) {
        if (const auto& current = Simulator().CurrentCombatEntity; current && current->Behaviour)
            current->Behaviour->ForceEndTurn();
        Step();
    }
    Play("wait text \"Every hero has an ability\" within 60");
    EXPECT_EQ(Simulator().CurrentRoomIndex, 2);
    EXPECT_EQ(RunningTip(), "FTUE_Ability");
}

// Each room's hint is true on the turn that it is given: the room's first hero, doing just what it shows, does what it
// teaches. The walk moves him (the first test follows it), two taps on the deserter strike him, and the ability button
// dragged where the hand drags it hits the pikeman; only then does the hint go on to the embers.
TEST_F(TutorialTips, DoingWhatEachRoomsHintShowsOnItsTurnHasItsEffect) {
    PassThePrologue();
    ReachTheGate();
    ASSERT_EQ(Simulator().CurrentRoomIndex, 1);
    ASSERT_EQ(Simulator().Enemies.size(), 1u);
    Korvex::Combat::Combatant& deserter = *Simulator().Enemies.front();
    const int whole = Health(deserter);
    const auto* first = Simulator().Players.at(0).Get();
    StepUntil("the first hero to wait for the player", [this] { return AHeroWaitsForInput(); }, 10);
    ASSERT_EQ(Simulator().CurrentCombatEntity.Get(), first);
    TapFigure(deserter);
    Wait(1);
    TapFigure(deserter);
    StepUntil("the deserter to be struck", [&] { return Health(deserter) < whole; }, 10);
    EXPECT_EQ(Simulator().CurrentCombatEntity.Get(), first) << "the blow was not the first hero's";

    Play(R"(
        tap AutoPlay
        wait text "Every hero has an ability" within 200
    )");
    ASSERT_EQ(Simulator().CurrentRoomIndex, 2);
    const Engine::SceneObject* post = Engine::Scenes().FindObject("Room3/Layout/PikemanPost");
    ASSERT_TRUE(post);
    Korvex::Combat::Combatant* pikeman = FoeAt(post->Position());
    ASSERT_TRUE(pikeman) << "no foe holds the post that the hand drags to";
    const int before = Health(*pikeman);
    ASSERT_EQ(Simulator().CurrentCombatEntity.Get(), first);
    // A hand slower than the hint's, which slides on from the button again meanwhile, and which comes to rest on the
    // target before it lifts, as a player's would.
    Play("wait object Dialogue/Box/DragHere within 5");
    const Studio::Dialogue::DragAbilityHereAction* drag = nullptr;
    for (const auto& step : dynamic_cast<DialogueSystem*>(CoreManager::Dialogue())->CurrentDialogue()->Actions) {
        if (const auto* found = dynamic_cast<const Studio::Dialogue::DragAbilityHereAction*>(step.Get())) drag = found;
    }
    ASSERT_TRUE(drag) << "the ability's tip shows no drag";
    const auto gesture = drag->ShownGesture();
    ASSERT_TRUE(gesture);
    const auto touch = [this](Engine::InputEvent::Kind kind, Engine::Vec3 point) {
        Engine::App().Post({.Type = kind, .Position = Engine::Vec2(point)});
        Step();
    };
    touch(Engine::InputEvent::Kind::PointerMove, gesture->From);
    touch(Engine::InputEvent::Kind::PointerDown, gesture->From);
    for (int frame = 1; frame <= 150; ++frame)
        touch(Engine::InputEvent::Kind::PointerMove, glm::mix(gesture->From, gesture->To, frame / 150.0f));
    // Held, the button's ghost, whose cross aims it, stays under the finger while the hint slides on.
    const auto* card = Engine::Scenes().FindComponent<Korvex::Combat::AbilityCard>();
    int strayed = 0;
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        if (glm::distance(Engine::Vec2(card->GhostAbilityCardTransform->Position()), Engine::Vec2(gesture->To)) > 1)
            ++strayed;
    }
    EXPECT_EQ(strayed, 0) << "frames in which the held button's ghost left the finger";
    touch(Engine::InputEvent::Kind::PointerUp, gesture->To);
    StepUntil("the ability to hit the pikeman", [&] { return Health(*pikeman) < before; }, 10);
    EXPECT_EQ(Simulator().CurrentCombatEntity.Get(), first) << "the blow was not the first hero's";
    Play("wait text \"Mind the embers\" within 20");
}

// The battle's note speaks for every turn that passes on its own, and agrees with the header. The battle is played
// with each tip read and each hand followed, the first room by ending the heroes' turns and the rest on auto-play:
// each round's banner must be read in the header in the frame that shows it, and each turn of the Mayoress must be
// said: she keeps watch, finds no one hurt, has mended once already, or mends.
TEST_F(TutorialTips, TheBattlesNoteAgreesWithTheHeaderAndSaysWhatTheMayoressDoes) {
    PassThePrologue();
    Play("wait text \"A looter in the square\" within 20");
    const std::set<std::string> hers = {"The Mayoress lets her turn pass.",
                                        "No one is hurt: the Mayoress waits.",
                                        "The Mayoress has used her one mending in this room: she waits.",
                                        "Mend",
                                        Studio::Presentation::Localised("TUTORIAL_MAYORESS_MENDS", "Brannoc"),
                                        Studio::Presentation::Localised("TUTORIAL_MAYORESS_MENDS", "Vesna Quill")};
    std::string banner;
    int rounds = 0, said = 0, turns = 0;
    const Korvex::Combat::KorvexEntityBase* acting = nullptr;
    for (int frame = 0; frame < 60 * 600 && !RunningTip().starts_with("FTUE_Mentor"); ++frame) {
        const auto* view = Engine::Scenes().FindComponent<Korvex::Combat::CombatVisualiser>();
        if (view && view->NoteAsksForATap()) {
            // A note that says to tap it waits for the tap.
            Play("tap note within 1");
        } else if (!RunningTip().empty()) {
            const auto* step = dynamic_cast<DialogueSystem*>(CoreManager::Dialogue())->CurrentAction();
            if (dynamic_cast<const Studio::Dialogue::WaitForInputAction*>(step)) {
                Play("read line");
            } else if (dynamic_cast<const Studio::Dialogue::EventWaitAction*>(step) &&
                       Engine::Scenes().FindObject("Dialogue/Box/DragHere")) {
                Play("drag hint within 10");
            } else if (dynamic_cast<const Studio::Dialogue::EventWaitAction*>(step) && AHeroWaitsForInput()) {
                // The first room's line on the strike stays up until the turn ends, the gate's until a blow is
                // struck.
                Play(Simulator().CurrentRoomIndex == 0 ? "tap EndTurn" : "tap AutoPlay");
            }
        } else if (AHeroWaitsForInput() && !Engine::Scenes().FindObject("Dialogue/Box/DialogueBoxInput")) {
            // A room's tip may come up just after its first hero waits for orders: its box takes the taps then.
            Play(Simulator().CurrentRoomIndex == 0 ? "tap EndTurn" : "tap AutoPlay");
        }
        Step();
        const auto* shown = Engine::Scenes().FindComponent<Korvex::Combat::CombatVisualiser>();
        if (!shown || !shown->InfoText || !shown->MissionInfo) continue;
        const std::string now = shown->InfoText->PlainText();
        if (now != banner && now.starts_with("Round ")) {
            ++rounds;
            EXPECT_EQ(shown->MissionInfo->TurnNumber->PlainText(), now) << "the header under the banner";
        }
        if (now != banner && hers.contains(now)) ++said;
        banner = now;
        const auto* current = Simulator().CurrentCombatEntity.Get();
        if (current != acting && current &&
            dynamic_cast<const Korvex::Combat::BehaviourTutorialMayoress*>(current->Behaviour.get()))
            ++turns;
        acting = current;
    }
    ASSERT_EQ(RunningTip(), "FTUE_Mentor") << "the battle did not end";
    EXPECT_GT(rounds, 0) << "no round was announced";
    EXPECT_GT(turns, 1);
    EXPECT_EQ(said, turns) << "a turn of the Mayoress passed without a word";
}

// In the last room the Mayoress mends once, as her ability has one use in each room, and her word says so: a turn of
// hers with a hero hurt and the use already spent says why she passes, rather than pass in silence as though the tip
// were wrong. Before the battle reaches her room, her turns keep watch.
TEST_F(TutorialTips, TheMayoressSaysWhyShePassesOnceHerMendingIsSpent) {
    ReachTheMayoressesRoom();
    if (HasFatalFailure()) return;
    const Engine::Ref<Korvex::Combat::Combatant> mayoress = Simulator().Players.at(2);
    ASSERT_TRUE(mayoress->AbilityGenerator);
    mayoress->AbilityGenerator->CurrentAbilityUseCount = 0;
    const Engine::Ref<Korvex::Combat::Combatant> brannoc = Simulator().Players.at(0);
    const int wounded = brannoc->KorvexCEHealth->MaxValue / 2;
    brannoc->KorvexCEHealth->SetValue(wounded);
    const std::string spent = Studio::Presentation::Localised("TUTORIAL_MAYORESS_SPENT");
    bool said = false, herTurn = false;
    // Until she has spoken, or the battle is over.
    for (int frame = 0; frame < 60 * 120 && !said && Engine::Scenes().FindComponent<CombatSimulator>(); ++frame) {
        if (AnswerTheRunningTip()) {
        } else if (AHeroWaitsForInput() && !Engine::Scenes().FindObject("Dialogue/Box/DialogueBoxInput")) {
            Play("act end turn");
        }
        Step();
        const auto* battle = Engine::Scenes().FindComponent<CombatSimulator>();
        herTurn = herTurn || (battle && battle->CurrentCombatEntity.Get() == mayoress.Get());
        const auto* shown = Engine::Scenes().FindComponent<Korvex::Combat::CombatVisualiser>();
        said = shown && shown->InfoText && shown->InfoText->PlainText() == spent;
    }
    EXPECT_TRUE(herTurn) << "the Mayoress's turn never came";
    EXPECT_TRUE(said) << "her turn passed in silence with a hero hurt and her mending spent";
    if (brannoc) EXPECT_LE(brannoc->KorvexCEHealth->Value(), wounded) << "she mended with no use left";
}

// Her word on her turn is true while it shows, and cuts short no note. A note that is being read as her turn ends is
// read to its end, and her word comes right after it: cut short, such a note was lost when it had been cut short once
// before. The foes wait until her word has been read, so that no blow of theirs makes it untrue while it shows.
TEST_F(TutorialTips, TheMayoressesWordIsTrueWhileItShows) {
    ReachTheMayoressesRoom();
    if (HasFatalFailure()) return;
    const Engine::Ref<Korvex::Combat::Combatant> mayoress = Simulator().Players.at(2);
    const Engine::Ref<Korvex::Combat::Combatant> brannoc = Simulator().Players.at(0);
    const Engine::Ref<Korvex::Combat::CombatVisualiser> presenter(
        Engine::Scenes().FindComponent<Korvex::Combat::CombatVisualiser>());
    ASSERT_TRUE(presenter && presenter->InfoText);
    const std::string unhurt = Studio::Presentation::Localised("TUTORIAL_MAYORESS_NOONEHURT");
    const std::string longNote(400, 'x');
    // The gunslinger comes to the room hurt, for the Mayoress to mend: here nobody is, when her turn comes.
    for (const auto& hero : Simulator().Players)
        if (hero && hero->InSimulation()) hero->KorvexCEHealth->SetValue(hero->KorvexCEHealth->MaxValue);
    bool noted = false, struck = false;
    int said = 0, untrue = 0, sinceStruck = 0;
    double noteFrom = -1, wordFrom = -1;
    std::vector<std::pair<Engine::Ref<Korvex::Combat::Combatant>, const Korvex::Combat::KorvexGridCell*>> foesAt;
    // Until a while after the blow, or the battle's end.
    for (int frame = 0; frame < 60 * 120 && sinceStruck < 180 && presenter && mayoress; ++frame) {
        EndTheHeroesTurnsByHand();
        const bool hersNow = Simulator().CurrentCombatEntity.Get() == mayoress.Get();
        if (hersNow && !noted) {
            // Every hero whole, and a long note being read as her turn plays.
            for (const auto& hero : Simulator().Players)
                if (hero && hero->InSimulation()) hero->KorvexCEHealth->SetValue(hero->KorvexCEHealth->MaxValue);
            presenter->ShowNoteAtOnce(longNote);
            noteFrom = Engine::Time().ScaledTime();
            for (const auto& foe : Simulator().Enemies)
                if (foe && foe->InSimulation()) foesAt.emplace_back(foe, foe->OccupiedCell());
            noted = true;
        }
        // A foe's blow lands once a foe has begun to act after her turn: as soon as one has moved.
        const bool foesActed = std::ranges::any_of(foesAt, [](const auto& pair) {
            return pair.first && pair.first->InSimulation() && pair.first->OccupiedCell() != pair.second;
        });
        if (noted && !hersNow && !struck && foesActed && brannoc) {
            brannoc->KorvexCEHealth->SetValue(brannoc->KorvexCEHealth->MaxValue / 2);
            struck = true;
        }
        sinceStruck += struck;
        Step();
        if (!presenter) break;
        if (wordFrom < 0 && presenter->InfoText->PlainText() == unhurt) wordFrom = Engine::Time().ScaledTime();
        // Read, as it fades once its reading time is over.
        if (presenter->InfoText->PlainText() != unhurt ||
            Engine::CanvasGroup::Opacity(presenter->InfoText->Owner()) < 0.5f)
            continue;
        ++said;
        if (Korvex::Combat::BehaviourTutorialMayoress::FirstWounded(Simulator()) && ++untrue <= 3)
            ADD_FAILURE() << "\"" << unhurt << "\" shows with a hero hurt, at " << Engine::Time().ScaledTime();
    }
    EXPECT_TRUE(noted) << "her turn never came";
    EXPECT_GT(said, 0) << "her turn passed without her word";
    ASSERT_GE(wordFrom, 0) << "her word never showed";
    if (presenter) EXPECT_GE(wordFrom - noteFrom, presenter->ReadingSeconds(400)) << "her word cut the note short";
}

// Her one mending comes in her first turn with a hero hurt, and is said, not contradicted: the number that it raises
// over the hero is soon gone. Once it is spent, a turn of hers with a hero hurt again names whom it went to, so that a
// player who missed the heal knows that she did heal.
TEST_F(TutorialTips, TheMayoressesSpentMendingNamesWhomSheMended) {
    ReachTheMayoressesRoom();
    if (HasFatalFailure()) return;
    const Engine::Ref<Korvex::Combat::Combatant> mayoress = Simulator().Players.at(2);
    const Engine::Ref<Korvex::Combat::Combatant> brannoc = Simulator().Players.at(0);
    const int wounded = brannoc->KorvexCEHealth->MaxValue / 2;
    brannoc->KorvexCEHealth->SetValue(wounded);
    const std::string spentOnHim = "The Mayoress has already mended Brannoc in this room: she waits.";
    const std::set<std::string> passes = {Studio::Presentation::Localised("TUTORIAL_MAYORESS_SPENT"),
                                          Studio::Presentation::Localised("TUTORIAL_MAYORESS_NOONEHURT"), spentOnHim};
    std::vector<std::string> said;
    int herTurns = 0;
    bool hers = false, named = false, mendingSaid = false;
    // Until she has named him, or the battle is over; he is hurt again after her first turn.
    for (int frame = 0; frame < 60 * 120 && !named && Engine::Scenes().FindComponent<CombatSimulator>(); ++frame) {
        EndTheHeroesTurnsByHand();
        // The foes are kept standing, so that the room lasts until her next turn.
        for (const auto& foe : Simulator().Enemies)
            if (foe && foe->InSimulation()) foe->KorvexCEHealth->SetValue(foe->KorvexCEHealth->MaxValue);
        Step();
        const auto* battle = Engine::Scenes().FindComponent<CombatSimulator>();
        const bool hersNow = battle && battle->CurrentCombatEntity.Get() == mayoress.Get();
        if (hers && !hersNow && ++herTurns == 1) {
            EXPECT_GT(brannoc->KorvexCEHealth->Value(), wounded) << "she did not mend him in her first turn";
            brannoc->KorvexCEHealth->SetValue(wounded);
        }
        hers = hersNow;
        const auto* shown = Engine::Scenes().FindComponent<Korvex::Combat::CombatVisualiser>();
        const std::string now = shown && shown->InfoText ? shown->InfoText->PlainText() : "";
        if (passes.contains(now) && (said.empty() || said.back() != now)) said.push_back(now);
        named = now == spentOnHim;
        mendingSaid = mendingSaid || now == Studio::Presentation::Localised("TUTORIAL_MAYORESS_MENDS", "Brannoc");
    }
    EXPECT_GE(herTurns, 1) << "the Mayoress's turn never came";
    EXPECT_TRUE(mendingSaid) << "her mending passed without a word";
    EXPECT_TRUE(named) << "her spent mending did not say whom it went to";
    EXPECT_THAT(said, testing::ElementsAre(spentOnHim)) << "a word that she passes came with her mending";
}

// The mentor, who speaks once the battle is won, is seen on the board while he speaks: his face on the box is that of
// someone the player can find there, standing clear of the box, and not a voice from nowhere over the company.
TEST_F(TutorialTips, TheMentorWhoSpeaksAtTheEndStandsOnTheBoardInSight) {
    ReachTheMayoressesRoom();
    if (HasFatalFailure()) return;
    for (int frame = 0; frame < 60 * 300 && RunningTip() != "FTUE_Mentor"; ++frame) {
        const auto* view = Engine::Scenes().FindComponent<Korvex::Combat::CombatVisualiser>();
        if (view && view->NoteAsksForATap())
            Play("tap note within 1");
        else if (!AnswerTheRunningTip() && AHeroWaitsForInput() &&
                 !Engine::Scenes().FindObject("Dialogue/Box/DialogueBoxInput"))
            Play("tap AutoPlay");
        Step();
    }
    ASSERT_EQ(RunningTip(), "FTUE_Mentor") << "the battle did not end";
    Play("wait line within 30");
    const std::optional<Engine::Rect> panel = CoreManager::Dialogue()->ShownPanelRect();
    ASSERT_TRUE(panel) << "the mentor's box does not show";
    const Engine::SceneObject* mentor = Engine::Scenes().FindObject("TutorialDirector/Aldric");
    ASSERT_TRUE(mentor && mentor->ActiveInHierarchy()) << "nobody stands on the board for the mentor";
    const Engine::Camera* camera = CoreManager::Dialogue()->GetCurrentCamera();
    ASSERT_TRUE(camera);
    Engine::Bounds bounds;
    for (const Engine::Renderer* renderer : mentor->GetComponentsInChildren<Engine::Renderer>())
        bounds.Include(renderer->WorldBounds());
    ASSERT_FALSE(bounds.IsEmpty());
    Engine::Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (int corner = 0; corner < 8; ++corner) {
        const Engine::Vec3 world((corner & 1) ? bounds.Max.x : bounds.Min.x, (corner & 2) ? bounds.Max.y : bounds.Min.y,
                                 (corner & 4) ? bounds.Max.z : bounds.Min.z);
        const Engine::Vec3 point = camera->WorldToScreenPoint(world);
        ASSERT_GT(point.z, 0) << "the mentor stands behind the camera";
        low = glm::min(low, Engine::Vec2(point));
        high = glm::max(high, Engine::Vec2(point));
    }
    const Engine::Rect figure{low, high - low};
    const Engine::Vec2 screen(Engine::App().ScreenSize());
    EXPECT_TRUE(figure.Min.x >= 0 && figure.Min.y >= 0 && figure.Max().x <= screen.x && figure.Max().y <= screen.y)
        << "the mentor " << Testing::Show(figure) << " stands off the screen";
    EXPECT_FALSE(Engine::Overlap(figure, *panel, 0.0f))
        << "the mentor " << Testing::Show(figure) << " stands under his box " << Testing::Show(*panel);
}

// The room's words allow a walk to any lit cell, not only the one the finger shows, and from the moment they show.
TEST_F(TutorialTips, TheFirstRoomsWalkGoesToAnyLitCellAsSoonAsItIsAsked) {
    PassThePrologue();
    Play("wait text \"A looter in the square\" within 20");
    const auto* first = Simulator().Players.at(0).Get();
    const auto* start = first->CurrentCell.Get();
    // One cell down from the hero: lit, but not where the finger lifts, and at once, as the words show.
    const auto at = [](const char* path) {
        const Engine::SceneObject* cell = Engine::Scenes().FindObject(path);
        const Engine::Camera* cam = CoreManager::Dialogue()->GetCurrentCamera();
        if (!cell || !cam) throw std::runtime_error(fmt::format("{} is not on the screen", path));
        const Engine::Vec3 point = cam->WorldToScreenPoint(cell->Position());
        const Engine::Vec2 screen(Engine::App().ScreenSize());
        return fmt::format("{} {}", point.x / screen.x, point.y / screen.y);
    };
    // From there the looter is out of reach, so no words on a blow follow the walk, and the screen is the battle's.
    Play(fmt::format("drag {} {} over 0.6\nwait no object Dialogue/Box/Content within 5",
                     at("Room1/Layout/Sim/Cell_3_3_30"), at("Room1/Layout/Sim/Cell_3_2_21")));
    EXPECT_NE(first->CurrentCell.Get(), start) << "a drag to a lit cell that the finger does not show was dropped";
    Play("expect no object Dialogue/Box/DialogueBoxInput");
}

// The walk that the finger shows ends straight beside the looter, so the blow taught next reaches him; a finger lifted
// early on the way leaves him out of reach, never on a corner of the hero's cell.
TEST_F(TutorialTips, TheWalkTheFingerShowsLeavesTheHeroAbleToStrike) {
    constexpr int width = 9;  // the arena's grid, with its border
    PassThePrologue();
    Play("wait text \"A looter in the square\" within 20\nwait object Dialogue/Box/DragHere within 5");
    const int start = Simulator().Players.at(0)->CurrentCell->GridIndex();
    Play("drag hint\nwait text \"A foe in reach\" within 5");
    const int end = Simulator().Players.at(0)->CurrentCell->GridIndex();
    const int foe = Simulator().Enemies.at(0)->CurrentCell->GridIndex();
    EXPECT_EQ(std::abs(end % width - foe % width) + std::abs(end / width - foe / width), 1)
        << "the shown walk does not end straight beside the looter";
    // The finger runs straight from the hero to where it lifts, in the looter's own line, so any cell on its way is
    // either beside him or out of reach.
    EXPECT_TRUE(start / width == end / width && end / width == foe / width)
        << "a walk stopped on the finger's way could leave the looter across a corner";
}

// Every turn of the road teaches what it can, one thing to a box: the first hero is told of the walk alone, and of the
// blow once the walk has brought the looter in reach; each of the other two is met on its first turn, the gunslinger
// with the finger on a foe in her reach and the Mayoress in a line that waits to be read; and until a blow has landed,
// whoever can strike next is told how.
TEST_F(TutorialTips, EachTurnOfTheRoadSaysWhatTheHeroCanDo) {
    PassThePrologue();
    Play(R"(
        wait text "A looter in the square" within 20
        wait object Dialogue/Box/DragHere within 5
        wait 1
        expect no text "to see the blow"
        expect no text "Red rims"
    )");
    const auto* looter = FoeAt(Simulator().Enemies.at(0)->OccupiedCell()->WorldPosition);
    ASSERT_TRUE(looter);
    const int health = Health(*looter);
    PassTheRoadWithoutABlow();
    Play(R"(
        read line
        tap notes until text "A foe in reach" within 20
        wait object Dialogue/Box/TapHere within 5
    )");
    EXPECT_EQ(Health(*looter), health);
    EXPECT_EQ(RunningTip(), "FTUE_Move");
    // The blow, where the finger shows: the words go, and nothing more is said in the room.
    Play(R"(
        tap hint
        wait 1
        tap hint
        wait no object Dialogue/Box/Content within 10
    )");
    EXPECT_LT(Health(*looter), health);
    for (int frame = 0; frame < 120 && !RunningTip().empty(); ++frame) Step();
    EXPECT_EQ(RunningTip(), "") << "the room's dialogue outlived its last lesson";
}

// Holding a figure down inspects it in the tutorial's battle as in any other, while a lesson waits: an ally who is not
// the one to act as well as a foe. Closed again, the lesson goes on where it was.
TEST_F(TutorialTips, AFigureHeldDownWhileALessonWaitsOpensItsInspector) {
    ReachTheFirstWalksLesson();
    const std::vector<const Korvex::Combat::Combatant*> figures{Simulator().Players.at(2).Get(),
                                                                Simulator().Enemies.at(0).Get()};
    for (const auto* figure : figures) {
        SCOPED_TRACE(figure->Name());
        const auto* visual = figure->VisualEntity.As<Korvex::Combat::EntityVisualBase>();
        ASSERT_TRUE(visual);
        Play(fmt::format("hold {} for 1\nwait object Hud/InspectModal within 3", visual->Owner().Name()));
        Play("tap Hud/InspectModal/Window/CloseButton\nwait no object Hud/InspectModal within 3");
    }
    EXPECT_EQ(RunningTip(), "FTUE_Move");
    Play("expect object Dialogue/Box/DragHere\ndrag hint within 5\nwait text \"A foe in reach\" within 5");
}

// A trait disc of a profile opened in the tutorial says what it means as in any battle, in a bubble that leaves the
// portrait in sight; while it is up, the other disc opens its own at once and the close button first puts it away.
TEST_F(TutorialTips, AProfilesTraitBubbleLeavesThePortraitInSight) {
    ReachTheFirstWalksLesson();
    const auto* looter = Simulator().Enemies.at(0)->VisualEntity.As<Korvex::Combat::EntityVisualBase>();
    ASSERT_TRUE(looter);
    Play(fmt::format("hold {} for 1\nwait object Hud/InspectModal within 3", looter->Owner().Name()));
    auto& toolTips = dynamic_cast<Studio::Presentation::ToolTipManager&>(*CoreManager::ToolTip());
    const Engine::Rect portrait =
        Engine::RectTransform::Of(*Engine::Scenes().FindObject("Hud/InspectModal/Window/Body/Sheet/Fighter/Top/Hero"))
            .ScreenRect();
    for (const std::string disc : {"Alignment", "Role"}) {
        SCOPED_TRACE(disc);
        // The signs stand under the portrait or under the items, as the profile's halves balance best.
        Play("tap Traits/" + disc + "/Disc\nwait 0.5");
        ASSERT_TRUE(toolTips.IsShowing);
        const Engine::Rect bubble = toolTips.CurrentToolTip()->Bubble().ScreenRect();
        EXPECT_FALSE(Testing::Overlap(bubble, portrait))
            << "the bubble " << Testing::Show(bubble) << " covers the portrait " << Testing::Show(portrait);
    }
    // Close, pressed with the bubble up, puts both away at once.
    Play("tap Hud/InspectModal/Window/CloseButton\nwait no object Hud/InspectModal within 3");
    EXPECT_FALSE(toolTips.IsOpen());
    EXPECT_EQ(RunningTip(), "FTUE_Move");
    Play("drag hint within 5\nwait text \"A foe in reach\" within 5");
}

// Between two heroes' turns the face under "Acting now" changes without the plate standing empty for a moment.
TEST_F(TutorialTips, TheActingOnesPlateIsNeverSeenEmptyBetweenTurns) {
    PassThePrologue();
    Play(R"(
        wait text "A looter in the square" within 20
        wait object Dialogue/Box/DragHere within 5
        act Brannoc move 3,2 within 5
        wait no object Dialogue/Box/Content within 5
    )");
    const auto* strip = Engine::Scenes().FindComponent<Korvex::Combat::CombatVisualiser>()->TurnIndicator.Get();
    ASSERT_TRUE(strip && strip->CurrentEntry && strip->CurrentEntry->CanvasGroup);
    const Korvex::Combat::TurnIndicatorEntry& plate = *strip->CurrentEntry;
    const auto* vesna = Simulator().Players.at(1).Get();
    Play("tap Hud/SafeArea/Parts/EndTurn/Look/Disc");
    float faintest = 1;
    StepUntil(
        "the gunslinger's face under \"Acting now\"",
        [&] {
            faintest = std::min(faintest, plate.CanvasGroup->Alpha);
            return plate.Combatant.Get() == vesna && plate.CanvasGroup->Alpha == 1;
        },
        10);
    EXPECT_GE(faintest, 0.4f) << "the plate stood all but empty between the turns";
}

// The Mayoress's turn plays itself and is soon over: her line must not stand in front of the next hero's turn waiting
// for a tap, nor go before it can be read, nor let a foe's turn pass unseen behind it. Untouched, it goes once the next
// turn has begun and it has been up for its reading time, which the clock round its mark shows filling; that turn waits
// for it before it acts, and the next hero's lesson follows.
TEST_F(TutorialTips, TheMayoresssLineGoesByItselfOnceReadAndTheNextTurnWaitsForIt) {
    PassThePrologue();
    Play(R"(
        wait text "A looter in the square" within 20
        wait object Dialogue/Box/DragHere within 5
    )");
    PassTheRoadWithoutABlow();
    const Engine::Ref<Korvex::Combat::KorvexEntityBase> mayoress = Simulator().Players.at(2);
    const double shown = Engine::Time().ScaledTime();
    const std::string line = Studio::Presentation::Localised("TUTORIAL_TURN_MAYORESS");
    // The looter, whose turn follows hers, stands where he is until the line has gone.
    const Korvex::Combat::Combatant& looter = *Simulator().Enemies.at(0);
    const auto* stand = looter.OccupiedCell();
    const auto lineUp = [] { return Engine::Scenes().FindObject("Dialogue/Box/Content") != nullptr; };
    // The clock's ring, while it shows: how far it has filled.
    const auto clock = []() -> std::optional<float> {
        for (const auto& mark : dynamic_cast<DialogueSystem*>(CoreManager::Dialogue())->Box()->NextMarks) {
            const Engine::SceneObject* fill = mark ? mark->FindChild("Clock/Fill") : nullptr;
            if (fill && fill->ActiveInHierarchy()) return fill->GetComponent<Engine::Image>()->FillAmount;
        }
        return std::nullopt;
    };
    StepUntil("the clock round the line's mark", [&] { return clock().has_value() || !lineUp(); }, 2);
    ASSERT_TRUE(clock()) << "nothing says that the line goes on by itself";
    float filled = *clock(), lastFilled = filled;
    bool grew = true;
    StepUntil(
        "the line to go or the looter to move",
        [&] {
            if (const std::optional<float> now = clock()) {
                grew = grew && *now >= lastFilled;
                lastFilled = *now;
            }
            return !lineUp() || looter.OccupiedCell() != stand;
        },
        20);
    const double read = Engine::Time().ScaledTime() - shown;
    EXPECT_FALSE(lineUp()) << "the looter's turn played behind the line";
    EXPECT_GE(read, line.size() / 20.0 - 0.5) << "the line went before it could be read";
    EXPECT_TRUE(grew) << "the clock ran back";
    EXPECT_LT(filled, 0.2f);
    EXPECT_GT(lastFilled, 0.9f) << "the line went before its clock was full";
    EXPECT_NE(Simulator().CurrentCombatEntity.Get(), mayoress.Get());
    Play("wait text \"A foe in reach\" within 20");
    EXPECT_NE(looter.OccupiedCell(), stand) << "the looter's turn never came";
}

// The road's lesson asks for the tutorial's first blow, and a miss there reads as a fault of the lesson: whichever hero
// strikes the looter first, the blow's chance is whole, as the preview says and as the roll then does.
TEST_F(TutorialTips, TheRoadsFirstBlowCannotMiss) {
    PassThePrologue();
    Play("wait text \"A looter in the square\" within 20");
    const auto& globals =
        *Engine::Assets().Get<Korvex::Combat::CombatGlobals>(Korvex::Combat::CombatGlobals::StandardAddress);
    ASSERT_EQ(Simulator().Enemies.size(), 1u);
    const Korvex::Combat::Combatant& looter = *Simulator().Enemies.front();
    for (const auto& hero : Simulator().Players) {
        SCOPED_TRACE(hero->Name());
        EXPECT_EQ(globals.CalculateHitChance(*hero, looter), 1.0f);
    }
}

// The battle's banner says which room this is, and then what a blow's word meant: each is read and then goes. The
// first room's tip comes once its title has gone, so that neither stands over the other, and the note on the first
// blow goes once read rather than staying over the board for the turns after.
TEST_F(TutorialTips, TheRoomsTitleAndTheFirstBlowsNoteGoOnceRead) {
    PassThePrologue();
    const auto banner = [] {
        const Engine::SceneObject* info = Engine::Scenes().FindObject("Overlay/Info");
        const Engine::SceneObject* words = Engine::Scenes().FindObject("Overlay/Info/Words");
        const std::string said = words ? words->GetComponent<Engine::Text>()->PlainText() : "";
        return info && Engine::CanvasGroup::Opacity(*info) >= 0.05f ? said : std::string();
    };
    const std::string title = Studio::Presentation::Localised("INFO_ROOM", 1, 3);
    StepUntil("the room's title", [&] { return banner() == title; }, 60);
    StepUntil("the room's tip", [] { return CoreManager::Dialogue()->IsBoxShown(); }, 20);
    EXPECT_EQ(banner(), "") << "the tip came over the room's title";
    Play(R"(
        wait object Dialogue/Box/DragHere within 5
        drag hint
        wait text "A foe in reach" within 5
        tap hint
        wait 1
        tap hint
    )");
    std::string note;
    StepUntil("the first blow's note", [&] { return !(note = banner()).empty() && note != title; }, 10);
    StepUntil("the note to go", [&] { return banner() != note; }, 20);
    for (int look = 0; look < 12; ++look) {
        Wait(0.25);
        EXPECT_NE(banner(), note) << "the note came back once it had gone";
    }
}

// The gate's words say to tap the deserter: a tap on his drawn figure, at his chest above his cell, is a tap on him,
// and a tap that the step does not take leaves the words on screen until the blow is struck.
TEST_F(TutorialTips, TheGatesStrikeTakesTheDesertersFigureAndKeepsItsWordsUntilStruck) {
    PassThePrologue();
    ReachTheGate();
    ASSERT_EQ(RunningTip(), "FTUE_Attack");
    StepUntil("the first hero to wait for the player", [this] { return AHeroWaitsForInput(); }, 10);
    Korvex::Combat::Combatant& deserter = *Simulator().Enemies.at(0);
    const int whole = Health(deserter);
    // Beside the field: not the deserter.
    Play(R"(
        tap at 0.02 0.5
        wait 1
        expect text "A deserter bars the street"
    )");
    EXPECT_EQ(RunningTip(), "FTUE_Attack") << "a tap that the step does not take ended its words";
    TapFigure(deserter, 1.2f);
    Wait(1);
    EXPECT_EQ(Health(deserter), whole) << "the first tap struck rather than showing the way";
    EXPECT_EQ(RunningTip(), "FTUE_Attack");
    // The second tap where the finger points: on his cell.
    Play("wait object Dialogue/Box/TapHere within 5");
    TapFigure(deserter);
    StepUntil("the deserter to be struck", [&] { return Health(deserter) < whole; }, 10);
    Play("wait no object Dialogue/Box/Content within 10");
}

// The gate's title takes no taps from the field, so a quick hand may drag the first hero up to the deserter before the
// gate's words come. They then follow what the player did: they come once the walk has ended, and they say that the
// hero stands in reach, not how to find the way there; and the two taps they ask for strike him.
TEST_F(TutorialTips, TheGatesWordsFollowAWalkMadeBeforeThem) {
    WinTheFirstRoomByTheCardUntil("Room 2/3");
    ASSERT_EQ(RunningTip(), "FTUE_Attack");
    StepUntil("the first hero to wait for the player", [this] { return AHeroWaitsForInput(); }, 10);
    ASSERT_FALSE(Engine::Scenes().FindObject("Dialogue/Box/Content")) << "the gate's words came before the walk";
    const Korvex::Combat::Combatant& first = *Simulator().Players.at(0);
    const auto* start = first.CurrentCell.Get();
    Play("drag field Brannoc to 5,7 over 1");
    Play("wait text \"Your hero is now within reach of the deserter\" within 10");
    EXPECT_NE(first.CurrentCell.Get(), start) << "the drag did not walk the first hero";
    EXPECT_TRUE(AHeroWaitsForInput()) << "the words came before the walk had ended";
    Play("expect no text \"to see the way there\"");
    Korvex::Combat::Combatant& deserter = *Simulator().Enemies.at(0);
    const int whole = Health(deserter);
    Play("tap hint within 5\nwait 1\ntap hint within 5");
    StepUntil("the deserter to be struck", [&] { return Health(deserter) < whole; }, 10);
}

// Left standing at the gate, the deserter walks away from the heroes on his first turn. A new player would take a foe
// who leaves as a fault of the game, so the battle's note says why he goes all the while his figure walks off, in full
// sight by the time he stands still, and only then: his second walk carries on the same retreat, and nothing is said
// again.
TEST_F(TutorialTips, TheDesertersWalkAwayIsSaidWhileHeGoes) {
    PassThePrologue();
    ReachTheGate();
    ASSERT_EQ(RunningTip(), "FTUE_Attack");
    const Engine::Ref<Korvex::Combat::Combatant> deserter = Simulator().Enemies.at(0);
    const auto* behaviour = dynamic_cast<const Korvex::Combat::BehaviourTutorialEnemyOne*>(deserter->Behaviour.get());
    ASSERT_TRUE(behaviour && deserter->VisualEntity);
    const Engine::SceneObject& figure = deserter->VisualEntity->VisualObject();
    const std::string why = Studio::Presentation::Localised("TUTORIAL_DESERTER_FALLS_BACK");
    const auto* presenter = Engine::Scenes().FindComponent<Korvex::Combat::CombatVisualiser>();
    ASSERT_TRUE(presenter && presenter->InfoText);
    int walking = 0, said = 0, told = 0;
    bool inSightAtTheEnd = false;
    std::string before;
    Engine::Vec3 was = figure.Position();
    // The heroes strike no blow: every turn of theirs is ended by hand, and every note is tapped away as it asks,
    // until his second turn has come.
    for (int frame = 0; frame < 60 * 120 && deserter && deserter->InSimulation(); ++frame) {
        if (presenter->NoteAsksForATap()) {
            Play("tap note within 1");
        } else if (dynamic_cast<const Studio::Dialogue::WaitForInputAction*>(
                       dynamic_cast<DialogueSystem*>(CoreManager::Dialogue())->CurrentAction())) {
            Play("read line");
        } else if (AHeroWaitsForInput() && !Engine::Scenes().FindObject("Dialogue/Box/DialogueBoxInput")) {
            if (behaviour->PhaseIndex() >= 2) break;
            Play("tap Hud/SafeArea/Parts/EndTurn/Look/Disc");
        }
        Step();
        const std::string now = presenter->InfoText->PlainText();
        if (now == why && before != why) ++told;
        before = now;
        // His first walk, frame by frame as his figure goes.
        const bool moved = glm::distance(figure.Position(), was) > 1e-3f;
        was = figure.Position();
        if (!moved || behaviour->PhaseIndex() != 1) continue;
        ++walking;
        said += now == why;
        inSightAtTheEnd = now == why && Engine::CanvasGroup::Opacity(presenter->InfoText->Owner()) > 0.5f;
    }
    ASSERT_TRUE(deserter && deserter->InSimulation()) << "the deserter fell";
    EXPECT_GE(behaviour->PhaseIndex(), 2) << "his second turn never came";
    ASSERT_GT(walking, 10) << "he was hardly seen walking away";
    EXPECT_EQ(said, walking) << "the note said why he goes in only " << said << " of the " << walking
                             << " frames of his walk";
    EXPECT_TRUE(inSightAtTheEnd) << "the note was not in sight as he came to a stop";
    EXPECT_EQ(told, 1) << "why he goes was said " << told << " times";
}

/// The gate's lesson at each of the three screen shapes.
class TutorialGateFinger : public TutorialTips, public testing::WithParamInterface<Engine::Vec2i> {
protected:
    TutorialGateFinger() { Options.Application.Size = GetParam(); }
};

// The player follows the gate's finger as it shows: a tap where its tip is shows the way to the deserter and the blow's
// hit chance, which the hand leaves to be read, and a second tap there strikes him. The road is won as a quick hand
// wins it, with the looter struck down at once, and the figures are posed as a drawn frame shows them: a headless
// figure stands at rest, which takes less room beside the deserter than he takes on the screen.
TEST_P(TutorialGateFinger, FollowingTheFingerShowsTheHitChanceUncoveredAndStrikes) {
    ReachTheGateByTheCard();
    StepUntil("the first hero to wait for the player", [this] { return AHeroWaitsForInput(); }, 10);
    Korvex::Combat::Combatant& deserter = *Simulator().Enemies.at(0);
    const int whole = Health(deserter);
    Engine::App().BeforeDrawing.Raise();
    Play("tap hint within 5\nwait 1");
    Engine::App().BeforeDrawing.Raise();
    Step(2);
    const auto* presenter = Engine::Scenes().FindComponent<Korvex::Combat::CombatVisualiser>();
    ASSERT_TRUE(presenter && presenter->AttackPercentageText);
    const Engine::Text& chance = *presenter->AttackPercentageText;
    ASSERT_TRUE(chance.Owner().ActiveInHierarchy()) << "the first tap showed no hit chance";
    EXPECT_EQ(Health(deserter), whole) << "the first tap struck rather than showing the way";
    const Engine::SceneObject* hand = Engine::Scenes().FindObject("Dialogue/Box/TapHere/Hand");
    ASSERT_TRUE(hand) << "the gate's finger shows no hand";
    const Engine::Rect drawn = Testing::HandDrawn(*hand);
    // What the hand's picture draws: the box about its slim finger is empty by the tip, where the words may stand.
    const Engine::SceneObject* icon = Testing::TapHandIcon();
    ASSERT_TRUE(icon);
    for (const Engine::Rect& label : Studio::Dialogue::TargetLabels(chance.Owner(), nullptr)) {
        EXPECT_FALSE(Testing::HandCovers(*icon, label))
            << "the hand covers the hit chance " << chance.PlainText() << ": hand at (" << drawn.Min.x << ", "
            << drawn.Min.y << ") " << drawn.Size.x << "x" << drawn.Size.y << ", label at (" << label.Min.x << ", "
            << label.Min.y << ")";
    }
    // The words under the blow name the footprints where the hero will stand: the hand leaves them in sight.
    ASSERT_TRUE(presenter->DestinationIndicator && presenter->DestinationIndicator->ActiveInHierarchy())
        << "the first tap showed no footprints";
    const auto* cam = presenter->Camera.Get();
    ASSERT_TRUE(cam);
    for (const auto* prints : presenter->DestinationIndicator->GetComponentsInChildren<Engine::SpriteRenderer>()) {
        ASSERT_TRUE(prints->Size);
        // The middle of the footprints' picture, half its size about its centre.
        const Engine::Vec2 quarter = *prints->Size * 0.25f;
        Engine::Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
        for (const float x : {-1.0f, 1.0f})
            for (const float y : {-1.0f, 1.0f}) {
                const Engine::Vec3 world = prints->Owner().TransformPoint({x * quarter.x, y * quarter.y, 0.0f});
                low = glm::min(low, Engine::Vec2(cam->WorldToScreenPoint(world)));
                high = glm::max(high, Engine::Vec2(cam->WorldToScreenPoint(world)));
            }
        EXPECT_FALSE(Testing::HandCovers(*icon, {low, high - low}))
            << "the hand covers the footprints " << Testing::Show({low, high - low}) << ": hand "
            << Testing::Show(drawn);
    }
    Play("tap hint within 5");
    StepUntil("the deserter to be struck", [&] { return Health(deserter) < whole; }, 10);
}

// While the gate's finger bobs beside the deserter, for the first hero's blow and then for the gunslinger's shot, the
// aim stays as its first tap left it: its hit chance keeps the one place that it took, frame after frame, whatever the
// torches' flicker and the hand do, and that place is clear of the hand wherever the bob takes it.
TEST_P(TutorialGateFinger, TheHitChanceStaysPutWhileTheFingerBobs) {
    ReachTheGateByTheCard();
    const auto expectStill = [&](const char* who) {
        SCOPED_TRACE(who);
        const auto* presenter = Engine::Scenes().FindComponent<Korvex::Combat::CombatVisualiser>();
        ASSERT_TRUE(presenter && presenter->AttackPercentageText);
        const Engine::SceneObject& chance = presenter->AttackPercentageText->Owner();
        ASSERT_TRUE(chance.ActiveInHierarchy()) << "the tap showed no hit chance";
        const Engine::SceneObject* hand = Engine::Scenes().FindObject("Dialogue/Box/TapHere/Hand");
        ASSERT_TRUE(hand && hand->ActiveInHierarchy()) << "the finger shows no hand";
        const auto labelNow = [&] {
            std::optional<Engine::Rect> whole;
            for (const Engine::Rect& line : Studio::Dialogue::TargetLabels(chance, nullptr))
                whole = whole ? Engine::Union(*whole, line) : line;
            return whole;
        };
        const std::optional<Engine::Rect> first = labelNow();
        ASSERT_TRUE(first) << "the hit chance shows no words";
        const std::vector<Engine::Rect> lines = Studio::Dialogue::TargetLabels(chance, nullptr);
        // What the hand's picture draws covers the words: the box about its slim finger is empty by the tip.
        const Engine::SceneObject* icon = Testing::TapHandIcon();
        ASSERT_TRUE(icon);
        int moved = 0, covered = 0;
        // Two seconds of frames: four bobs of the finger.
        for (int frame = 0; frame < 120; ++frame) {
            Step();
            const Engine::Rect drawn = Testing::HandDrawn(*hand);
            const std::optional<Engine::Rect> label = labelNow();
            if (!label || glm::distance(label->Min, first->Min) > 0.5f) {
                if (moved++ == 0 && label)
                    ADD_FAILURE() << "the hit chance hops from " << Testing::Show(*first) << " to "
                                  << Testing::Show(*label);
            }
            for (const Engine::Rect& line : lines) {
                if (Testing::HandCovers(*icon, line) && covered++ == 0)
                    ADD_FAILURE() << "the bobbing hand " << Testing::Show(drawn) << " covers the hit chance's line at "
                                  << Testing::Show(line);
            }
        }
        EXPECT_EQ(moved, 0) << "frames of 120 in which the hit chance stood elsewhere";
    };
    StepUntil("the first hero to wait for the player", [this] { return AHeroWaitsForInput(); }, 10);
    Play("tap hint within 5\nwait 1");
    expectStill("the first hero's blow");
    Korvex::Combat::Combatant& deserter = *Simulator().Enemies.at(0);
    const int whole = Health(deserter);
    Play("tap hint within 5");
    StepUntil("the deserter to be struck", [&] { return Health(deserter) < whole; }, 10);
    Play("tap notes until text \"Vesna shoots from afar\" within 20");
    ASSERT_TRUE(deserter.InSimulation());
    StepUntil("the gunslinger to wait for the player", [this] { return AHeroWaitsForInput(); }, 10);
    Play("tap hint within 5\nwait 1");
    expectStill("the gunslinger's shot");
}

/// The place of the hit chance's label against the figures on the field.
struct ChanceBeside {
    /// How far the label's ink lies from the target's figure, and from the nearest other one.
    float FromTarget = 0, FromOthers = std::numeric_limits<float>::max();
    /// The share of the label's ink that lies over other figures and their bars, and the one it covers most.
    float Covered = 0;
    std::string Covers;
    /// The height of the label's ink.
    float Height = 0;
    /// Whether the label's ink lies on the target's own bar.
    bool OnOwnBar = false;
    /// How far the label's ink lies from the target's cell, and that cell's width on the screen.
    float FromCell = 0, CellWidth = 0;
    /// How much of the target's drawn figure the label's ink covers.
    float OnTarget = 0;
};

float Apart(const Engine::Rect& a, const Engine::Rect& b) {
    const float x = std::max({a.Min.x - b.Max().x, b.Min.x - a.Max().x, 0.0f});
    const float y = std::max({a.Min.y - b.Max().y, b.Min.y - a.Max().y, 0.0f});
    return std::hypot(x, y);
}

ChanceBeside MeasureChance(const CombatSimulator& battle, const Korvex::Combat::Combatant& target) {
    const auto* presenter = Engine::Scenes().FindComponent<Korvex::Combat::CombatVisualiser>();
    if (!presenter || !presenter->AttackPercentageText || !presenter->Camera) return {};
    const auto ink = Studio::Dialogue::TargetLabels(presenter->AttackPercentageText->Owner(), nullptr);
    if (ink.empty()) return {};
    // The whole label is measured, the number with the word over it and, at a foe that can dodge, the hit under it,
    // which is the chance that the blow lands on this foe; the number's own height is the gap allowed.
    Engine::Rect label = ink.front();
    for (const Engine::Rect& line : ink) label = Engine::Union(label, line);
    // The words stand on a dark plate, which is the label as it is drawn.
    if (Engine::SceneObject* plate = presenter->AttackLabelPlate.Get(); plate && plate->ActiveInHierarchy())
        label = Engine::Union(label, Engine::RectTransform::Of(*plate).ScreenRect());
    ChanceBeside seen{.Height = ink.front().Size.y};
    std::vector<Engine::Ref<Korvex::Combat::Combatant>> everyone = battle.Players;
    everyone.insert(everyone.end(), battle.Enemies.begin(), battle.Enemies.end());
    for (const auto& figure : everyone) {
        if (!figure || !figure->InSimulation() || !figure->VisualEntity) continue;
        const auto* visual = figure->VisualEntity.As<Korvex::Combat::EntityVisualBase>();
        Engine::Bounds bounds;
        for (const Engine::Renderer* renderer : visual->OpaqueRenderers())
            if (renderer->IsActiveAndEnabled()) bounds.Include(renderer->WorldBounds());
        const Engine::Rect body = Testing::Projected(bounds, *presenter->Camera);
        const auto* bar = visual->HealthbarController.Get();
        const bool barShown = bar && bar->HealthbarRoot && bar->HealthbarRoot->Owner().ActiveInHierarchy();
        if (figure.Get() == &target) {
            seen.FromTarget = Apart(label, body);
            if (const auto drawn = Korvex::Combat::DrawnOnScreen(*visual, *presenter->Camera))
                seen.OnTarget = Engine::SharedArea(label, *drawn);
            if (const Korvex::Combat::KorvexGridCell* cell = target.OccupiedCell()) {
                const Engine::Rect floor = Testing::GroundOnScreen(cell->Vertices, *presenter->Camera);
                seen.FromCell = Apart(label, floor);
                seen.CellWidth = floor.Size.x;
            }
            seen.OnOwnBar = barShown && std::ranges::any_of(ink, [&](const Engine::Rect& line) {
                                return Studio::Dialogue::Overlap(line, bar->HealthbarRoot->ScreenRect());
                            });
            continue;
        }
        seen.FromOthers = std::min(seen.FromOthers, Apart(label, body));
        const auto cover = [&](const Engine::Rect& other, const std::string& what) {
            const Engine::Vec2 low = glm::max(label.Min, other.Min), high = glm::min(label.Max(), other.Max());
            if (high.x <= low.x || high.y <= low.y) return;
            const float share = (high.x - low.x) * (high.y - low.y) / (label.Size.x * label.Size.y);
            seen.Covered += share;
            seen.Covers = what;
        };
        cover(body, figure->Name());
        if (barShown) cover(bar->HealthbarRoot->ScreenRect(), figure->Name() + "'s bar");
    }
    return seen;
}

// The hit chance is read as the target's: its label stands right by the target's figure, nearer to it than to any
// other, clear of the target's own bar and over hardly anything of another figure or bar, when the first hero strikes
// at the deserter and when the gunslinger shoots at him over the first hero's head.
TEST_P(TutorialGateFinger, TheHitChanceStandsByItsTarget) {
    PassThePrologue();
    ReachTheGate();
    StepUntil("the first hero to wait for the player", [this] { return AHeroWaitsForInput(); }, 10);
    Korvex::Combat::Combatant& deserter = *Simulator().Enemies.at(0);
    const int whole = Health(deserter);
    const auto expectBy = [&](const char* who) {
        SCOPED_TRACE(who);
        const auto* presenter = Engine::Scenes().FindComponent<Korvex::Combat::CombatVisualiser>();
        ASSERT_TRUE(presenter->AttackPercentageText->Owner().ActiveInHierarchy()) << "no hit chance is shown";
        const ChanceBeside seen = MeasureChance(Simulator(), deserter);
        EXPECT_LE(seen.FromTarget, seen.Height) << "the hit chance stands away from its target";
        EXPECT_LT(seen.FromTarget, seen.FromOthers) << "the hit chance stands nearer another figure";
        // Where the first hero's bar crosses the deserter, as it does at 21:9, no place is wholly clear.
        EXPECT_LT(seen.Covered, 0.1f) << "the hit chance lies over " << seen.Covers;
        EXPECT_FALSE(seen.OnOwnBar) << "the hit chance lies on its target's own bar";
        // With the guide's hand beside the target, the words still stand by its cell, and never on the target.
        EXPECT_LE(seen.FromCell, seen.CellWidth) << "the hit chance stands " << seen.FromCell << " px from its cell";
        EXPECT_EQ(seen.OnTarget, 0.0f) << "the hit chance lies on its target";
    };
    Play("tap hint within 5\nwait 1");
    expectBy("the first hero's blow");
    Play("tap hint within 5");
    StepUntil("the deserter to be struck", [&] { return Health(deserter) < whole; }, 10);
    Play("tap notes until text \"Vesna shoots from afar\" within 20");
    ASSERT_TRUE(deserter.InSimulation());
    StepUntil("the gunslinger to wait for the player", [this] { return AHeroWaitsForInput(); }, 10);
    // At his head, above the first hero who stands in front of him.
    TapFigure(deserter, 2.0f);
    Wait(1);
    expectBy("the gunslinger's shot");
}

/// How the tap hint's hand lies against the foe it points at: how much of the foe as he is drawn its picture covers,
/// how far inside his drawn box its fingertip rests, and whether it lies on the foe's bar.
struct HandBesideFoe {
    std::string Foe;
    Engine::Rect Hand, Figure;
    /// Of the points where the camera draws him in front of every other figure, the share under the hand's picture.
    float Covered = 0;
    /// How far the fingertip lies inside the nearest edge of his drawn box, in pixels; below zero outside it.
    float Inset = 0;
    /// Whether a tap at the fingertip lands on him, where he is drawn in front.
    bool TipOnHim = false;
    bool OnBar = false;
    /// How large the hand is drawn, as a share of its full size.
    float Scale = 1;
};

HandBesideFoe MeasureHandBesideFoe(const CombatSimulator& battle) {
    auto* system = dynamic_cast<DialogueSystem*>(CoreManager::Dialogue());
    const auto* box = system ? system->Box() : nullptr;
    const auto* pointer = box ? box->TapHere.Get() : nullptr;
    const Engine::Camera* cam = system ? system->GetCurrentCamera() : nullptr;
    const auto* touch = Engine::Scenes().FindComponent<Korvex::Combat::CombatTouchSelect>();
    const Engine::SceneObject* icon = Testing::TapHandIcon();
    const auto* picture = icon ? icon->GetComponent<Engine::Image>() : nullptr;
    if (!pointer || !pointer->Hand || !pointer->Transform || !cam || !touch || !picture) return {};
    HandBesideFoe seen;
    for (const auto& foe : battle.Enemies) {
        const auto* cell = foe && foe->InSimulation() ? foe->OccupiedCell() : nullptr;
        if (!cell || &cell->Owner() != pointer->Transform.Get() || !foe->VisualEntity) continue;
        const auto* visual = foe->VisualEntity.As<Korvex::Combat::EntityVisualBase>();
        const auto figure = Korvex::Combat::DrawnOnScreen(*visual, *cam);
        if (!figure) continue;
        const auto onHim = [&](Engine::Vec2 point) {
            return Korvex::Combat::FrontFigureOnRay(cam->ScreenPointToRay(point), touch->LayerMask) == visual;
        };
        seen.Foe = foe->Name();
        seen.Hand = Testing::HandDrawn(*pointer->Hand);
        seen.Scale = pointer->Hand->LocalScale().x;
        seen.Figure = *figure;
        constexpr int Across = 24;
        int drawn = 0, under = 0;
        for (int x = 0; x < Across; ++x) {
            for (int y = 0; y < Across; ++y) {
                const Engine::Vec2 point = figure->Min + figure->Size * (Engine::Vec2(x, y) + 0.5f) / float(Across);
                if (!onHim(point)) continue;
                ++drawn;
                under += Testing::OpacityAt(*picture, point) >= 0.5f;
            }
        }
        seen.Covered = drawn > 0 ? static_cast<float>(under) / static_cast<float>(drawn) : 1.0f;
        const Engine::Vec2 tip(pointer->Hand->Position());
        const Engine::Vec2 inside = glm::min(tip - figure->Min, figure->Max() - tip);
        seen.Inset = std::min(inside.x, inside.y);
        seen.TipOnHim = onHim(tip);
        const auto* bar = visual->HealthbarController.Get();
        seen.OnBar = bar && bar->HealthbarRoot && bar->HealthbarRoot->Owner().ActiveInHierarchy() &&
                     Testing::Overlap(seen.Hand, bar->HealthbarRoot->ScreenRect());
    }
    return seen;
}

// Each finger that the tutorial's battle points at a foe with, on the road, at the gate and for the gunslinger's shot,
// rests its tip on his body, and not on his outline, where it reads as pointing at the floor beside him: a tap there
// lands on him, and the tip lies a twelfth of him inside his drawn box, where a tip on his outline lies a pixel or two.
// The slim finger that reaches in and the hand beside him leave him and his bar in sight, so that the player sees whom
// to tap: the hand's picture lies over less than a tenth of what is drawn of him. The figures take every frame's pose,
// as a drawn screen shows them: the hand is laid beside the pose of its own frame, and measured against that. At the
// gate, where the deserter stands in the open with room beside him, before his hit chance shows and beside it, the hand
// is drawn large enough to be seen at a glance.
TEST_P(TutorialGateFinger, EachFingerOnAFoeRestsOnHisBodyAndLeavesHimInSight) {
    PoseEveryFrame = true;
    const auto expectOnHim = [&](const char* which, float smallest = 0) {
        SCOPED_TRACE(which);
        StepUntil(
            "the finger to show", [] { return Engine::Scenes().FindObject("Dialogue/Box/TapHere/Hand") != nullptr; },
            10);
        Wait(1);
        // The worst of a second of its taps, as the hand bobs in and out.
        HandBesideFoe most, shallowest;
        float smallestSeen = 1;
        int offHim = 0;
        for (int frame = 0; frame < 60; frame += 3) {
            Engine::App().BeforeDrawing.Raise();
            const HandBesideFoe now = MeasureHandBesideFoe(Simulator());
            ASSERT_FALSE(now.Foe.empty()) << "the finger points at no foe";
            if (most.Foe.empty() || now.Covered > most.Covered || now.OnBar) most = now;
            if (shallowest.Foe.empty() || now.Inset < shallowest.Inset) shallowest = now;
            offHim += !now.TipOnHim;
            smallestSeen = std::min(smallestSeen, now.Scale);
            Step(3);
        }
        EXPECT_GE(smallestSeen, smallest)
            << "the hand beside " << most.Foe << " is drawn at " << smallestSeen << " of its size";
        EXPECT_EQ(offHim, 0) << "in " << offHim << " of 20 looks a tap at the fingertip misses " << most.Foe;
        const float inset = std::min(shallowest.Figure.Size.x, shallowest.Figure.Size.y) / 12;
        EXPECT_GE(shallowest.Inset, inset)
            << "the fingertip lies " << shallowest.Inset << " px inside " << shallowest.Foe << " "
            << Testing::Show(shallowest.Figure) << ", on his outline";
        EXPECT_LT(most.Covered, 0.1f) << "the hand " << Testing::Show(most.Hand) << " covers " << most.Covered * 100
                                      << "% of " << most.Foe << " " << Testing::Show(most.Figure);
        EXPECT_FALSE(most.OnBar) << "the hand lies on " << most.Foe << "'s bar";
    };
    PassThePrologue();
    Play(R"(
        wait text "A looter in the square" within 20
        drag hint within 10
        wait text "A foe in reach" within 5
    )");
    expectOnHim("the road's blow");
    Play(R"(
        tap AutoPlay
        wait text "A deserter bars the street" within 200
    )");
    StepUntil("the first hero to wait for the player", [this] { return AHeroWaitsForInput(); }, 10);
    // A hand drawn smaller than this is seen, but not at a glance.
    constexpr float ReadAtAGlance = 0.6f;
    expectOnHim("the gate's blow", ReadAtAGlance);
    Korvex::Combat::Combatant& deserter = *Simulator().Enemies.at(0);
    const int whole = Health(deserter);
    Play("tap hint within 5\nwait 1");
    expectOnHim("the gate's blow, its way shown", ReadAtAGlance);
    Play("tap hint within 5");
    StepUntil("the deserter to be struck", [&] { return Health(deserter) < whole; }, 10);
    Play("tap notes until text \"Vesna shoots from afar\" within 20");
    StepUntil("the gunslinger to wait for the player", [this] { return AHeroWaitsForInput(); }, 10);
    expectOnHim("the gunslinger's shot", ReadAtAGlance);
    Play("tap hint within 5\nwait 1");
    expectOnHim("the gunslinger's shot, its hit chance shown", ReadAtAGlance);
}

/// The drag hint that the running dialogue shows, of either kind.
template <class Drag>
const Drag* ShownDrag() {
    const Drag* drag = nullptr;
    for (const auto& step : dynamic_cast<DialogueSystem*>(CoreManager::Dialogue())->CurrentDialogue()->Actions) {
        if (const auto* found = dynamic_cast<const Drag*>(step.Get())) drag = found;
    }
    return drag;
}

/// Draws the camera back along its line of sight, as the battle does where the HUD needs more room about the field.
void DrawTheCameraBack(float units) {
    Engine::Camera* cam = dynamic_cast<DialogueSystem*>(CoreManager::Dialogue())->GetCurrentCamera();
    ASSERT_TRUE(cam);
    Engine::SceneObject& node = cam->Owner();
    node.SetPosition(node.Position() - node.Rotation() * Engine::Vec3(0, 0, units));
}

// Each drag that the tutorial's hints show is the very gesture that does the step, at each shape of the screen, and
// still after the camera has moved while the hint shows: a finger that presses where the hand presses and lifts where
// it lifts walks the first hero onto the cell that the walk shows, and lets the ability go on the pikeman, not on a
// cell beside him.
TEST_P(TutorialGateFinger, FollowingEachDragHintDoesItsStep) {
    const auto follow = [this](const Studio::Dialogue::DragHereAction::Gesture& gesture) {
        const auto touch = [this](Engine::InputEvent::Kind kind, Engine::Vec3 point) {
            Engine::App().Post({.Type = kind, .Position = Engine::Vec2(point)});
            Step();
        };
        touch(Engine::InputEvent::Kind::PointerMove, gesture.From);
        touch(Engine::InputEvent::Kind::PointerDown, gesture.From);
        for (int frame = 1; frame <= 60; ++frame)
            touch(Engine::InputEvent::Kind::PointerMove, glm::mix(gesture.From, gesture.To, frame / 60.0f));
        Step(20);
        touch(Engine::InputEvent::Kind::PointerUp, gesture.To);
    };
    PassThePrologue();
    Play("wait text \"A looter in the square\" within 20\nwait object Dialogue/Box/DragHere within 5");
    DrawTheCameraBack(4);
    Wait(2);
    const auto* walk = ShownDrag<Studio::Dialogue::DragHereAction>();
    ASSERT_TRUE(walk) << "the road's tip shows no drag";
    const auto walked = walk->ShownGesture();
    ASSERT_TRUE(walked);
    const Engine::SceneObject* goal = Engine::Scenes().FindObject(walk->DestinationObjectName);
    ASSERT_TRUE(goal);
    const Korvex::Combat::Combatant& first = *Simulator().Players.at(0);
    follow(*walked);
    StepUntil(
        "the first hero to stand on the walk's goal",
        [&] { return first.OccupiedCell() && &first.OccupiedCell()->Owner() == goal; }, 10);

    Play(R"(
        wait text "A foe in reach" within 5
        tap AutoPlay
        wait text "A deserter bars the street" within 200
        tap AutoPlay
        wait no object Dialogue/Box/Content within 10
    )");
    // The camera stands drawn back in the last room, as it may where the HUD takes more room, before the tip shows.
    Play("wait text \"" + Studio::Presentation::Localised("INFO_ROOM", 3, 3) + "\" within 200");
    DrawTheCameraBack(6);
    Play(R"(
        wait text "Every hero has an ability" within 200
        wait object Dialogue/Box/DragHere within 5
    )");
    const Engine::SceneObject* post = Engine::Scenes().FindObject("Room3/Layout/PikemanPost");
    ASSERT_TRUE(post);
    Korvex::Combat::Combatant* pikeman = FoeAt(post->Position());
    ASSERT_TRUE(pikeman) << "no foe holds the post that the hand drags to";
    const int before = Health(*pikeman);
    const auto* drag = ShownDrag<Studio::Dialogue::DragAbilityHereAction>();
    ASSERT_TRUE(drag) << "the ability's tip shows no drag";
    const auto* card = Engine::Scenes().FindComponent<Korvex::Combat::AbilityCard>();
    const auto* touch = Engine::Scenes().FindComponent<Korvex::Combat::CombatTouchSelect>();
    ASSERT_TRUE(card && card->GhostAbilityCardTransform && card->GhostCursorTransform && touch);
    const auto* visual = pikeman->VisualEntity.As<Korvex::Combat::EntityVisualBase>();
    ASSERT_TRUE(visual);
    // Where the hint's ghost comes to rest, its cross lies on the pikeman as drawn, in front of anyone behind him, and
    // not on the spear that he holds out beside him or on the air over his head.
    const auto expectTheCrossOnHim = [&](const char* when) {
        SCOPED_TRACE(when);
        const auto gesture = drag->ShownGesture();
        ASSERT_TRUE(gesture);
        bool rested = false;
        for (int frame = 0; frame < 300 && !rested; ++frame) {
            Step();
            rested =
                glm::distance(Engine::Vec2(card->GhostAbilityCardTransform->Position()), Engine::Vec2(gesture->To)) < 2;
        }
        ASSERT_TRUE(rested) << "the hint's ghost never rests where its gesture lifts";
        const Engine::Camera* cam = dynamic_cast<DialogueSystem*>(CoreManager::Dialogue())->GetCurrentCamera();
        const Engine::Vec2 cross(card->GhostCursorTransform->Position());
        const auto figure = Korvex::Combat::DrawnOnScreen(*visual, *cam);
        ASSERT_TRUE(figure);
        const auto* front = Korvex::Combat::FrontFigureOnRay(cam->ScreenPointToRay(cross), touch->LayerMask);
        EXPECT_EQ(front, visual) << "the cross at " << Testing::Show({cross, {0, 0}}) << " lies on "
                                 << (front && front->SimulationEntity ? front->SimulationEntity->Name() : "no figure")
                                 << ", the pikeman " << Testing::Show(*figure);
        const Engine::Rect middle{{figure->Min.x + figure->Size.x * 0.2f, figure->Min.y},
                                  {figure->Size.x * 0.6f, figure->Size.y}};
        EXPECT_TRUE(middle.Contains(cross)) << "the cross at " << Testing::Show({cross, {0, 0}})
                                            << " lies beside the pikeman " << Testing::Show(*figure);
    };
    Wait(1);
    expectTheCrossOnHim("the camera drawn back");
    // The camera comes nearer while the hint shows.
    DrawTheCameraBack(-3);
    Wait(1);
    expectTheCrossOnHim("the camera come nearer");
    const auto gesture = drag->ShownGesture();
    ASSERT_TRUE(gesture);
    follow(*gesture);
    StepUntil("the ability to hit the pikeman", [&] { return Health(*pikeman) < before; }, 10);
}

// The first lesson's finger shows its whole way at every shape: it presses on the hero for a moment, travels to the
// goal and rests there before it lifts, and the goal is ringed for the whole loop, so that a player who looks while
// it still presses on the hero sees where the finger ends, as the words say. It keeps its angle along the way, or
// turns a little: a hand that swings round as it slides reads as a second gesture.
TEST_P(TutorialGateFinger, TheFirstWalksFingerShowsItsStartItsWayAndItsEnd) {
    PassThePrologue();
    Play("wait text \"A looter in the square\" within 20\nwait object Dialogue/Box/DragHere within 5");
    const auto* walk = ShownDrag<Studio::Dialogue::DragHereAction>();
    ASSERT_TRUE(walk) << "the road's tip shows no drag";
    const Engine::SceneObject* hand = Engine::Scenes().FindObject("Dialogue/Box/DragHere");
    const Engine::SceneObject* ring = hand ? hand->FindChild("Target") : nullptr;
    const Engine::SceneObject* goal = Engine::Scenes().FindObject(walk->DestinationObjectName);
    const Engine::Camera* cam = dynamic_cast<DialogueSystem*>(CoreManager::Dialogue())->GetCurrentCamera();
    ASSERT_TRUE(hand && ring && goal && cam);
    const Engine::Vec2 middle(cam->WorldToScreenPoint(goal->Position()));
    const auto gesture = walk->ShownGesture();
    ASSERT_TRUE(gesture);
    const Engine::Vec2 from(gesture->From), to(gesture->To);
    double atStart = 0, atEnd = 0, longestAtEnd = 0;
    int unringed = 0, between = 0;
    const float firstTurn = Engine::ToEuler(hand->Rotation()).z;
    float mostTurned = 0;
    for (int frame = 0; frame < 600; ++frame) {
        Step();
        mostTurned =
            std::max(mostTurned, std::abs(std::remainder(Engine::ToEuler(hand->Rotation()).z - firstTurn, 360.0f)));
        const Engine::Vec2 tip(hand->Position());
        const double dt = Engine::Time().DeltaTime();
        if (glm::distance(tip, from) < 2) {
            atStart += dt;
        } else if (glm::distance(tip, to) < 2) {
            atEnd += dt;
        } else {
            ++between;
        }
        longestAtEnd = glm::distance(tip, to) < 2 ? longestAtEnd + dt : 0.0;
        atEnd = std::max(atEnd, longestAtEnd);
        if (!ring->ActiveInHierarchy() || glm::distance(Engine::Vec2(ring->Position()), middle) > 2) ++unringed;
    }
    EXPECT_GT(glm::distance(from, to), 20.0f) << "the finger presses where it lifts";
    EXPECT_GE(atStart, 0.3) << "the finger does not stay on the hero long enough to be seen pressing there";
    EXPECT_GE(between, 30) << "the finger jumps to its end instead of travelling there";
    EXPECT_GE(atEnd, 1.0) << "the finger does not rest at its end before it lifts";
    EXPECT_EQ(unringed, 0) << "frames in which the walk's goal is not ringed, of 600";
    EXPECT_LE(mostTurned, 30.5f) << "the hand turns by " << mostTurned << " degrees along its way";
}

INSTANTIATE_TEST_SUITE_P(Shapes, TutorialGateFinger,
                         testing::Values(Engine::Vec2i{1024, 768}, Engine::Vec2i{1280, 720}, Engine::Vec2i{2520, 1080}),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

}  // namespace
