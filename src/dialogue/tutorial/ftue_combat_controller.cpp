#include "dialogue/tutorial/ftue_combat_controller.h"

#include "combat/behaviours/tutorial/behaviour_tutorial.h"
#include "combat/hud/combat_ui_input_system.h"
#include "combat/scene/combat_visualiser.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/battle/i_combat_visualiser.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/stats/korvex_ce_health.h"
#include "core/services/i_localisation_manager.h"
#include "engine/animation/timeline/playable_director.h"
#include "engine/reflect/type.h"
#include "engine/scene/world.h"
#include "heroes/character_instance_data.h"
#include "state/state_manager.h"

namespace Korvex::Combat {

using Studio::StateManagement::StateManager;

void FTUECombatController::Describe(Engine::Type<FTUECombatController>& type) {
    type.Field("Director", &FTUECombatController::Director, Engine::Required);
    type.Field("CombatSimulator", &FTUECombatController::CombatSimulator);
    type.Action("PauseDirector", &FTUECombatController::PauseDirector);
    type.Action("RunCombat", &FTUECombatController::RunCombat);
    type.Action("EndCombat", &FTUECombatController::EndCombat);
}

void FTUECombatController::OnWake() {
    Studio::Core::EventsBase::EventLoggedEvent().Subscribe(this, &FTUECombatController::HandleEventLogged);
}

void FTUECombatController::OnDestroy() {
    Studio::Core::EventsBase::EventLoggedEvent().Unsubscribe(this, &FTUECombatController::HandleEventLogged);
}

void FTUECombatController::HandleEventLogged(const Studio::Core::EventsBase::EventArgs& args) {
    if (args.Type == Studio::Core::EventType::EndTurn) {
        SayWhyTheMayoressPassed();
        SayWhyTheDeserterFallsBack();
        return;
    }
    if (args.Type != Studio::Core::EventType::EnterRoom) return;
    FoesHealthAtRoomStart_ = FoesHealth();
    if (!StateManager::IsState<State::FTUE>()) return;
    if (auto* input = Engine::Scenes().FindComponent<CombatUIInputSystem>()) input->SwitchAutoPlayOff();
}

// She heals only in her room, and there only a wounded hero who still stands, once: her ability has one use in each
// room, as every first ability has. Each turn of hers says whom she mends, or why she passed, so that a hero left hurt
// is not taken for one that she forgot. It is judged as her turn ends, from what she did in it: her whole turn can be
// played within a frame, before a watch on whose turn it is would see it begin, and a mending spent in that very turn
// then looked like one spent long before. It is said at once, and the next turn waits until it has been read: behind
// a note that is being read it would come turns later, when a foe's blow may have made it untrue.
void FTUECombatController::SayWhyTheMayoressPassed() {
    if (!CombatSimulator || !CombatSimulator->CombatVisualiser) return;
    const KorvexEntityBase* current = CombatSimulator->CurrentCombatEntity.Get();
    const auto* mayoress = current ? dynamic_cast<const BehaviourTutorialMayoress*>(current->Behaviour.get()) : nullptr;
    if (!mayoress) return;
    const int room = CombatSimulator->CurrentRoomIndex;
    const BehaviourTutorialMayoress::Mending& mending = mayoress->LastMending();
    const Combatant* mended = mending.Room == room ? mending.Hero.Get() : nullptr;
    std::string said;
    if (mended && mending.Turn == CombatSimulator->EntityTurnCount) {
        // Said as the heal plays: its number rises over a hero who may stand among the foes, and is soon gone.
        said = mended->CharacterInstanceData
                   ? Studio::Presentation::Localised("TUTORIAL_MAYORESS_MENDS", mended->CharacterInstanceData->Name)
                   : std::string();
    } else if (room != BehaviourTutorialMayoress::HealingRoom) {
        said = Studio::Presentation::Localised("TUTORIAL_MAYORESS_WATCHES");
    } else if (!BehaviourTutorialMayoress::FirstWounded(*CombatSimulator)) {
        said = Studio::Presentation::Localised("TUTORIAL_MAYORESS_NOONEHURT");
    } else if (mended && mended->CharacterInstanceData) {
        said = Studio::Presentation::Localised("TUTORIAL_MAYORESS_SPENT_ON", mended->CharacterInstanceData->Name);
    } else {
        said = Studio::Presentation::Localised("TUTORIAL_MAYORESS_SPENT");
    }
    if (said.empty()) return;
    auto* presenter = dynamic_cast<CombatVisualiser*>(CombatSimulator->CombatVisualiser.Get());
    if (!presenter) return CombatSimulator->CombatVisualiser->ShowInfoText(said);
    // A note that is being read as her turn ends, such as a critical's on the shot just before, is read to its end:
    // hers comes right after it, and the battle waits until hers has been read. Cut short, that note was lost when it
    // had been cut short once before. Her own word on an earlier turn is past, and gives way.
    const std::optional<std::string> reading = presenter->NoteBeingRead();
    if (reading && *reading != LastSaid_)
        presenter->ShowNoteNext(said);
    else
        presenter->ShowNoteAtOnce(said);
    presenter->HoldForTheNote(said);
    LastSaid_ = said;
}

// A foe who walks off the moment he could strike looks like a fault of the game to a new player, so the battle's note
// says what he is about as his walk plays, and what to do: the walk is shown in the turn's closing flush, which
// follows. Only his first walk is said; the next one carries on the same retreat.
void FTUECombatController::SayWhyTheDeserterFallsBack() {
    if (DeserterExplained_ || !CombatSimulator || !CombatSimulator->CombatVisualiser) return;
    const KorvexEntityBase* current = CombatSimulator->CurrentCombatEntity.Get();
    const auto* deserter = current ? dynamic_cast<const BehaviourTutorialEnemyOne*>(current->Behaviour.get()) : nullptr;
    if (!deserter || deserter->PhaseIndex() != 1 || !deserter->FellBack() || !current->InSimulation()) return;
    DeserterExplained_ = true;
    CombatSimulator->CombatVisualiser->ShowNoteAtOnce(Studio::Presentation::Localised("TUTORIAL_DESERTER_FALLS_BACK"));
}

bool FTUECombatController::WasIntroduced(int slot) const {
    return std::ranges::find(Introduced_, slot) != Introduced_.end();
}

void FTUECombatController::Introduce(int slot) {
    if (!WasIntroduced(slot)) Introduced_.push_back(slot);
}

bool FTUECombatController::AFoeWasHurtInThisRoom() const {
    return FoesHealth() < FoesHealthAtRoomStart_;
}

int FTUECombatController::FoesHealth() const {
    const auto* battle =
        CombatSimulator ? CombatSimulator.Get() : Engine::Scenes().FindComponent<Combat::CombatSimulator>();
    if (!battle) return 0;
    int total = 0;
    for (const Engine::Ref<Combatant>& foe : battle->Enemies) {
        const KorvexCEHealth* health = foe && foe->InSimulation() ? foe->KorvexCEHealth.Get() : nullptr;
        if (health) total += health->Value();
    }
    return total;
}

void FTUECombatController::OnStart() {
    if (!CombatSimulator) CombatSimulator = Engine::Scenes().FindComponent<Combat::CombatSimulator>();
}

void FTUECombatController::PauseDirector() {
    if (StateManager::IsState<State::FTUE>() && Director) Director->Pause();
}

void FTUECombatController::RunCombat() {
    if (!StateManager::IsState<State::FTUE>() || !CombatSimulator) return;
    // The timeline has just opened every room. A battle taken up again in a later room leaves those before it dark,
    // as the simulator does with each room that it has passed.
    const std::vector<Engine::Ref<Engine::SceneObject>>& rooms = CombatSimulator->RoomRoots;
    for (int room = 0; room < CombatSimulator->CurrentRoomIndex && room < std::ssize(rooms); ++room) {
        if (rooms[static_cast<size_t>(room)]) rooms[static_cast<size_t>(room)]->SetActive(false);
    }
    CombatSimulator->Run();
}

void FTUECombatController::EndCombat() {
    if (Director) Director->Play();
}

Engine::Task<> FTUECombatController::ResetCombat() {
    // A rewound battle meets its heroes again, and its deserter.
    Introduced_.clear();
    DeserterExplained_ = false;
    if (CombatSimulator) co_await CombatSimulator->CompleteResetAsync();
}

}  // namespace Korvex::Combat
