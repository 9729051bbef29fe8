#include "dialogue/tutorial/turn_lessons.h"

#include <algorithm>
#include <climits>

#include "combat/hud/combat_ui_input_system.h"
#include "combat/hud/player_control/behaviour_player_control.h"
#include "combat/scene/combat_visualiser.h"
#include "combat/simulation/arena/korvex_grid_cell.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/entities/combatant.h"
#include "core/input_gate.h"
#include "dialogue/dialogue_box.h"
#include "dialogue/dialogue_system.h"
#include "dialogue/tutorial/ftue_combat_controller.h"
#include "engine/async/waits.h"
#include "engine/reflect/type.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "presentation/ui/tweeners/simple_tweener.h"

namespace Korvex::Dialogue {
namespace {

using Combat::BehaviourPlayerControl;
using Combat::CombatSimulator;

const BehaviourPlayerControl* ControlOf(const Combat::KorvexEntityBase* entity) {
    return entity ? dynamic_cast<const BehaviourPlayerControl*>(entity->Behaviour.get()) : nullptr;
}

bool AnyInSimulation(const std::vector<Engine::Ref<Combat::Combatant>>& list) {
    return std::ranges::any_of(list, [](const auto& entity) { return entity && entity->InSimulation(); });
}

/// The room is over, or the battle: its foes or the heroes are gone. A room won by its rounds still gives the hero
/// whose turn it is one action, which may be the blow.
bool RoomDecided(const CombatSimulator& battle, int room) {
    return battle.CurrentRoomIndex != room || !AnyInSimulation(battle.Enemies) || !AnyInSimulation(battle.Players);
}

/// The hero's blow can reach a foe, with a walk or without, as the attack card and the lit cells show.
bool CanStrike(const BehaviourPlayerControl& control) {
    return control.AttackActionCount_ > 0 && std::ranges::any_of(control.ReachableEnemies, [](const auto& entry) {
               return entry.first && dynamic_cast<const Combat::Combatant*>(entry.first.Get());
           });
}

/// The cell of the foe that the hero who acts can strike, the nearest first; null when there is none.
const Combat::KorvexGridCell* NearestFoeInReach() {
    const auto* battle = Engine::Scenes().FindComponent<CombatSimulator>();
    const BehaviourPlayerControl* control = battle ? ControlOf(battle->CurrentCombatEntity.Get()) : nullptr;
    if (!control) return nullptr;
    const Combat::KorvexGridCell* nearest = nullptr;
    size_t shortest = SIZE_MAX;
    for (const auto& [foe, pair] : control->ReachableEnemies) {
        const Combat::KorvexGridCell* cell = foe ? foe->OccupiedCell() : nullptr;
        const size_t steps = pair ? pair->Path.size() : 0;
        if (cell && dynamic_cast<const Combat::Combatant*>(foe.Get()) && steps < shortest) {
            nearest = cell;
            shortest = steps;
        }
    }
    return nearest;
}

}  // namespace

void TurnLessonAction::Describe(Engine::Type<TurnLessonAction>& type) {
    type.Extends<Studio::Dialogue::DialogueAction>();
    type.Field("Slot", &TurnLessonAction::Slot);
    type.Field("FirstTurn", &TurnLessonAction::FirstTurn);
    type.Field("FirstBlow", &TurnLessonAction::FirstBlow);
    type.Field("AtOnce", &TurnLessonAction::AtOnce);
    type.Field("HoldTurnsSeconds", &TurnLessonAction::HoldTurnsSeconds);
    type.Field("AllowedInputObjects", &TurnLessonAction::AllowedInputObjects);
}

Engine::Task<> TurnLessonAction::Do(Engine::CancellationToken dialogueCancellationToken) {
    co_await DialogueAction::Do(dialogueCancellationToken);
    const Engine::Ref<TurnLessonAction> self(this);
    const auto* battle = Engine::Scenes().FindComponent<CombatSimulator>();
    const int room = battle ? battle->CurrentRoomIndex : -1;
    Verdict verdict = Judge(room);
    if (verdict == Verdict::Wait && !AtOnce) {
        LetTheBattleGoOn(true);
        while (verdict == Verdict::Wait && !dialogueCancellationToken.IsCancellationRequested()) {
            co_await Engine::NextUpdate(dialogueCancellationToken);
            if (!self) break;
            verdict = Judge(room);
        }
        // Lifted even when the step has gone with its dialogue, so that the player is never left locked out.
        LetTheBattleGoOn(false);
        if (!self) co_return;
    }
    if (verdict != Verdict::Run) LeaveOutSteps();
}

void TurnLessonAction::LetTheBattleGoOn(bool on) {
    auto* system = System();
    Studio::Dialogue::DialogueBox* box = system ? system->Box() : nullptr;
    if (box && box->InputBlocker) box->InputBlocker->SetActive(!on);
    if (on) {
        Studio::Core::EventSystemSingleton::LimitInputByObjects(AllowedInputObjects);
    } else {
        Studio::Core::EventSystemSingleton::AllowInput();
    }
}

TurnLessonAction::Verdict TurnLessonAction::Judge(int room) {
    const auto* battle = Engine::Scenes().FindComponent<CombatSimulator>();
    auto* tutorial = Engine::Scenes().FindComponent<Combat::FTUECombatController>();
    if (!battle || !tutorial || RoomDecided(*battle, room)) return Verdict::LeaveOut;
    if (FirstBlow && tutorial->AFoeWasHurtInThisRoom()) return Verdict::LeaveOut;
    if (FirstTurn && Slot >= 0 && tutorial->WasIntroduced(Slot)) return Verdict::LeaveOut;

    const Combat::KorvexEntityBase* current = battle->CurrentCombatEntity.Get();
    const auto slot = std::ranges::find_if(battle->Players, [&](const auto& hero) { return hero.Get() == current; });
    if (!current || slot == battle->Players.end()) return Verdict::Wait;
    const int index = static_cast<int>(slot - battle->Players.begin());
    if (Slot >= 0 && index != Slot) return Verdict::Wait;
    const BehaviourPlayerControl* control = ControlOf(current);
    if (Slot < 0 && !control) return Verdict::Wait;
    const Combat::CombatUIInputSystem* input = battle->CombatInput.Get();
    // A turn that plays itself teaches nothing: the lesson waits for the next that the player plays.
    if ((input && input->AutoPlay) || (control && control->AutoPlayMoveRunning)) return Verdict::Wait;
    if (control && !control->IsWaitingForInput()) return Verdict::Wait;
    if (FirstBlow && (!control || !CanStrike(*control))) return Verdict::Wait;
    if (FirstTurn) tutorial->Introduce(index);
    // A turn that passes by itself may be over before the lesson's line is up: the next one waits meanwhile.
    if (HoldTurnsSeconds > 0.0f) {
        if (auto* presenter = Engine::Scenes().FindComponent<Combat::CombatVisualiser>())
            presenter->HoldForLine(Engine::Time().ScaledTime() + HoldTurnsSeconds);
    }
    return Verdict::Run;
}

void PointAtFoeInReachAction::Describe(Engine::Type<PointAtFoeInReachAction>& type) {
    type.Extends<Studio::Dialogue::TapHereAction>();
}

Engine::Task<> PointAtFoeInReachAction::Do(Engine::CancellationToken dialogueCancellationToken) {
    co_await DialogueAction::Do(dialogueCancellationToken);
    const Combat::KorvexGridCell* nearest = NearestFoeInReach();
    auto* system = System();
    Studio::Dialogue::DialogueBox* box = system ? system->Box() : nullptr;
    Engine::Camera* cam = system ? system->GetCurrentCamera() : nullptr;
    if (!nearest || !box || !box->TapHere || !cam) co_return;
    box->TapHere->Clear();
    co_await box->TapHere->SetTransform(this, &nearest->Owner(), cam);
}

void IfFoeInReachAction::Describe(Engine::Type<IfFoeInReachAction>& type) {
    type.Extends<Studio::Dialogue::IfAction>();
    type.Field("InReach", &IfFoeInReachAction::InReach);
}

Engine::Task<std::optional<bool>> IfFoeInReachAction::HoldsAsync(Engine::CancellationToken /*token*/) {
    co_return (NearestFoeInReach() != nullptr) == InReach;
}

void WaitWhileTheTurnLastsAction::Describe(Engine::Type<WaitWhileTheTurnLastsAction>& type) {
    type.Extends<Studio::Dialogue::WaitForInputAction>();
    type.Field("CharactersReadPerSecond", &WaitWhileTheTurnLastsAction::CharactersReadPerSecond);
    type.Field("Slot", &WaitWhileTheTurnLastsAction::Slot);
    type.Field("ShortestSeconds", &WaitWhileTheTurnLastsAction::ShortestSeconds);
}

double WaitWhileTheTurnLastsAction::ReadingSeconds(int characters) const {
    const double reading =
        CharactersReadPerSecond > 0.0f ? characters / static_cast<double>(CharactersReadPerSecond) : 0.0;
    return std::max(static_cast<double>(ShortestSeconds), reading);
}

Engine::Task<> WaitWhileTheTurnLastsAction::Do(Engine::CancellationToken dialogueCancellationToken) {
    co_await DialogueAction::Do(dialogueCancellationToken);
    const Engine::Ref<WaitWhileTheTurnLastsAction> self(this);
    const auto* battle = Engine::Scenes().FindComponent<CombatSimulator>();
    // The line speaks of that party member's turn, which may have ended while the line waited to come up.
    const bool named = battle && Slot >= 0 && Slot < std::ssize(battle->Players);
    const Engine::Ref<Combat::KorvexEntityBase> acting =
        named    ? Engine::Ref<Combat::KorvexEntityBase>(battle->Players[static_cast<size_t>(Slot)].Get())
        : battle ? battle->CurrentCombatEntity
                 : nullptr;
    const int room = battle ? battle->CurrentRoomIndex : -1;
    auto* system = System();
    const Engine::Ref<Studio::Dialogue::DialogueBox> box(system ? system->Box() : nullptr);
    const int characters = box && box->BodyText ? box->BodyText->CharacterCount() : 0;
    const double shownAt = Engine::Time().ScaledTime();
    const double readBy = shownAt + ReadingSeconds(characters);
    // The box says so: its mark that a tap goes on fills a clock meanwhile, and the line goes when it is full.
    if (box) box->SetGoesOnBetween(std::pair{shownAt, readBy});
    // Meanwhile the battle waits before the next turn acts, so that the turns that the line covers are seen after it.
    const auto presenter = Engine::Ref(Engine::Scenes().FindComponent<Combat::CombatVisualiser>());
    if (presenter) presenter->HoldForLine(readBy);
    // A tap ends the wait at once; so does the battle's going, with the line read or not.
    const auto passed = [room, acting] {
        const auto* now = Engine::Scenes().FindComponent<CombatSimulator>();
        return !now || RoomDecided(*now, room) || now->CurrentCombatEntity != acting;
    };
    Tapped_ = false;
    while (!Tapped_ && !dialogueCancellationToken.IsCancellationRequested()) {
        co_await Engine::NextUpdate(dialogueCancellationToken);
        if (!self) co_return;
        if (!Engine::Scenes().FindComponent<CombatSimulator>()) break;
        if (passed() && Engine::Time().ScaledTime() >= readBy) break;
    }
    if (presenter) presenter->HoldForLine(0);
    if (box) box->SetGoesOnBetween(std::nullopt);
}

void WaitWhileANoteIsReadAction::Describe(Engine::Type<WaitWhileANoteIsReadAction>& type) {
    type.Extends<Studio::Dialogue::DialogueAction>();
    type.Field("Longest", &WaitWhileANoteIsReadAction::Longest);
    type.Field("AllowedInputObjects", &WaitWhileANoteIsReadAction::AllowedInputObjects);
}

Engine::Task<> WaitWhileANoteIsReadAction::Do(Engine::CancellationToken dialogueCancellationToken) {
    co_await DialogueAction::Do(dialogueCancellationToken);
    const Engine::Ref<WaitWhileANoteIsReadAction> self(this);
    const auto reading = [] {
        const auto* presenter = Engine::Scenes().FindComponent<Combat::CombatVisualiser>();
        const std::optional<std::string> note = presenter ? presenter->NoteBeingRead() : std::nullopt;
        return note && *note != presenter->NoteHeldFor();
    };
    if (!reading()) co_return;
    const auto blocker = [](bool active) {
        auto* system = System();
        Studio::Dialogue::DialogueBox* box = system ? system->Box() : nullptr;
        if (box && box->InputBlocker) box->InputBlocker->SetActive(active);
    };
    const bool open = !AllowedInputObjects.empty();
    if (open) {
        blocker(false);
        Studio::Core::EventSystemSingleton::LimitInputByObjects(AllowedInputObjects);
    }
    // The lesson waits for the reader, also of a note on its last telling, which its box would take away for good: the
    // note says meanwhile that a tap on it goes on, and the tap does, so that a long note does not stand with nothing
    // on the screen that says why the battle waits.
    const Engine::Ref<Combat::CombatVisualiser> battle(Engine::Scenes().FindComponent<Combat::CombatVisualiser>());
    if (battle) battle->WaitForTheReaderOfAnyTelling(true);
    const double until = Engine::Time().ScaledTime() + Longest;
    bool ended = false;
    while (!ended && reading() && Engine::Time().ScaledTime() < until) {
        co_await Engine::NextUpdate();
        ended = !self || dialogueCancellationToken.IsCancellationRequested();
    }
    if (battle) battle->WaitForTheReaderOfAnyTelling(false);
    // The box comes once the note has faded too: come up beside it while it fades, it would move as the note went.
    const double faded = Engine::Time().ScaledTime() + 1.0;
    const auto fading = [battle] {
        const Engine::SceneObject* band = battle && battle->InfoTextFader ? &battle->InfoTextFader->Owner() : nullptr;
        return band && Engine::CanvasGroup::Opacity(*band) >= 0.05f;
    };
    while (!ended && fading() && !reading() && Engine::Time().ScaledTime() < faded) {
        co_await Engine::NextUpdate();
        ended = !self || dialogueCancellationToken.IsCancellationRequested();
    }
    if (!open) co_return;
    // The taps are freed even when the dialogue has ended meanwhile, so that the player is never left locked out.
    Studio::Core::EventSystemSingleton::AllowInput();
    if (!ended && self) blocker(true);
}

}  // namespace Korvex::Dialogue
