// No dead end: every authored dialogue step that lets only some objects be tapped must show the player a tap that they
// can make and that ends it, or, where it shows nothing, let through what the battle needs to go on to its end. The
// first test reads every dialogue; the others play the town's guide, the tutorial and the later steps as a new player
// who does nothing but follow the finger, from the first launch or from a quit half way, and go through each such
// step on the way.
#include <cctype>
#include <functional>
#include <iostream>
#include <map>
#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "combat/hud/canvas_health_bar_controller.h"
#include "combat/hud/combat_ui_input_system.h"
#include "combat/hud/controls/ability_card.h"
#include "combat/hud/player_control/behaviour_player_control.h"
#include "combat/hud/touch/combat_touch_input.h"
#include "combat/hud/touch/drawn_figures.h"
#include "combat/scene/combat_camera.h"
#include "combat/scene/combat_visualiser.h"
#include "combat/simulation/arena/korvex_grid_cell.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/encounters/encounter.h"
#include "combat/simulation/encounters/encounter_master.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/visuals/entities/combatant_visual.h"
#include "core/core_manager.h"
#include "core/input_gate.h"
#include "core/items/game_object_type.h"
#include "core/services/i_localisation_manager.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/currency_data.h"
#include "data/save/records/inbox_data.h"
#include "data/save/records/player_data.h"
#include "dialogue/actions/barracks_actions.h"
#include "dialogue/dialogue_box.h"
#include "dialogue/dialogue_system.h"
#include "dialogue/generic_actions.h"
#include "dialogue/hints/combat_hints.h"
#include "dialogue/hints/drag_hints.h"
#include "dialogue/hints/hint_placement.h"
#include "dialogue/hints/hint_point.h"
#include "dialogue/hints/kept_in_sight.h"
#include "dialogue/hints/tap_here.h"
#include "dialogue/tutorial/turn_lessons.h"
#include "engine/application/application.h"
#include "engine/assets/asset_store.h"
#include "engine/async/clock.h"
#include "engine/base/text.h"
#include "engine/input/input_system.h"
#include "engine/input/world_picking.h"
#include "engine/render/camera.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_tree.h"
#include "engine/ui/world_text.h"
#include "heroes/character_data.h"
#include "state/state_manager.h"
#include "support/drawn_hand.h"
#include "support/first_launch.h"
#include "support/game_fixture.h"
#include "support/guide_steps.h"
#include "support/screen_boxes.h"
#include "support/screen_shapes.h"
#include "widgets/town_overlay.h"
#include "world/map/screen/boss_mask_visual.h"
#include "world/map/screen/map_mission_popup.h"
#include "world/map/screen/map_region.h"

namespace {

using namespace Studio::Dialogue;
using Studio::Core::CoreManager;

class NoDeadEnd : public Testing::GameFixture {
protected:
    std::vector<std::string> FollowTheGuide(bool autoPlayAtOnce);
    /// At a step that limits the taps with no hint, does what the battle shows the player until `over` holds.
    void PlayOnUnhinted(const DialogueAction& step, const std::function<bool()>& over);
    using Passed = std::set<std::string>;
    /// Plays on as `FollowTheGuide` does until `finished` holds for the limiting steps passed, or the time runs out;
    /// gives those steps.
    Passed Follow(const std::function<bool(const Passed&)>& finished, bool autoPlayAtOnce, double seconds);
    /// Told of each limiting step once its hint has had time to show.
    std::function<void(const std::string&)> AtLimitingStep;
    /// At a step that shows a hint and for which it holds, the player ends the hero's turn instead of doing what the
    /// hint shows, as a player who walks away from the foe does: the situations that some lessons wait for.
    std::function<bool(const std::string&)> EndsTheTurnAt;
    /// Told of each step with no hint as it is met, before the player plays on.
    std::function<void(const std::string&)> AtUnhintedStep;
    /// Told of each step that waits for a tap on a line, once the line has had time to show.
    std::function<void(const std::string&)> AtLine;
    /// The language that the guide is played in, chosen as in the settings before the first launch.
    std::string Language = "English";

    /// From the save, in the town once it has loaded, in `Language`.
    void StartInTheTown(const std::string& save) {
        if (Language != "English") Play("start from default\nwait state Hub within 60\nlanguage " + Language);
        Play(Testing::StartInTheTown(save));
    }

    DialogueSystem& System() {
        App();
        auto* system = dynamic_cast<DialogueSystem*>(CoreManager::Dialogue());
        if (!system) throw std::runtime_error("no dialogue service");
        return *system;
    }

    /// The gesture that the guide's hand shows now, from its press to its lift: the last drag step that has run.
    std::optional<DragHereAction::Gesture> ShownDragGesture() {
        std::optional<DragHereAction::Gesture> gesture;
        const Dialogue* dialogue = System().CurrentDialogue();
        for (int index = 0; dialogue && index < System().CurrentActionIdx(); ++index) {
            if (auto* plain = dynamic_cast<const DragHereAction*>(dialogue->Actions[index].Get()))
                gesture = plain->ShownGesture();
            if (auto* ability = dynamic_cast<const DragAbilityHereAction*>(dialogue->Actions[index].Get()))
                gesture = ability->ShownGesture();
        }
        return gesture;
    }

    /// Every authored dialogue, built and then thrown away: `visit` sees its steps in the order they run.
    void ForEachDialogue(const std::function<void(const std::string&, const std::vector<DialogueAction*>&)>& visit) {
        Engine::SceneObject& holder = Build("Name: Holder");
        holder.SetActive(false);
        App();
        const auto master = Engine::Assets().Get<DialogueMaster>("Dialogue/Dialogues");
        ASSERT_TRUE(master);
        for (const DialogueMetadata& metadata : master->Dialogues) {
            const Engine::Ref<Dialogue> dialogue = Await(metadata.DialogueDataRef.InstantiateAsync(&holder));
            ASSERT_TRUE(dialogue) << metadata.DialogueID;
            dialogue->BuildActionList();
            std::vector<DialogueAction*> steps;
            for (const auto& step : dialogue->Actions) steps.push_back(step.Get());
            visit(metadata.DialogueID, steps);
            dialogue->Owner().Destroy();
        }
        Step();
    }

    /// Whether the step lets only some things take taps while it waits, whatever kind of step it is.
    static bool LimitsInput(const DialogueAction* step) { return step && step->AllowedInput().has_value(); }

    /// What ends a step that limits the taps, as the player meets it: the gesture that its hint shows; the turn that it
    /// waits for, which comes once the turns at hand are played or ended; or the battle's note being read, which a tap
    /// on it ends.
    enum class Ending { Hinted, Turn, Note, Unknown };
    static Ending EndingOf(const DialogueAction& step) {
        if (dynamic_cast<const EventWaitAction*>(&step)) return Ending::Hinted;
        if (dynamic_cast<const Korvex::Dialogue::TurnLessonAction*>(&step)) return Ending::Turn;
        if (dynamic_cast<const Korvex::Dialogue::WaitWhileANoteIsReadAction*>(&step)) return Ending::Note;
        const auto* shown = dynamic_cast<const WaitWhileShownAction*>(&step);
        return shown && shown->SceneObjectPath == "Overlay/Info" ? Ending::Note : Ending::Unknown;
    }

    /// Whether the step lets a tap on that name through.
    static bool Allows(const DialogueAction& step, const std::string& name) {
        const std::optional<InputAllowed> allowed = step.AllowedInput();
        return allowed && std::ranges::find(allowed->Objects, name) != allowed->Objects.end();
    }

    static std::string KeyOf(const std::string& dialogue, const DialogueAction& step) {
        return dialogue + "/" + step.Owner().Name();
    }
    /// The step's whole path under its dialogue, for dialogues whose lessons repeat the names of their steps.
    static std::string PathKeyOf(const std::string& dialogue, const DialogueAction& step) {
        std::string path = step.Owner().Name();
        for (const Engine::SceneObject* above = step.Owner().Parent();
             above && !above->GetComponent<Dialogue>() && above->Parent(); above = above->Parent())
            path = above->Name() + "/" + path;
        return dialogue + "/" + path;
    }

    /// Those of the dialogues that are recorded as seen when they end, or of those that are not: the ones that show
    /// the way again to a player who comes back to a screen before the guide has moved on.
    std::set<std::string> LimitingSteps(bool recordedOnEnd = true) {
        std::set<std::string> keys;
        ForEachDialogue([&](const std::string& id, const std::vector<DialogueAction*>& steps) {
            for (const DialogueAction* step : steps) {
                const Dialogue* dialogue = step ? step->Owner().GetComponentInParent<Dialogue>() : nullptr;
                if (LimitsInput(step) && dialogue && dialogue->CompleteOnEnd == recordedOnEnd)
                    keys.insert(KeyOf(id, *step));
            }
        });
        return keys;
    }

    static bool Seen(const std::string& id) {
        auto* db = CoreManager::DB();
        const auto data = db ? db->Get<Studio::Data::Database::DialogueData>() : nullptr;
        return data && data->CompletedDialogues_.ContainsValue(id);
    }
};

/// The names of a path of names, outermost first.
std::vector<std::string> PathNames(const std::string& path) {
    std::vector<std::string> names;
    for (size_t start = 0; start <= path.size();) {
        const size_t slash = std::min(path.find('/', start), path.size());
        names.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return names;
}

// A limiting step needs a hint of the gesture that ends it: a finger that points at one of the objects it lets through,
// or, where it lets the battlefield take a finger, a moving finger that shows the drag. And a box with a line on the
// screen, so that the instruction can be read until it is done.
TEST_F(NoDeadEnd, EveryStepThatLimitsTapsHintsAtWhatItAllowsAndKeepsItsInstructionShown) {
    int limiting = 0;
    std::map<Ending, int> kinds;
    ForEachDialogue([&](const std::string& id, const std::vector<DialogueAction*>& steps) {
        const TapHereAction* finger = nullptr;
        const DragHintAction* drag = nullptr;
        bool boxShown = false, lineShown = false;
        for (const DialogueAction* step : steps) {
            if (auto* tap = dynamic_cast<const TapHereAction*>(step)) finger = tap;
            if (dynamic_cast<const HideTapHereAction*>(step)) finger = nullptr;
            if (auto* shown = dynamic_cast<const DragHintAction*>(step)) drag = shown;
            if (dynamic_cast<const HideDragHereAction*>(step)) drag = nullptr;
            if (dynamic_cast<const ShowBoxAction*>(step)) boxShown = true, lineShown = false;
            if (dynamic_cast<const HideBoxAction*>(step)) boxShown = lineShown = false;
            if (dynamic_cast<const TextAction*>(step)) lineShown = boxShown;
            if (!LimitsInput(step)) continue;
            ++limiting;
            const auto allows = [step](const std::string& name) { return Allows(*step, name); };
            const std::string key = PathKeyOf(id, *step);
            const Ending ending = EndingOf(*step);
            ++kinds[ending];
            if (ending == Ending::Turn) {
                // Nothing is shown while it waits: the battle goes on, and the turn that the lesson is for comes once
                // the hero at hand has acted or ended the turn.
                EXPECT_TRUE(allows(Engine::InputSystem::GestureInput))
                    << key << " waits for a turn, but the battlefield takes no finger";
                EXPECT_TRUE(allows("EndTurn")) << key << " waits for a turn, but holds End turn back";
                continue;
            }
            if (ending == Ending::Note) {
                // The note says how to go on, and a tap on it does, whatever the limits (the follow below taps it);
                // the battle beneath it goes on meanwhile.
                EXPECT_TRUE(allows(Engine::InputSystem::GestureInput))
                    << key << " waits while the note is read, but the battlefield takes no finger";
                continue;
            }
            if (ending == Ending::Unknown) {
                ADD_FAILURE() << key << " limits the taps, and nothing here knows what ends it";
                continue;
            }
            const auto& wait = dynamic_cast<const EventWaitAction&>(*step);
            EXPECT_TRUE(lineShown) << key << " leaves the player without the instruction on the screen";
            EXPECT_FALSE(finger && drag) << key << " shows a tap and a drag at once";
            if (drag) {
                EXPECT_TRUE(allows(Engine::InputSystem::GestureInput))
                    << key << " shows a drag, but the battlefield takes no finger";
            } else if (finger) {
                // The finger may point at a part of what takes the tap, as at the wagon of the caravan's camp, or at a
                // figure or a cell of the battlefield where the battlefield takes a finger.
                // Or at a card that the finger's own step puts in a group of names that the wait lets through.
                const auto* card = dynamic_cast<const Korvex::Dialogue::PointAtHeroToLevelAction*>(finger);
                const bool grouped = card && std::ranges::find(wait.AllowedInputGroups, card->InputGroup) !=
                                                 wait.AllowedInputGroups.end();
                EXPECT_TRUE(std::ranges::any_of(PathNames(finger->SceneObjectPath), allows) ||
                            allows(Engine::InputSystem::GestureInput) || grouped)
                    << key << " points at " << finger->SceneObjectPath << ", which it does not let through";
            } else {
                ADD_FAILURE() << key << " limits the taps with no hint of what it allows";
            }
        }
    });
    EXPECT_GT(limiting, 0);
    EXPECT_GT(kinds[Ending::Turn], 0) << "no lesson that waits for a turn was seen";
    EXPECT_GT(kinds[Ending::Note], 0) << "no wait for a note was seen";
}

// A finger with no words is a riddle: whenever a dialogue waits while its finger or its moving hand is up, a box with a
// line must be on the screen beside it.
TEST_F(NoDeadEnd, EveryFingerThatWaitsComesWithItsWords) {
    int waits = 0;
    ForEachDialogue([&](const std::string& id, const std::vector<DialogueAction*>& steps) {
        bool pointing = false, boxShown = false, lineShown = false;
        for (const DialogueAction* step : steps) {
            if (dynamic_cast<const TapHereAction*>(step) || dynamic_cast<const DragHintAction*>(step)) pointing = true;
            if (dynamic_cast<const HideTapHereAction*>(step) || dynamic_cast<const HideDragHereAction*>(step))
                pointing = false;
            if (dynamic_cast<const ShowBoxAction*>(step)) boxShown = true, lineShown = false;
            if (dynamic_cast<const HideBoxAction*>(step)) boxShown = lineShown = false;
            if (dynamic_cast<const TextAction*>(step)) lineShown = boxShown;
            const bool waiting = dynamic_cast<const EventWaitAction*>(step) ||
                                 dynamic_cast<const WaitForInputAction*>(step) ||
                                 dynamic_cast<const WaitForTimeAction*>(step);
            if (!pointing || !waiting) continue;
            ++waits;
            EXPECT_TRUE(lineShown) << KeyOf(id, *step) << " waits under a pointing finger with no words on the screen";
        }
    });
    EXPECT_GT(waits, 0);
}

// A speaker's line that is read while its dialogue waits for a tap or a drag elsewhere shows the hand that makes it
// from its first letter: a hand that comes only once the words are written out leaves the player, who has read them, to
// guess where to tap, and the box says nothing to go on from meanwhile.
TEST_F(NoDeadEnd, EveryTypedLineThatWaitsForAGestureShowsItsHandFromTheStart) {
    int typed = 0;
    ForEachDialogue([&](const std::string& id, const std::vector<DialogueAction*>& steps) {
        bool boxShown = false;
        const TextAction* line = nullptr;
        std::string late;
        for (const DialogueAction* step : steps) {
            const bool hint = dynamic_cast<const TapHereAction*>(step) || dynamic_cast<const DragHintAction*>(step);
            if (hint && line) late = step->Owner().Name();
            if (dynamic_cast<const ShowBoxAction*>(step)) boxShown = true, line = nullptr, late.clear();
            if (dynamic_cast<const HideBoxAction*>(step)) boxShown = false, line = nullptr, late.clear();
            if (const auto* text = dynamic_cast<const TextAction*>(step); text && boxShown && !text->Instant) {
                line = text;
                late.clear();
            }
            if (dynamic_cast<const WaitForInputAction*>(step)) line = nullptr, late.clear();
            if (!LimitsInput(step) || !line) continue;
            ++typed;
            EXPECT_TRUE(late.empty()) << KeyOf(id, *step) << ": its hand " << late << " comes only after the line "
                                      << line->Owner().Name() << " is written out";
        }
    });
    EXPECT_GT(typed, 0);
}

// A line that asks for a tap is taken at its word: the tap on what it names does what it says, rather than only moving
// the words on. So a line of the guide that asks for a tap and waits for one on the box is its dialogue's last words,
// which leave the screen free for that tap, and never one that leads on to a second request for the same tap; or, in
// a battle, the next step that holds the taps lets the battlefield take a finger, so that a tap on a foe beside the
// words goes through them to the foe.
TEST_F(NoDeadEnd, ALineThatAsksForATapIsNotTappedAwayBeforeItIsDone) {
    int asking = 0;
    AtLine = [&](const std::string& key) {
        DialogueSystem& system = System();
        const Engine::Text* words = system.Box()->BodyText.Get();
        if (!words) return;
        std::string text = words->PlainText();
        for (char& letter : text) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
        if (!text.starts_with("tap ") && text.find(" tap ") == std::string::npos) return;
        ++asking;
        const Dialogue* dialogue = system.CurrentDialogue();
        const bool battle = Studio::StateManagement::StateManager::CurrentState().Name() == "Combat";
        for (size_t index = system.CurrentActionIdx() + 1; battle && dialogue && index < dialogue->Actions.size();
             ++index) {
            const auto* wait = dynamic_cast<const EventWaitAction*>(dialogue->Actions[index].Get());
            if (!wait || wait->AllowedInputObjects.empty()) continue;
            if (std::ranges::find(wait->AllowedInputObjects, Engine::InputSystem::GestureInput) !=
                wait->AllowedInputObjects.end())
                return;
            break;
        }
        for (size_t index = system.CurrentActionIdx() + 1; dialogue && index < dialogue->Actions.size(); ++index) {
            const DialogueAction* step = dialogue->Actions[index].Get();
            EXPECT_FALSE(dynamic_cast<const TextAction*>(step))
                << key << " asks for a tap, waits for a tap on its box, and then asks again: \"" << words->PlainText()
                << "\"";
        }
    };
    EXPECT_THAT(FollowTheGuide(false), testing::IsEmpty()) << "steps the guide never reached";
    EXPECT_GT(asking, 0);
}

// The embers' tip, closed by a tap on the acting hero's ability button, as a player who has just been taught the
// ability does: the gunslinger was met at the gate, so the lesson that follows waits for another hero's turn and shows
// nothing. The tap goes through to the button, which aims the ability, rather than being refused with no guide's words
// left to read.
class NoDeadEndInTheTutorial : public NoDeadEnd {
protected:
    NoDeadEndInTheTutorial() { Options.FirstScene = Korvex::GameOptions().FirstScene; }
};

TEST_F(NoDeadEndInTheTutorial, TheTapThatClosesTheEmbersTipOnTheAbilityButtonPressesIt) {
    Testing::PassThePrologue(*this);
    // Both rooms before are struck by hand, the gunslinger's shot at the gate too; then auto-play up to the ability.
    Play(Testing::DragTheHand(40, 0.5) + Testing::FingerShown(5) + Testing::StrikeWhereTheFingerPoints() +
         "tap AutoPlay\n" + Testing::FingerShown(200) + Testing::StrikeWhereTheFingerPoints() +
         Testing::FingerShown(100, 1) + Testing::StrikeWhereTheFingerPoints() + Testing::SwitchOnAutoPlay() +
         Testing::DragTheHand(200, 1) + "wait text \"Mind the embers\" within 10\nwait 1\n");
    Engine::SceneObject* slot = Engine::Scenes().FindObject("Ability/Slot");
    Engine::SceneObject* button = slot ? slot->Parent() : nullptr;
    ASSERT_TRUE(button && button->ActiveInHierarchy()) << "no ability button beside the embers' tip";
    const Engine::Vec2 at = Engine::RectTransform::Of(*button).ScreenRect().Center();
    const Engine::Vec2 screen(App().ScreenSize());
    Play(fmt::format("tap at {} {}\nwait no object Dialogue/Box/Content within 5", at.x / screen.x, at.y / screen.y));
    Play("wait 1\nexpect no text \"Not yet: first do what the guide asks\"");
    const auto* toggle = button->GetComponent<Engine::Toggle>();
    ASSERT_TRUE(toggle);
    EXPECT_TRUE(toggle->IsOn()) << "the ability is not aimed";
}

/// Whether a line asks the player to tap something, in English, German or Spanish. Spanish "le toca" is whose turn it
/// is, not a tap.
bool AsksForATap(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    for (const char letter : std::string(line) + " ") {
        const auto byte = static_cast<unsigned char>(letter);
        if (std::isalpha(byte) || byte >= 0x80) {
            word += static_cast<char>(std::tolower(byte));
        } else if (!word.empty()) {
            words.push_back(std::exchange(word, {}));
        }
    }
    for (size_t index = 0; index < words.size(); ++index) {
        const std::string& each = words[index];
        const bool spanish = (each == "toca" || each.starts_with("tóca") || each == "pulsa") &&
                             (index == 0 || (words[index - 1] != "le" && words[index - 1] != "les"));
        if (each == "tap" || each.starts_with("tipp") || spanish) return true;
    }
    return false;
}

TEST(AsksForATap, FindsTheRequestInEachLanguage) {
    struct Case {
        const char* Line;
        bool Asks;
    };
    for (const auto& [line, asks] : std::initializer_list<Case>{
             {"Tap the war map, at the foot of the screen.", true},
             {"With nothing left in reach, tap End turn.", true},
             {"Tippe auf Aufsteigen, um diesen Helden auszubilden.", true},
             {"Toca Subir para entrenar a este héroe.", true},
             {"El sello rojo marca la misión. Tócalo.", true},
             {"La fila de caras muestra a quién le toca después.", false},
             {"Drag the town aside to look around.", false},
             {"Taps and tapestries.", false},
         }) {
        EXPECT_EQ(AsksForATap(line), asks) << line;
    }
}

// A line that asks for a tap on something never waits for a tap anywhere, which the tap on what it names would only
// spend on moving the words on: it waits for that tap, with the finger on it, or the tap on what it names goes on from
// the words to it (a step that names it, or in a battle, where the next step that holds the taps lets the battlefield
// take a finger, a tap on a figure). Read in all three languages, since a line asks in one as in the others.
TEST_F(NoDeadEnd, NoLineThatAsksForATapEndsOnATapAnywhere) {
    // The texts are the game's own, which its start brings.
    Options.FirstScene = Korvex::GameOptions().FirstScene;
    Play("start from default\nwait state Hub within 60");
    Studio::Presentation::ILocalisationManager* texts = CoreManager::Loc();
    ASSERT_TRUE(texts);
    using Studio::Presentation::Language;
    const auto asking = [texts](const std::string& key) -> std::optional<std::string> {
        for (const Language language : {Language::English, Language::German, Language::Spanish}) {
            texts->SetLanguage(language);
            const std::optional<std::string> line = texts->LocaliseWithoutColourOrSize(key);
            if (line && AsksForATap(*line)) return std::string(Engine::EnumName(language)) + ": \"" + *line + "\"";
        }
        return std::nullopt;
    };
    int asked = 0, passedOn = 0;
    ForEachDialogue([&](const std::string& id, const std::vector<DialogueAction*>& steps) {
        std::optional<std::string> shown;
        for (size_t index = 0; index < steps.size(); ++index) {
            const DialogueAction* step = steps[index];
            if (dynamic_cast<const ShowBoxAction*>(step) || dynamic_cast<const HideBoxAction*>(step)) shown.reset();
            if (const auto* line = dynamic_cast<const TextAction*>(step); line && !shown) shown = asking(line->LocID);
            if (shown && LimitsInput(step)) ++asked;
            const auto* read = dynamic_cast<const WaitForInputAction*>(step);
            if (!read || !shown) continue;
            ++asked;
            const auto field = std::ranges::find_if(steps.begin() + static_cast<std::ptrdiff_t>(index), steps.end(),
                                                    [](const DialogueAction* later) {
                                                        const auto* wait = dynamic_cast<const EventWaitAction*>(later);
                                                        return wait && !wait->AllowedInputObjects.empty();
                                                    });
            const bool fieldNext = field != steps.end() &&
                                   std::ranges::count(dynamic_cast<const EventWaitAction*>(*field)->AllowedInputObjects,
                                                      Engine::InputSystem::GestureInput) > 0;
            if (!read->PassOn.empty()) ++passedOn;
            EXPECT_TRUE(!read->PassOn.empty() || fieldNext)
                << KeyOf(id, *step) << " asks for a tap and waits for one anywhere, " << *shown;
            shown.reset();
        }
    });
    texts->SetLanguage(Language::English);
    EXPECT_GT(asked, 10);
    EXPECT_GT(passedOn, 0);
}

// A step that lets the player leave by the screen's back arrow lets the back key leave too, as it does on every other
// screen: both go through the same back handler. So does one that lets the battle's pause through, which the back key
// opens in a battle.
TEST_F(NoDeadEnd, WhereAStepLetsTheBackArrowThroughTheBackKeyWorksToo) {
    int backArrows = 0, pauses = 0;
    ForEachDialogue([&](const std::string& id, const std::vector<DialogueAction*>& steps) {
        for (const DialogueAction* step : steps) {
            const auto* wait = dynamic_cast<const EventWaitAction*>(step);
            if (!wait) continue;
            const auto allows = [wait](const std::string& name) {
                return std::ranges::find(wait->AllowedInputObjects, name) != wait->AllowedInputObjects.end();
            };
            if (allows("Pause")) {
                ++pauses;
                EXPECT_TRUE(allows("Escape")) << KeyOf(id, *step) << " lets the pause through but not the back key";
            }
            if (!allows("Back") && !allows("BackButton")) continue;
            ++backArrows;
            EXPECT_TRUE(allows("Escape")) << KeyOf(id, *step) << " lets the back arrow through but not the back key";
        }
    });
    EXPECT_GT(backArrows, 0);
    EXPECT_GT(pauses, 0);
}

// Back on the war map after a loss, the words say that any other mission of the region may be played first: every
// mission that the region can draw takes the tap, not only some of them. Its master comes later, by his own words.
TEST_F(NoDeadEnd, AfterALossEveryMissionTheWordsOfferTakesTheTap) {
    const auto master = Engine::Assets().Get<Korvex::Combat::EncounterMaster>("Campaign/Encounters");
    const auto region = Engine::Assets().Get<Korvex::Combat::EncounterRegion>("Campaign/Act0_Forest");
    ASSERT_TRUE(master && region);
    bool found = false;
    ForEachDialogue([&](const std::string& id, const std::vector<DialogueAction*>& steps) {
        if (id != "Map_BackToNextStory") return;
        for (const DialogueAction* step : steps) {
            const auto* wait = dynamic_cast<const EventWaitAction*>(step);
            if (!wait || wait->AllowedInputObjects.empty()) continue;
            found = true;
            for (const std::string& encounter : region->Encounters) {
                const auto drawn = master->GetEncounter(encounter);
                ASSERT_TRUE(drawn) << encounter;
                if (drawn->Type == Korvex::Combat::EncounterType::Miniboss) continue;
                EXPECT_TRUE(std::ranges::find(wait->AllowedInputObjects, encounter) != wait->AllowedInputObjects.end())
                    << KeyOf(id, *step) << " offers every mission but refuses a tap on " << encounter;
            }
        }
    });
    EXPECT_TRUE(found);
}

// A new player who taps each line away and then does only what the finger shows: each limiting step must be reached,
// show its finger on the screen over something that takes the tap, and end when that tap is made; a step with no
// finger, as a wait while the battle's note is read, ends as the player plays on. In each battle the player switches
// auto-play on: after the mentor's words when `autoPlayAtOnce` is false, or else before he speaks, so that the battle
// is won under them. Returns the limiting steps never reached.
std::vector<std::string> NoDeadEnd::FollowTheGuide(bool autoPlayAtOnce) {
    // The tutorial's own steps come before the town, and `FollowedElsewhere` follows them from the first launch.
    std::set<std::string> all = LimitingSteps();
    std::erase_if(all, [](const std::string& key) { return key.starts_with("FTUE_"); });
    // It follows the war map's words at the region's master too, which come after the first hour.
    std::erase_if(all, [](const std::string& key) { return key.starts_with("Map_RegionMaster/"); });
    // The caravan's keeper sends to the welcome letter only a player who left its gift unclaimed, which a player who
    // follows the finger from the first launch does not: `FollowedElsewhere` and the test of the first recruit's
    // contract play those steps.
    for (const char* step : {"Open", "ClaimGift", "SeeGift", "Close"})
        all.erase(fmt::format("Town_FirstRecruit/{}", step));
    EXPECT_FALSE(all.empty());
    Options.FirstScene = Korvex::GameOptions().FirstScene;
    StartInTheTown("default");
    const Passed done =
        Follow([&all](const Passed& passed) { return std::ranges::includes(passed, all); }, autoPlayAtOnce, 1200);
    std::vector<std::string> missed;
    std::ranges::set_difference(all, done, std::back_inserter(missed));
    if (!missed.empty()) {
        std::cout << "The guide rests in " << Studio::StateManagement::StateManager::CurrentState().Name()
                  << (System().IsRunning() ? " with a dialogue running\n" : "\n");
    }
    return missed;
}

NoDeadEnd::Passed NoDeadEnd::Follow(const std::function<bool(const Passed&)>& finished, bool autoPlayAtOnce,
                                    double seconds) {
    Passed done;
    const auto tryPlay = [this](const std::string& line) {
        try {
            Play(line);
            return true;
        } catch (const Drive::Failure&) {
            return false;
        }
    };
    using Studio::StateManagement::StateManager;
    bool battleSpoken = false;
    for (double spent = 0; !finished(done) && spent < seconds; spent += 0.5) {
        DialogueSystem& system = System();
        DialogueAction* step = system.IsRunning() ? system.CurrentAction() : nullptr;
        Dialogue* dialogue = system.CurrentDialogue();
        const std::string state = StateManager::CurrentState().Name();
        // The tutorial's battle is a state of its own.
        const bool battle = state == "Combat" || state == "FTUE";
        if (battle && system.IsRunning()) battleSpoken = true;
        if (step && dialogue && LimitsInput(step) && EndingOf(*step) != Ending::Hinted) {
            // A step with no hint: the player plays on, or reads the note, as the battle shows.
            const std::string key = PathKeyOf(dialogue->DialogueID, *step);
            SCOPED_TRACE(key);
            const Engine::Ref<DialogueAction> waiting = step;
            const auto over = [&] { return !waiting || System().CurrentAction() != waiting.Get(); };
            const std::string shortKey = KeyOf(dialogue->DialogueID, *step);
            if (AtUnhintedStep) AtUnhintedStep(key);
            PlayOnUnhinted(*step, over);
            // A battle's note that holds the battle, and says to tap it, is tapped once it has stood its reading
            // time, as a player who has read it does; a step of its own that waits for it comes before then.
            std::optional<double> asked;
            StepUntil(
                key + " to end as the battle goes on",
                [&] {
                    const auto* view = Engine::Scenes().FindComponent<Korvex::Combat::CombatVisualiser>();
                    const double now = Engine::Time().ScaledTime();
                    if (!view || !view->NoteAsksForATap()) {
                        asked.reset();
                    } else if (!asked) {
                        asked = now;
                    } else if (now - *asked > view->ReadingSeconds(view->InfoText->CharacterCount())) {
                        tryPlay("tap note within 1");
                    }
                    return over();
                },
                60);
            done.insert(shortKey);
            done.insert(key);
            continue;
        }
        if (step && dialogue && LimitsInput(step)) {
            const std::string key = KeyOf(dialogue->DialogueID, *step);
            const std::string pathKey = PathKeyOf(dialogue->DialogueID, *step);
            SCOPED_TRACE(key);
            const Engine::Ref<DialogueAction> waiting = step;
            Wait(0.5);
            if (AtLimitingStep) AtLimitingStep(key);
            const auto over = [&] { return !waiting || System().CurrentAction() != waiting.Get(); };
            const bool drag = Engine::Scenes().FindObject("Dialogue/Box/DragHere");
            if (EndsTheTurnAt && EndsTheTurnAt(pathKey)) {
                Play("tap Hud/SafeArea/Parts/EndTurn/Look/Disc");
                StepUntil(key + " to end with the hero's turn", over, 15);
                continue;
            }
            try {
                Play(drag ? "drag hint within 10" : "tap hint within 10");
            } catch (const Drive::Failure&) {
                // A battle won on auto-play ends the mentor's request before its finger shows: the step is gone, not
                // stuck, and the guide goes on without it.
                if (over()) continue;
                throw;
            }
            // In a battle, a first tap on a foe shows the blow and a second strikes, as the tip says.
            for (double waited = 0; !drag && !over() && waited < 1.5; waited += 0.1) Wait(0.1);
            if (!drag && !over() && battle && Engine::Scenes().FindObject("Dialogue/Box/TapHere")) tryPlay("tap hint");
            StepUntil(key + " to end on the tap that its finger shows", over, 15);
            done.insert(key);
            done.insert(pathKey);
            continue;
        }
        if (step && dynamic_cast<WaitForInputAction*>(step)) {
            if (AtLine && dialogue) {
                Wait(0.5);
                AtLine(KeyOf(dialogue->DialogueID, *step));
            }
            // On the words themselves: beside a guide's last line a tap on a button presses it too.
            if (const std::optional<Engine::Rect> panel = System().ShownPanelRect())
                TapInOneFrame(panel->Center());
            else
                Play("tap Dialogue/Box/DialogueBoxInput");
            Wait(0.5);
            continue;
        }
        if (!system.IsRunning()) {
            // Between the guide's dialogues, what a player does with nothing pointed at: fight, read the results, and
            // come back to the town.
            if (battle) {
                // The mentor's lesson comes once: a battle fought again after it starts on auto-play at once.
                const bool taught = battleSpoken || Seen("Battle_FirstMission");
                // Auto-play is switched on again where the battle has switched it off for a lesson, as the tutorial
                // does in each room, once the lesson has nothing more to show.
                const auto* simulator = Engine::Scenes().FindComponent<Korvex::Combat::CombatSimulator>();
                const auto* input = simulator ? simulator->CombatInput.Get() : nullptr;
                if ((autoPlayAtOnce || taught) && input && !input->AutoPlay) tryPlay("tap AutoPlay");
            } else if (state == "PostBattle") {
                tryPlay("tap Results/Window/Buttons/Continue");
            } else if (state == "Campaign") {
                battleSpoken = false;
                // A mission's card that the guide opened leads to its team, where the guide goes on; the town is
                // where it goes on otherwise.
                if (!(Engine::Scenes().FindObject("Mission") && tryPlay("tap SelectTeam")))
                    tryPlay("tap CampaignRoot/Screen/Interface/Header/Back");
            } else if (state == "Caravan") {
                tryPlay("tap BackButton");
            } else if (state == "Barracks") {
                tryPlay("tap BarracksRoot/BarracksScreen/Header/BackButton");
            } else if (state == "Inspect") {
                tryPlay("tap InspectRoot/InspectScreen/Header/BackButton");
            } else if (state == "Gacha") {
                // The draw: a card is picked, and once its hero is seen the draw is left.
                if (!tryPlay("tap Screen/Continue")) tryPlay("tap Card2");
            } else if (state == "NewHero") {
                tryPlay("tap at 0.2 0.5");
            }
        }
        Wait(0.5);
    }
    return done;
}

void NoDeadEnd::PlayOnUnhinted(const DialogueAction& step, const std::function<bool()>& over) {
    const auto shown = [](const std::string& path) {
        const Engine::SceneObject* object = Engine::Scenes().FindObject(path);
        return object && object->ActiveInHierarchy();
    };
    const Engine::Ref<Korvex::Combat::CombatVisualiser> battle(
        Engine::Scenes().FindComponent<Korvex::Combat::CombatVisualiser>());
    if (EndingOf(step) == Ending::Note) {
        // A tap on the note, or on the line under it that says so while the words wait for it, puts it away.
        for (int tries = 0; tries < 10 && !over(); ++tries) {
            if (!battle || !battle->NoteBeingRead()) {
                Wait(0.5);
                continue;
            }
            Play(shown("Overlay/Info/NoteGoOn") ? "tap Overlay/Info/NoteGoOn/NoteGoOnLine"
                                                : "tap Overlay/Info/NoteBand");
            Wait(0.5);
        }
        return;
    }
    // The turn that the lesson waits for comes once the turns before it are over: the player, shown nothing, ends each
    // hero's turn at End turn, which must be in sight and take the tap.
    for (int tries = 0; tries < 40 && !over(); ++tries) {
        const auto* simulator = Engine::Scenes().FindComponent<Korvex::Combat::CombatSimulator>();
        const auto* current = simulator ? simulator->CurrentCombatEntity.Get() : nullptr;
        const auto* control =
            current ? dynamic_cast<const Korvex::Combat::BehaviourPlayerControl*>(current->Behaviour.get()) : nullptr;
        Engine::SceneObject* endTurn = Engine::Scenes().FindObject("Hud/SafeArea/Parts/EndTurn/Look/Disc");
        if (control && control->IsWaitingForInput() && endTurn && shown("Hud/SafeArea/Parts/EndTurn")) {
            EXPECT_TRUE(Studio::Core::EventSystemSingleton::PermitInput(endTurn))
                << "End turn is held back while the lesson waits for a turn";
            Play("tap Hud/SafeArea/Parts/EndTurn/Look/Disc\nwait 0.3");
        }
        Wait(1);
    }
}

/// The town's guide played on a screen of each shape, and at the reference size: what it points at must be in reach
/// wherever the layout puts it.
class NoDeadEndOnEveryScreen : public NoDeadEnd, public testing::WithParamInterface<Engine::Vec2i> {
protected:
    NoDeadEndOnEveryScreen() { Options.Application.Size = GetParam(); }
};

// The whole of the town's guide, the first recruit's words with it, followed as a player who does only what the finger
// shows, with nothing else tried on the way.
TEST_P(NoDeadEndOnEveryScreen, FollowingTheFingerEndsEveryLimitingStepOfTheTownsGuide) {
    EXPECT_THAT(FollowTheGuide(false), testing::IsEmpty()) << "steps the guide never reached";
}

// Wherever the guide holds the back key back, the key still answers: the guide's word says to do what it asks first, as
// it does for a refused tap, and the step stays where it was, its finger and its words with it.
TEST_P(NoDeadEndOnEveryScreen, TheBackKeyThatAStepHoldsBackIsAnswered) {
    std::set<std::string> answered;
    AtLimitingStep = [&](const std::string& key) {
        DialogueSystem& system = System();
        const auto* wait = dynamic_cast<const EventWaitAction*>(system.CurrentAction());
        ASSERT_TRUE(wait) << key;
        if (std::ranges::find(wait->AllowedInputObjects, "Escape") != wait->AllowedInputObjects.end()) return;
        const Engine::Ref<DialogueAction> waiting(system.CurrentAction());
        const std::string state = Studio::StateManagement::StateManager::CurrentState().Name();
        Play("back\nwait text \"Not yet: first do what the guide asks\" within 1");
        if (key == "Town_FirstRecruit/Find") {
            // Pressed while a refused tap's word is still up, the key is answered for as long as a word is read.
            Play(
                "wait 3\ntap Overlay/NavBar/Barracks\nwait 2.5\nback\nwait 2\n"
                "expect text \"Not yet: first do what the guide asks\"");
        }
        Wait(0.5);
        EXPECT_TRUE(waiting && System().CurrentAction() == waiting.Get()) << key << ": the back key moved the guide on";
        EXPECT_EQ(Studio::StateManagement::StateManager::CurrentState().Name(), state) << key;
        EXPECT_FALSE(Engine::Scenes().FindObject("PopUps/PopUpCanvas/BasicConfirmation"))
            << key << ": the back key asked to quit past the guide";
        answered.insert(key);
    };
    EXPECT_THAT(FollowTheGuide(false), testing::IsEmpty()) << "steps the guide never reached";
    EXPECT_TRUE(answered.contains("Town_FirstRecruit/Find")) << "the caravan's first step was not tried";
}

// The mentor's words outlive a battle won on auto-play: the victory's dialogue must still be said, and the guide go on
// to the first recruit. Only the mentor's own request to move a hero is then left unmet.
TEST_F(NoDeadEnd, ABattleWonWhileTheMentorSpeaksStillLeadsToTheFirstRecruit) {
    EXPECT_THAT(FollowTheGuide(true), testing::IsSubsetOf({"Battle_FirstMission/Send"}))
        << "steps the guide never reached";
}

// A player who quits between two steps of the guide, or turns back, comes back to a town that shows the way again:
// from each save, taken where the guide waits for the player on another screen, following the finger must lead to the
// step that it waits for. Together they pass every step of the dialogues that show the way again.
TEST_P(NoDeadEndOnEveryScreen, AfterAQuitHalfWayTheNextLaunchShowsTheWayToTheStepTheGuideWaitsFor) {
    const std::set<std::string> wayBack = LimitingSteps(false);
    EXPECT_FALSE(wayBack.empty());
    Options.FirstScene = Korvex::GameOptions().FirstScene;
    // What the guide waits for: a dialogue to be seen, or, where the step shows the way again, that step passed.
    struct Quit {
        const char* Save;
        std::string Awaited;
        bool DailyReward = false;
    };
    Passed passed;
    for (const Quit& quit :
         {Quit{"guide_at_map", "Map_FirstMission"}, Quit{"guide_at_team", "Embark_FirstTeam"},
          Quit{"first_battle", "Battle_FirstMission"}, Quit{"guide_at_first_recruit", "Caravan_FirstRecruit"},
          Quit{"contract_unspent", "Caravan_FirstRecruit"}, Quit{"guide_at_caravan", "Caravan_FirstRecruit"},
          Quit{"guide_at_barracks", "Barracks_FirstLevelUp"}, Quit{"guide_at_next_story", "Map_NextStory"},
          Quit{"guide_at_next_story_team", "Map_BackToNextStory/Open"},
          Quit{"guide_at_region_master", "Map_RegionMaster"}, Quit{"guide_at_act_boss", "Map_ActBoss"},
          Quit{"second_act", "Town_SecondActStory/Elsewhere", true},
          Quit{"third_act", "Town_ThirdActStory/Elsewhere", true},
          Quit{"last_act", "Town_LastActStory/Elsewhere", true}}) {
        SCOPED_TRACE(quit.Save);
        if (quit.DailyReward)
            Play(Testing::StartPastTheDailyReward(quit.Save));
        else
            StartInTheTown(quit.Save);
        const bool step = quit.Awaited.find('/') != std::string::npos;
        const auto reached = [&](const Passed& here) {
            return step ? here.contains(quit.Awaited) : Seen(quit.Awaited);
        };
        ASSERT_FALSE(reached(Passed{}));
        const Passed here = Follow(reached, false, 300);
        EXPECT_TRUE(reached(here)) << "the guide never led back to " << quit.Awaited << "; it rests in "
                                   << Studio::StateManagement::StateManager::CurrentState().Name();
        passed.insert(here.begin(), here.end());
    }
    std::vector<std::string> missed;
    std::ranges::set_difference(wayBack, passed, std::back_inserter(missed));
    EXPECT_THAT(missed, testing::IsEmpty()) << "steps that show the way again and were never reached";
}

// A player who quits in the middle of a step, between two of the guide's records, loses nothing by it and is given
// nothing twice: the purse and the roster come back as they stood, following the finger leads on from there, and the
// purse then holds what it holds when the same steps are played with no quit. The quits are made by playing, not from
// a save, so that they meet what the game really stored at that moment.
TEST_F(NoDeadEnd, AQuitInTheMiddleOfAStepLosesNothingAndTheNextLaunchLeadsOn) {
    Options.FirstScene = Korvex::GameOptions().FirstScene;
    using Studio::StateManagement::StateManager;
    const auto inState = [](std::string state) {
        return [state] { return StateManager::CurrentState().Name() == state && !StateManager::IsChangingState(); };
    };
    const auto atStep = [this](std::string dialogue, std::string step) {
        return [this, dialogue, step] {
            const Dialogue* current = System().CurrentDialogue();
            const DialogueAction* action = System().CurrentAction();
            return current && action && current->DialogueID == dialogue && action->Owner().Name() == step;
        };
    };
    const auto shown = [](std::string path) {
        return [path] {
            const Engine::SceneObject* object = Engine::Scenes().FindObject(path);
            return object && object->ActiveInHierarchy();
        };
    };
    struct Quit {
        std::string Moment;
        const char* Save;
        std::function<bool()> Now;
        std::string Awaited;
        /// False where the way on leaves out what the quit broke off, as a draw left before its card is picked.
        bool SameWayOn = true;
    };
    const std::vector<Quit> quits{
        {"in the town, once the caravan's keeper has spoken of the contract", "guide_at_first_recruit",
         atStep("Town_FirstRecruit", "Tap2"), "Caravan_FirstRecruit"},
        {"at the first team", "guide_at_map", inState("Embark"), "Embark_FirstTeam"},
        {"on the first victory's results, before Continue", "first_battle", shown("Results/Window/Buttons/Continue"),
         "Caravan_FirstRecruit"},
        {"at the first recruit's draw, before a card is picked", "guide_at_caravan", inState("Gacha"),
         "Barracks_FirstLevelUp", false},
        {"in the caravan, back from the first recruit", "guide_at_caravan",
         [inState] { return inState("Caravan")() && Seen("Caravan_FirstRecruit"); }, "Barracks_FirstLevelUp"},
    };
    // The amounts held; the shop's offer runs on the clock, and is left out.
    const auto purse = [] {
        auto* db = CoreManager::DB();
        const auto data = db ? db->Get<Studio::Data::Database::CurrencyData>() : nullptr;
        if (!data) return std::string();
        nlohmann::json held = nlohmann::json::parse(data->ToJson());
        held.erase("ActiveBundle");
        return held.dump();
    };
    const auto roster = [] {
        auto* db = CoreManager::DB();
        const auto data = db ? db->Get<Korvex::Characters::CharacterData>() : nullptr;
        return data ? data->Characters_.ToJson() : "";
    };
    const auto leadsOn = [&](const Quit& quit) {
        Follow([&](const Passed&) { return Seen(quit.Awaited); }, false, 300);
        EXPECT_TRUE(Seen(quit.Awaited)) << "the guide never led on to " << quit.Awaited << "; it rests in "
                                        << StateManager::CurrentState().Name();
    };
    for (const Quit& quit : quits) {
        SCOPED_TRACE(quit.Moment);
        std::string unbroken;
        for (const bool quitting : {false, true}) {
            StartInTheTown(quit.Save);
            Follow([&](const Passed&) { return quit.Now(); }, false, 600);
            ASSERT_TRUE(quit.Now()) << "never reached; the guide rests in " << StateManager::CurrentState().Name();
            ASSERT_FALSE(Seen(quit.Awaited));
            if (!quitting) {
                if (quit.SameWayOn) leadsOn(quit);
                unbroken = purse();
                continue;
            }
            const std::pair held(purse(), roster());
            Play("kill\nlaunch\nwait state Hub within 60\nwait no object LoadingScreen within 30");
            EXPECT_EQ(std::pair(purse(), roster()), held) << "the purse or the roster changed with the quit";
            leadsOn(quit);
            if (quit.SameWayOn)
                EXPECT_EQ(purse(), unbroken) << "the purse differs from that of the same steps played with no quit";
        }
    }
}

// A player who loses the first mission is led back to it, and once it is won, on to the first recruit as any other
// player: the caravan that the welcome letter speaks of is set up and entered by following the finger.
TEST_P(NoDeadEndOnEveryScreen, AfterALostFirstMissionTheGuideLeadsBackToItAndOnToTheFirstRecruit) {
    Options.FirstScene = Korvex::GameOptions().FirstScene;
    StartInTheTown("first_battle");
    Follow([](const Passed& passed) { return passed.contains("Battle_FirstMission/Send"); }, false, 300);
    // The mentor's last words are read, and then the player does nothing but end each hero's turn.
    Play("read line within 10\nwait no object Dialogue/Box within 5\nend every turn within 600");
    Play("wait state PostBattle within 60\nwait text Defeat within 10");
    ASSERT_TRUE(Seen("Battle_FirstMission"));
    ASSERT_FALSE(Seen("Battle_FirstVictory"));
    const Passed passed = Follow([](const Passed&) { return Seen("Caravan_FirstRecruit"); }, false, 600);
    EXPECT_TRUE(Seen("Caravan_FirstRecruit"))
        << "the guide rests in " << Studio::StateManagement::StateManager::CurrentState().Name();
    EXPECT_THAT(passed, testing::IsSupersetOf({"Map_BackToFirstMission/Details", "Town_FirstRecruit/Find",
                                               "Town_CaravanRevealed/ToCaravan"}));
}

// The first recruit is paid by one contract, and the first hour gives one, the welcome letter's, in whichever order the
// player meets the letter and the caravan's keeper: claimed before she speaks, she sends the player with it; still in
// the letter, as after a skipped welcome, she sends the player to claim it first, with the finger on each tap; spent
// already, she gives one. An older game that was given one by her with the letter's still waiting keeps both.
TEST_P(NoDeadEndOnEveryScreen, TheFirstRecruitIsPaidByTheOneContractThatTheFirstHourGives) {
    Options.FirstScene = Korvex::GameOptions().FirstScene;
    const int contract = Studio::Core::GachaContractGameObjectType::TypeID;
    const int basic = Studio::Core::CoreUtilities::To32BitFnv1aHash("GachaContractBasic");
    const auto held = [&] {
        auto* db = CoreManager::DB();
        const auto currency = db ? db->Get<Studio::Data::Database::CurrencyData>() : nullptr;
        return currency ? currency->GetCurrency(contract, basic) : -1;
    };
    const auto inLetters = [&] {
        auto* db = CoreManager::DB();
        const auto inbox = db ? db->Get<Studio::Data::Database::InboxData>() : nullptr;
        if (!inbox) return -1;
        int waiting = 0;
        for (const auto& letter : inbox->Messages.Values()) {
            for (const auto& reward : letter->Rewards)
                if (reward && reward->RewardType.Value() == contract && reward->ObjectId.Value() == basic)
                    waiting += reward->Quantity.Value();
        }
        return waiting;
    };
    const std::vector<std::string> words = {"The contract in your bag is good with us", "claim it first",
                                            "Here's a contract, on the house"};
    struct Order {
        const char* Name;
        const char* Save;
        /// Which of `words` the keeper says; none where she does not speak again.
        std::optional<size_t> Says;
        int Held;
        int InLetters;
    };
    for (const Order& order : {
             Order{"the letter first", "guide_at_first_recruit", 0, 1, 0},
             Order{"the keeper first", "first_recruit_letter_waiting", 1, 1, 0},
             Order{"neither, the letter's spent", "first_recruit_contract_spent", 2, 1, 0},
             Order{"an older game given both", "contract_unspent", std::nullopt, 1, 1},
         }) {
        SCOPED_TRACE(order.Name);
        StartInTheTown(order.Save);
        std::set<size_t> said;
        AtLine = [&](const std::string& key) {
            if (key != "Town_FirstRecruit/Tap2") return;
            // The whole line is in the box from its first letter on, typed or not.
            const Engine::Text* body = System().Box()->BodyText.Get();
            for (size_t index = 0; index < words.size(); ++index) {
                if (body && body->PlainText().find(words[index]) != std::string::npos) said.insert(index);
            }
        };
        const Passed passed = Follow(
            [](const Passed&) {
                return Seen("Town_FirstRecruit") &&
                       Studio::StateManagement::StateManager::CurrentState().Name() == "Caravan";
            },
            false, 300);
        AtLine = nullptr;
        ASSERT_EQ(Studio::StateManagement::StateManager::CurrentState().Name(), "Caravan");
        EXPECT_EQ(said, order.Says ? std::set<size_t>{*order.Says} : std::set<size_t>{});
        EXPECT_EQ(held(), order.Held) << "contracts in the bag at the caravan";
        EXPECT_EQ(inLetters(), order.InLetters) << "contracts left in the letters";
        if (order.Says == 1u) {
            EXPECT_THAT(passed, testing::IsSupersetOf({"Town_FirstRecruit/Open", "Town_FirstRecruit/ClaimGift",
                                                       "Town_FirstRecruit/SeeGift", "Town_FirstRecruit/Close"}));
        }
    }
}

/// The guide played at each of the three screen shapes. At every step where the finger points, neither the hand nor
/// the instruction's panel may cover what the player must read of the target: its labels, or for a 3D object the
/// point it is shown at; and through a whole bob the hand hides no more of the target than its fingertip does.
class HintsInSight : public NoDeadEnd, public testing::WithParamInterface<Testing::ShapeAndLanguage> {
protected:
    HintsInSight() {
        Options.Application.Size = GetParam().Size;
        Language = GetParam().Language;
    }

    static std::vector<std::pair<std::string, Engine::Rect>> ScreenItems(const DialogueBox& box, bool dimmed = false);

    /// Every label of the screen behind the dialogue that shows a text, by what it says.
    static std::vector<std::pair<std::string, Engine::Rect>> ScreenLabels(const DialogueBox& box) {
        std::vector<std::pair<std::string, Engine::Rect>> labels;
        const Engine::Rect screen{{0, 0}, Engine::Vec2(Engine::App().ScreenSize())};
        for (const Engine::Text* text : Engine::Scenes().FindComponents<Engine::Text>()) {
            if (!text->IsActiveAndEnabled() || text->Owner().IsChildOf(*box.Root)) continue;
            const std::string said = text->PlainText();
            if (said.find_first_not_of(" \n") == std::string::npos) continue;
            if (Engine::CanvasGroup::Opacity(text->Owner()) < 0.05f) continue;
            for (const Engine::Rect& label : TargetLabels(text->Owner(), CoreManager::Dialogue()->GetCurrentCamera())) {
                if (Overlap(label, screen)) labels.emplace_back(said, label);
            }
        }
        return labels;
    }

    /// The labels of the screen whose words the dialogue's shown line speaks of.
    static std::vector<std::pair<std::string, Engine::Rect>> NamedLabels(const DialogueBox& box) {
        std::vector<std::pair<std::string, Engine::Rect>> named;
        const Engine::Text* words = box.BodyText.Get();
        if (!words || !words->Owner().ActiveInHierarchy()) return named;
        const std::string line = Engine::ToLower(words->PlainText());
        for (auto& [said, rect] : ScreenLabels(box)) {
            const std::string lowered = Engine::ToLower(said);
            if (lowered.size() >= 4 && line.find(lowered) != std::string::npos) named.emplace_back(said, rect);
        }
        return named;
    }

    static std::optional<Engine::Rect> ShownPanel(DialogueBox& box) {
        Engine::SceneObject* tip = box.TutorialBodyText ? box.TutorialBodyText->Owner().Parent() : nullptr;
        for (Engine::SceneObject* panel : {tip, box.HubBox.Get(), box.CombatBox.Get()}) {
            if (panel && panel->ActiveInHierarchy()) return Engine::RectTransform::Of(*panel).ScreenRect();
        }
        return std::nullopt;
    }

    /// A tip or the town's speaker's panel stands no nearer the foot or the head of the screen than the screen's own
    /// panels stand from its edges.
    void ExpectEdgeMargin(const std::string& key) {
        DialogueBox& box = *System().Box();
        if (box.CombatBox && box.CombatBox->ActiveInHierarchy()) return;
        Engine::RectTransform* panel = box.ShownPanel();
        if (!panel || panel->Size().x <= 0) return;
        const Engine::Rect drawn = panel->ScreenRect();
        const float margin = box.EdgeMargin * drawn.Size.x / panel->Size().x;
        const float screen = static_cast<float>(Engine::App().ScreenSize().y);
        EXPECT_GE(std::min(drawn.Min.y, screen - drawn.Max().y), margin - 0.5f)
            << key << ": the panel " << Testing::Show(drawn) << " stands nearer the screen's edge than " << margin;
    }

    void ExpectTargetInSight(const std::string& key) {
        DialogueBox& box = *System().Box();
        TapHere* finger = box.TapHere.Get();
        if (!finger || !finger->Owner().ActiveInHierarchy() || !finger->Transform) return;
        ++Pointed;
        const Engine::SceneObject& target = *finger->Transform;
        Engine::Camera* cam = System().GetCurrentCamera();
        std::vector<Engine::Rect> labels;
        if (IsInterfaceObject(target)) {
            labels = TargetLabels(target, cam);
        } else {
            const Engine::Vec3 point = HintPoint(target, cam);
            labels.push_back({Engine::Vec2(point) - Engine::Vec2(8), Engine::Vec2(16)});
        }
        // The hand as the player sees it: its picture's pixels, the rounded end of its finger too.
        const Engine::SceneObject* icon = Testing::TapHandIcon();
        ASSERT_TRUE(icon) << key;
        const Engine::Rect hand = Testing::HandDrawn(*finger->Hand);
        const std::optional<Engine::Rect> panel = ShownPanel(box);
        // A marker of the world is pointed at from its outline, which the finger's end may cover: only the box beside
        // the tip is kept off its middle. A figure that stands on the cell is what is pointed at there, and the point
        // under his feet is his: the tip rests on his body, and how much of him the hand hides is measured by what
        // it draws over him, below.
        const bool button = IsInterfaceObject(target), figure = !button && FigureUnderTheFinger();
        for (const Engine::Rect& label : labels) {
            EXPECT_FALSE(!figure && (button ? Testing::HandCovers(*icon, label) : Overlap(hand, label)))
                << key << ": the hand covers what " << target.Name() << " shows: hand at (" << hand.Min.x << ", "
                << hand.Min.y << ") " << hand.Size.x << "x" << hand.Size.y << ", that at (" << label.Min.x << ", "
                << label.Min.y << ") " << label.Size.x << "x" << label.Size.y;
            if (panel) EXPECT_FALSE(Overlap(*panel, label)) << key << ": the panel covers " << target.Name();
        }
        // Nor on any other label or number of the screen: the hand lies where there is room.
        for (const auto& [said, label] : ScreenLabels(box))
            EXPECT_FALSE(Testing::HandCovers(*icon, label))
                << key << ": the hand " << Testing::Show(hand) << " covers \"" << said << "\" " << Testing::Show(label);
        // Nor does the hand lie on the words that say what it shows.
        const Engine::Text* words = box.BodyText.Get();
        if (words && words->Owner().ActiveInHierarchy()) {
            for (const Engine::Rect& line : TargetLabels(words->Owner(), nullptr))
                EXPECT_FALSE(Testing::HandCovers(*icon, line))
                    << key << ": the hand covers the words \"" << words->PlainText() << "\"";
        }
        ExpectHandBesideTarget(key);
    }

    /// The figure that the tap hint's finger points at, or null.
    const Engine::SceneObject* FigureUnderTheFinger() {
        const DialogueBox& box = *System().Box();
        if (!box.TapHere || !box.TapHere->Transform) return nullptr;
        Engine::Camera* cam = System().GetCurrentCamera();
        const Engine::Vec2 cell(HintPoint(*box.TapHere->Transform, cam));
        for (const auto* figure : Engine::Scenes().FindComponents<Korvex::Combat::CombatantVisual>())
            if (glm::distance(Engine::Vec2(HintPoint(figure->Owner(), cam)), cell) < 8) return &figure->Owner();
        return nullptr;
    }

    /// The most of what the finger points at that the picture of its hand hides through a whole bob, as a share: of a
    /// figure that stands where it points, of the points where the camera draws him; of a marker of the world, of the
    /// points where it draws itself; of anything else, of its box on the screen, as a button's. What hides more than
    /// its fingertip would covers what the player is to find.
    float MostOfTheTargetUnderTheHand() {
        const DialogueBox& box = *System().Box();
        Engine::Camera* cam = System().GetCurrentCamera();
        const Engine::SceneObject* icon = Testing::TapHandIcon();
        const auto* hand = icon ? icon->GetComponent<Engine::Image>() : nullptr;
        const auto* touch = Engine::Scenes().FindComponent<Korvex::Combat::CombatTouchSelect>();
        if (!hand || !cam) return 1;
        constexpr int Across = 24;
        float most = 0;
        // One bob of the tap animation presses the finger in and back out.
        for (int frame = 0; frame < 56; ++frame) {
            if (!box.TapHere->Owner().ActiveInHierarchy() || !box.TapHere->Transform) break;
            const Engine::SceneObject& target = *box.TapHere->Transform;
            const Engine::SceneObject* figure = IsInterfaceObject(target) ? nullptr : FigureUnderTheFinger();
            const Engine::SceneObject& seen = figure ? *figure : target;
            const Engine::Rect rect =
                IsInterfaceObject(target)
                    ? Engine::RectTransform::Of(const_cast<Engine::SceneObject&>(target)).ScreenRect()
                    : PointedRect(seen, cam);
            const bool drawnOnly = !figure && !IsInterfaceObject(target) && DrawsItself(target);
            int shown = 0, under = 0;
            for (int x = 0; x < Across; ++x) {
                for (int y = 0; y < Across; ++y) {
                    const Engine::Vec2 point = rect.Min + rect.Size * (Engine::Vec2(x, y) + 0.5f) / float(Across);
                    if (figure && touch) {
                        const auto* front =
                            Korvex::Combat::FrontFigureOnRay(cam->ScreenPointToRay(point), touch->LayerMask);
                        if (!front || &front->Owner() != figure) continue;
                    } else if (drawnOnly && !DrawnAt(target, point, *cam)) {
                        continue;
                    }
                    ++shown;
                    if (Testing::OpacityAt(*hand, point) >= 0.5f) ++under;
                }
            }
            if (shown > 0) most = std::max(most, static_cast<float>(under) / shown);
            Step();
        }
        return most;
    }

    /// The fingertip touches the target and the hand lies beside it: it hides no more of it than a tip does.
    void ExpectHandBesideTarget(const std::string& key) {
        const DialogueBox& box = *System().Box();
        if (!box.TapHere || !box.TapHere->Owner().ActiveInHierarchy() || !box.TapHere->Transform) return;
        const std::string target = box.TapHere->Transform->Name();
        const float hidden = MostOfTheTargetUnderTheHand();
        EXPECT_LT(hidden, MostUnderTheTip) << key << ": the hand hides " << hidden << " of " << target;
    }

    /// The share of what a finger points at that its tip may hide.
    static constexpr float MostUnderTheTip = 0.1f;

    /// The fingertip, at rest, lies on what the finger shows as the player sees it: inside a button, off its rim; on a
    /// marker of the world as it is drawn, not on the glow or the collider around it.
    void ExpectTipOnTarget(const std::string& key) {
        const DialogueBox& box = *System().Box();
        if (!box.TapHere || !box.TapHere->Owner().ActiveInHierarchy() || !box.TapHere->Transform) return;
        ++Tipped;
        try {
            Play("expect hint on target within 2");
        } catch (const Drive::Failure& failure) {
            ADD_FAILURE() << key << ": " << failure.what();
        }
    }

    /// A finger on a card points at the card plainly: its tip rests inside the card's edge, the rest of the hand off
    /// the card, and the hand keeps off every other button of the screen by more than a finger's width, so that it
    /// reads as pointing at none of them, as at a filter over the cards; the other cards of the list it may touch at
    /// their frames.
    void ExpectFingerWellOnCard(const std::string& key) {
        const DialogueBox& box = *System().Box();
        ASSERT_TRUE(box.TapHere && box.TapHere->Owner().ActiveInHierarchy() && box.TapHere->Transform &&
                    box.TapHere->Hand)
            << key << ": no finger shows";
        ++OnCards;
        Engine::SceneObject& card = *box.TapHere->Transform;
        const Engine::Rect rect = Engine::RectTransform::Of(card).ScreenRect();
        const Engine::Vec2 tip(box.TapHere->Hand->Position());
        const float inside =
            std::min({tip.x - rect.Min.x, rect.Max().x - tip.x, tip.y - rect.Min.y, rect.Max().y - tip.y});
        const float side = std::min(rect.Size.x, rect.Size.y);
        EXPECT_GE(inside, side * 0.06f) << key << ": the fingertip at (" << tip.x << ", " << tip.y << ") lies only "
                                        << inside << " px inside the card " << Testing::Show(rect);
        const Engine::Rect hand = Testing::HandDrawn(*box.TapHere->Hand);
        // The tip, and the hand that the eye follows to it, lie clearly nearer the card meant than any other card of
        // the list: neither reads as between two.
        std::vector<std::pair<std::string, Engine::Rect>> rivals;
        for (int index = 0; card.Parent() && index < card.Parent()->ChildCount(); ++index) {
            const Engine::SceneObject& other = card.Parent()->Child(index);
            if (&other == &card || !other.ActiveInHierarchy() || !IsInterfaceObject(other)) continue;
            const Engine::Rect rival = Engine::RectTransform::Of(const_cast<Engine::SceneObject&>(other)).ScreenRect();
            if (rival.Size.x > 0 && rival.Size.y > 0) rivals.emplace_back(other.Name(), rival);
        }
        EXPECT_FALSE(rivals.empty()) << key << ": no other card stands beside the one pointed at";
        EXPECT_TRUE(Testing::PointsPlainlyAt(tip, hand, rect, rivals, side * 0.06f, side * 0.2f)) << key;
        // Nor does the hand lie on the hero's face, which says whom the card is for, nor anywhere on the card beyond
        // its tip.
        const Engine::SceneObject* icon = Testing::TapHandIcon();
        ASSERT_TRUE(icon) << key;
        EXPECT_FALSE(
            Testing::HandCovers(*icon, {rect.Min + Engine::Vec2(side * 0.12f), rect.Size - Engine::Vec2(side * 0.24f)}))
            << key << ": the hand " << Testing::Show(hand) << " lies over the card " << Testing::Show(rect);
        int faces = 0;
        for (const KeptInSight* shown : card.GetComponentsInChildren<KeptInSight>()) {
            const std::optional<Engine::Rect> face = shown->IsActiveAndEnabled() ? FaceOnScreen(*shown) : std::nullopt;
            if (!face) continue;
            ++faces;
            EXPECT_FALSE(Testing::HandCovers(*icon, *face))
                << key << ": the hand " << Testing::Show(hand) << " lies on the face " << Testing::Show(*face);
        }
        EXPECT_EQ(faces, 1) << key << ": the card says of no face";
        const Engine::Rect near{hand.Min - Engine::Vec2(side * 0.1f), hand.Size + Engine::Vec2(side * 0.2f)};
        for (const Engine::Button* button : Engine::Scenes().FindComponents<Engine::Button>()) {
            const Engine::SceneObject& other = button->Owner();
            if (!button->IsActiveAndEnabled() || !IsInterfaceObject(other) || other.IsChildOf(*box.Root) ||
                other.IsChildOf(card) || card.IsChildOf(other) || Engine::CanvasGroup::Opacity(other) < 0.05f ||
                (card.Parent() && other.IsChildOf(*card.Parent())))
                continue;
            const Engine::Rect at = Engine::RectTransform::Of(const_cast<Engine::SceneObject&>(other)).ScreenRect();
            EXPECT_FALSE(Overlap(near, at)) << key << ": the hand " << Testing::Show(hand) << " lies next to "
                                            << other.Name() << " " << Testing::Show(at) << ", beside the card";
        }
    }

    /// The war map draws each region's progress towards the act's mask as a bar on its table, not in the interface:
    /// neither a tip's panel nor the finger's hand lies over one that the screen shows.
    void ExpectMapBarsInSight(const std::string& key) {
        DialogueBox& box = *System().Box();
        Engine::Camera* cam = System().GetCurrentCamera();
        const Engine::SceneObject* tip = box.TutorialBodyText ? box.TutorialBodyText->Owner().Parent() : nullptr;
        // A mission's card stands in front of the map, which it darkens.
        if (!cam || Engine::Scenes().FindComponent<Korvex::Map::MapMissionPopup>()) return;
        std::vector<std::pair<std::string, Engine::Rect>> covers;
        if (tip && tip->ActiveInHierarchy())
            covers.emplace_back("tip", Engine::RectTransform::Of(const_cast<Engine::SceneObject&>(*tip)).ScreenRect());
        if (box.TapHere && box.TapHere->Owner().ActiveInHierarchy() && box.TapHere->Hand)
            covers.emplace_back("hand", Testing::HandDrawn(*box.TapHere->Hand));
        const Engine::Rect screen{{0, 0}, Engine::Vec2(Engine::App().ScreenSize())};
        // The rect of what is drawn on the table, when the screen shows it, kept clear of the tip and the hand.
        const auto expectClear = [&](const Engine::SceneObject& drawn, const std::string& name, int& count) {
            const Engine::Rect rect = PointedRect(drawn, cam);
            // A locked region draws no bar.
            if (rect.Size.x <= 0 || !Overlap(rect, screen)) return;
            ++count;
            for (const auto& [what, cover] : covers) {
                EXPECT_FALSE(Overlap(cover, rect))
                    << key << ": the " << what << " at (" << cover.Min.x << ", " << cover.Min.y << ") " << cover.Size.x
                    << "x" << cover.Size.y << " covers " << name << " at (" << rect.Min.x << ", " << rect.Min.y << ") "
                    << rect.Size.x << "x" << rect.Size.y;
            }
        };
        // Nor over the act's mask, the goal that the bars fill towards, unless the finger points at the mask itself,
        // which its tip then touches.
        const Engine::SceneObject* pointed =
            box.TapHere && box.TapHere->Owner().ActiveInHierarchy() ? box.TapHere->Transform.Get() : nullptr;
        for (const auto* boss : Engine::Scenes().FindComponents<Korvex::Map::BossMaskVisual>()) {
            const Engine::SceneObject* mask = boss->VisualRootBossMask.Get();
            if (mask && pointed && mask->IsChildOf(*pointed)) continue;
            if (mask && mask->ActiveInHierarchy()) expectClear(*mask, "the mask", Masks);
        }
        for (const auto* region : Engine::Scenes().FindComponents<Korvex::Map::MapRegion>()) {
            const Engine::SceneObject* bar = region->ProgressBarObject.Get();
            if (bar && bar->ActiveInHierarchy()) expectClear(*bar, region->Owner().Name() + "'s bar", Bars);
        }
    }

    /// What the player reads before doing what a tip or a speaker asks: the mission card's story, the team cards'
    /// names and the open letter's words.
    static bool MustRead(const Engine::Text& text) {
        const Engine::SceneObject& object = text.Owner();
        const Engine::SceneObject* parent = object.Parent();
        if (!parent || !text.IsActiveAndEnabled() || text.PlainText().empty()) return false;
        return (object.Name() == "Description" && parent->Name() == "Details") ||
               (object.Name() == "Name" && parent->Name() == "Hero") ||
               (object.Name() == "Text" && parent->Name() == "Detail");
    }

    void ExpectMustReadInSight(const std::string& key) {
        DialogueBox& box = *System().Box();
        const std::optional<Engine::Rect> panel = ShownPanel(box);
        if (!panel) return;
        for (const Engine::Text* text : Engine::Scenes().FindComponents<Engine::Text>()) {
            if (!MustRead(*text)) continue;
            ++Read;
            for (const Engine::Rect& label : TargetLabels(text->Owner(), nullptr))
                EXPECT_FALSE(Overlap(*panel, label)) << key << ": the tip covers " << text->PlainText();
        }
    }

    struct Tapped {
        std::string What;
        Engine::Rect Rect;
        /// A label in it, which the box may cover where it must, but the speaker's figure not.
        bool Label = false;
        /// What the dialogue itself points at or lets through.
        bool Asked = false;
    };

    /// What the dialogue's next hint points at, what its next limiting step lets through, and every button of the
    /// screen behind it that can be pressed, with their labels.
    static std::vector<Tapped> WhatIsTappedNext(DialogueSystem& system) {
        std::vector<Tapped> next;
        const Engine::Vec2 screen(Engine::App().ScreenSize());
        Engine::Camera* cam = system.GetCurrentCamera();
        std::set<std::string> allowed;
        const auto add = [&](const Engine::SceneObject& object, bool asked) {
            if (object.IsChildOf(*system.Box()->Root)) return;
            const Engine::Rect rect = TargetRect(object, cam);
            if (rect.Size.x * rect.Size.y > screen.x * screen.y / 4 || !Overlap(rect, {{0, 0}, screen})) return;
            asked = asked || allowed.contains(object.Name());
            // A bar that has faded out while the dialogue speaks shows nothing to cover, nor does one that the town
            // fades out for its speaker, which takes no tap while it goes.
            const auto* overlay = object.GetComponentInParent<Korvex::Widgets::TownOverlay>();
            if (!asked && (Engine::CanvasGroup::Opacity(object) < 0.05f || (overlay && overlay->Withdrawn()))) return;
            next.push_back({object.Name(), rect, false, asked});
            for (const Engine::Rect& label : TargetLabels(object, cam))
                next.push_back({object.Name() + "'s label", label, true, asked});
        };
        const Dialogue* dialogue = system.CurrentDialogue();
        const Engine::SceneObject* pointed = nullptr;
        bool pointing = false;
        for (size_t index = system.CurrentActionIdx(); dialogue && index < dialogue->Actions.size(); ++index) {
            const DialogueAction* step = dialogue->Actions[index].Get();
            if (const auto* tap = dynamic_cast<const TapHereAction*>(step); tap && !pointing) {
                pointing = true;
                pointed = Engine::Scenes().FindObject(tap->SceneObjectPath);
            }
            if (const auto* wait = dynamic_cast<const EventWaitAction*>(step); wait && allowed.empty())
                allowed.insert(wait->AllowedInputObjects.begin(), wait->AllowedInputObjects.end());
        }
        // What waits behind an open window is pointed at once the window has closed, and the box placed anew.
        if (pointed && !UnderAWindow(*pointed, TargetRect(*pointed, cam), *system.Box())) add(*pointed, true);
        for (Engine::Button* button : Engine::Scenes().FindComponents<Engine::Button>()) {
            const Engine::SceneObject& object = button->Owner();
            if (!button->IsActiveAndEnabled() || !(button->IsInteractable() || allowed.contains(object.Name())))
                continue;
            if (!allowed.contains(object.Name()) && UnderAWindow(object, TargetRect(object, cam), *system.Box()))
                continue;
            add(object, false);
        }
        return next;
    }

    /// Whether a window of the screen stands over the object, so that a finger at its middle would meet the window and
    /// not the object, were the dialogue's box not there: as the town's buttons behind an open window's backdrop.
    static bool UnderAWindow(const Engine::SceneObject& object, const Engine::Rect& rect, const DialogueBox& box) {
        const Engine::Vec2 middle = rect.Center();
        const std::vector<Engine::ShownWidget> widgets = Engine::CollectWidgets();
        for (auto shown = widgets.rbegin(); shown != widgets.rend(); ++shown) {
            const Engine::SceneObject& hit = shown->Source->Owner();
            if (hit.IsChildOf(*box.Root) || !shown->Source->BlocksPointer() || !shown->State.BlocksRaycasts) continue;
            if (shown->State.Clip.Area.Contains(middle) && shown->Source->Transform().ContainsScreenPoint(middle))
                return !hit.IsChildOf(object);
        }
        return false;
    }

    /// The window that covers the whole screen and takes every tap beside it, frontmost first: an open window's
    /// backdrop, or a screen's background. None in the town or the battle.
    static const Engine::SceneObject* WindowOver(const DialogueBox& box) {
        const Engine::Vec2 screen(Engine::App().ScreenSize());
        const std::vector<Engine::ShownWidget> widgets = Engine::CollectWidgets();
        for (auto shown = widgets.rbegin(); shown != widgets.rend(); ++shown) {
            const Engine::SceneObject& owner = shown->Source->Owner();
            if (owner.IsChildOf(*box.Root) || !shown->Source->BlocksPointer() || !shown->State.BlocksRaycasts) continue;
            const Engine::Rect rect = shown->Source->Transform().ScreenRect();
            if (rect.Min.x <= 1 && rect.Min.y <= 1 && rect.Max().x >= screen.x - 1 && rect.Max().y >= screen.y - 1)
                return &owner;
        }
        return nullptr;
    }

    /// What a tutorial's tip speaks of on the battlefield, as the battle's camera shows it: what its finger or its drag
    /// shows, what it darkens the battle around, the cells lit for the hero who waits, and every foe's cell.
    std::vector<std::pair<std::string, Engine::Rect>> TheBattleShown() {
        using namespace Korvex::Combat;
        std::vector<std::pair<std::string, Engine::Rect>> shown;
        DialogueSystem& system = System();
        Engine::Camera* cam = system.GetCurrentCamera();
        const auto* simulator = Engine::Scenes().FindComponent<CombatSimulator>();
        if (!cam || !simulator) return shown;
        const auto cellOf = [&](const std::string& what, const KorvexGridCell* cell) {
            if (!cell) return;
            std::optional<Engine::Rect> rect;
            for (const Engine::Vec2& corner : cell->Vertices) {
                const Engine::Vec2 point(cam->WorldToScreenPoint(Engine::Vec3(corner.x, 0, corner.y)));
                rect = rect ? Engine::Rect{glm::min(rect->Min, point),
                                           glm::max(rect->Max(), point) - glm::min(rect->Min, point)}
                            : Engine::Rect{point, {0, 0}};
            }
            if (rect) shown.emplace_back(what, *rect);
        };
        const auto objectAt = [&](const std::string& what, const std::string& path) {
            if (const Engine::SceneObject* object = path.empty() ? nullptr : Engine::Scenes().FindObject(path))
                shown.emplace_back(what + " " + object->Name(), PointedRect(*object, cam));
        };
        const DialogueBox& box = *system.Box();
        if (box.TapHere && box.TapHere->Owner().ActiveInHierarchy() && box.TapHere->Transform)
            shown.emplace_back("the finger's " + box.TapHere->Transform->Name(),
                               PointedRect(*box.TapHere->Transform, cam));
        const Dialogue* dialogue = system.CurrentDialogue();
        for (int index = 0; dialogue && index < system.CurrentActionIdx(); ++index) {
            const DialogueAction* step = dialogue->Actions[index].Get();
            const bool dragging = box.DragHere && box.DragHere->ActiveInHierarchy();
            if (const auto* drag = dynamic_cast<const DragHereAction*>(step); drag && dragging)
                objectAt("the drag's start", drag->SceneObjectPath);
            if (const auto* drag = dynamic_cast<const DragHintAction*>(step); drag && dragging)
                objectAt("the drag's end", drag->DestinationObjectName);
            if (const auto* dark = dynamic_cast<const ShowCombatVignette*>(step))
                objectAt("the darkened", dark->ObjectName);
        }
        for (const auto& hero : simulator->Players) {
            const auto* control = hero ? dynamic_cast<const BehaviourPlayerControl*>(hero->Behaviour.get()) : nullptr;
            if (!control || !control->IsWaitingForInput()) continue;
            for (const auto& [tile, path] : control->ReachableTiles)
                cellOf("a lit cell", tile ? tile->OccupiedCell() : nullptr);
            for (const auto& [foe, path] : control->ReachableEnemies)
                cellOf("a foe in reach", foe ? foe->OccupiedCell() : nullptr);
        }
        for (const auto& foe : simulator->Enemies) {
            if (foe && foe->InSimulation()) cellOf("the foe " + foe->Owner().Name(), foe->OccupiedCell());
        }
        // The tip speaks of the field, so none of it lies under the tip: not even a cell that nothing stands on.
        if (simulator->GridSystem) {
            for (const auto& cell : simulator->GridSystem->Cells()) {
                if (cell && !cell->InDeadzone())
                    cellOf(fmt::format("the cell {},{}", cell->Coordinates.x, cell->Coordinates.y), cell.Get());
            }
        }
        return shown;
    }

    /// The tip's panel leaves the battle it speaks of in sight.
    void ExpectBattleInSight(const std::string& when) {
        const std::optional<Engine::Rect> panel = ShownPanel(*System().Box());
        ASSERT_TRUE(panel) << when << ": no tip shows";
        const auto shown = TheBattleShown();
        EXPECT_FALSE(shown.empty()) << when << ": nothing of the battle was found to keep in sight";
        for (const auto& [what, rect] : shown)
            EXPECT_FALSE(Overlap(*panel, rect)) << when << ": the tip covers " << what;
    }

    /// Through a whole cycle of the drag hint in a battle, from its press to its lift: neither its hand nor the ghost
    /// that an ability's drag slides along covers the bubble over the hero, or, without a `target`, any figure's bar.
    /// With one, the foe that it strikes, the ghost's cross comes to rest over him, which marks him, so it may lie over
    /// him and his bar there; the fingertip lifts on him too, but what the hand draws lies on no figure's bar, his own
    /// included, and on no label of the screen, at any moment of the cycle.
    void ExpectDragInSight(const std::string& when, const Engine::SceneObject* target = nullptr) {
        const DialogueBox& box = *System().Box();
        Engine::Camera* cam = System().GetCurrentCamera();
        const auto* battle = Engine::Scenes().FindComponent<Korvex::Combat::CombatSimulator>();
        const auto* presenter =
            battle ? dynamic_cast<const Korvex::Combat::CombatVisualiser*>(battle->CombatVisualiser.Get()) : nullptr;
        const auto* card = Engine::Scenes().FindComponent<Korvex::Combat::AbilityCard>();
        ASSERT_TRUE(cam && presenter && box.DragHere && box.DragHere->ActiveInHierarchy()) << when;
        const Engine::SceneObject* icon = Engine::Scenes().FindObject("Dialogue/Box/DragHere/Icon");
        int frames = 0;
        bool clear = true;
        for (int frame = 0; frame < 240 && clear && box.DragHere->ActiveInHierarchy(); ++frame) {
            Step();
            ++frames;
            std::vector<std::pair<std::string, Engine::Rect>> covers{{"hand", Testing::DragHandDrawn(*box.DragHere)}};
            if (card && card->GhostCursorImage && card->GhostCursorImage->IsActiveAndEnabled())
                covers.emplace_back("ghost", Engine::RectTransform::Of(card->GhostCursorImage->Owner()).ScreenRect());
            std::vector<std::pair<std::string, Engine::Rect>> shown = FieldBars();
            // The hand points at the foe, not at his bar: what it draws lies on no bar, his own included, nor on any
            // label or number, as it presses, slides, rests and grows back to let go.
            if (target && icon) {
                for (const auto& [what, bar] : shown) {
                    if (!Testing::HandCovers(*icon, bar)) continue;
                    const Engine::Vec3 tip = box.DragHere->Position();
                    ADD_FAILURE() << when << ": the hand with its tip at (" << tip.x << ", " << tip.y << ") covers "
                                  << what << " " << Testing::Show(bar);
                    clear = false;
                }
                for (const auto& [what, label] : ScreenLabels(card ? &card->Owner() : nullptr)) {
                    if (!Testing::HandCovers(*icon, label)) continue;
                    ADD_FAILURE() << when << ": the hand covers \"" << what << "\" " << Testing::Show(label);
                    clear = false;
                }
            }
            if (target) shown.clear();
            const Engine::SceneObject* bubble = presenter->SpeechBubble.Get();
            if (bubble && bubble->ActiveInHierarchy()) shown.emplace_back("the bubble", PointedRect(*bubble, cam));
            for (const auto& [cover, rect] : covers) {
                for (const auto& [what, thing] : shown) {
                    if (!Overlap(rect, thing)) continue;
                    ADD_FAILURE() << when << ": the " << cover << " at (" << rect.Min.x << ", " << rect.Min.y << ") "
                                  << rect.Size.x << "x" << rect.Size.y << " covers " << what << " at (" << thing.Min.x
                                  << ", " << thing.Min.y << ") " << thing.Size.x << "x" << thing.Size.y;
                    clear = false;
                }
            }
        }
        EXPECT_GT(frames, 120) << when << ": the drag was hardly seen";
    }

    /// The cell of the field that shows `point` on the screen, or null.
    static const Korvex::Combat::KorvexGridCell* CellAt(Engine::Vec2 point, const Engine::Camera& cam) {
        for (const auto* cell : Engine::Scenes().FindComponents<Korvex::Combat::KorvexGridCell>()) {
            std::array<Engine::Vec2, 4> shown;
            for (size_t corner = 0; corner < shown.size(); ++corner) {
                const Engine::Vec2 ground = cell->Vertices[corner];
                shown[corner] = Engine::Vec2(cam.WorldToScreenPoint({ground.x, cell->WorldPosition.y, ground.y}));
            }
            float turning = 0;
            bool inside = true;
            for (size_t corner = 0; corner < shown.size() && inside; ++corner) {
                const Engine::Vec2 edge = shown[(corner + 1) % 4] - shown[corner], to = point - shown[corner];
                const float cross = edge.x * to.y - edge.y * to.x;
                inside = turning == 0 || cross * turning > 0;
                if (cross != 0) turning = cross;
            }
            if (inside) return cell;
        }
        return nullptr;
    }

    /// As the walk's finger lifts on the cell that it drags to, its tip lies in that cell and its palm, what the
    /// picture draws beyond the finger, lies on no cell but those that the finger has come across from the walker's:
    /// a player who copies the palm rather than the tip lets go where the palm lies.
    void ExpectWalkLiftsOnItsCell(const std::string& when) {
        const DialogueBox& box = *System().Box();
        const DragHereAction* drag = nullptr;
        const Dialogue* dialogue = System().CurrentDialogue();
        for (int index = 0; dialogue && index < System().CurrentActionIdx(); ++index)
            if (auto* shown = dynamic_cast<const DragHereAction*>(dialogue->Actions[index].Get())) drag = shown;
        Engine::Camera* cam = System().GetCurrentCamera();
        ASSERT_TRUE(drag && cam && box.DragHere) << when << ": no walk shows";
        const Engine::SceneObject* from = Engine::Scenes().FindObject(drag->SceneObjectPath);
        const Engine::SceneObject* to = Engine::Scenes().FindObject(drag->DestinationObjectName);
        const auto* start = from ? from->GetComponent<Korvex::Combat::KorvexGridCell>() : nullptr;
        const auto* goal = to ? to->GetComponent<Korvex::Combat::KorvexGridCell>() : nullptr;
        Engine::SceneObject* icon = Engine::Scenes().FindObject("Dialogue/Box/DragHere/Icon");
        ASSERT_TRUE(start && goal && icon) << when;
        int lifted = 0;
        for (int frame = 0; frame < 300 && lifted < 3; ++frame) {
            Step();
            if (!box.DragHere->ActiveInHierarchy()) break;
            const auto gesture = drag->ShownGesture();
            const Engine::Vec2 tip(box.DragHere->Position());
            if (!gesture || glm::distance(tip, Engine::Vec2(gesture->To)) > 2) continue;
            ++lifted;
            EXPECT_EQ(CellAt(tip, *cam), goal) << when << ": the fingertip lifts off " << to->Name();
            // The cells that the finger has slid across, which the hand may trail over.
            std::set<const Korvex::Combat::KorvexGridCell*> way{start};
            for (int step = 0; step <= 40; ++step)
                if (const auto* on = CellAt(glm::mix(Engine::Vec2(gesture->From), tip, step / 40.0f), *cam);
                    on && on != goal)
                    way.insert(on);
            // What the picture draws, beyond the finger that runs half its side from the tip.
            const auto corners = Engine::RectTransform::Of(*icon).WorldCorners();
            const Engine::Vec2 low(corners[0]), up = Engine::Vec2(corners[1]) - low,
                                                right = Engine::Vec2(corners[3]) - low;
            constexpr int Across = 16;
            const std::vector<Engine::Vec2> drawn = Testing::DrawnPoints(*icon, Across);
            ASSERT_FALSE(drawn.empty()) << when << ": the hand shows no picture";
            const Engine::Bitmap& picture = icon->GetComponent<Engine::Image>()->Sprite->Picture();
            int palm = 0;
            std::map<std::string, int> elsewhere;
            Engine::Vec2 middle(0);
            for (const Engine::Vec2& point : drawn) {
                if (glm::distance(point, tip) < glm::length(up) * 0.5f) continue;
                ++palm;
                middle += point;
                if (const auto* under = CellAt(point, *cam); under && !way.contains(under))
                    ++elsewhere[under->Owner().Name()];
            }
            ASSERT_GT(palm, 20) << when << ": hardly any palm was found in the picture";
            middle /= static_cast<float>(palm);
            const auto* underMiddle = CellAt(middle, *cam);
            EXPECT_TRUE(!underMiddle || way.contains(underMiddle))
                << when << ": the middle of the palm lies on " << underMiddle->Owner().Name()
                << " as the finger lifts on " << to->Name();
            // On a cell beside the way, the palm may touch no more than its rim.
            for (const auto& [cell, points] : elsewhere)
                if (cell != to->Name())
                    EXPECT_LE(points * 10, palm)
                        << when << ": " << points << " of " << palm << " points of the palm lie on " << cell
                        << " as the finger lifts on " << to->Name();
            // The finger may cross the goal's near side on its way to the tip, but the palm leaves the whole of the
            // goal in sight: of points spread over the goal, none lies under it.
            const auto drawnPalmAt = [&](Engine::Vec2 point) {
                const Engine::Vec2 rel = point - low;
                const float det = right.x * up.y - right.y * up.x;
                if (std::abs(det) < 1e-3f || glm::distance(point, tip) < glm::length(up) * 0.5f) return false;
                const Engine::Vec2 share{(rel.x * up.y - rel.y * up.x) / det,
                                         (right.x * rel.y - right.y * rel.x) / det};
                if (share.x < 0 || share.y < 0 || share.x >= 1 || share.y >= 1) return false;
                const Engine::Vec2i texel(share * Engine::Vec2(picture.Size));
                return picture.At(texel.x, texel.y).a >= 128;
            };
            std::array<Engine::Vec2, 4> goalCorners;
            for (size_t corner = 0; corner < goalCorners.size(); ++corner) {
                const Engine::Vec2 ground = goal->Vertices[corner];
                goalCorners[corner] =
                    Engine::Vec2(cam->WorldToScreenPoint({ground.x, goal->WorldPosition.y, ground.y}));
            }
            int goalPoints = 0, hidden = 0;
            for (int x = 0; x < Across; ++x) {
                for (int y = 0; y < Across; ++y) {
                    const float u = (x + 0.5f) / Across, v = (y + 0.5f) / Across;
                    const Engine::Vec2 point = glm::mix(glm::mix(goalCorners[0], goalCorners[1], u),
                                                        glm::mix(goalCorners[3], goalCorners[2], u), v);
                    ++goalPoints;
                    hidden += drawnPalmAt(point) ? 1 : 0;
                }
            }
            EXPECT_EQ(hidden, 0) << when << ": the palm covers " << hidden << " of " << goalPoints << " points of "
                                 << to->Name() << " as the finger lifts on it";
            if (HasFailure()) return;
        }
        EXPECT_GT(lifted, 0) << when << ": the finger never lifted where the walk ends";
    }

    /// Every label and number shown on the screen, where its glyphs are drawn, but those inside `pointed`.
    static std::vector<std::pair<std::string, Engine::Rect>> ScreenLabels(const Engine::SceneObject* pointed) {
        std::vector<std::pair<std::string, Engine::Rect>> labels;
        for (const Engine::Text* text : Engine::Scenes().FindComponents<Engine::Text>()) {
            const Engine::SceneObject& owner = text->Owner();
            if (!text->IsActiveAndEnabled() || text->PlainText().empty()) continue;
            if (Engine::CanvasGroup::Opacity(owner) < 0.05f || (pointed && owner.IsChildOf(*pointed))) continue;
            for (const Engine::Rect& label : TargetLabels(owner, nullptr))
                labels.emplace_back(text->PlainText(), label);
        }
        return labels;
    }

    /// Every figure's bar on the field, as the screen shows it now.
    static std::vector<std::pair<std::string, Engine::Rect>> FieldBars() {
        std::vector<std::pair<std::string, Engine::Rect>> bars;
        for (const auto* figure : Engine::Scenes().FindComponents<Korvex::Combat::CombatantVisual>()) {
            const Korvex::Combat::CanvasHealthBarController* bar = figure->HealthbarController.Get();
            if (!bar || !bar->HealthbarRoot || !bar->HealthbarRoot->Owner().ActiveInHierarchy()) continue;
            if (Engine::CanvasGroup::Opacity(bar->HealthbarRoot->Owner()) < 0.05f) continue;
            bars.emplace_back(figure->Owner().Name() + "'s bar", bar->HealthbarRoot->ScreenRect());
        }
        return bars;
    }

    /// The shown panel's frame, which is drawn a little beyond its rectangle, stands whole on the screen, a gap off
    /// every edge.
    static void ExpectFrameOnScreen(const std::string& key, DialogueBox& box) {
        Engine::SceneObject* tip = box.TutorialBodyText ? box.TutorialBodyText->Owner().Parent() : nullptr;
        for (Engine::SceneObject* panel : {tip, box.HubBox.Get(), box.CombatBox.Get()}) {
            if (!panel || !panel->ActiveInHierarchy()) continue;
            const Engine::RectTransform& rect = Engine::RectTransform::Of(*panel);
            const Engine::Rect shown = rect.ScreenRect();
            const auto* frame = panel->GetComponent<Engine::Image>();
            const float bleed = frame && rect.Size().x > 0 ? frame->Bleed * shown.Size.x / rect.Size().x : 0.0f;
            const Engine::Rect drawn{shown.Min - Engine::Vec2(bleed), shown.Size + Engine::Vec2(2 * bleed)};
            const Engine::Vec2 screen(Engine::App().ScreenSize());
            EXPECT_TRUE(drawn.Min.x > 0 && drawn.Min.y > 0 && drawn.Max().x < screen.x && drawn.Max().y < screen.y)
                << key << ": the box's frame, drawn from (" << drawn.Min.x << ", " << drawn.Min.y << ") to ("
                << drawn.Max().x << ", " << drawn.Max().y << "), is cut by the screen's edge";
            return;
        }
    }

    /// The shown line's words are laid out inside its box and on the screen, at their size or a little smaller but
    /// whole, and clear of the box's skip button; the box's frame stands whole on the screen.
    void ExpectWordsInBox(const std::string& key) {
        DialogueBox& box = *System().Box();
        const std::optional<Engine::Rect> panel = ShownPanel(box);
        const Engine::Text* words = box.BodyText.Get();
        if (!panel || !words || !words->IsActiveAndEnabled() || words->PlainText().empty()) return;
        ++Boxes;
        const std::string said = words->PlainText();
        EXPECT_FALSE(words->Layout().Overflows) << key << ": the words do not fit their box: \"" << said << "\"";
        // Set a little smaller where they must, never so small that they are hard to read: the box grows first.
        EXPECT_GE(words->Layout().FontSize + 0.5f, words->FontSize() * 0.8f)
            << key << ": the words are set at " << words->Layout().FontSize << " of " << words->FontSize() << ": \""
            << said << "\"";
        const Engine::Rect screen{{0, 0}, Engine::Vec2(Engine::App().ScreenSize())};
        ExpectFrameOnScreen(key, box);
        const auto within = [](const Engine::Rect& inner, const Engine::Rect& outer) {
            return inner.Min.x >= outer.Min.x - 1 && inner.Min.y >= outer.Min.y - 1 &&
                   inner.Max().x <= outer.Max().x + 1 && inner.Max().y <= outer.Max().y + 1;
        };
        const Engine::SceneObject* holder = words->Owner().Parent();
        const Engine::SceneObject* skip = holder ? holder->FindChild("SkipDialogue") : nullptr;
        const auto* skipLabel = skip ? skip->GetComponentInChildren<Engine::Text>() : nullptr;
        const bool skipShown = skipLabel && skipLabel->IsActiveAndEnabled();
        // The mark that says the words are done, the chevron or the small hand, as far as it is nudged either way.
        std::vector<Engine::Rect> marks;
        box.UpdateNextMark();
        for (const auto& mark : box.NextMarks) {
            if (!mark || !mark->ActiveInHierarchy() || mark->Parent() != holder) continue;
            for (int index = 0; index < mark->ChildCount(); ++index) {
                Engine::SceneObject& part = mark->Child(index);
                if (!part.ActiveInHierarchy()) continue;
                Engine::Rect drawn = Engine::RectTransform::Of(part).ScreenRect();
                const float reach = 6 * drawn.Size.x / Engine::RectTransform::Of(part).Size().x;
                drawn.Min.x -= reach, drawn.Size.x += 2 * reach;
                marks.push_back(drawn);
            }
        }
        for (const Engine::Rect& line : TargetLabels(words->Owner(), nullptr)) {
            const auto where = [&] {
                return fmt::format("a line at ({}, {}) {}x{}, the box at ({}, {}) {}x{}: \"{}\"", line.Min.x,
                                   line.Min.y, line.Size.x, line.Size.y, panel->Min.x, panel->Min.y, panel->Size.x,
                                   panel->Size.y, said);
            };
            EXPECT_TRUE(within(line, *panel)) << key << ": the words run out of their box, " << where();
            EXPECT_TRUE(within(line, screen)) << key << ": the words run off the screen, " << where();
            if (skipShown) {
                EXPECT_FALSE(
                    Overlap(line, Engine::RectTransform::Of(const_cast<Engine::SceneObject&>(*skip)).ScreenRect()))
                    << key << ": the words run under the skip button, " << where();
            }
        }
        // Each line as its letters are drawn, from its first to its last, from the foot of its descenders to the top
        // of its capitals.
        const Engine::RectTransform& wordsAt =
            Engine::RectTransform::Of(const_cast<Engine::SceneObject&>(words->Owner()));
        const Engine::Rect wordsDrawn = wordsAt.ScreenRect();
        const float toScreen = wordsAt.Size().x > 0 ? wordsDrawn.Size.x / wordsAt.Size().x : 1.0f;
        std::vector<Engine::Rect> lines;
        std::optional<float> baseline;
        for (const Engine::PlacedCharacter& letter : words->Layout().Characters) {
            if (letter.Style.Code <= ' ') continue;
            const Engine::Vec2 from = wordsDrawn.Min + letter.Pen * toScreen;
            const Engine::Rect drawn{{from.x, from.y - 0.2f * letter.Size * toScreen},
                                     Engine::Vec2(letter.Advance, 0.92f * letter.Size) * toScreen};
            if (!baseline || std::abs(*baseline - letter.Pen.y) > 1) {
                baseline = letter.Pen.y;
                lines.push_back(drawn);
                continue;
            }
            const Engine::Vec2 max = glm::max(lines.back().Max(), drawn.Max());
            lines.back().Min = glm::min(lines.back().Min, drawn.Min);
            lines.back().Size = max - lines.back().Min;
        }
        for (const Engine::Rect& mark : marks) {
            for (const Engine::Rect& line : lines)
                EXPECT_FALSE(Overlap(line, mark))
                    << key << ": the mark that the words are done at (" << mark.Min.x << ", " << mark.Min.y << ") "
                    << mark.Size.x << "x" << mark.Size.y << " lies on a line at (" << line.Min.x << ", " << line.Min.y
                    << ") " << line.Size.x << "x" << line.Size.y << ": \"" << said << "\"";
            EXPECT_TRUE(within(mark, *panel)) << key << ": the mark that the words are done leaves the box";
            if (skipShown) {
                EXPECT_FALSE(
                    Overlap(mark, Engine::RectTransform::Of(const_cast<Engine::SceneObject&>(*skip)).ScreenRect()))
                    << key << ": the mark that the words are done lies on the skip button";
            }
        }
    }

    /// What the screen behind the dialogue shows, as `ScreenItems` has it; on the war map also what its table shows
    /// where no label says what it is: the markers, the regions' bars and the act's mask.
    std::vector<std::pair<std::string, Engine::Rect>> ItemsInSight(const DialogueBox& box, bool dimmed = false) {
        std::vector<std::pair<std::string, Engine::Rect>> items = ScreenItems(box, dimmed);
        if (Studio::StateManagement::StateManager::CurrentState().Name() != "Campaign") return items;
        for (const InSight& thing : WorldInSight(CameraInView(System().GetCurrentCamera()), *box.Root))
            items.emplace_back("what the table shows", thing.Rect);
        return items;
    }

    /// Neither the speaker's box nor the speaker's figure stands over anything of `ItemsInSight`.
    void ExpectSpeakerClear(const std::string& key) {
        DialogueBox& box = *System().Box();
        const std::optional<Engine::Rect> panel = ShownPanel(box);
        ASSERT_TRUE(panel && box.HubBox && box.HubBox->ActiveInHierarchy()) << key << ": nobody speaks";
        std::vector<std::pair<std::string, Engine::Rect>> covers{{"box", *panel}};
        if (const std::optional<Engine::Rect> figure = box.FigureRect()) covers.emplace_back("speaker", *figure);
        for (const auto& [what, rect] : ItemsInSight(box)) {
            for (const auto& [cover, drawn] : covers)
                EXPECT_FALSE(Overlap(drawn, rect)) << key << ": the " << cover << " " << Testing::Show(drawn)
                                                   << " covers " << what << " " << Testing::Show(rect);
        }
    }

    /// What the war map's table shows, its names and numbers, markers, bars and mask, lies under no picture or words
    /// of the interface drawn over it, as the header or the counter of new missions.
    void ExpectTableClearOfTheInterface(const std::string& key) {
        DialogueBox& box = *System().Box();
        Engine::Camera* cam = CameraInView(System().GetCurrentCamera());
        const auto onTheTable = [](const Engine::SceneObject& object) {
            for (const Engine::SceneObject* part = &object; part; part = part->Parent()) {
                if (part->Name() == "CampaignStage") return true;
            }
            return false;
        };
        std::vector<Engine::Rect> table;
        for (const InSight& thing : WorldInSight(cam, *box.Root)) table.push_back(thing.Rect);
        for (const Engine::WorldText* text : Engine::Scenes().FindComponents<Engine::WorldText>()) {
            if (!text->IsActiveAndEnabled() || text->PlainText().empty() || !onTheTable(text->Owner())) continue;
            for (const Engine::Rect& label : TargetLabels(text->Owner(), cam)) table.push_back(label);
        }
        ASSERT_FALSE(table.empty()) << key << ": the table shows nothing";
        const Engine::Vec2 screen(Engine::App().ScreenSize());
        for (const Engine::ShownWidget& shown : Engine::CollectWidgets()) {
            const Engine::SceneObject& owner = shown.Source->Owner();
            const auto* picture = dynamic_cast<const Engine::Graphic*>(shown.Source);
            if (!picture || owner.IsChildOf(*box.Root) || picture->Color.a * shown.State.Tint.a < 0.05f) continue;
            std::vector<Engine::Rect> drawn;
            if (dynamic_cast<const Engine::Text*>(picture)) {
                drawn = TargetLabels(owner, nullptr);
            } else if (const Engine::Rect rect = picture->Transform().ScreenRect();
                       rect.Size.x * rect.Size.y < screen.x * screen.y / 4) {
                drawn.push_back(rect);
            }
            for (const Engine::Rect& rect : drawn) {
                for (const Engine::Rect& thing : table)
                    EXPECT_FALSE(Overlap(rect, thing)) << key << ": " << owner.Name() << " " << Testing::Show(rect)
                                                       << " lies over the table's " << Testing::Show(thing);
            }
        }
    }

    int Pointed = 0;
    int Tipped = 0;
    int OnCards = 0;
    int Bars = 0;
    int Masks = 0;
    int Read = 0;
    int Boxes = 0;
};

/// The same shapes from a new player's first launch, which opens on the tutorial's battle.
class TutorialInSight : public HintsInSight {
protected:
    TutorialInSight() { Options.FirstScene = Korvex::GameOptions().FirstScene; }
};

// The tutorial's tips, played as the new player follows them: each room's panel leaves in sight what the tip shows on
// the battlefield, the cells lit for the walk or the strike, and the foes.
TEST_P(TutorialInSight, TheTipsLeaveTheCellsAndFoesTheySpeakOfInSight) {
    Testing::PassThePrologue(*this);
    // Each moment at which a tip speaks of the battle, after the way to it from the moment before.
    const std::pair<const char*, std::string> moments[] = {
        {"the first room's walk", Testing::HandShown(30, 1.4)},
        {"the first room's strike", "drag hint\n" + Testing::FingerShown(5, 1)},
        {"the gate's strike", Testing::SwitchOnAutoPlay() + Testing::FingerShown(200, 1)},
        {"the ability's words",
         Testing::SwitchOnAutoPlay() + "wait text \"Every hero has an ability\" within 200\nwait 1\n"},
        {"the ability's drag", Testing::HandShown(5, 1.9)},
        {"the embers' words", "drag hint\nwait text \"Mind the embers\" within 10\nwait 1\n"},
    };
    for (const auto& [moment, way] : moments) {
        Play(way);
        ExpectBattleInSight(moment);
        // In the last room the field leaves the tip room at the foot, where it keeps the screen's margin. In the first,
        // at 16:9, the margin would have it over the field's front row, and it is lowered nearer the edge.
        if (std::string_view(moment).starts_with("the ability") || std::string_view(moment).starts_with("the embers"))
            ExpectEdgeMargin(moment);
    }
}

/// Where the hint's hand draws its finger from, as the player sees the picture: the middle of what it draws more than
/// half its side away from the fingertip at `tip`, which is its palm. None when it draws too little there.
std::optional<Engine::Vec2> PalmMiddle(const Engine::SceneObject& icon, Engine::Vec2 tip) {
    const auto corners = Engine::RectTransform::Of(const_cast<Engine::SceneObject&>(icon)).WorldCorners();
    const float half = 0.5f * glm::length(Engine::Vec2(corners[1]) - Engine::Vec2(corners[0]));
    Engine::Vec2 sum(0);
    int palm = 0;
    for (const Engine::Vec2& point : Testing::DrawnPoints(icon, 32)) {
        if (glm::distance(point, tip) < half) continue;
        sum += point;
        ++palm;
    }
    if (palm < 20) return std::nullopt;
    return sum / static_cast<float>(palm);
}

// Every finger of the tutorial, as the new player follows them: a finger points at what it shows. The tap hint's
// finger, run on past its tip, goes into the figure or cell that the tip touches, all through its bob;
// a drag's finger leads the way as it slides, the hand trailing behind towards where it came from, so that the
// ability's hand does not point back at its button while it carries the button's ghost to the pikeman.
TEST_P(TutorialInSight, EveryFingerPointsTowardsWhatItShows) {
    Testing::PassThePrologue(*this);
    struct Moment {
        const char* Name;
        std::string Way;
        bool Drag;
    };
    const Moment moments[] = {
        {"the first room's walk", Testing::HandShown(30), true},
        {"the first room's strike", "drag hint\n" + Testing::FingerShown(5, 1), false},
        {"the gate's strike", Testing::SwitchOnAutoPlay() + Testing::FingerShown(200, 1), false},
        {"the gate's blow shown", "tap hint within 5\nwait 1\n", false},
        {"the ability's drag", Testing::SwitchOnAutoPlay() + Testing::HandShown(200), true},
        {"the gunslinger's aim",
         "drag hint\nwait 1\nread line within 10\ntap notes until Dialogue/Box/TapHere within 30\n" +
             Testing::FingerShown(5, 1),
         false},
    };
    for (const auto& [moment, way, drag] : moments) {
        Play(way);
        const DialogueBox& box = *System().Box();
        Engine::Camera* cam = System().GetCurrentCamera();
        ASSERT_TRUE(cam) << moment;
        int looked = 0, astray = 0;
        if (drag) {
            const std::optional<DragHereAction::Gesture> gesture = ShownDragGesture();
            const Engine::SceneObject* icon = Engine::Scenes().FindObject("Dialogue/Box/DragHere/Icon");
            ASSERT_TRUE(gesture && icon && box.DragHere && box.DragHere->ActiveInHierarchy())
                << moment << ": no drag shows";
            const Engine::Vec2 way = Engine::Vec2(gesture->To) - Engine::Vec2(gesture->From);
            ASSERT_GT(glm::length(way), 10) << moment;
            // A whole cycle: press, slide, rest and lift. A walk's finger presses on the hero and turns as it slides
            // on, to lead by the last fifth of the way, within sixty degrees of it, and rests so where it lifts.
            for (int frame = 0; frame < 300 && box.DragHere->ActiveInHierarchy(); ++frame) {
                Step();
                const Engine::Vec2 tip(box.DragHere->Position());
                const std::optional<Engine::Vec2> palm = PalmMiddle(*icon, tip);
                const float slid = glm::dot(tip - Engine::Vec2(gesture->From), way) / glm::dot(way, way);
                if (!palm || slid < 0.8f) continue;
                ++looked;
                const float leads = glm::dot(glm::normalize(tip - *palm), glm::normalize(way));
                if (leads < 0.5f && ++astray <= 3)
                    ADD_FAILURE() << moment << ": the finger points " << glm::degrees(std::acos(leads))
                                  << " degrees away from the way it slides, its tip at " << Testing::Show({tip, {}});
            }
            EXPECT_GT(looked, 10) << moment << ": the hand was hardly seen near where it lifts";
            continue;
        }
        const Engine::SceneObject* icon = Testing::TapHandIcon();
        ASSERT_TRUE(icon && box.TapHere && box.TapHere->Owner().ActiveInHierarchy() && box.TapHere->Transform &&
                    box.TapHere->Hand)
            << moment << ": no finger shows";
        // Through a whole bob of the finger.
        for (int frame = 0; frame < 56; ++frame) {
            Step();
            const Engine::SceneObject* figure = FigureUnderTheFinger();
            const Engine::Rect pointed = PointedRect(figure ? *figure : *box.TapHere->Transform, cam);
            const Engine::Vec2 tip(box.TapHere->Hand->Position());
            const std::optional<Engine::Vec2> palm = PalmMiddle(*icon, tip);
            if (!palm) continue;
            ++looked;
            const Engine::Vec2 along = glm::normalize(tip - *palm);
            const float reach = 1.5f * std::max(pointed.Size.x, pointed.Size.y);
            bool through = false;
            for (float run = 1; run <= reach && !through; run += 1) through = pointed.Contains(tip + along * run);
            if (!through && ++astray <= 3)
                ADD_FAILURE() << moment << ": the finger from " << Testing::Show({*palm, {}}) << " to its tip at "
                              << Testing::Show({tip, {}}) << " points away from "
                              << (figure ? figure->Name() : box.TapHere->Transform->Name()) << " "
                              << Testing::Show(pointed);
        }
        EXPECT_GT(looked, 0) << moment << ": the finger was never seen";
    }
}

/// The tutorial's hands, in each language.
class TutorialHandsInSight : public TutorialInSight {
protected:
    /// While the drag hint presses on where its drag starts, its hand leaves what the player reads there in sight.
    void ExpectDragPressInSight(const std::string& when) {
        const DialogueBox& box = *System().Box();
        const DragHintAction* drag = nullptr;
        const Dialogue* dialogue = System().CurrentDialogue();
        for (int index = 0; dialogue && index < System().CurrentActionIdx(); ++index) {
            if (auto* shown = dynamic_cast<const DragHintAction*>(dialogue->Actions[index].Get())) drag = shown;
        }
        ASSERT_TRUE(drag && box.DragHere) << when << ": no drag shows";
        const Engine::SceneObject* start = nullptr;
        std::optional<DragHereAction::Gesture> gesture;
        if (const auto* plain = dynamic_cast<const DragHereAction*>(drag)) {
            start = Engine::Scenes().FindObject(plain->SceneObjectPath);
            gesture = plain->ShownGesture();
        } else if (const auto* ability = dynamic_cast<const DragAbilityHereAction*>(drag)) {
            gesture = ability->ShownGesture();
            start = Engine::Scenes().FindObject("Ability/Slot/Card");
        }
        ASSERT_TRUE(start && gesture) << when;
        int pressed = 0;
        for (int frame = 0; frame < 240; ++frame) {
            Step();
            if (!box.DragHere->ActiveInHierarchy()) break;
            if (glm::distance(Engine::Vec2(box.DragHere->Position()), Engine::Vec2(gesture->From)) > 2) continue;
            ++pressed;
            const Engine::Rect hand = Testing::DragHandDrawn(*box.DragHere);
            for (const Engine::Rect& label : TargetLabels(*start, System().GetCurrentCamera()))
                EXPECT_FALSE(Overlap(hand, label))
                    << when << ": the pressing hand covers what " << start->Name() << " shows";
            if (HasFailure()) return;
        }
        EXPECT_GT(pressed, 0) << when << ": the hand never pressed where the drag starts";
    }

    /// Through a whole cycle of the ability's drag hint, as it is drawn: the hand presses where the drag that it stands
    /// for presses and lifts where that drag lifts, so that a player who copies the drawn hand makes that drag, and
    /// its fingertip lifts on `target` as drawn, not on the floor beside him, where it reads as a drag to the floor.
    void ExpectAbilityDragLiftsOn(const std::string& when, const Engine::SceneObject& target) {
        const DialogueBox& box = *System().Box();
        const DragAbilityHereAction* drag = nullptr;
        const Dialogue* dialogue = System().CurrentDialogue();
        for (int index = 0; dialogue && index < System().CurrentActionIdx(); ++index) {
            if (auto* shown = dynamic_cast<const DragAbilityHereAction*>(dialogue->Actions[index].Get())) drag = shown;
        }
        Engine::Camera* cam = System().GetCurrentCamera();
        const auto* touch = Engine::Scenes().FindComponent<Korvex::Combat::CombatTouchSelect>();
        ASSERT_TRUE(drag && cam && touch && box.DragHere) << when << ": no ability's drag shows";
        const auto gesture = drag->ShownGesture();
        ASSERT_TRUE(gesture) << when;
        const Engine::Vec2 from(gesture->From), to(gesture->To);
        const auto at = [](Engine::Vec2 point) { return fmt::format("({:.0f}, {:.0f})", point.x, point.y); };
        // Where the drawn hand comes furthest from the card is where it lifts. Away from the card, the line drawn
        // behind the hand runs from the card to the fingertip, so that the drag reads as one from the button.
        std::optional<Engine::Vec2> lifted;
        bool pressed = false;
        int away = 0, traced = 0;
        const Engine::SceneObject* path = box.DragHere->FindChild("Path");
        ASSERT_TRUE(path) << when << ": the hand draws no line";
        for (int frame = 0; frame < 300; ++frame) {
            Step();
            if (!box.DragHere->ActiveInHierarchy()) break;
            const Engine::Vec2 tip(box.DragHere->Position());
            pressed = pressed || glm::distance(tip, from) < 2;
            if (!lifted || glm::distance(tip, from) > glm::distance(*lifted, from)) lifted = tip;
            if (glm::distance(tip, from) < 40) continue;
            ++away;
            const float length = Engine::RectTransform::Of(const_cast<Engine::SceneObject&>(*path)).Size().x *
                                 box.DragHere->WorldScale().x;
            if (path->ActiveInHierarchy() && glm::distance(Engine::Vec2(path->Position()), from) < 3 &&
                std::abs(length - glm::distance(tip, from)) < 3)
                ++traced;
        }
        ASSERT_TRUE(lifted) << when << ": the hand was never seen";
        EXPECT_TRUE(pressed) << when << ": the hand never pressed where its drag starts, at " << at(from);
        EXPECT_GT(away, 0) << when << ": the hand never left the card";
        EXPECT_EQ(traced, away) << when << ": the line behind the hand runs from the card to its tip in only " << traced
                                << " of the " << away << " frames that it is away from the card";
        EXPECT_LT(glm::distance(*lifted, to), 3.0f)
            << when << ": the hand lifts at " << at(*lifted) << ", but its drag at " << at(to);
        const auto* drawn = Korvex::Combat::FrontFigureOnRay(cam->ScreenPointToRay(*lifted), touch->LayerMask);
        EXPECT_TRUE(drawn && &drawn->Owner() == &target)
            << when << ": the fingertip lifts at " << at(*lifted) << " on "
            << (drawn ? drawn->Owner().Name() : "no figure as drawn") << ", not on " << target.Name();
        // Not on an edge of him either, by the spear that he holds out towards the foe beside him.
        const Engine::Rect body = PointedRect(target, cam);
        const float across = body.Size.x > 0 ? (lifted->x - body.Min.x) / body.Size.x : 0.0f;
        EXPECT_TRUE(across >= 0.15f && across <= 0.85f)
            << when << ": the fingertip lifts at " << at(*lifted) << ", on the edge of " << target.Name() << " "
            << Testing::Show(body);
    }

    /// The tap hint's hand lies over no figure of the field but the one that stands on the cell that it points at,
    /// and a tap at its tip reaches that one. With `bars`, it leaves every figure's bar in sight too.
    void ExpectFiguresInSight(const std::string& when, bool bars = true) {
        const DialogueBox& box = *System().Box();
        ASSERT_TRUE(box.TapHere && box.TapHere->Transform && box.TapHere->Hand) << when << ": no finger shows";
        Engine::Camera* cam = System().GetCurrentCamera();
        const Engine::Vec2 cell(HintPoint(*box.TapHere->Transform, cam));
        const Engine::SceneObject* pointed = nullptr;
        std::vector<const Engine::SceneObject*> others;
        for (const auto* figure : Engine::Scenes().FindComponents<Korvex::Combat::CombatantVisual>()) {
            const Engine::SceneObject& object = figure->Owner();
            if (glm::distance(Engine::Vec2(HintPoint(object, cam)), cell) < 8)
                pointed = &object;
            else
                others.push_back(&object);
        }
        ASSERT_TRUE(pointed) << when << ": no figure stands where the finger points";
        ASSERT_FALSE(others.empty()) << when;
        const Engine::Rect hand = Testing::HandDrawn(*box.TapHere->Hand);
        for (const Engine::SceneObject* other : others) {
            const Engine::Rect figure = PointedRect(*other, cam);
            EXPECT_FALSE(Overlap(hand, figure))
                << when << ": the hand covers " << other->Name() << " beside " << pointed->Name() << ": hand at ("
                << hand.Min.x << ", " << hand.Min.y << ") " << hand.Size.x << "x" << hand.Size.y << ", the figure at ("
                << figure.Min.x << ", " << figure.Min.y << ") " << figure.Size.x << "x" << figure.Size.y;
        }
        const Engine::SceneObject* tapped = Engine::PickWorld(Engine::Vec2(box.TapHere->Hand->Position()));
        EXPECT_TRUE(tapped && (tapped->IsChildOf(*pointed) || tapped->IsChildOf(*box.TapHere->Transform)))
            << when << ": a tap at the fingertip reaches " << (tapped ? tapped->Name() : "nothing") << ", not "
            << pointed->Name();
        ExpectHudAndBarsInSight(when, *pointed, bars);
    }

    struct FigureSeen {
        /// Of the points where the camera draws the figure, the share that no picture of the hints lies over.
        float Shown = 0;
        /// And the share that the hand's palm lies over, what it draws beyond its finger.
        float UnderPalm = 0;
    };

    /// How much of `figure` the player sees past the guide's hints as they are drawn now: its hand and rings, the
    /// ghost that a drop carries and the line behind it. A picture drawn less than half opaque lets him show through.
    FigureSeen SeenOfFigure(const Engine::SceneObject& figure) {
        const DialogueBox& box = *System().Box();
        Engine::Camera* cam = System().GetCurrentCamera();
        const auto* touch = Engine::Scenes().FindComponent<Korvex::Combat::CombatTouchSelect>();
        std::vector<const Engine::Image*> over;
        for (const Engine::SceneObject* hint : {box.DragHere.Get(), box.TapHere ? &box.TapHere->Owner() : nullptr})
            if (hint && hint->ActiveInHierarchy())
                for (const Engine::Image* image : hint->GetComponentsInChildren<Engine::Image>()) over.push_back(image);
        if (const auto* card = Engine::Scenes().FindComponent<Korvex::Combat::AbilityCard>();
            card && card->GhostAbilityCardTransform)
            for (const Engine::Image* image : card->GhostAbilityCardTransform->GetComponentsInChildren<Engine::Image>())
                over.push_back(image);
        // The hand that shows, with its fingertip.
        const Engine::SceneObject* icon = nullptr;
        Engine::Vec2 tip(0);
        if (box.DragHere && box.DragHere->ActiveInHierarchy()) {
            icon = Engine::Scenes().FindObject("Dialogue/Box/DragHere/Icon");
            tip = Engine::Vec2(box.DragHere->Position());
        } else if (box.TapHere && box.TapHere->Owner().ActiveInHierarchy() && box.TapHere->Hand) {
            icon = Testing::TapHandIcon();
            tip = Engine::Vec2(box.TapHere->Hand->Position());
        }
        const auto* hand = icon ? icon->GetComponent<Engine::Image>() : nullptr;
        const float finger =
            icon ? 0.5f * glm::length(Engine::Vec2(
                              Engine::RectTransform::Of(const_cast<Engine::SceneObject&>(*icon)).WorldCorners()[1] -
                              Engine::RectTransform::Of(const_cast<Engine::SceneObject&>(*icon)).WorldCorners()[0]))
                 : 0.0f;
        const Engine::Rect body = PointedRect(figure, cam);
        constexpr int Across = 20;
        int drawn = 0, shown = 0, palm = 0;
        for (int x = 0; x < Across; ++x) {
            for (int y = 0; y < Across; ++y) {
                const Engine::Vec2 point = body.Min + body.Size * (Engine::Vec2(x, y) + 0.5f) / float(Across);
                const auto* front = Korvex::Combat::FrontFigureOnRay(cam->ScreenPointToRay(point), touch->LayerMask);
                if (!front || &front->Owner() != &figure) continue;
                ++drawn;
                if (std::ranges::none_of(
                        over, [&](const Engine::Image* image) { return Testing::OpacityAt(*image, point) >= 0.5f; }))
                    ++shown;
                if (hand && glm::distance(point, tip) >= finger && Testing::OpacityAt(*hand, point) >= 0.5f) ++palm;
            }
        }
        if (drawn == 0) return {};
        return {static_cast<float>(shown) / drawn, static_cast<float>(palm) / drawn};
    }

    /// `figure` stays in sight through the hint's gesture, on every frame that `looked` picks: its hand lies beside
    /// him, with the fingertip on his edge or foot, and nothing that the hint draws hides most of him.
    void ExpectFigureShows(const std::string& when, const Engine::SceneObject& figure, int frames,
                           const std::function<bool()>& looked) {
        int seen = 0;
        float least = 1, most = 0;
        for (int frame = 0; frame < frames; ++frame) {
            Step();
            if (!looked()) continue;
            ++seen;
            const FigureSeen sight = SeenOfFigure(figure);
            least = std::min(least, sight.Shown);
            most = std::max(most, sight.UnderPalm);
        }
        ASSERT_GT(seen, 0) << when << ": the hand never showed its gesture on " << figure.Name();
        EXPECT_GE(least, 0.7f) << when << ": only " << least << " of " << figure.Name() << " shows past the hint";
        EXPECT_LE(most, 0.1f) << when << ": the hand's palm lies over " << most << " of " << figure.Name();
    }

    /// The finger on a figure leaves him in sight through a whole bob.
    void ExpectFingerShowsFigure(const std::string& when) {
        const DialogueBox& box = *System().Box();
        const Engine::SceneObject* figure = FigureUnderTheFinger();
        ASSERT_TRUE(figure) << when << ": the finger points at no figure";
        ExpectFigureShows(when, *figure, 60, [&] { return box.TapHere->Owner().ActiveInHierarchy(); });
    }

    /// The drag hint leaves `figure` in sight while its fingertip stands at `at` of its gesture, where it presses or
    /// where it lifts.
    void ExpectDragShowsFigure(const std::string& when, const Engine::SceneObject& figure,
                               Engine::Vec3 DragHereAction::Gesture::* at) {
        const DialogueBox& box = *System().Box();
        const std::optional<DragHereAction::Gesture> gesture = ShownDragGesture();
        ASSERT_TRUE(gesture && box.DragHere) << when << ": no drag shows";
        const Engine::Vec2 point((*gesture).*at);
        ExpectFigureShows(when, figure, 300, [&] {
            return box.DragHere->ActiveInHierarchy() &&
                   glm::distance(Engine::Vec2(box.DragHere->Position()), point) < 2;
        });
    }

    /// Through a whole bob of the tap hint's hand: it lies on no part of the battle's HUD, as the turn strip, and,
    /// with `bars`, on no figure's bar, the pointed one's included; and its tip lies on `pointed` as it is drawn, not
    /// beside it where only the box that takes its taps reaches.
    void ExpectHudAndBarsInSight(const std::string& when, const Engine::SceneObject& pointed, bool bars) {
        const DialogueBox& box = *System().Box();
        Engine::Camera* cam = System().GetCurrentCamera();
        const auto* camera = Engine::Scenes().FindComponent<Korvex::Combat::CombatCamera>();
        const auto* touch = Engine::Scenes().FindComponent<Korvex::Combat::CombatTouchSelect>();
        ASSERT_TRUE(cam && camera && touch) << when;
        const std::vector<Engine::Rect> hud = camera->HudObstacleRects();
        ASSERT_FALSE(hud.empty()) << when;
        int seen = 0;
        // Each fault is told once, at the first frame that shows it.
        bool clear = true;
        for (int frame = 0; frame < 60 && clear; ++frame) {
            Step();
            ASSERT_TRUE(box.TapHere->Owner().ActiveInHierarchy()) << when << ": the finger went";
            const Engine::Rect hand = Testing::HandDrawn(*box.TapHere->Hand);
            const auto where = [&](const Engine::Rect& rect) {
                return fmt::format("the hand at ({}, {}) {}x{}, that at ({}, {}) {}x{}", hand.Min.x, hand.Min.y,
                                   hand.Size.x, hand.Size.y, rect.Min.x, rect.Min.y, rect.Size.x, rect.Size.y);
            };
            for (const Engine::Rect& part : hud) {
                if (!Overlap(hand, part)) continue;
                ADD_FAILURE() << when << ": the hand lies on the HUD, " << where(part);
                clear = false;
            }
            for (const auto& [what, bar] : FieldBars()) {
                ++seen;
                if (!bars || !Overlap(hand, bar)) continue;
                ADD_FAILURE() << when << ": the hand covers " << what << ", " << where(bar);
                clear = false;
            }
            const Engine::Vec2 tip(box.TapHere->Hand->Position());
            const auto* drawn = Korvex::Combat::FrontFigureOnRay(cam->ScreenPointToRay(tip), touch->LayerMask);
            if (!drawn || &drawn->Owner() != &pointed) {
                ADD_FAILURE() << when << ": the fingertip at (" << tip.x << ", " << tip.y << ") lies on "
                              << (drawn ? drawn->Owner().Name() : "no figure as drawn") << ", not on "
                              << pointed.Name();
                clear = false;
            }
        }
        EXPECT_GT(seen, 0) << when << ": no bar was seen";
    }
};

// Each of the tutorial's fingers, played as the new player follows them: the tap hint's hand leaves the figure that it
// points at, the figures beside it, and every label and number of the screen, in sight, before and after the first tap
// that shows the blow, and a tap at its tip reaches the foe;
// the drag hint's hand, pressing where the drag starts, leaves what is written there, and lifting where a walk ends,
// lays its palm on no cell beside the way it has come. Every figure that a hand points at, the hero that a walk
// presses on and the foe that the ability is dropped on, stays in sight past the hand, the ghost and the rings.
TEST_P(TutorialHandsInSight, TheHandsLeaveWhatTheyPointAtAndEveryLabelInSight) {
    Testing::PassThePrologue(*this, Language);
    Play(Testing::HandShown(40, 0.5));
    ExpectDragPressInSight("the first room's walk");
    ExpectWalkLiftsOnItsCell("the first room's walk");
    {
        const DragHereAction* walk = nullptr;
        const Dialogue* dialogue = System().CurrentDialogue();
        for (int index = 0; dialogue && index < System().CurrentActionIdx(); ++index)
            if (auto* shown = dynamic_cast<const DragHereAction*>(dialogue->Actions[index].Get())) walk = shown;
        const Engine::SceneObject* start = walk ? Engine::Scenes().FindObject(walk->SceneObjectPath) : nullptr;
        ASSERT_TRUE(start) << "no walk shows";
        const Engine::Vec2 from(HintPoint(*start, System().GetCurrentCamera()));
        const Engine::SceneObject* walker =
            FigureStandingIn({from - Engine::Vec2(16), Engine::Vec2(32)}, System().GetCurrentCamera());
        ASSERT_TRUE(walker) << "the walk presses on no hero";
        ExpectDragShowsFigure("the first room's walk", *walker, &DragHereAction::Gesture::From);
    }
    Play("drag hint\n" + Testing::FingerShown(5, 1));
    ExpectTargetInSight("the first room's strike");
    ExpectFiguresInSight("the first room's strike");
    ExpectFingerShowsFigure("the first room's strike");
    // Auto-play wins each room up to the next room's finger.
    Play(Testing::SwitchOnAutoPlay() + Testing::FingerShown(200, 1));
    ExpectTargetInSight("the gate's strike");
    ExpectFiguresInSight("the gate's strike");
    ExpectFingerShowsFigure("the gate's strike");
    Play("tap hint within 5\nwait 1");
    ExpectTargetInSight("the gate's blow shown");
    Play(Testing::SwitchOnAutoPlay() + Testing::HandShown(200, 1));
    ExpectDragPressInSight("the ability's drag");
    {
        const Engine::SceneObject* post = Engine::Scenes().FindObject("Room3/Layout/PikemanPost");
        ASSERT_TRUE(post);
        const Engine::Vec2 at(HintPoint(*post, System().GetCurrentCamera()));
        const Engine::SceneObject* pikeman =
            FigureStandingIn({at - Engine::Vec2(16), Engine::Vec2(32)}, System().GetCurrentCamera());
        ASSERT_TRUE(pikeman) << "no foe holds the gap";
        ExpectAbilityDragLiftsOn("the ability's drag", *pikeman);
        ExpectDragInSight("the ability's drag", pikeman);
        // Where the drop rests on him, the ghost's face, the cross, the ring and the hand leave him in sight.
        ExpectDragShowsFigure("the ability's drag", *pikeman, &DragHereAction::Gesture::To);
    }
    // The gunslinger's aim, at the foe whom the first hero has just cleaved from beside him, not from in front. Her
    // word waits for the battle's note on that blow, which the player reads and taps to go on.
    Play("drag hint\nwait 1\nread line within 10\ntap notes until Dialogue/Box/TapHere within 30\n" +
         Testing::FingerShown(5, 1));
    ExpectTargetInSight("the gunslinger's aim");
    ExpectFiguresInSight("the gunslinger's aim", true);
    ExpectFingerShowsFigure("the gunslinger's aim");
    EXPECT_EQ(Pointed, 4);
}

// In the ability's lesson, a player who arms the ability and taps the pikeman once, as the words allow, sees the blow's
// accuracy and what his weakness does to it beside him: the hand of the drag that rests on him on every cycle leaves
// those words in sight.
TEST_P(TutorialHandsInSight, TheAbilitysDragLeavesTheBlowsPreviewInSight) {
    Testing::PassThePrologue(*this, Language);
    Play(Testing::HandShown(40, 0.5) + "drag hint\n" + Testing::FingerShown(5, 1) + Testing::SwitchOnAutoPlay() +
         Testing::FingerShown(200, 1) + "tap hint within 5\nwait 1\n" + Testing::SwitchOnAutoPlay() +
         Testing::HandShown(200, 1));
    Engine::Camera* cam = System().GetCurrentCamera();
    const Engine::SceneObject* post = Engine::Scenes().FindObject("Room3/Layout/PikemanPost");
    ASSERT_TRUE(post && cam);
    const Engine::Vec2 at(HintPoint(*post, cam));
    const Engine::SceneObject* pikeman = FigureStandingIn({at - Engine::Vec2(16), Engine::Vec2(32)}, cam);
    ASSERT_TRUE(pikeman) << "no foe holds the gap";
    Play("tap Hud/SafeArea/Parts/Ability\nwait 0.5\ntap field " + pikeman->Name() + "\nwait 0.5\n");
    const DialogueBox& box = *System().Box();
    const Engine::SceneObject* preview = Engine::Scenes().FindObject("AimOverlay/ArcLabel");
    ASSERT_TRUE(preview && box.DragHere);
    int rested = 0;
    for (int frame = 0; frame < 300 && !HasFailure(); ++frame) {
        Step();
        ASSERT_TRUE(box.DragHere->ActiveInHierarchy()) << "the drag went with the first tap on the pikeman";
        const Engine::Vec2 tip(box.DragHere->Position());
        std::optional<DragHereAction::Gesture> gesture;
        const Dialogue* dialogue = System().CurrentDialogue();
        for (int index = 0; dialogue && index < System().CurrentActionIdx(); ++index)
            if (auto* shown = dynamic_cast<const DragAbilityHereAction*>(dialogue->Actions[index].Get()))
                gesture = shown->ShownGesture();
        ASSERT_TRUE(gesture);
        if (glm::distance(tip, Engine::Vec2(gesture->To)) > 2) continue;
        ++rested;
        const Engine::Rect hand = Testing::DragHandDrawn(*box.DragHere);
        int words = 0;
        for (const Engine::Text* text : preview->GetComponentsInChildren<Engine::Text>()) {
            if (!text->IsActiveAndEnabled() || text->PlainText().empty()) continue;
            ++words;
            for (const Engine::Rect& line : TargetLabels(text->Owner(), nullptr))
                EXPECT_FALSE(Overlap(hand, line)) << "the resting hand " << Testing::Show(hand) << " covers \""
                                                  << text->PlainText() << "\" " << Testing::Show(line);
        }
        ASSERT_GE(words, 2) << "the blow's preview does not show its accuracy";
    }
    EXPECT_GT(rested, 0) << "the hand never rested on the pikeman";
}

// A player who strikes at the gate by hand, as its finger shows, meets the gunslinger's line there, with the deserter
// still standing behind the first hero: the finger on him leaves him, his bar, the hero's in front of him, and every
// label in sight.
TEST_P(TutorialHandsInSight, TheGunslingersFingerAtTheGateLeavesTheBarsInSight) {
    Testing::PassThePrologue(*this, Language);
    Play(Testing::DragTheHand(40, 0.5) + Testing::FingerShown(5) + Testing::StrikeWhereTheFingerPoints() +
         "tap AutoPlay\n" + Testing::FingerShown(200) + Testing::StrikeWhereTheFingerPoints() +
         Testing::FingerShown(100, 1));
    ExpectTargetInSight("the gunslinger's aim at the gate");
    ExpectFiguresInSight("the gunslinger's aim at the gate");
    ExpectFingerShowsFigure("the gunslinger's aim at the gate");
}

// Every tip of the tutorial, and every line that its speakers say, played as the first hour's new player plays them:
// the words stand whole inside their box, on the screen, beside or above the skip button.
TEST_P(TutorialHandsInSight, EveryTipsWordsStandInsideItsBox) {
    // Every line that the tutorial's dialogues write into a tip, with no speaker.
    std::vector<std::string> tips;
    ForEachDialogue([&](const std::string& id, const std::vector<DialogueAction*>& steps) {
        if (!id.starts_with("FTUE_")) return;
        bool tip = false;
        for (const DialogueAction* step : steps) {
            if (const auto* show = dynamic_cast<const ShowBoxAction*>(step)) tip = show->Character.empty();
            const auto* line = dynamic_cast<const TextAction*>(step);
            if (line && tip && std::ranges::find(tips, line->LocID) == tips.end()) tips.push_back(line->LocID);
        }
    });
    EXPECT_GE(tips.size(), 7u);
    Testing::PassThePrologue(*this, Language);
    std::string watched;
    int settled = 0;
    // Where the panel was first drawn with the words that it shows, and whether it has been seen to move since; where
    // its skip button was first drawn since the panel came, and whether that has moved.
    std::optional<Engine::Rect> placed, skipped;
    bool moved = false, skipMoved = false;
    // Each line is looked at once it has stood still for a moment, as the box settles where it stands. From the first
    // frame that draws it, the panel shows its words, and it keeps its place while they stay.
    const auto watch = [&] {
        DialogueBox& box = *System().Box();
        const bool shown = ShownPanel(box) && box.BodyText && box.BodyText->IsActiveAndEnabled();
        const std::string text = shown ? box.BodyText->GetText() : "";
        const Engine::SceneObject* panel = shown ? box.BodyText->Owner().Parent() : nullptr;
        const bool drawn = panel && Engine::CanvasGroup::Opacity(*panel) > 0.05f;
        if (drawn) {
            EXPECT_TRUE(!text.empty() && box.BodyText->MaxVisibleCharacters > 0) << "a tip is drawn with no words";
        }
        // Words added to a tip that shows may grow it, but its skip button stays where a finger may be going for it.
        const Engine::SceneObject* skip = panel ? panel->FindChild("SkipDialogue") : nullptr;
        if (!drawn || !skip) {
            skipped.reset(), skipMoved = false;
        } else {
            const Engine::Rect at = Engine::RectTransform::Of(const_cast<Engine::SceneObject&>(*skip)).ScreenRect();
            if (!skipped) skipped = at;
            if (!skipMoved && *skipped != at) {
                skipMoved = true;
                ADD_FAILURE() << "the tip's skip button moved from (" << skipped->Min.x << ", " << skipped->Min.y
                              << ") to (" << at.Min.x << ", " << at.Min.y << "): \"" << text << "\"";
            }
        }
        if (text != watched) placed.reset(), moved = false;
        if (drawn && !text.empty()) {
            const Engine::Rect rect = *ShownPanel(box);
            if (!placed) placed = rect;
            if (!moved && *placed != rect) {
                moved = true;
                ADD_FAILURE() << "the tip moved under its words from (" << placed->Min.x << ", " << placed->Min.y
                              << ") " << placed->Size.x << "x" << placed->Size.y << " to (" << rect.Min.x << ", "
                              << rect.Min.y << ") " << rect.Size.x << "x" << rect.Size.y << ": \"" << text << "\"";
            }
        }
        if (text != watched) {
            watched = text, settled = 0;
        } else if (++settled == 40 && !text.empty()) {
            const Dialogue* dialogue = System().CurrentDialogue();
            const DialogueAction* step = System().CurrentAction();
            ExpectWordsInBox(dialogue && step ? KeyOf(dialogue->DialogueID, *step) : text);
        }
    };
    const auto until = [&](const std::string& what, const std::function<bool()>& done, double limit) {
        StepUntil(
            what,
            [&] {
                watch();
                return done();
            },
            limit);
    };
    const auto shows = [](std::string path) {
        return [path] {
            const Engine::SceneObject* object = Engine::Scenes().FindObject(path);
            return object && object->ActiveInHierarchy();
        };
    };
    const auto reading = [this] { return dynamic_cast<const WaitForInputAction*>(System().CurrentAction()); };
    const auto settle = [&] { until("the line to settle", [&] { return !watched.empty() && settled > 40; }, 10); };
    // Lines that wait for a tap are read on, and so are the battle's notes that say to tap them; the dialogue has let
    // go of the screen once its tap target has stayed away for a moment.
    int away = 0;
    const auto readOn = [&](const std::string& what, const std::function<bool()>& done, double limit) {
        until(
            what,
            [&] {
                if (reading() && settled > 40) Play("read line");
                if (shows("Overlay/Info/NoteGoOn")()) Play("tap note within 10");
                return done();
            },
            limit);
    };
    // The drive taps nothing that the dialogue holds back.
    const auto tapped = [this](const std::string& what) {
        try {
            Play("tap " + what);
            return true;
        } catch (const Drive::Failure&) {
            return false;
        }
    };
    const auto boxGone = [&] {
        away = shows("Dialogue/Box/DialogueBoxInput")() ? 0 : away + 1;
        return away > 10;
    };
    until("the walk's finger", shows("Dialogue/Box/DragHere"), 40);
    settle();
    // Each of them alone in the first room's tip, placed there as it would be.
    {
        DialogueBox& box = *System().Box();
        ASSERT_TRUE(box.BodyText);
        const std::string shown = box.BodyText->GetText();
        for (const std::string& tip : tips) {
            box.BodyText->SetText(Studio::Presentation::Localised(tip));
            box.KeepInSight(box.WhatMustShow());
            ExpectWordsInBox(tip);
        }
        box.BodyText->SetText(shown);
        box.KeepInSight(box.WhatMustShow());
        placed.reset(), skipped.reset();
    }
    Play("drag hint");
    until("the strike's finger", shows("Dialogue/Box/TapHere"), 10);
    settle();
    Play("tap hint\nwait 1\ntap hint");
    readOn("the strike", boxGone, 20);
    Play("tap AutoPlay");
    readOn("the gate's finger", shows("Dialogue/Box/TapHere"), 200);
    settle();
    Play("tap hint within 5");
    readOn("auto-play to be free", [&] { return tapped("AutoPlay"); }, 20);
    readOn("the ability's finger", shows("Dialogue/Box/DragHere"), 200);
    settle();
    Play("drag hint");
    readOn("the gunslinger's finger", shows("Dialogue/Box/TapHere"), 20);
    settle();
    readOn("auto-play to be free", [&] { return tapped("AutoPlay"); }, 20);
    readOn("the cinematic", shows("SkipCinematic"), 400);
    EXPECT_GE(Boxes, 8 + static_cast<int>(tips.size()));
}

// The same for every line of the town's guide, through the first missions: each dialogue that spoke on the way had
// its words measured.
TEST_P(HintsInSight, EveryLinesWordsStandInsideItsBox) {
    std::set<std::string> measured;
    AtLine = AtLimitingStep = [&](const std::string& key) {
        ExpectWordsInBox(key);
        measured.insert(key.substr(0, key.find('/')));
    };
    EXPECT_THAT(FollowTheGuide(false), testing::IsEmpty()) << "steps the guide never reached";
    EXPECT_GE(Boxes, 10);
    int spoken = 0;
    ForEachDialogue([&](const std::string& id, const std::vector<DialogueAction*>& steps) {
        const bool speaks = std::ranges::any_of(
            steps, [](const DialogueAction* step) { return dynamic_cast<const TextAction*>(step); });
        if (!speaks || id.starts_with("FTUE_") || !Seen(id)) return;
        ++spoken;
        EXPECT_TRUE(measured.contains(id)) << id << " spoke on the way, but its words were never measured";
    });
    EXPECT_GE(spoken, 8);
}

TEST_P(HintsInSight, NeitherTheHandNorThePanelCoversWhatTheFingerPointsAt) {
    AtLimitingStep = [this](const std::string& key) {
        ExpectTargetInSight(key);
        ExpectMustReadInSight(key);
        ExpectMapBarsInSight(key);
        if (key == "Barracks_FirstLevelUp/ToHero") ExpectFingerWellOnCard(key);
    };
    // A finger may also show while the player reads a line, as at the war map's new-missions counter. Its tip lies on
    // what it shows there too, though the tap that follows lands on the words; at a limiting step the tap that ends it
    // is made at the tip, which fails where it lies beside the target.
    AtLine = [this](const std::string& key) {
        ExpectTargetInSight(key);
        ExpectMapBarsInSight(key);
        ExpectTipOnTarget(key);
    };
    EXPECT_THAT(FollowTheGuide(false), testing::IsEmpty()) << "steps the guide never reached";
    EXPECT_GE(Pointed, 5);
    EXPECT_GT(Tipped, 0) << "no finger showed over a line";
    EXPECT_GE(Bars, 2) << "the war map's bars were hardly ever seen behind the guide";
    EXPECT_GE(Masks, 2) << "the act's mask was hardly ever seen behind the guide";
    EXPECT_GE(Read, 2) << "no step showed the mission card's story or the team's names";
    EXPECT_EQ(OnCards, 1) << "the barracks' finger on a card was never seen";
}

// A speaker's figure and box, and a tip's panel, leave in sight what the player taps next: whatever the dialogue
// points at or lets through, and every button of the screen behind it. The speaker's figure leaves its labels too.
TEST_P(HintsInSight, NeitherTheSpeakerNorTheBoxCoversWhatThePlayerTapsNext) {
    int lines = 0, figures = 0, welcomed = 0;
    // Where the last line's box stood, in which dialogue and panel.
    struct Stood {
        std::string Dialogue;
        const Engine::SceneObject* Panel = nullptr;
        Engine::Rect Rect;
        /// The window open behind it, if any.
        const Engine::SceneObject* Over = nullptr;
    };
    std::optional<Stood> before;
    const auto check = [&](const std::string& key) {
        DialogueSystem& system = System();
        DialogueBox& box = *system.Box();
        const std::optional<Engine::Rect> panel = ShownPanel(box);
        if (!panel) return;
        ++lines;
        const std::optional<Engine::Rect> figure = box.FigureRect(), listener = box.ListenerRect();
        if (figure) ++figures;
        // A listener stays only beside a speaker who stands too: beside a face on the panel, a lone figure reads as
        // the one who speaks.
        EXPECT_FALSE(listener && !figure) << key << ": a listener stands alone while the speaker speaks from the panel";
        if (figure && key.starts_with("Town_Welcome/")) ++welcomed;
        // Who speaks is always seen: standing beside the panel, or as the face on it beside the lines. A speaker
        // whom the player has not met yet is known by the picture, not by a name alone.
        const auto showing = [](const Engine::Ref<Engine::Image>& face) {
            return face && face->Sprite && face->Owner().ActiveInHierarchy();
        };
        const bool faced = showing(box.HubFace) || showing(box.HubFaceBesideLines);
        const Engine::Text* name = box.NameText.Get();
        const bool named = name && name->IsActiveAndEnabled() && !name->PlainText().empty();
        if (box.HubBox && box.HubBox->ActiveInHierarchy()) {
            EXPECT_TRUE(figure || faced) << key << ": the speaker is neither standing nor on the panel";
            EXPECT_FALSE(figure && faced) << key << ": the speaker stands beside its own face";
        }
        // The speaker's name stands on one line, readable, clear of the skip button beside it.
        if (named) {
            EXPECT_GE(name->Layout().FontSize + 0.5f, name->FontSize() * 0.8f)
                << key << ": the name " << name->PlainText() << " is set at " << name->Layout().FontSize << " of "
                << name->FontSize();
            const std::vector<Engine::Rect> inks = TargetLabels(name->Owner(), nullptr);
            EXPECT_EQ(inks.size(), 1u);
            const Engine::Rect line =
                Engine::RectTransform::Of(const_cast<Engine::SceneObject&>(name->Owner())).ScreenRect();
            for (const Engine::Rect& ink : inks) {
                EXPECT_LE(ink.Size.y, line.Size.y + 1) << key << ": the name " << name->PlainText() << " breaks";
                EXPECT_LE(ink.Max().x, line.Max().x + 1) << key << ": the name " << name->PlainText() << " runs over";
            }
            if (const Engine::SceneObject* skip =
                    name->Owner().Parent() ? Engine::Scenes().FindObject("Dialogue/Box/Content/Hub/SkipDialogue")
                                           : nullptr;
                skip && skip->ActiveInHierarchy()) {
                for (const Engine::Rect& ink : inks)
                    EXPECT_FALSE(
                        Overlap(ink, Engine::RectTransform::Of(const_cast<Engine::SceneObject&>(*skip)).ScreenRect()))
                        << key << ": the name " << name->PlainText() << " runs under the skip button";
            }
        }
        // What the line speaks of stays in sight beside it.
        for (const auto& [said, rect] : NamedLabels(box)) {
            EXPECT_FALSE(Overlap(*panel, rect)) << key << ": the box covers \"" << said << "\", which its line names";
            EXPECT_FALSE(figure && Overlap(*figure, rect))
                << key << ": the speaker covers \"" << said << "\", which the line names";
        }
        const std::vector<Tapped> next = WhatIsTappedNext(system);
        for (const auto& [what, rect, label, asked] : next) {
            EXPECT_FALSE(!label && Overlap(*panel, rect)) << key << ": the box covers " << what;
            EXPECT_FALSE(figure && Overlap(*figure, rect)) << key << ": the speaker covers " << what;
            EXPECT_FALSE(listener && Overlap(*listener, rect)) << key << ": the listener covers " << what;
        }
        // From one line of a dialogue to the next the box keeps to its half of the screen, unless it stood where the
        // new line asks the player to look, or a window has opened or closed behind it since.
        const std::string dialogue = key.substr(0, key.find('/'));
        const Engine::SceneObject* shown = box.BodyText ? box.BodyText->Owner().Parent() : nullptr;
        const Engine::SceneObject* over = WindowOver(box);
        if (before && before->Dialogue == dialogue && before->Panel == shown && before->Over == over) {
            const float middle = static_cast<float>(Engine::App().ScreenSize().y) / 2;
            const bool moved = (before->Rect.Center().y > middle) != (panel->Center().y > middle);
            const bool needed =
                std::ranges::any_of(
                    next, [&](const Tapped& thing) { return thing.Asked && Overlap(before->Rect, thing.Rect); }) ||
                std::ranges::any_of(NamedLabels(box),
                                    [&](const auto& named) { return Overlap(before->Rect, named.second); });
            EXPECT_FALSE(moved && !needed) << key << ": the box jumped to the other half of the screen";
        }
        before = Stood{dialogue, shown, *panel, over};
    };
    AtLine = check;
    AtLimitingStep = check;
    EXPECT_THAT(FollowTheGuide(false), testing::IsEmpty()) << "steps the guide never reached";
    EXPECT_GE(lines, 10);
    EXPECT_GE(figures, 2) << "the speakers hardly ever showed";
    // The town's bar fades while the Mayoress welcomes the company: it does not send her away.
    EXPECT_GT(welcomed, 0) << "the Mayoress was never seen in her welcome";
}

// One person stands as tall wherever they speak on one screen: the figure leaves, for the face on the panel, rather
// than shrink where it would hide too much at its size.
TEST_P(HintsInSight, EachSpeakerStandsAtOneHeightOnOneScreen) {
    std::map<std::string, std::pair<float, float>> heights;
    std::map<std::string, int> shown;
    const auto measure = [&](const std::string& key) {
        DialogueBox& box = *System().Box();
        const std::optional<Engine::Rect> figure = box.FigureRect();
        if (!figure || !box.NameText || !box.NameText->IsActiveAndEnabled()) return;
        const std::string name = box.NameText->PlainText();
        const auto at = heights.try_emplace(name, figure->Size.y, figure->Size.y).first;
        at->second = {std::min(at->second.first, figure->Size.y), std::max(at->second.second, figure->Size.y)};
        ++shown[name];
        EXPECT_LE(at->second.second - at->second.first, 2.0f)
            << key << ": " << name << " stands " << figure->Size.y << " px tall, and " << at->second.first << " to "
            << at->second.second << " px before";
    };
    AtLine = measure;
    AtLimitingStep = measure;
    EXPECT_THAT(FollowTheGuide(false), testing::IsEmpty()) << "steps the guide never reached";
    EXPECT_TRUE(std::ranges::any_of(shown, [](const auto& seen) { return seen.second >= 3; }))
        << "no speaker stood beside the panel in three lines";
}

// Every speaker of the town who stands beside the box stands whole, head to feet, on the ground at the screen's foot,
// and not in the air over the ground behind it; his box leaves his name at its size a clear gap short of the skip
// button, and the town's speakers' boxes keep one width. New players saw the caravan's keeper with her boots cut by the
// screen's edge, and the mentor in the air beside a box narrowed in the middle of the screen, his name against the
// skip button, while the other boxes stood wide. And the box stands clear of the places of the town's bars, which go
// while he speaks: the caravan's keeper spoke over the place of the bar of destinations, which then came back where
// her box had stood, as if it took the box's place.
class TownSpeakersInSight : public HintsInSight {};

TEST_P(TownSpeakersInSight, StandWholeOnTheGroundBesideBoxesOfOneWidthWithRoomForTheirName) {
    int figures = 0;
    std::optional<float> width;
    const auto check = [&](const std::string& key) {
        if (Studio::StateManagement::StateManager::CurrentState().Name() != "Hub") return;
        DialogueBox& box = *System().Box();
        const Engine::RectTransform* panel = box.ShownPanel();
        if (!panel || !box.HubBox || &panel->Owner() != box.HubBox.Get()) return;
        const Engine::Vec2 screen(Engine::App().ScreenSize());
        const Engine::Rect lines = panel->ScreenRect();
        const float units = panel->Size().x > 0 ? lines.Size.x / panel->Size().x : 1.0f;
        for (const auto& [who, figure] : {std::pair{"speaker", box.FigureRect()}, {"listener", box.ListenerRect()}}) {
            if (!figure) continue;
            ++figures;
            // Soles on the screen's very edge read as cut off: a few pixels clear of it, and no more.
            EXPECT_TRUE(figure->Min.x >= -1 && figure->Min.y >= screen.y * 0.01f && figure->Max().x <= screen.x + 1 &&
                        figure->Max().y <= screen.y * 0.99f)
                << key << ": the " << who << " " << Testing::Show(*figure) << " is cut by the screen's edge";
            EXPECT_LE(figure->Min.y, screen.y * 0.04f) << key << ": the " << who << " " << Testing::Show(*figure)
                                                       << " stands in the air, off the screen's foot";
        }
        // The name at its size, and the skip button's frame, with room for a letter or two between them.
        const Engine::Text* name = box.NameText.Get();
        const Engine::SceneObject* skip = box.HubBox->FindChild("SkipDialogue");
        if (name && name->IsActiveAndEnabled() && skip && skip->ActiveInHierarchy()) {
            EXPECT_GE(name->Layout().FontSize + 0.5f, name->FontSize())
                << key << ": the name " << name->PlainText() << " is set smaller than its size";
            const Engine::RectTransform& button = Engine::RectTransform::Of(const_cast<Engine::SceneObject&>(*skip));
            const float frame = button.ScreenRect().Min.x - skip->GetComponent<Engine::Image>()->Bleed * units;
            for (const Engine::Rect& ink : TargetLabels(name->Owner(), nullptr)) {
                EXPECT_GE(frame - ink.Max().x, 32 * units) << key << ": the name " << name->PlainText() << " "
                                                           << Testing::Show(ink) << " stands against the skip button";
            }
        }
        for (const char* bar : {"Overlay/NavBar/Back", "Overlay/Avatar", "Overlay/Corner", "CurrencyBar/Counters"}) {
            Engine::SceneObject* place = Engine::Scenes().FindObject(bar);
            if (!place || !place->ActiveInHierarchy()) continue;
            const Engine::Rect at = Engine::RectTransform::Of(*place).ScreenRect();
            EXPECT_FALSE(Overlap(lines, at)) << key << ": the speaker's box " << Testing::Show(lines)
                                             << " stands where " << bar << " " << Testing::Show(at) << " comes back";
        }
        if (!width) width = lines.Size.x;
        EXPECT_NEAR(lines.Size.x, *width, 2.0f)
            << key << ": the speaker's box " << Testing::Show(lines) << " is not as wide as the town's others";
    };
    AtLine = check;
    AtLimitingStep = check;
    EXPECT_THAT(FollowTheGuide(false), testing::IsEmpty()) << "steps the guide never reached";
    EXPECT_GE(figures, 4) << "the town's speakers hardly ever stood beside their box";
}

// The speaker's face on a panel is one size wherever a panel shows one, the battle's too, in proportion to the panel
// at every shape: the player meets one person, not a picture that grows and shrinks from screen to screen.
TEST_P(HintsInSight, TheSpeakersFaceIsOneSizeOnEveryPanel) {
    std::optional<Engine::Vec2> size;
    int faces = 0;
    const auto measure = [&](const std::string& key) {
        DialogueBox& box = *System().Box();
        Engine::Image* shown = nullptr;
        for (Engine::Image* face : {box.HubFace.Get(), box.HubFaceBesideLines.Get()}) {
            if (face && face->Owner().ActiveInHierarchy() && face->Sprite) shown = face;
        }
        if (!shown) return;
        ++faces;
        const Engine::Vec2 face = Engine::RectTransform::Of(shown->Owner()).ScreenRect().Size;
        if (!size) size = face;
        EXPECT_NEAR(face.x, size->x, 1.0f) << key << ": the face is " << face.x << " px wide, " << size->x << " before";
        EXPECT_NEAR(face.y, size->y, 1.0f) << key << ": the face is " << face.y << " px tall, " << size->y << " before";
        // The name and the lines stand beside it, clear of it.
        const Engine::Rect at = Engine::RectTransform::Of(shown->Owner()).ScreenRect();
        for (const Engine::Text* text : {box.HubNameText.Get(), box.HubBodyText.Get()}) {
            for (const Engine::Rect& line : TargetLabels(text->Owner(), nullptr))
                EXPECT_FALSE(Overlap(line, at)) << key << ": the face lies on \"" << text->PlainText() << "\"";
        }
    };
    AtLine = measure;
    AtLimitingStep = measure;
    EXPECT_THAT(FollowTheGuide(false), testing::IsEmpty()) << "steps the guide never reached";
    ASSERT_GE(faces, 3) << "the speaker's face was hardly seen";
    // The battle's panel, laid out at this shape, shows its speaker's thumbnail as large.
    DialogueBox& box = *System().Box();
    ASSERT_TRUE(box.CombatBox && box.CharacterThumb);
    Engine::RectTransform::Of(*box.CombatBox).RebuildLayout();
    const Engine::Vec2 thumb = Engine::RectTransform::Of(box.CharacterThumb->Owner()).ScreenRect().Size;
    EXPECT_NEAR(thumb.x, size->x, 1.0f) << "the battle's thumbnail is " << thumb.x << " px wide";
    EXPECT_NEAR(thumb.y, size->y, 1.0f) << "the battle's thumbnail is " << thumb.y << " px tall";
}

// A speaker's panel, in the town and in battle, is as tall as its words and its speaker's face: under its last line
// there is room for at most one more, where a longer line of the same conversation keeps the panel as tall for it, and
// never a tall empty box; and the face and the lines stand inside it.
TEST_P(HintsInSight, EverySpeakersPanelIsAsTallAsItsWordsAndFace) {
    std::map<std::string, int> panels;
    AtLine = [&](const std::string& key) {
        DialogueBox& box = *System().Box();
        for (Engine::SceneObject* shown : {box.HubBox.Get(), box.CombatBox.Get()}) {
            if (!shown || !shown->ActiveInHierarchy() || !box.BodyText || !box.BodyText->Owner().IsChildOf(*shown))
                continue;
            Engine::RectTransform& panel = Engine::RectTransform::Of(*shown);
            const Engine::Rect drawn = panel.ScreenRect();
            const float units = panel.Size().y > 0 ? drawn.Size.y / panel.Size().y : 0.0f;
            ASSERT_GT(units, 0.0f) << key;
            ++panels[shown->Name()];
            // What the panel holds, as drawn: the written lines and the face, wherever it stands.
            std::vector<Engine::Rect> content = TargetLabels(box.BodyText->Owner(), nullptr);
            for (Engine::Image* face : {box.HubFace.Get(), box.HubFaceBesideLines.Get(), box.CharacterThumb.Get()}) {
                if (face && face->Owner().ActiveInHierarchy() && face->Sprite && face->Owner().IsChildOf(*shown))
                    content.push_back(Engine::RectTransform::Of(face->Owner()).ScreenRect());
            }
            ASSERT_FALSE(content.empty()) << key;
            float lowest = drawn.Max().y;
            for (const Engine::Rect& part : content) {
                lowest = std::min(lowest, part.Min.y);
                EXPECT_GE(part.Min.y, drawn.Min.y - 0.5f)
                    << key << ": the " << shown->Name() << " panel cuts its words "
                    << "or face at the foot";
            }
            const float line = box.BodyText->FontSize() * 1.1f * units;
            EXPECT_LT(lowest - drawn.Min.y, 2 * line)
                << key << ": the " << shown->Name() << " panel, " << drawn.Size.y << " px tall, leaves "
                << lowest - drawn.Min.y << " px empty under " << box.BodyText->Layout().LineCount << " lines at "
                << box.BodyText->Layout().FontSize << " of \"" << box.BodyText->PlainText() << "\"";
        }
    };
    EXPECT_THAT(FollowTheGuide(false), testing::IsEmpty()) << "steps the guide never reached";
    EXPECT_GE(panels["Hub"], 3) << "the town's speakers were hardly seen";
    EXPECT_GE(panels["Combat"], 1) << "no speaker was seen in battle";
}

// On a hero's page the mentor hails a level bought: his box leaves what he speaks of in sight, the hero's figures and
// level with the gains that rise over them, and the back arrow that he says leads to the town, at every shape.
TEST_P(HintsInSight, OnTheHerosPageTheSpeakerLeavesTheStatsInSight) {
    int seen = 0;
    AtLine = [&](const std::string& key) {
        DialogueBox& box = *System().Box();
        if (Studio::StateManagement::StateManager::CurrentState().Name() != "Inspect") return;
        if (!box.HubBox || !box.HubBox->ActiveInHierarchy()) return;
        const Engine::RectTransform& panel = Engine::RectTransform::Of(*box.HubBox);
        const auto* frame = box.HubBox->GetComponent<Engine::Image>();
        const float units = panel.Size().x > 0 ? panel.ScreenRect().Size.x / panel.Size().x : 1.0f;
        // As drawn, with the frame beyond its rectangle.
        const float bleed = frame ? frame->Bleed * units : 0.0f;
        const Engine::Rect drawn{panel.ScreenRect().Min - Engine::Vec2(bleed),
                                 panel.ScreenRect().Size + Engine::Vec2(2 * bleed)};
        ++seen;
        for (const char* part :
             {"InspectRoot/InspectScreen/Body/Sheet/Stats", "InspectRoot/InspectScreen/Body/Sheet/Rises",
              "InspectRoot/InspectScreen/Body/Sheet/Progress", "InspectRoot/InspectScreen/Header/BackButton"}) {
            Engine::SceneObject* object = Engine::Scenes().FindObject(part);
            ASSERT_TRUE(object) << part;
            const Engine::Rect at = Engine::RectTransform::Of(*object).ScreenRect();
            EXPECT_FALSE(Overlap(drawn, at))
                << key << ": the speaker's box at (" << drawn.Min.x << ", " << drawn.Min.y << ") " << drawn.Size.x
                << "x" << drawn.Size.y << " lies on " << part << " at (" << at.Min.x << ", " << at.Min.y << ") "
                << at.Size.x << "x" << at.Size.y;
        }
    };
    EXPECT_THAT(FollowTheGuide(false), testing::IsEmpty()) << "steps the guide never reached";
    EXPECT_GE(seen, 1) << "nobody spoke on the hero's page";
}

// The first mission's walk, shown in each language at each shape, to a player who skipped the tutorial and, in its
// one line of reminder, to one who has just played it: its hand lies off the bubble that names the hero and off every
// bar all the way from the hero to the cell, its palm lifts on no cell beside the way it has come, and the walk made
// as it shows ends the step.
TEST_P(HintsInSight, TheFirstMissionsDragLeavesTheBubbleAndTheBarsInSight) {
    Options.FirstScene = Korvex::GameOptions().FirstScene;
    for (const char* save : {"first_battle", "first_battle_after_tutorial"}) {
        SCOPED_TRACE(save);
        StartInTheTown(save);
        int checked = 0;
        AtLimitingStep = [&](const std::string& key) {
            if (key != "Battle_FirstMission/Send") return;
            ++checked;
            const Engine::Text* words = System().Box()->BodyText.Get();
            const std::string reminder = Studio::Presentation::Localised("BATTLE_FIRST_AGAIN");
            EXPECT_EQ(words && words->PlainText().starts_with(reminder.substr(0, 16)),
                      std::string_view(save) == "first_battle_after_tutorial")
                << "the lesson's words: " << (words ? words->PlainText() : "none");
            ExpectDragInSight(key);
            ExpectWalkLiftsOnItsCell(key);
        };
        const Passed passed =
            Follow([](const Passed& done) { return done.contains("Battle_FirstMission/Send"); }, false, 300);
        EXPECT_TRUE(passed.contains("Battle_FirstMission/Send"));
        EXPECT_EQ(checked, 1);
    }
}

/// The war map's fingers of the later acts, at each shape.
class LaterMapFingers : public HintsInSight {};

// The mentor points at the act's mask once it is whole, at the region's master once its story is won, and at the first
// story mission of the land that the second act opens, while he speaks: at every shape the fingertip lies on the mask
// or the marker as drawn, not beside it on the glow or the wider collider around it, and the hand leaves them and the
// map's bars in sight. His box and figure leave every name, marker and bar of the table in sight, and so does the
// interface over the table, which draws back for him.
TEST_P(LaterMapFingers, TouchWhatTheMentorPointsAt) {
    Options.FirstScene = Korvex::GameOptions().FirstScene;
    struct Case {
        const char* Dialogue;
        std::string Way;
    };
    for (const auto& [dialogue, way] : std::initializer_list<Case>{
             {"Map_ActBoss",
              Testing::StartInTheTown("guide_at_act_boss") + Testing::TheTownsWayToTheMap +
                  "tap NavBar/Campaign\nwait state Campaign within 30\nwait text \"the act's boss\" within 30"},
             {"Map_SecondAct", Testing::StartPastTheDailyReward("second_act") +
                                   "tap NavBar/Campaign\nwait state Campaign within 30\nwait text \"each keeps a piece "
                                   "of the mask\" within 20"},
             {"Map_RegionMaster",
              Testing::StartInTheTown("guide_at_region_master") + Testing::TheTownsWayToTheMap +
                  "tap NavBar/Campaign\nwait state Campaign within 30\nwait text \"master of this region\" within 30"},
         }) {
        SCOPED_TRACE(dialogue);
        const int tipped = Tipped;
        Play(way + "\n" + Testing::FingerShown(10, 2));
        const Dialogue* shown = System().CurrentDialogue();
        ASSERT_TRUE(shown && shown->DialogueID == dialogue) << "another dialogue speaks";
        ExpectTipOnTarget(dialogue);
        ExpectTargetInSight(dialogue);
        ExpectMapBarsInSight(dialogue);
        ExpectSpeakerClear(dialogue);
        ExpectTableClearOfTheInterface(dialogue);
        EXPECT_EQ(Tipped, tipped + 1) << "no finger showed";
    }
}

/// What a tip stands over on the screen behind it: the words of every label and number, whatever takes a tap, and
/// every icon and picture drawn whole, as a card's crest or a building's picture; of the world behind the interface,
/// the words that it shows, as a region's name. What a window's backdrop hides, or a screen's own background, is not
/// seen there, unless `dimmed`: a backdrop only dims what lies behind it, which the player still reads.
std::vector<std::pair<std::string, Engine::Rect>> HintsInSight::ScreenItems(const DialogueBox& box, bool dimmed) {
    std::vector<std::pair<std::string, Engine::Rect>> items;
    const Engine::Vec2 screen(Engine::App().ScreenSize());
    const std::vector<Engine::ShownWidget> widgets = Engine::CollectWidgets();
    // The order in which the interface is drawn, and the frontmost picture drawn over the whole screen that stops the
    // finger, behind which nothing is in sight.
    std::map<const Engine::SceneObject*, size_t> order;
    std::optional<size_t> front;
    for (size_t index = 0; index < widgets.size(); ++index) {
        const Engine::SceneObject& owner = widgets[index].Source->Owner();
        order.emplace(&owner, index);
        if (owner.IsChildOf(*box.Root) || !widgets[index].Source->BlocksPointer()) continue;
        if (!widgets[index].State.BlocksRaycasts || widgets[index].State.Tint.a < 0.5f) continue;
        const Engine::Rect rect = widgets[index].Source->Transform().ScreenRect();
        if (rect.Min.x <= 1 && rect.Min.y <= 1 && rect.Max().x >= screen.x - 1 && rect.Max().y >= screen.y - 1)
            front = index;
    }
    const auto behind = [&](const Engine::SceneObject& object) {
        for (const Engine::SceneObject* drawn = &object; !dimmed && front && drawn; drawn = drawn->Parent()) {
            if (const auto found = order.find(drawn); found != order.end()) return found->second < *front;
        }
        return false;
    };
    const Engine::Rect whole{{0, 0}, screen};
    for (const Engine::Text* text : Engine::Scenes().FindComponents<Engine::Text>()) {
        const Engine::SceneObject& object = text->Owner();
        if (!text->IsActiveAndEnabled() || object.IsChildOf(*box.Root) || behind(object)) continue;
        const std::string said = text->PlainText();
        if (said.find_first_not_of(" \n") == std::string::npos || Engine::CanvasGroup::Opacity(object) < 0.05f)
            continue;
        for (const Engine::Rect& label : TargetLabels(object, CoreManager::Dialogue()->GetCurrentCamera())) {
            if (Overlap(label, whole)) items.emplace_back("\"" + said + "\"", label);
        }
    }
    for (Engine::Button* button : Engine::Scenes().FindComponents<Engine::Button>()) {
        const Engine::SceneObject& object = button->Owner();
        if (!button->IsActiveAndEnabled() || object.IsChildOf(*box.Root) || !IsInterfaceObject(object)) continue;
        if (Engine::CanvasGroup::Opacity(object) < 0.05f || behind(object)) continue;
        const Engine::Rect rect = Engine::RectTransform::Of(const_cast<Engine::SceneObject&>(object)).ScreenRect();
        if (rect.Size.x * rect.Size.y < screen.x * screen.y / 4 && Overlap(rect, whole))
            items.emplace_back("the button " + object.Name(), rect);
    }
    for (const Engine::Image* image : Engine::Scenes().FindComponents<Engine::Image>()) {
        const Engine::SceneObject& object = image->Owner();
        if (!image->IsActiveAndEnabled() || !image->Sprite || image->Sprite->Border != Engine::Vec4(0)) continue;
        if (object.IsChildOf(*box.Root) || !IsInterfaceObject(object) || image->Color.a < 0.05f) continue;
        if (Engine::CanvasGroup::Opacity(object) < 0.05f || behind(object)) continue;
        const Engine::Rect rect = Engine::RectTransform::Of(const_cast<Engine::SceneObject&>(object)).ScreenRect();
        if (rect.Size.x * rect.Size.y < screen.x * screen.y / 20 && Overlap(rect, whole))
            items.emplace_back("the picture " + object.Parent()->Name() + "/" + object.Name(), rect);
    }
    return items;
}

/// The guide at every shape, 16:9 at two sizes, in each language.
class TipsInSight : public HintsInSight {};

// Wherever the guide gives a tip, the tip stands over nothing that the screen behind it shows: no label or number, no
// button, no icon or picture, at every shape and in every language. So do a speaker's box and figure on every screen,
// the war map's too, whose table draws back while the mentor speaks there: its lands' names, its markers, its bars and
// the act's mask stay in sight with the button that he points at. Once the finger points at the caravan's back arrow,
// the foot of a 21:9 screen, under the cards, is free but for the upgrades' button: the last tip stands there with its
// words at their full size, rather than narrowed over the cards with smaller words.
TEST_P(TipsInSight, EveryTipAndTheTownsSpeakersLeaveWhatTheScreenShowsInSight) {
    int tips = 0, caravan = 0, spoken = 0, mapSpoken = 0, cards = 0;
    std::set<std::string> screens;
    const bool wide = GetParam().Size.x * 9 > GetParam().Size.y * 16;
    const auto check = [&](const std::string& key) {
        // Looked at as the player reads it: once its words are out and a finger that comes with them has come to rest,
        // for the box steps aside from the finger.
        Wait(1.5);
        DialogueBox& box = *System().Box();
        const Engine::Text* words = box.TutorialBodyText.Get();
        const std::optional<Engine::Rect> panel = ShownPanel(box);
        if (!panel) return;
        const std::string screen = Studio::StateManagement::StateManager::CurrentState().Name();
        const bool tip = words && words->IsActiveAndEnabled();
        std::vector<std::pair<std::string, Engine::Rect>> covers{{tip ? "tip" : "box", *panel}};
        if (const std::optional<Engine::Rect> figure = tip ? std::nullopt : box.FigureRect())
            covers.emplace_back("speaker", *figure);
        if (tip) {
            ++tips;
            screens.insert(screen);
        } else {
            ++spoken;
        }
        if (key.starts_with("Caravan_")) ++caravan;
        if (!tip && screen == "Campaign") ++mapSpoken;
        // Over a mission's card, a tip leaves the screen's header in sight too, dimmed as it is behind the card: the
        // way back, the screen's name and the counter of new missions are still read there.
        const bool card = tip && Engine::Scenes().FindComponent<Korvex::Map::MapMissionPopup>();
        if (card) ++cards;
        if (tip && key.starts_with("Caravan_AfterRecruit/") && wide)
            EXPECT_GE(words->Layout().FontSize + 0.5f, words->FontSize())
                << key << ": the words are set at " << words->Layout().FontSize << " of " << words->FontSize();
        for (const auto& [what, rect] : ItemsInSight(box, card)) {
            for (const auto& [cover, drawn] : covers)
                EXPECT_FALSE(Overlap(drawn, rect))
                    << key << " in " << screen << ": the " << cover << " " << Testing::Show(drawn) << " covers " << what
                    << " " << Testing::Show(rect);
        }
    };
    AtLimitingStep = check;
    AtLine = check;
    EXPECT_THAT(FollowTheGuide(false), testing::IsEmpty()) << "steps the guide never reached";
    EXPECT_GE(tips, 10);
    EXPECT_GE(spoken, 10) << "the speakers of the town were hardly seen";
    EXPECT_GE(caravan, 3) << "the caravan's keeper and tips were hardly seen";
    EXPECT_GE(mapSpoken, 3) << "the mentor was hardly seen speaking on the war map";
    EXPECT_GE(cards, 1) << "no tip was seen over a mission's card";
    EXPECT_THAT(screens, testing::IsSupersetOf({"Hub", "Campaign", "Combat", "Caravan", "Inspect"}))
        << "a screen that the guide gives tips on was never seen with one";
}

/// The steps that the town's guide does not pass, each followed where a player meets it, at each shape and in each
/// language.
class FollowedElsewhere : public HintsInSight {
protected:
    FollowedElsewhere() { Options.FirstScene = Korvex::GameOptions().FirstScene; }
};

// The tutorial's battle from the first launch, the war map's words at the region's master, and the caravan keeper's
// errand to the welcome letter, played by a new player who does only what the finger shows, plays on where nothing is
// shown, and reads the battle's notes: each of their steps that limit the taps and show a hint is reached and ends
// so, and so does every step that holds the taps on the way. A lesson waits for its turn only while the room lasts,
// and its own steps run only when that turn comes, as the gunslinger's does once, in whichever room her first turn is
// played: of those, one lesson must wait for its turn, and her shot must be met.
TEST_P(FollowedElsewhere, FollowingTheFingerEndsTheTutorialsTheRegionMastersAndTheLettersSteps) {
    std::set<std::string> tutorial, lessons, master;
    ForEachDialogue([&](const std::string& id, const std::vector<DialogueAction*>& steps) {
        for (const DialogueAction* step : steps) {
            if (!LimitsInput(step)) continue;
            const Engine::SceneObject* parent = step->Owner().Parent();
            const bool always =
                EndingOf(*step) == Ending::Hinted && !(parent && parent->GetComponent<DialogueAction>());
            if (id.starts_with("FTUE_")) (always ? tutorial : lessons).insert(PathKeyOf(id, *step));
            if (id == "Map_RegionMaster") master.insert(KeyOf(id, *step));
        }
    });
    ASSERT_FALSE(tutorial.empty());
    ASSERT_FALSE(master.empty());

    Testing::PassThePrologue(*this, Language);
    Passed passed = Follow([](const Passed&) { return Seen("FTUE_Mentor"); }, false, 900);
    const DialogueAction* resting = System().IsRunning() ? System().CurrentAction() : nullptr;
    ASSERT_TRUE(Seen("FTUE_Mentor")) << "the tutorial never ended; it rests in "
                                     << Studio::StateManagement::StateManager::CurrentState().Name() << " at "
                                     << (resting ? resting->Owner().Name() : "no step");
    std::vector<std::string> missed;
    std::ranges::set_difference(tutorial, passed, std::back_inserter(missed));
    EXPECT_THAT(missed, testing::IsEmpty()) << "steps of the tutorial never reached";
    const auto met = [&](const std::string& end) {
        return std::ranges::any_of(lessons,
                                   [&](const std::string& key) { return key.ends_with(end) && passed.contains(key); });
    };
    EXPECT_TRUE(met("/Gunslinger")) << "no lesson waited for its turn";
    EXPECT_TRUE(met("/Gunslinger/Shoot")) << "the gunslinger's lesson was never met";

    // The mentor speaks once the war map is opened, by its button, with nothing pointed at yet.
    StartInTheTown("guide_at_region_master");
    Play(std::string(Testing::TheTownsWayToTheMap) +
         "tap NavBar/Campaign\nwait state Campaign within 30\nwait object Dialogue/Box/Content within 30");
    passed = Follow([&](const Passed& done) { return std::ranges::includes(done, master); }, false, 300);
    missed.clear();
    std::ranges::set_difference(master, passed, std::back_inserter(missed));
    EXPECT_THAT(missed, testing::IsEmpty()) << "steps at the region's master never reached";

    StartInTheTown("first_recruit_letter_waiting");
    const std::set<std::string> letter = {"Town_FirstRecruit/Open", "Town_FirstRecruit/ClaimGift",
                                          "Town_FirstRecruit/SeeGift", "Town_FirstRecruit/Close"};
    passed = Follow([&](const Passed& done) { return std::ranges::includes(done, letter); }, false, 300);
    missed.clear();
    std::ranges::set_difference(letter, passed, std::back_inserter(missed));
    EXPECT_THAT(missed, testing::IsEmpty()) << "steps of the errand to the letter never reached";
}

/// A way to play the tutorial's first room, and the lessons that it brings on: by the seeded battle, the same every
/// time. Each lesson's step is named by its place in its room's dialogue ("Meet/Gunslinger/Shoot"), since every room
/// repeats the lessons and each is met in only one of them.
struct WayToPlay {
    const char* Name;
    /// The steps that show a hint and at which the player ends the hero's turn instead.
    std::set<std::string> TurnsEndedAt;
    /// The lessons at whose start a note is left to be read, as a critical on the blow before them leaves one.
    std::set<std::string> NoteBefore;
    std::set<std::string> Lessons;
};

const WayToPlay WaysToPlay[] = {
    // The gate's lesson on the blow, which the first hero meets before he has walked.
    {"FollowingEveryHint",
     {},
     {"Meet/Gunslinger"},
     {"Lesson/InReach/Strike", "Meet/Gunslinger", "Meet/Gunslinger/Note", "Meet/Gunslinger/Shoot", "Meet/Mayoress"}},
    // The first strike not given ends the hero's turn, and the gunslinger's shot not taken leaves no blow landed
    // either: the lesson of the blow then waits for the next who can strike.
    {"GivingUpTheFirstBlows",
     {"FTUE_Move/Strike", "FTUE_Move/Meet/Gunslinger/Shoot"},
     {"Meet/Mayoress"},
     {"Blow", "Blow/Strike", "Meet/Gunslinger", "Meet/Mayoress", "Meet/Mayoress/Note"}},
};

class NoDeadEndInTheLessons : public NoDeadEnd, public testing::WithParamInterface<WayToPlay> {
protected:
    NoDeadEndInTheLessons() { Options.FirstScene = Korvex::GameOptions().FirstScene; }
};

// The tutorial's steps that a situation brings on, the lessons, are each played where it arises, by a player who does
// what the finger shows and arranges only the situation: each must be reached and end as its hint shows. Together the
// ways to play meet every lesson that the tutorial's dialogues hold.
TEST_P(NoDeadEndInTheLessons, EachLessonIsMetWhereItsSituationArisesAndEndsAsItsHintShows) {
    const auto inRoom = [](const std::string& key) { return key.substr(key.find('/') + 1); };
    std::set<std::string> lessons;
    ForEachDialogue([&](const std::string& id, const std::vector<DialogueAction*>& steps) {
        for (const DialogueAction* step : steps) {
            if (!LimitsInput(step) || !id.starts_with("FTUE_")) continue;
            const Engine::SceneObject* parent = step->Owner().Parent();
            if (EndingOf(*step) != Ending::Hinted || (parent && parent->GetComponent<DialogueAction>()))
                lessons.insert(inRoom(PathKeyOf(id, *step)));
        }
    });
    std::set<std::string> arranged;
    for (const WayToPlay& way : WaysToPlay) arranged.insert(way.Lessons.begin(), way.Lessons.end());
    std::vector<std::string> unplayed;
    std::ranges::set_difference(lessons, arranged, std::back_inserter(unplayed));
    EXPECT_THAT(unplayed, testing::IsEmpty()) << "lessons that no way to play brings on";

    const WayToPlay& way = GetParam();
    EndsTheTurnAt = [&way](const std::string& key) { return way.TurnsEndedAt.contains(key); };
    AtUnhintedStep = [&way](const std::string& key) {
        if (std::ranges::none_of(way.NoteBefore,
                                 [&](const std::string& lesson) { return key.ends_with("/" + lesson); }))
            return;
        if (auto* battle = Engine::Scenes().FindComponent<Korvex::Combat::CombatVisualiser>())
            battle->ShowNote(Studio::Presentation::Localised("COMBAT_NOTE_CRITICAL"));
    };
    Testing::PassThePrologue(*this, Language);
    const Passed passed = Follow([](const Passed&) { return Seen("FTUE_Mentor"); }, false, 900);
    ASSERT_TRUE(Seen("FTUE_Mentor")) << "the tutorial never ended; it rests in "
                                     << Studio::StateManagement::StateManager::CurrentState().Name();
    std::set<std::string> met;
    for (const std::string& key : passed)
        if (key.starts_with("FTUE_")) met.insert(inRoom(key));
    std::vector<std::string> missed;
    std::ranges::set_difference(way.Lessons, met, std::back_inserter(missed));
    EXPECT_THAT(missed, testing::IsEmpty()) << "lessons never met";
}

INSTANTIATE_TEST_SUITE_P(Ways, NoDeadEndInTheLessons, testing::ValuesIn(WaysToPlay),
                         [](const auto& info) { return std::string(info.param.Name); });

const auto Shapes = testing::Values(Testing::ShapeAndLanguage{{1024, 768}}, Testing::ShapeAndLanguage{{1280, 720}},
                                    Testing::ShapeAndLanguage{{2520, 1080}});
const auto ShapesAndLanguages = testing::ValuesIn(Testing::InEveryLanguage());

INSTANTIATE_TEST_SUITE_P(Shapes, NoDeadEndOnEveryScreen,
                         testing::Values(Engine::Vec2i(1024, 768), Engine::Vec2i(1280, 720), Engine::Vec2i(1920, 1080),
                                         Engine::Vec2i(2520, 1080)),
                         Testing::ShapeName);
INSTANTIATE_TEST_SUITE_P(Shapes, HintsInSight, ShapesAndLanguages, Testing::ShapeAndLanguageName);
INSTANTIATE_TEST_SUITE_P(
    Shapes, TownSpeakersInSight,
    testing::ValuesIn(Testing::InEveryLanguage({{1024, 768}, {1280, 720}, {1920, 1080}, {2520, 1080}})),
    Testing::ShapeAndLanguageName);
INSTANTIATE_TEST_SUITE_P(Shapes, FollowedElsewhere, ShapesAndLanguages, Testing::ShapeAndLanguageName);
INSTANTIATE_TEST_SUITE_P(
    Shapes, TipsInSight,
    testing::ValuesIn(Testing::InEveryLanguage({{1024, 768}, {1280, 720}, {1920, 1080}, {2520, 1080}})),
    Testing::ShapeAndLanguageName);
INSTANTIATE_TEST_SUITE_P(Shapes, TutorialInSight, Shapes, Testing::ShapeAndLanguageName);
INSTANTIATE_TEST_SUITE_P(Shapes, LaterMapFingers, Shapes, Testing::ShapeAndLanguageName);
INSTANTIATE_TEST_SUITE_P(Shapes, TutorialHandsInSight, ShapesAndLanguages, Testing::ShapeAndLanguageName);

}  // namespace
