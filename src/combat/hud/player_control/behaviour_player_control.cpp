// BehaviourPlayerControl: the turn, attaching the hero to the input, the HUD's controls and the input check.
#include "combat/hud/player_control/behaviour_player_control.h"

#include "combat/hud/canvas/combat_canvas.h"
#include "combat/hud/combat_ui_input_system.h"
#include "combat/hud/controls/ability_card.h"
#include "combat/hud/controls/ability_toggle.h"
#include "combat/hud/controls/end_turn_button.h"
#include "combat/hud/touch/combat_touch_canvas_drag.h"
#include "combat/hud/touch/combat_touch_input.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/battle/i_combat_visualiser.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/entities/tile.h"
#include "combat/simulation/generators/combatant_generators.h"
#include "combat/simulation/generators/korvex_ce_effect_instance.h"
#include "combat/simulation/modifiers/health_modifiers.h"
#include "combat/simulation/selectors/distributor_targets.h"
#include "combat/simulation/stats/korvex_ce_health.h"
#include "combat/simulation/stats/korvex_ce_mover.h"
#include "core/core_manager.h"
#include "core/events/events.h"
#include "core/services/i_dialogue_system.h"
#include "core/services/i_localisation_manager.h"
#include "engine/application/globals.h"
#include "engine/application/preferences.h"
#include "engine/async/clock.h"
#include "engine/async/waits.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/text.h"
#include "heroes/character_factory.h"
#include "heroes/character_instance_data.h"
#include "presentation/audio/i_audio_manager.h"

namespace Korvex::Combat {

using Engine::Task;
using Studio::Core::CoreManager;
using Studio::Core::Events;
using Studio::Presentation::SoundEvent;

namespace {

void Play(SoundEvent sound) {
    if (auto* audio = CoreManager::AudioManager()) audio->PlayOneShot(sound);
}

}  // namespace

void BehaviourPlayerControl::Describe(Engine::Type<BehaviourPlayerControl>& type) {
    type.Extends<BehaviourBase>();
    type.Field("ShowAllAttackableTiles", &BehaviourPlayerControl::ShowAllAttackableTiles);
    type.Field("InputTimeOutTime", &BehaviourPlayerControl::InputTimeOutTime);
    type.Field("WarningReadTime", &BehaviourPlayerControl::WarningReadTime);
    type.Field("SelectableSelectedGameEvent", &BehaviourPlayerControl::SelectableSelectedGameEvent);
}

BehaviourPlayerControl::BehaviourPlayerControl() {
    CurrentDraggedPath.reserve(5);
    PlayerPathHealths.reserve(5);
}

Task<> BehaviourPlayerControl::InitialiseAsync(Engine::Ref<Combat::Combatant> combatant) {
    co_await BehaviourSimple::InitialiseAsync(combatant);
    if (CombatSimulator) CombatVisualiser = CombatSimulator->CombatVisualiser;
    // The previews need it even in a battle without the HUD, whose turns start with nothing to reset.
    SelfEntityList[0] = combatant.Get();
    AttackRangeEnabled = Engine::Prefs().GetInt("CombatAttackRange", 1) == 1;
}

const CombatantList& BehaviourPlayerControl::Enemies() const {
    return CombatSimulator->Enemies;
}
const CombatantList& BehaviourPlayerControl::Players() const {
    return CombatSimulator->Players;
}
const std::vector<Engine::Ref<NonCombatant>>& BehaviourPlayerControl::NonCombatants() const {
    return CombatSimulator->NonCombatants;
}

// The turn

Task<> BehaviourPlayerControl::StartTurnInternalAsync(Engine::CancellationToken /*token*/) {
    const BehaviourActionQuota* quota = CurrentPhase ? CurrentPhase->ActionQuota.get() : nullptr;
    Pinned_ = quota && quota->Move >= 1 && MoveActionCount_ < 1;
    Disarmed_ = quota && quota->Attack >= 1 && AttackActionCount_ < 1;
    // The board was read as the last turn ended, before this turn's start could take the walk or the blow away: read
    // again, or the first pass would light cells and preview a walk that the hero no longer has, or aim a blow that
    // the second tap cannot strike, and a drop or a tap there would do nothing.
    if ((Pinned_ && !ReachableTiles.empty()) || (Disarmed_ && (!ReachableEnemies.empty() || !ReachableProps.empty())))
        co_await CacheBoardStateAsync();
    if (!CombatInput || !Combatant()) co_return;
    AutoPlayMoveRunning = false;
    SelfEntityList[0] = Combatant();
    CurrentDraggedPath.clear();
    CurrentlySelectedEntity_ = nullptr;
    if (CombatInput->AutoPlay || Combatant()->HasFlag(EntityFlag::Provoked)) HandleAutoPlayClicked();
}

Task<bool> BehaviourPlayerControl::RunActionsInternal(Engine::CancellationToken /*token*/) {
    if (AutoPlayMoveRunning) co_return co_await MakeActionDecision();
    OnPlayerBeforeAction();
    // Held, so that a release by a handler inside this very call is not lost.
    const auto handle = ActionWaitHandle;
    co_await handle->WaitAsync();
    OnPlayerAfterAction();
    co_return GetHasActionsToTake();
}

Task<> BehaviourPlayerControl::EndTurnInternalAsync(Engine::CancellationToken /*token*/) {
    // Why this hero could not do something says nothing of the next one's turn.
    WithdrawRefusal();
    UnhighlightAll();
    DetachFromInput();
    co_return;
}

void BehaviourPlayerControl::OnPlayerBeforeAction() {
    HighlightAll();
    AttachToInput();
}

void BehaviourPlayerControl::OnPlayerAfterAction() {
    UnhighlightAll();
    DetachFromInput();
    ResetAllSimulatedValues();
    ClearPathState();
}

void BehaviourPlayerControl::ClearPathState() {
    CurrentlyTappedPath.reset();
    CurrentlyPathedEnemy = nullptr;
    CurrentlyPathedProp = nullptr;
    CurrentDraggedPath.clear();
    PlayerPathHealths.clear();
    HealthAffectingTiles.clear();
    PathValid = false;
}

/// Whether anything but ending the turn is left.
static bool HasMoreThanEndTurn(const BehaviourPlayerControl& self) {
    return self.MoveActionCount_ > 0 || (!self.AbilityPickables.empty() && self.AbilityActionCount_ > 0) ||
           (!self.ReachableEnemies.empty() && self.AttackActionCount_ > 0) ||
           (!self.ReachableProps.empty() && self.AttackActionCount_ > 0);
}

bool BehaviourPlayerControl::GetHasActionsToTake() const {
    return HasMoreThanEndTurn(*this) || EndActionCount_ > 0;
}

bool BehaviourPlayerControl::GetHasOnlyEndTurnActionToTake() const {
    return !HasMoreThanEndTurn(*this) && EndActionCount_ > 0;
}

// Input

void BehaviourPlayerControl::AttachToInput() {
    ResetInputTimeOut();
    Attached_ = true;
    if (CombatInput) CombatInput->WaitingControl = this;
    CombatTouchSelect::SelectableSelected().Subscribe(this, &BehaviourPlayerControl::OnSelectableSelected);
    CombatTouchDragTranslatePlane::PositionSnapped().Subscribe(this, &BehaviourPlayerControl::HandleMoveDragSnap);
    CombatTouchDragTranslatePlane::DragEnded().Subscribe(this, &BehaviourPlayerControl::HandleDragEnd);
    if (CombatInput) {
        CombatInput->EndTurnEvent.Subscribe(this, &BehaviourPlayerControl::HandleEndTurnClicked);
        CombatInput->ShowRangeEvent.Subscribe(this, &BehaviourPlayerControl::ShowRange);
        CombatInput->AutoPlayEvent.Subscribe(this, &BehaviourPlayerControl::HandleAutoPlayClicked);
        if (CombatInput->AbilityToggle && CombatInput->AbilityToggle->Toggle) {
            CombatInput->AbilityToggle->Toggle->ValueChanged.Subscribe(
                this, &BehaviourPlayerControl::HandleAbilityToggleChanged);
            CombatInput->AbilityToggle->DepletedPressEvent.Subscribe(this,
                                                                     &BehaviourPlayerControl::SayWhyAbilityIsSpent);
            CombatInput->AbilityToggle->PressEvent.Subscribe(this, &BehaviourPlayerControl::HandleAbilityPressed);
        }
        if (CombatInput->AttackCard && CombatInput->AttackCard->CanvasDrag) {
            CombatInput->AttackCard->CanvasDrag->DragStart.Subscribe(
                this, &BehaviourPlayerControl::HandleAttackCardDragStart);
            CombatInput->AttackCard->CanvasDrag->Tapped.Subscribe(this,
                                                                  &BehaviourPlayerControl::HandleAttackCardTapped);
        }
        if (CombatInput->AbilityCard && CombatInput->AbilityCard->CanvasDrag) {
            CombatInput->AbilityCard->CanvasDrag->DragStart.Subscribe(
                this, &BehaviourPlayerControl::HandleAbilityCardDragStart);
        }
    }
    SetEndTurnCardActive(false);
    if (AbilityDepleted()) {
        SetAbilityCardDepleted();
    } else {
        SetAbilityCardNotDepeleted();
    }
    FadeAbilityCardByPickables();
    SetCardsActive(true);
    // A turn that begins says nothing of the attack card: that only objects lie in reach is said when the player
    // takes up the card, which it concerns.
    // A pinned hero is told so at each pass, before any drag, along with what the pass itself says.
    if (Pinned_) WithdrawRefusal();
    if (GetHasOnlyEndTurnActionToTake()) {
        HighlightEndTurnButton();
        SayWhyOnlyEndTurnIsLeft();
    }
    if (Pinned_) SayThatTheHeroIsPinned(ShownRefusal_);
}

bool BehaviourPlayerControl::AbilityHasTargets() const {
    return !AbilityPickables.empty() || !ReachableAbilityPickablesByTarget.empty();
}

bool BehaviourPlayerControl::AbilityDepleted() const {
    const int granted = CurrentPhase && CurrentPhase->ActionQuota ? CurrentPhase->ActionQuota->Ability : 0;
    return AbilityActionCount_ == 0 && granted >= 1;
}

void BehaviourPlayerControl::SetCardsActive(bool attached) {
    if (!CombatInput) return;
    if (CombatInput->AttackCard) {
        const bool targets = !ReachableEnemies.empty() || !ReachableProps.empty();
        const bool lit = attached && AttackActionCount_ > 0 && targets;
        CombatInput->AttackCard->SetActive(lit);
        // Lit for a crate or a stone alone, the card says so beside it, or a player who sees it lit takes every foe
        // for one that it reaches; dim in the hero's turn, it says why there, as the ability's button does.
        using Studio::Presentation::Localised;
        std::string note;
        if (lit && !AttackReachesAFoe())
            note = Localised("HUD_ATTACK_OBJECTSONLY");
        else if (attached && !lit)
            note = Disarmed_                ? Localised("HUD_ATTACK_DIM_DISARMED")
                   : AttackActionCount_ < 1 ? Localised("HUD_ATTACK_DIM_SPENT")
                                            : Localised("HUD_ATTACK_DIM_NOFOE");
        CombatInput->AttackCard->SetReachNote(note);
    }
    if (CombatInput->AbilityCard) {
        CombatInput->AbilityCard->SetActive(attached && AbilityCanDoSomething() && !AbilityDepleted());
    }
}

void BehaviourPlayerControl::DetachFromInput() {
    InputTimeOutCancellationToken.Cancel();
    Attached_ = false;
    HeroDragged_ = false;
    DragPutAway_ = false;
    if (CombatInput && CombatInput->WaitingControl.Get() == this) CombatInput->WaitingControl = nullptr;
    CombatTouchSelect::SelectableSelected().UnsubscribeAll(this);
    CombatTouchDragTranslatePlane::PositionSnapped().UnsubscribeAll(this);
    CombatTouchDragTranslatePlane::DragEnded().UnsubscribeAll(this);
    if (CombatInput) {
        CombatInput->EndTurnEvent.UnsubscribeAll(this);
        CombatInput->ShowRangeEvent.UnsubscribeAll(this);
        CombatInput->AutoPlayEvent.UnsubscribeAll(this);
        for (DragableCard* card : {static_cast<DragableCard*>(CombatInput->AttackCard.Get()),
                                   static_cast<DragableCard*>(CombatInput->AbilityCard.Get())})
            if (card && card->CanvasDrag) {
                card->CanvasDrag->DragStart.UnsubscribeAll(this);
                card->CanvasDrag->Tapped.UnsubscribeAll(this);
            }
    }
    // Dropping a card that is still held now reaches nobody.
    HeldCard_ = HeldCard::None;
    AimedOutOfReach_ = nullptr;
    SetCardsActive(false);
    AbilityModeActive = false;
    if (CombatInput && CombatInput->AbilityToggle && CombatInput->AbilityToggle->Toggle) {
        CombatInput->AbilityToggle->Toggle->ValueChanged.UnsubscribeAll(this);
        CombatInput->AbilityToggle->DepletedPressEvent.UnsubscribeAll(this);
        CombatInput->AbilityToggle->PressEvent.UnsubscribeAll(this);
        CombatInput->AbilityToggle->Toggle->SetIsOn(false);
    }
    SetEndTurnCardActive(true);
    FadeOutAbilityCard();
    // Between the hero's turns the button is dim for everyone alike, and says nothing of this hero's reach.
    ShowWhyTheAbilityIsDim();
}

// The end-turn button is subscribed once, while attached: highlighting it changes no subscription, so that one press
// ends the turn once.
void BehaviourPlayerControl::HighlightEndTurnButton() {
    SetEndTurnCardActive(false);
    if (CombatVisualiser) CombatVisualiser->HighlightEndTurn();
}

void BehaviourPlayerControl::UnhiglightEndTurnButton() {
    SetEndTurnCardActive(false);
    if (CombatVisualiser) CombatVisualiser->UnhighlightEndTurn();
}

void BehaviourPlayerControl::SetEndTurnCardActive(bool forceInactive) {
    if (!CombatInput || !CombatInput->TurnEndActionButton) return;
    const auto& turnEnd = Combatant()->TurnEndGenerator;
    CombatInput->TurnEndActionButton->SetActive(!forceInactive && turnEnd && turnEnd->Enabled());
}

void BehaviourPlayerControl::SetAbilityCardDepleted() {
    if (CombatInput && CombatInput->AbilityToggle) CombatInput->AbilityToggle->SetDepleted(true);
}

void BehaviourPlayerControl::SetAbilityCardNotDepeleted() {
    if (CombatInput && CombatInput->AbilityToggle) CombatInput->AbilityToggle->SetDepleted(false);
}

void BehaviourPlayerControl::FadeInAbilityCard() {
    if (CombatInput && CombatInput->AbilityToggle) CombatInput->AbilityToggle->SetActive(true);
}

void BehaviourPlayerControl::FadeOutAbilityCard() {
    if (CombatInput && CombatInput->AbilityToggle) CombatInput->AbilityToggle->SetActive(false);
}

void BehaviourPlayerControl::FadeAbilityCardByPickables() {
    if (AbilityCanDoSomething()) {
        FadeInAbilityCard();
    } else {
        FadeOutAbilityCard();
    }
    ShowWhyTheAbilityIsDim();
}

void BehaviourPlayerControl::ShowWhyTheAbilityIsDim() {
    AbilityToggle* ability = CombatInput ? CombatInput->AbilityToggle.Get() : nullptr;
    if (!ability) return;
    // The button's own short line, in the words of the longer one that a tap on it says; spent, in the hero page's.
    std::string why;
    if (Attached_ && AbilityDepleted())
        why = SpentLabel();
    else if (Attached_ && !AbilityHasTargets())
        why = Studio::Presentation::Localised("HUD_ABILITY_DIM_" +
                                              WhyAbilityHasNoTarget().substr(sizeof("INFO_ABILITY_") - 1));
    else if (Attached_ && NoOneInReachIsHurt())
        why = Studio::Presentation::Localised("HUD_ABILITY_NOONEHURT");
    ability->SetDimReason(why);
}

bool BehaviourPlayerControl::CheckInput(TileInputType input, const KorvexGridCell* cell) {
    if (cell) {
        Events::LogEvent(Studio::Core::EventType::BoardInput, 1, Events::BattleInput(input),
                         Events::TileIndex(cell->Index));
    }
    if (!GridSystem || GridSystem->TileConstraints.empty()) return true;
    if (cell) {
        const auto& constraints = GridSystem->TileConstraints;
        const auto found =
            std::ranges::find_if(constraints, [&](const auto& entry) { return entry.TileIndex == cell->Index; });
        if (found != constraints.end()) {
            switch (input) {
                case TileInputType::Tap:
                    if (found->Tap) return true;
                    break;
                case TileInputType::Path:
                    if (found->Path) return true;
                    break;
                case TileInputType::Ability:
                    if (found->Ability) return true;
                    break;
                case TileInputType::Select:
                    if (found->Select) return true;
                    break;
            }
        }
    }
    Play(SoundEvent::SfxTapInvalid);
    Refuse(CombatUIInputSystem::HeldBackWords());
    return false;
}

// The HUD's controls

void BehaviourPlayerControl::HandleEndTurnClicked() {
    // A refusal is held for its reading, but it says what this turn could not do, and goes with it.
    WithdrawRefusal();
    UnhiglightEndTurnButton();
    EndTurnAsync().Forget();
    if (CombatVisualiser) CombatVisualiser->ShowTurnOver(Studio::Presentation::Localised("INFO_TURNEND"));
    Play(SoundEvent::SfxBtnTap);
}

bool BehaviourPlayerControl::PlayedByTheGame() const {
    return AutoPlayMoveRunning || (CombatInput && CombatInput->AutoPlay) ||
           (Combatant() && Combatant()->HasFlag(EntityFlag::Provoked));
}

void BehaviourPlayerControl::HandleAutoPlayClicked() {
    const bool wanted = (CombatInput && CombatInput->AutoPlay) || Combatant()->HasFlag(EntityFlag::Provoked);
    if (!AutoPlayMoveRunning && wanted) {
        AutoPlayMoveRunning = true;
        ReleaseAction();
    } else if (CombatInput && !CombatInput->AutoPlay && AutoPlayMoveRunning) {
        AutoPlayMoveRunning = false;
    }
}

void BehaviourPlayerControl::ShowRange() {
    ShowAllAttackableTiles = !ShowAllAttackableTiles;
    UnhighlightAll();
    HighlightAll();
}

void BehaviourPlayerControl::ShowCombatUI(bool show) {
    Combat::CombatCanvas* canvas = CombatVisualiser ? CombatVisualiser->CombatCanvas() : nullptr;
    if (!canvas) return;
    (show ? canvas->ShowCombatUIAsync(this, 0.2f) : canvas->HideCombatUIAsync(this, 0.2f)).Forget();
}

void BehaviourPlayerControl::ReleaseAction() {
    ActionWaitHandle->Set();
}

bool BehaviourPlayerControl::FoeOutOfReach(const KorvexGridCell* cell) const {
    if (!cell || !Meets(cell->CurrentCategories(), GridEntityCategory::Enemy)) return false;
    return std::ranges::none_of(ReachableEnemies,
                                [&](const auto& entry) { return entry.first && entry.first->OccupiedCell() == cell; });
}

bool BehaviourPlayerControl::AttackReaches(const KorvexGridCell& cell) const {
    KorvexGridCell* here = Combatant()->OccupiedCell();
    if (!here || !GridSystem) return false;
    const Combat::Combatant& hero = *Combatant();
    for (size_t i = 0; i < hero.AttackRangeData.size() && i < hero.AttackBlockedBy.size(); ++i) {
        for (const auto& found : GridSystem->GetEntityPathsFromRangeDataSingleCell(
                 here, GridUtilities::GridUp, hero.AttackRangeData[i].get(), GridEntityCategory::GridCell,
                 GridEntityCategory::None, GridUtilities::GetWeaponBlockFilter(hero.AttackBlockedBy[i]),
                 GridEntityCategory::None)) {
            if (found->Entity && found->Entity->OccupiedCell() == &cell) return true;
        }
    }
    return false;
}

bool BehaviourPlayerControl::FoeAcrossACorner(const KorvexGridCell* cell) const {
    const KorvexGridCell* here = Combatant()->OccupiedCell();
    if (!here || !GridSystem) return false;
    const auto acrossACorner = [&](const KorvexGridCell& foe) {
        const Engine::Vec2i step = foe.Coordinates - here->Coordinates;
        if (std::abs(step.x) != 1 || std::abs(step.y) != 1 || AttackReaches(foe)) return false;
        // Blows that reach neither way are too short or too long for the corner to be the reason.
        for (const Engine::Vec2i& side : {Engine::Vec2i(step.x, 0), Engine::Vec2i(0, step.y)}) {
            const KorvexGridCell* beside = GridSystem->GetGridCell(here->Coordinates + side);
            if (beside && AttackReaches(*beside)) return true;
        }
        return false;
    };
    if (cell) return FoeOutOfReach(cell) && acrossACorner(*cell);
    return std::ranges::any_of(Enemies(), [&](const auto& foe) {
        const KorvexGridCell* at = foe && foe->InSimulation() ? foe->OccupiedCell() : nullptr;
        return at && FoeOutOfReach(at) && acrossACorner(*at);
    });
}

void BehaviourPlayerControl::SayWhyOutOfReach(const KorvexGridCell* cell, bool walking) {
    if (!CombatVisualiser) return;
    if (AttackActionCount_ < 1) return Refuse(WhyNoAttackIsLeft());
    const char* why = FoeAcrossACorner(cell) ? "INFO_ACROSSACORNER"
                      : walking              ? "INFO_OUTOFREACH_WALK"
                                             : "INFO_OUTOFREACH";
    Refuse(Studio::Presentation::Localised(why));
}

bool BehaviourPlayerControl::DropEndsOn(const KorvexGridCell& cell, bool walking) const {
    if (&cell == Combatant()->OccupiedCell() || CurrentlyPathedEnemy || CurrentlyPathedProp) return true;
    return walking && CurrentDraggedPath.back().Get() == &cell;
}

void BehaviourPlayerControl::SayWhyDropIsRefused(const KorvexGridCell& cell, bool walking) {
    if (!CombatVisualiser) return;
    if (Pinned_ && MoveActionCount_ < 1) return SayThatTheHeroIsPinned();
    using Studio::Presentation::Localised;
    std::string why;
    const auto other = std::ranges::find_if(cell.OccupyingEntities, [&](const auto& occupant) {
        return occupant && occupant.Get() != Combatant() && occupant->HasCategory(GridEntityCategory::Combatant);
    });
    const auto* standing =
        other != cell.OccupyingEntities.end() ? dynamic_cast<const Combat::Combatant*>(other->Get()) : nullptr;
    if (MoveActionCount_ < 1) {
        why = Localised("INFO_DROP_NOMOVE");
    } else if (standing && standing->CharacterInstanceData) {
        why = Localised("INFO_DROP_TAKEN", Characters::NameSaidOf(*standing->CharacterInstanceData));
    } else if (Meets(cell.CurrentCategories(), GridEntityCategory::Prop)) {
        // An object beyond the walk, which a drop next to it would kick.
        why = Localised("INFO_OUTOFREACH");
    } else if (IsTeleportPad(cell)) {
        why = Localised("INFO_DROP_PAD");
    } else if (cell.Deadzone() || (cell.Tile && cell.Tile->PlayableDeadzone) ||
               Meets(cell.CurrentCategories(),
                     GridEntityCategory::BlocksPlayerMovement | GridEntityCategory::Exclusive)) {
        why = Localised("INFO_DROP_BLOCKED");
    } else if (WalkBlockedTo(cell)) {
        why = Localised("INFO_DROP_NOWAY");
    } else {
        why = Localised("INFO_DROP_TOOFAR");
    }
    Refuse(walking ? Localised("INFO_DROP_WALKS", why) : why);
}

void BehaviourPlayerControl::SayWhyTheHeroStays() {
    if (Pinned_ && MoveActionCount_ < 1) return SayThatTheHeroIsPinned();
    Refuse(Studio::Presentation::Localised(MoveActionCount_ < 1 ? "INFO_DROP_NOMOVE" : "INFO_DROP_STAYS"));
}

bool BehaviourPlayerControl::WalkBlockedTo(const KorvexGridCell& cell) const {
    Combat::Combatant& hero = *Combatant();
    KorvexGridCell* here = hero.OccupiedCell();
    if (!here || !GridSystem) return false;
    // The same walk with nothing in the way: a cell that it reaches is kept from the hero by what stands between.
    const int movement = KorvexCEMover ? KorvexCEMover->Value() : 0;
    CellPath way;
    return GridSystem->GetCheapestPath(way, *here, const_cast<KorvexGridCell&>(cell), nullptr, GridEntityCategory::None,
                                       GridEntityCategory::None, hero.ChildOffsets, nullptr, movement);
}

void BehaviourPlayerControl::SayWhyOnlyEndTurnIsLeft() {
    if (!CombatVisualiser || AttackActionCount_ < 1 || !ReachableEnemies.empty() || !ReachableProps.empty()) return;
    Refuse(Studio::Presentation::Localised(FoeAcrossACorner(nullptr) ? "INFO_NOTHINGINREACH_CORNER"
                                                                     : "INFO_NOTHINGINREACH"));
}

bool BehaviourPlayerControl::AttackReachesAFoe() const {
    return std::ranges::any_of(ReachableEnemies, [](const auto& entry) {
        return dynamic_cast<const Combat::Combatant*>(entry.first.Get()) != nullptr;
    });
}

// A crate or a rune stone in reach lights the attack card as a foe does, which a player who sees no foe in reach
// would take for a fault: a tap on the card, or a drop of it on nothing, says what it strikes.
void BehaviourPlayerControl::SayWhatTheAttackCardDoes() {
    if (!CombatVisualiser) return;
    if (AttackActionCount_ < 1) return Refuse(WhyNoAttackIsLeft());
    const bool onlyObjects = !AttackReachesAFoe() && !ReachableProps.empty();
    Refuse(Studio::Presentation::Localised(onlyObjects ? "INFO_ONLYOBJECTSINREACH" : "INFO_ATTACK_DRAG"));
}

// The card is dim with nothing in reach of a walk and a blow: a tap on it says so, as the ability's button does,
// rather than how to drag a card that cannot be dragged.
void BehaviourPlayerControl::HandleAttackCardTapped() {
    if (!CombatVisualiser || !IsWaitingForInput()) return;
    if (AttackActionCount_ < 1 || !ReachableEnemies.empty() || !ReachableProps.empty())
        return SayWhatTheAttackCardDoes();
    Play(SoundEvent::SfxTapInvalid);
    if (GetHasOnlyEndTurnActionToTake()) return SayWhyOnlyEndTurnIsLeft();
    const DragableCard* card = CombatInput ? CombatInput->AttackCard.Get() : nullptr;
    const std::string name = card && card->CardTitle ? card->CardTitle->GetText() : std::string();
    Refuse(Studio::Presentation::Localised("INFO_ABILITY_NOFOE", name));
}

void BehaviourPlayerControl::SayThatTheHeroIsPinned(std::string also) {
    const Combat::Combatant& hero = *Combatant();
    const std::string name = hero.CharacterInstanceData ? hero.CharacterInstanceData->Name : hero.Name();
    using Studio::Presentation::Localised;
    Refuse(also.empty() ? Localised("INFO_PINNED", name) : Localised("INFO_PINNED_AND", name, also));
}

std::string BehaviourPlayerControl::WhyNoAttackIsLeft() const {
    if (!Disarmed_) return Studio::Presentation::Localised("INFO_NOATTACKLEFT");
    const Combat::Combatant& hero = *Combatant();
    return Studio::Presentation::Localised("INFO_DISARMED",
                                           hero.CharacterInstanceData ? hero.CharacterInstanceData->Name : hero.Name());
}

void BehaviourPlayerControl::Refuse(const std::string& why) {
    if (!CombatVisualiser) return;
    WithdrawRefusal();
    ShownRefusal_ = why;
    // Said as the finger lifts, ahead of a note that is being read, such as what the ground under the drawn way does:
    // behind it the reason would come seconds later, when the player has looked away.
    CombatVisualiser->AnswerThePlayer(why);
}

void BehaviourPlayerControl::WithdrawRefusal() {
    if (CombatVisualiser && !ShownRefusal_.empty()) CombatVisualiser->WithdrawInfoText(ShownRefusal_);
    ShownRefusal_.clear();
    WarnedAt_ = 0;
}

void BehaviourPlayerControl::WarnOfHarm(const std::string& warning) {
    Refuse(warning);
    if (!ShownRefusal_.empty()) WarnedAt_ = Engine::Time().UnscaledTime();
}

// The first tap of a quick double tap brings the warning up, and its second is already on the way: taken as the
// confirmation, it sends the hero into harm that she was warned of a moment before the player could read it.
bool BehaviourPlayerControl::ConfirmsBeforeTheWarningIsSeen() const {
    return WarnedAt_ > 0 && Engine::Time().UnscaledTime() - WarnedAt_ < static_cast<double>(WarningReadTime);
}

std::string BehaviourPlayerControl::AbilityName() const {
    const AbilityToggle* ability = CombatInput ? CombatInput->AbilityToggle.Get() : nullptr;
    return ability && ability->AbilityName ? ability->AbilityName->GetText() : std::string();
}

void BehaviourPlayerControl::SayWhyAbilityIsSpent() {
    Play(SoundEvent::SfxTapInvalid);
    if (CombatVisualiser && AbilityDepleted())
        Refuse(Studio::Presentation::Localised(SpentKey("INFO_ABILITY_SPENT"), AbilityName()));
}

std::string BehaviourPlayerControl::SpentKey(const std::string& key) const {
    // Uses come back at the phases that the hero's ability tier names: one at the end of each room, and all of them
    // as a new battle begins. In the battle's last room, or for an ability that no room's end refills, that is the
    // next battle.
    const Combat::Combatant* hero = Combatant();
    const AbilityGenerator* ability = hero ? hero->AbilityGenerator.Get() : nullptr;
    const bool roomEndRefills = ability && ability->NotificationCondition.Meets(CombatEffectPhase::RoomEnd);
    const bool lastRoom =
        !CombatSimulator || CombatSimulator->CurrentRoomIndex + 1 >= static_cast<int>(CombatSimulator->Rooms.size());
    return !roomEndRefills ? key + "_NOREFILL" : lastRoom ? key + "_LASTROOM" : key;
}

std::string BehaviourPlayerControl::SpentLabel() const {
    // In the hero page's own words, "once per room": a player who has read that there finds the same rule here, in a
    // battle's last room too, where the longer line that a press says adds that the next room is the next battle's.
    const Combat::Combatant* hero = Combatant();
    const AbilityGenerator* ability = hero ? hero->AbilityGenerator.Get() : nullptr;
    if (!ability || !ability->NotificationCondition.Meets(CombatEffectPhase::RoomEnd))
        return Studio::Presentation::Localised("HUD_ABILITY_DIM_SPENT_NOREFILL");
    if (ability->AbilityUsePerPhase > 1)
        return Studio::Presentation::Localised("HUD_ABILITY_DIM_SPENT_PLURAL",
                                               std::to_string(ability->AbilityUsePerPhase));
    return Studio::Presentation::Localised("HUD_ABILITY_DIM_SPENT");
}

void BehaviourPlayerControl::RefuseAbilityWithoutTargets() {
    // The dimmed button still takes the finger, as every control does over its whole face: it is switched back, so that
    // nothing is armed with nothing lit, and the player learns why it is dim.
    AbilityToggle* ability = CombatInput ? CombatInput->AbilityToggle.Get() : nullptr;
    if (ability && ability->Toggle && ability->Toggle->IsOn()) ability->Toggle->SetIsOn(false);
    // The press that this release ends has said it already, while the finger was held.
    const std::string why = Studio::Presentation::Localised(
        AbilityHasTargets() ? std::string("INFO_ABILITY_NOONEHURT") : WhyAbilityHasNoTarget(), AbilityName());
    if (CombatVisualiser && ShownRefusal_ == why) return;
    Play(SoundEvent::SfxTapInvalid);
    if (CombatVisualiser) Refuse(why);
}

void BehaviourPlayerControl::HandleAbilityPressed() {
    if (IsWaitingForInput() && !AbilityCanDoSomething() && !AbilityDepleted()) RefuseAbilityWithoutTargets();
}

// A mend with friends in its reach but none of them hurt would spend a use and give back nothing: it is dim and refused
// as one with no one in reach, and says so, as the game's own healers wait then.
bool BehaviourPlayerControl::AbilityCanDoSomething() const {
    return AbilityHasTargets() && !NoOneInReachIsHurt();
}

bool BehaviourPlayerControl::AbilityGivesNothingTo(const KorvexEntityBase* target) const {
    const Combat::Combatant* self = Combatant();
    const KorvexCEEffectInstance* effect =
        self && self->AbilityGenerator ? self->AbilityGenerator->FirstEffect() : nullptr;
    if (!effect || effect->ModifierInstances.empty()) return false;
    const bool onlyHeals = std::ranges::all_of(effect->ModifierInstances, [](const auto& modifier) {
        return modifier && dynamic_cast<const HealModifier*>(modifier->ModifierData.get()) != nullptr;
    });
    const Combat::KorvexCEHealth* health = target ? target->GetCEComponent<Combat::KorvexCEHealth>() : nullptr;
    return onlyHeals && health && health->Value() >= health->MaxValue;
}

bool BehaviourPlayerControl::NoOneInReachIsHurt() const {
    if (!AbilityHasTargets()) return false;
    const auto givesNothing = [&](const auto& target) { return AbilityGivesNothingTo(target.Get()); };
    return std::ranges::all_of(AbilityPickables, givesNothing) &&
           std::ranges::all_of(ReachableAbilityPickablesByTarget,
                               [&](const auto& entry) { return givesNothing(entry.first); });
}

bool BehaviourPlayerControl::AbilityWouldPickWhoStandsOn(const KorvexGridCell* cell) const {
    const Combat::Combatant* self = Combatant();
    if (!self || !cell) return false;
    const auto picks = [self](GridEntityCategory whom) {
        return std::ranges::any_of(self->AbilityPicking, [whom](const auto& picker) {
            return picker && ArenaGrid::Meets(picker->Include, whom);
        });
    };
    return std::ranges::any_of(cell->OccupyingEntities, [&](const auto& occupant) {
        if (!occupant || occupant.Get() == self || !occupant->HasCategory(GridEntityCategory::Combatant)) return false;
        return (occupant->HasCategory(GridEntityCategory::Enemy) && picks(GridEntityCategory::Opponent)) ||
               (occupant->HasCategory(GridEntityCategory::Player) && picks(GridEntityCategory::Ally));
    });
}

bool BehaviourPlayerControl::UnhurtStandsOn(const KorvexGridCell* cell) const {
    const auto on = [&](const KorvexEntityBase* target) {
        return target && cell && target->OccupiedCell() == cell && AbilityGivesNothingTo(target);
    };
    return std::ranges::any_of(AbilityPickables, [&](const auto& pickable) { return on(pickable.Get()); }) ||
           std::ranges::any_of(ReachableAbilityPickablesByTarget,
                               [&](const auto& entry) { return on(entry.first.Get()); });
}

void BehaviourPlayerControl::SayWhyTheAbilityMissed(const KorvexGridCell* cell) {
    using Studio::Presentation::Localised;
    const Combat::Combatant* self = Combatant();
    const auto picks = [self](GridEntityCategory whom) {
        return self && std::ranges::any_of(self->AbilityPicking, [whom](const auto& picker) {
                   return picker && ArenaGrid::Meets(picker->Include, whom);
               });
    };
    // Let go over a figure that it does not reach, the player meant that figure: the words say that the ability falls
    // short of it, rather than where to let go, which the player believed was done.
    const auto standing = [&](GridEntityCategory side) {
        return cell && std::ranges::any_of(cell->OccupyingEntities, [&](const auto& occupant) {
                   return occupant && occupant.Get() != self && occupant->HasCategory(GridEntityCategory::Combatant) &&
                          occupant->HasCategory(side);
               });
    };
    if (standing(GridEntityCategory::Enemy) && picks(GridEntityCategory::Opponent)) {
        // Where a strike reaches that foe, two taps on it do what the ability could not.
        const auto strike = std::ranges::find_if(
            ReachableEnemies, [cell](const auto& entry) { return entry.first && entry.first->OccupiedCell() == cell; });
        if (strike == ReachableEnemies.end() || AttackActionCount_ < 1)
            return Refuse(Localised("INFO_ABILITY_FOE_OUTOFREACH", AbilityName()));
        const CellPath& way = strike->second->Path;
        const bool walks = !way.empty() && way.back().Get() != self->OccupiedCell();
        return Refuse(Localised(walks ? "INFO_ABILITY_FOE_OUTOFREACH_WALK" : "INFO_ABILITY_FOE_OUTOFREACH_STRIKE",
                                AbilityName()));
    }
    if (standing(GridEntityCategory::Player) && picks(GridEntityCategory::Ally))
        return Refuse(Localised(UnhurtStandsOn(cell) ? "INFO_ABILITY_ALLY_UNHURT" : "INFO_ABILITY_ALLY_OUTOFREACH",
                                AbilityName()));
    Refuse(Localised("INFO_ABILITY_DROP", AbilityName()));
}

std::string BehaviourPlayerControl::WhyAbilityHasNoTarget() const {
    // The words name whom the ability picks, so that a healer left alone and hurt learns that it tends others only.
    using ArenaGrid::GridEntityCategory;
    const Combat::Combatant* self = Combatant();
    const auto picks = [self](GridEntityCategory whom) {
        return std::ranges::any_of(self->AbilityPicking, [whom](const auto& picker) {
            return picker && ArenaGrid::Meets(picker->Include, whom);
        });
    };
    if (!self) return "INFO_ABILITY_NOTARGET";
    if (picks(GridEntityCategory::Opponent)) return "INFO_ABILITY_NOFOE";
    if (!picks(GridEntityCategory::Ally)) return "INFO_ABILITY_NOTARGET";
    const bool othersStand =
        CombatSimulator && std::ranges::any_of(CombatSimulator->GetAllies(*self), [self](const auto& ally) {
            return ally && ally.Get() != self && ally->InSimulation();
        });
    return othersStand ? "INFO_ABILITY_NOALLY" : "INFO_ABILITY_NOALLYLEFT";
}

// The idle hint

void BehaviourPlayerControl::ResetInputTimeOut() {
    InputTimeOutCancellationToken.Cancel();
    InputTimeOutCancellationToken = {};
    InputTimeOutAsyncVoid(InputTimeOutCancellationToken.Token()).Forget();
}

Task<> BehaviourPlayerControl::InputTimeOutAsyncVoid(Engine::CancellationToken token) {
    co_await Engine::Delay(Engine::RoundToInt(InputTimeOutTime * 1000.0f) / 1000.0, token);
    if (token.IsCancellationRequested()) co_return;
    // A dialogue holds every tap, so auto-play is offered only once the battle is the player's again.
    const auto* dialogue = CoreManager::Dialogue();
    if (CombatVisualiser && !(dialogue && dialogue->IsRunning())) CombatVisualiser->HighlightAutoPlay();
    ResetInputTimeOut();
}

}  // namespace Korvex::Combat
