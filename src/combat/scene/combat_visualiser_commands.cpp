// CombatVisualiser: the scene-level visual commands it plays, and those it queues at each turn start.
#include <algorithm>

#include "combat/hud/canvas/combat_canvas.h"
#include "combat/hud/combat_ui_input_system.h"
#include "combat/hud/controls/ability_card.h"
#include "combat/hud/controls/ability_toggle.h"
#include "combat/hud/controls/end_turn_button.h"
#include "combat/hud/panels/mission_info.h"
#include "combat/hud/turn_order/turn_indicator.h"
#include "combat/scene/combat_visualiser.h"
#include "combat/simulation/arena/korvex_arena_grid.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/battle/simulation_command_system.h"
#include "combat/simulation/commands/ce_visual_command_set.h"
#include "combat/simulation/encounters/encounter.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/generators/combatant_generators.h"
#include "combat/visuals/commands/status_commands.h"
#include "combat/visuals/entities/board_feature_note.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "core/events/events.h"
#include "core/services/i_localisation_manager.h"
#include "engine/async/waits.h"
#include "engine/base/numbers.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "heroes/character_instance_data.h"
#include "heroes/data/character_static_data.h"

namespace Korvex::Combat {

using Engine::CancellationToken;
using Engine::Task;
using Studio::Core::Events;
using Studio::Core::EventType;

namespace {

using Hero = std::shared_ptr<Characters::CharacterInstanceData>;

/// A hero of the player's own, not a companion that fights beside them.
bool IsPlayableHero(const Hero& hero) {
    return hero && hero->ClassData && hero->ClassData->IsHero && !hero->ClassData->IsSubHero;
}

bool IsEnemy(const Engine::Ref<Combatant>& combatant) {
    return combatant && combatant->HasCategory(GridEntityCategory::Enemy);
}

TurnOrderAtChange OrderNow(const CombatSimulator& battle) {
    return {battle.TurnOrder, battle.OpenTurnList, battle.CurrentCombatEntity, battle.RoundCount};
}

}  // namespace

void CombatVisualiser::AddStartOfTurnVisualCommands() {
    KorvexEntityBase* current = CombatSimulator->CurrentCombatEntity.Get();
    SimulationCommandSystem& buffer = *CombatSimulator->SimulationCommandSystem;
    SCTurnIndicator turnStart;
    turnStart.ExecuteOn = CEVisualCommandBase::Execute::Global;
    turnStart.Change = SCTurnIndicator::ChangeType::TurnStart;
    turnStart.CommandExecutorEntityUID = SceneExecutorUID;
    turnStart.Order = OrderNow(*CombatSimulator);
    buffer.AddCommand(turnStart, 0, false);
    if (current) {
        CESCAbilityCard card;
        CESCEndTurnButton endTurn;
        CESCUpdateTurnInfo turnInfo;
        for (CEVisualCommandBase* command : std::initializer_list<CEVisualCommandBase*>{&card, &endTurn, &turnInfo}) {
            command->ExecuteOn = CEVisualCommandBase::Execute::Global;
            command->SetEntities(*current, *current, *current, current, nullptr);
            buffer.AddCommand(*command, 0, false);
        }
    }
    const auto gains = [](const Engine::Ref<Combatant>& player) {
        const AbilityGenerator* ability = player ? player->AbilityGenerator.Get() : nullptr;
        return ability && ability->AbilityPointChange >= 1;
    };
    // Where the dot rises over several heroes at once, the note speaks of them all, not of the one it happened to
    // follow.
    const bool several = std::ranges::count_if(CombatSimulator->Players, gains) > 1;
    // The note speaks of the dots under the ability's button, which stay in sight only on a hero's turn taken by
    // hand: a dot that rises as a foe's turn or auto-play begins goes unexplained, and a later one is explained.
    const CombatUIInputSystem* input = CombatSimulator->CombatInput.Get();
    const bool buttonShown =
        current && !(input && input->AutoPlay) &&
        std::ranges::any_of(CombatSimulator->Players,
                            [current](const Engine::Ref<Combatant>& hero) { return hero.Get() == current; });
    for (const Engine::Ref<Combatant>& player : CombatSimulator->Players) {
        if (!gains(player)) continue;
        AbilityGenerator* ability = player->AbilityGenerator.Get();
        CESCShowFlyingText text;
        text.ExecuteOn = CEVisualCommandBase::Execute::Origin;
        text.CommandExecutorEntityUID = player->UID;
        // Named by what it is, as a stat gained is, and in the colour of a gain: a bare "+1" over every hero at a
        // room's start read as nothing in particular.
        const int uses = ability->AbilityPointChange;
        text.StringToShow = "<sprite name=\"pip\">" +
                            Studio::Presentation::Localised(
                                uses == 1 ? "COMBAT_TEXT_ABILITY_USE_UP" : "COMBAT_TEXT_ABILITY_USES_UP", uses);
        text.DoNotLocaliseString = true;
        text.Gain = true;
        // The number alone says nothing of what was gained: the first one seen is explained, but for in the
        // tutorial's battle, whose own words must not be pushed aside.
        if (!CombatSimulator->FTUECombatController && buttonShown) text.NoteKey = "COMBAT_NOTE_ABILITY_POINT";
        if (several) text.NoteAbout = "COMBAT_NOTE_ABILITY_POINT_HEROES";
        buffer.AddCommand(text, CEVisualCommandSet::NextID(), false);
        ability->AbilityPointChange = 0;
    }
}

void CombatVisualiser::AddStartOfActionVisualCommands() {
    if (CombatCanvasComponent) CombatCanvasComponent->ShowCombatUIAsync(this, 0.2f).Forget();
}

void CombatVisualiser::AddRuntimeEntity(KorvexEntityBase& /*entity*/) {
    // The strip works out the whole order again, so the entity itself is not needed.
    SCTurnIndicator add;
    add.ExecuteOn = CEVisualCommandBase::Execute::Global;
    add.Change = SCTurnIndicator::ChangeType::Add;
    add.CommandExecutorEntityUID = SceneExecutorUID;
    add.Order = OrderNow(*CombatSimulator);
    CombatSimulator->SimulationCommandSystem->AddCommand(add, 0, false);
}

void CombatVisualiser::TurnIndicatorRemove() {
    if (TurnIndicator) TurnIndicator->FindAndRemoveAsync().Forget();
}

void CombatVisualiser::OnVisualHealthChange() {
    VisualHealthChangeWaitHandle.Set();
}

Task<> CombatVisualiser::RunVisualisation(std::shared_ptr<SCTurnIndicator> command, CancellationToken) {
    if (!TurnIndicator) co_return;
    switch (command->Change) {
        case SCTurnIndicator::ChangeType::Add:
            TurnIndicator->FindAndAddAsync(command->Order).Forget();
            break;
        case SCTurnIndicator::ChangeType::Remove:
            TurnIndicator->FindAndRemoveAsync().Forget();
            break;
        case SCTurnIndicator::ChangeType::TurnStart:
            TurnStartAsync(command->Order).Forget();
            break;
        case SCTurnIndicator::ChangeType::Shuffle:
            break;
    }
}

/// The strip moves on; on the first turn of a room the HUD fades in and the room's intro is over.
Task<> CombatVisualiser::TurnStartAsync(std::optional<TurnOrderAtChange> order) {
    co_await TurnIndicator->TurnStartAsync(std::move(order));
    if (CombatSimulator->EntityTurnCount != 1) co_return;
    if (CombatCanvasComponent) co_await CombatCanvasComponent->ShowCombatUIAsync(this, 0.2f);
    const std::string battle = CombatSimulator->Encounter ? CombatSimulator->Encounter->ID : std::string();
    Events::LogEvent(EventType::CombatRoomIntroComplete, 1, Events::Battle(battle),
                     Events::RoomIndex(CombatSimulator->CurrentRoomIndex));
    CombatSimulator->RoomIntroCompleteWaitHandle.Set();
}

Task<> CombatVisualiser::RunVisualisation(std::shared_ptr<CESCAbilityCard> command, CancellationToken) {
    if (!AbilityToggle) co_return;
    AbilityToggle->SetActive(false);
    const Hero& hero = command->CharacterInstanceData;
    if (!IsPlayableHero(hero) || !hero->AbilityData || IsEnemy(command->Combatant)) {
        AbilityToggle->Owner().SetActive(false);
        co_return;
    }
    const Characters::CharacterAbilityData& ability = *hero->AbilityData;
    if (AbilityToggle->AbilityName) AbilityToggle->AbilityName->SetText(ability.LocalisedName());
    // The card at rest is captioned with the ability's name, as the attack and end-turn buttons are with theirs.
    const CombatUIInputSystem* input = CombatSimulator ? CombatSimulator->CombatInput.Get() : nullptr;
    if (input && input->AbilityCard && input->AbilityCard->CardTitle)
        input->AbilityCard->CardTitle->SetText(ability.LocalisedName());
    if (AbilityToggle->AbilityTargetingDescription)
        AbilityToggle->AbilityTargetingDescription->SetText(
            Studio::Presentation::Localised(ability.AbilityPlacementText));
    if (AbilityToggle->AbilityEffectDescription)
        AbilityToggle->AbilityEffectDescription->SetText(hero->AbilityEffectDescription());
    const auto sprite = co_await hero->AsyncGetBattleAbilityImage();
    if (!AbilityToggle) co_return;
    AbilityToggle->SetUses(command->CurrentUses, command->MaxUses);
    if (AbilityToggle->AbilityImage) AbilityToggle->AbilityImage->Sprite = sprite;
    AbilityToggle->SetCategory(ability.Category);
    // Shown, but left dim: the hero's control lights it once it waits for the player, which the AI never does.
    AbilityToggle->Owner().SetActive(true);
}

Task<> CombatVisualiser::RunVisualisation(std::shared_ptr<CESCDelay> command, CancellationToken) {
    co_await Engine::Delay(Engine::Round(static_cast<double>(command->SecondsToDelay) * 1000.0) / 1000.0);
}

Task<> CombatVisualiser::RunVisualisation(std::shared_ptr<CESCSummonCombatantVisual> command, CancellationToken) {
    if (!command->EntityVisual) co_return;
    command->EntityVisual->VisualObject().SetActive(true);
    command->EntityVisual->EnterVisualisation();
}

Task<> CombatVisualiser::RunVisualisation(std::shared_ptr<CESCEndTurnButton> command, CancellationToken) {
    // The attack's button goes with the other two as a foe's turn begins: left behind, greyed, while they had gone,
    // it stood alone through the foe's wait for a note, as if the hero still had a blow to give.
    if (AttackButton) AttackButton->SetActive(!IsEnemy(command->Combatant));
    if (!EndTurn) co_return;
    const Hero& hero = command->CharacterInstanceData;
    if (!IsPlayableHero(hero) || !hero->TurnEndGeneratorDataRef || IsEnemy(command->Combatant)) {
        EndTurn->Owner().SetActive(false);
        co_return;
    }
    EndTurn->SetCharacter(*hero);
    EndTurn->Owner().SetActive(true);
    // Lit, as the toggle, only by the hero's control when it waits for the player.
    EndTurn->SetActive(false);
}

Task<> CombatVisualiser::RunVisualisation(std::shared_ptr<CESCUpdateTurnInfo>, CancellationToken) {
    if (MissionInfo) MissionInfo->Refresh(*CombatSimulator);
    ExplainTheRoomsGround();
    co_return;
}

// After the room's goal, so that what the room asks is read first.
void CombatVisualiser::ExplainTheRoomsGround() {
    if (!CombatSimulator || !CombatSimulator->GridSystem || CombatSimulator->FTUECombatController) return;
    const int room = CombatSimulator->CurrentRoomIndex;
    std::erase_if(GroundNotesToSay_, [room](const GroundNote& waiting) { return waiting.Room != room; });
    for (const auto& cell : CombatSimulator->GridSystem->Cells()) {
        const BoardFeatureNote* note = cell ? FeatureNoteOn(*cell) : nullptr;
        if (!note || !note->SaidAsTheRoomShows || NoteTold(note->Note)) continue;
        auto waiting = std::ranges::find(GroundNotesToSay_, note->Note, &GroundNote::Key);
        if (waiting == GroundNotesToSay_.end()) {
            GroundNotesToSay_.push_back({note->Note, {}, room});
            waiting = std::prev(GroundNotesToSay_.end());
        }
        if (std::ranges::find(waiting->Cells, cell) == waiting->Cells.end()) waiting->Cells.push_back(cell);
    }
    SayTheGroundInSight();
}

void CombatVisualiser::SayTheGroundInSight() {
    if (!CombatSimulator) return;
    if (!SaidGroundText_.empty()) return KeepTheGroundInSight();
    if (GroundNotesToSay_.empty()) return;
    // A note that waits for its turn would come when its cells may be covered again: it is said only when it shows.
    if (TextHeld() || BattleDecided() || BetweenRooms()) return;
    GroundNote& next = GroundNotesToSay_.front();
    std::erase_if(next.Cells, [](const Engine::Ref<KorvexGridCell>& cell) { return !cell; });
    if (next.Room != CombatSimulator->CurrentRoomIndex || next.Cells.empty() || NoteTold(next.Key)) {
        GroundNotesToSay_.erase(GroundNotesToSay_.begin());
        return;
    }
    if (!AnyCellUncovered(next.Cells)) return;
    const std::string note = Studio::Presentation::Localised(next.Key);
    if (note.empty()) {
        GroundNotesToSay_.erase(GroundNotesToSay_.begin());
        return;
    }
    if (!NoteHasRoom(note)) return;
    SaidGround_ = std::move(next);
    GroundNotesToSay_.erase(GroundNotesToSay_.begin());
    ShowNote(note);
    SaidGroundText_ = note;
    SaidGroundReadBy_ = NoteReadBy_;
    SaidGroundSeenFrom_ = Engine::Time().ScaledTime() + std::max(0.0f, NoteFadeInSeconds);
    SaidGroundActor_ = {};
    SaidGroundActorCell_ = -1;
    WatchTheGroundsReader();
}

void CombatVisualiser::WatchTheGroundsReader() {
    // Said as the room shows, the note may come before anyone acts: the first to act then is the one watched.
    if (SaidGroundActor_ || !CombatSimulator || !CombatSimulator->CurrentCombatEntity) return;
    SaidGroundActor_ = CombatSimulator->CurrentCombatEntity;
    const KorvexGridCell* cell = SaidGroundActor_->OccupiedCell();
    SaidGroundActorCell_ = cell ? cell->Index : -1;
}

bool CombatVisualiser::MovedOnFromTheGround() {
    WatchTheGroundsReader();
    if (!SaidGroundActor_ || !CombatSimulator) return false;
    if (CombatSimulator->CurrentCombatEntity != SaidGroundActor_) return true;
    const KorvexGridCell* cell = SaidGroundActor_->OccupiedCell();
    return (cell ? cell->Index : -1) != SaidGroundActorCell_;
}

bool CombatVisualiser::AnyCellUncovered(const std::vector<Engine::Ref<KorvexGridCell>>& cells) {
    // Any one of the cells in sight is enough to see what the note speaks of.
    return std::ranges::any_of(cells,
                               [this](const Engine::Ref<KorvexGridCell>& cell) { return CellsUncovered({cell}); });
}

void CombatVisualiser::KeepTheGroundInSight() {
    const bool shown = ShowsNote(SaidGroundText_);
    const double now = Engine::Time().ScaledTime();
    // It speaks of the walk to come: once the one who acted as it was said has walked, or the turn has passed on, it
    // has been acted on. It then goes after the shortest reading, rather than standing for its whole reading time over
    // the moves that follow, and is not said again over them if something else takes its place.
    const bool actedOn = MovedOnFromTheGround();
    const bool readEnough = actedOn && now >= SaidGroundSeenFrom_ + ShortestReadingSeconds;
    if (shown && actedOn) {
        const double by = std::max(now, SaidGroundSeenFrom_ + ShortestReadingSeconds);
        if (by < SaidGroundReadBy_) {
            SaidGroundReadBy_ = by;
            if (InfoText && InfoText->GetText() == ShownNote_) NoteReadBy_ = std::min(NoteReadBy_, by);
        }
    }
    // By its own reading time: a note said after it has its own.
    const bool read = now >= SaidGroundReadBy_ || readEnough;
    if (shown && !read && AnyCellUncovered(SaidGround_.Cells)) return;
    if (read) {
        // Told once it has been read with its cells in sight, and not before: a bubble or a panel that comes over
        // them takes it back until they show again.
        RecordTold(SaidGround_.Key);
        // Nothing on the field says that a cell or a figure explains itself when held.
        ExplainOnce("COMBAT_NOTE_HOLD");
    } else {
        if (shown) {
            WithdrawInfoText(SaidGroundText_);
            if (InfoText) InfoText->SetText("");
        }
        // Cut short once acted on, it waits for a later turn's start rather than coming back over this one's moves.
        if (!actedOn) GroundNotesToSay_.insert(GroundNotesToSay_.begin(), std::move(SaidGround_));
    }
    SaidGround_ = {};
    SaidGroundText_.clear();
}

Task<> CombatVisualiser::RunVisualisation(std::shared_ptr<CESCWaitForVisualHealthChange>, CancellationToken) {
    // Not cancellable: a health change that has begun is always shown to its end.
    co_await VisualHealthChangeWaitHandle.WaitAsync();
}

Task<> CombatVisualiser::RunVisualisation(std::shared_ptr<CESCWaitForTargetVisualMove> command,
                                          CancellationToken token) {
    const Engine::Ref<EntityVisualBase> visual = GetEntityVisual(command->TargetUID);
    if (!visual) co_return;
    const auto cellUnder = [&]() -> KorvexGridCell* {
        if (!visual || !visual->SimulationEntity || !CombatSimulator->GridSystem) return nullptr;
        return CombatSimulator->GridSystem->GetGridCell(visual->Owner().Position() -
                                                        visual->SimulationEntity->RotatedLocalOffset());
    };
    // Each frame tests where the visual stood before that frame's wait.
    KorvexGridCell* cell = cellUnder();
    while (cell && cell->Index != command->TargetCellIndex) {
        cell = cellUnder();
        co_await Engine::NextUpdate();
        if (token.IsCancellationRequested()) co_return;
    }
}

}  // namespace Korvex::Combat
