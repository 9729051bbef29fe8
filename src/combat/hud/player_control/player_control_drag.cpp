// BehaviourPlayerControl: drawing a path by dragging the hero, dragging onto a target, the HUD's cards, and releasing
// the drag.
#include "combat/hud/combat_ui_input_system.h"
#include "combat/hud/controls/ability_card.h"
#include "combat/hud/controls/ability_toggle.h"
#include "combat/hud/controls/dragable_card.h"
#include "combat/hud/player_control/behaviour_player_control.h"
#include "combat/hud/touch/combat_touch_canvas_drag.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/entities/tile.h"
#include "combat/simulation/generators/korvex_ce_carriers.h"
#include "combat/simulation/stats/korvex_ce_mover.h"
#include "core/core_manager.h"
#include "core/services/i_localisation_manager.h"
#include "engine/ui/controls/toggle.h"
#include "presentation/audio/i_audio_manager.h"

namespace Korvex::Combat {

using Category = GridEntityCategory;
using Engine::Ref;
using Engine::Task;

namespace {

bool IsObject(const KorvexEntityBase& entity) {
    return entity.HasCategory(Category::Interactable | Category::Kickable);
}

bool OffTheBoard(const KorvexGridCell* cell) {
    return !cell || cell->Deadzone() || (cell->Tile && cell->Tile->PlayableDeadzone);
}

}  // namespace

KorvexGridCell* BehaviourPlayerControl::CheckPathNeighbours(const CellPath& path, const KorvexGridCell& cell) {
    for (const auto& step : path) {
        if (step && step->HasAsNeighbour(cell)) return step.Get();
    }
    return nullptr;
}

/// Keeps the first `keep` cells of the drawn path, and forgets what the cut cells predicted.
void BehaviourPlayerControl::CutPathAfter(size_t keep) {
    for (size_t i = keep; i < CurrentDraggedPath.size(); ++i) {
        Tile* tile = CurrentDraggedPath[i] ? CurrentDraggedPath[i]->Tile.Get() : nullptr;
        if (!tile || !HealthAffectingTiles.contains(tile)) continue;
        if (auto* distributor = tile->GetCEComponent<KorvexCEDistributor>()) distributor->ResetSimulatedMods();
        HealthAffectingTiles.erase(tile);
    }
    if (CurrentDraggedPath.size() > keep) CurrentDraggedPath.resize(keep);
    if (PlayerPathHealths.size() > keep) PlayerPathHealths.resize(keep);
}

Engine::Vec3 BehaviourPlayerControl::OntoThePartInReach(Engine::Vec3 position) const {
    // The finger on a foe of several cells meets the cell that its figure stands over, which may lie beyond the reach
    // while another of its cells is in it: the drop means the foe, so it comes down on the cell in reach.
    const KorvexGridCell* cell = GridSystem ? GridSystem->GetGridCell(position) : nullptr;
    if (!cell) return position;
    for (const auto& occupant : cell->OccupyingEntities) {
        if (!occupant || !occupant->HasCategory(GridEntityCategory::Enemy)) continue;
        const KorvexEntityBase* part =
            HeldCard_ == HeldCard::Ability ? PartInAbilityReach(*occupant) : PartInReach(*occupant);
        if (part != occupant.Get() && part->OccupiedCell()) return part->OccupiedCell()->WorldPosition;
    }
    return position;
}

void BehaviourPlayerControl::HandleMoveDragSnap(Engine::Vec3 position) {
    if (DragPutAway_) return;
    position = OntoThePartInReach(position);
    if (HeldCard_ == HeldCard::None) HeroDragged_ = true;
    if (HeldCard_ == HeldCard::Ability) {
        DropCell_ = GridSystem->GetGridCell(position);
        return HandleAbilityMoveDragSnap(position);
    }
    if (HeldCard_ == HeldCard::Attack) return HandleAttackCardSnap(position);
    if (GuideHoldsEveryWay()) return;
    CurrentlySelectedEntity_ = nullptr;
    CurrentlyPathedEnemy = nullptr;
    CurrentlyPathedProp = nullptr;
    KorvexGridCell* here = Combatant()->OccupiedCell();
    KorvexGridCell* cell = GridSystem->GetGridCell(position);
    AimedOutOfReach_ = nullptr;
    DropCell_ = cell;
    DropOffTheField_ = !cell;

    if (OffTheBoard(cell)) return ClearDragOffTheBoard(here);
    if (CheckDragOntoEnemy(*cell)) return;
    if (FoeOutOfReach(cell)) AimedOutOfReach_ = cell;
    DeselectEnemy();
    if (CheckDragOntoProp(*cell)) return;
    DeselectProp();

    if (IsTeleportPad(*cell)) {
        // Nobody stands on a pad: a drop there is the step through it, which lands beside its twin. Where there is no
        // such step, the way drawn stays, and the release says why.
        if (KorvexGridCell* beyond = DragPathThroughPad(*cell, here)) {
            DropCell_ = beyond;
            PathValid = true;
            HighlightPath(CurrentDraggedPath, false, true);
        }
        return;
    }
    if (cell != here && Meets(cell->CurrentCategories(), Category::BlocksPlayerMovement | Category::Exclusive)) return;
    if (cell == here) {
        ResetPath();
        HighlightAttackRange(*cell);
        return;
    }
    if (!DragPathOnto(*cell, here)) {
        PathValid = false;
        ResetPath();
        if (here) HighlightAttackRange(*here);
        return;
    }
    PathValid = true;
    HighlightPath(CurrentDraggedPath, false, true);
}

void BehaviourPlayerControl::ClearDragOffTheBoard(KorvexGridCell* here) {
    PathValid = false;
    UnhighlightCurrentRange();
    UnhighlightPath();
    UnhighlightDangers();
    HideAttackArc();
    HideKickPreview();
    ResetAllSimulatedValues();
    if (here) HighlightAttackRange(*here);
}

bool BehaviourPlayerControl::DragPathOnto(KorvexGridCell& cell, KorvexGridCell* here) {
    // Back onto the path: it is cut behind the finger.
    if (const auto existing = std::ranges::find(CurrentDraggedPath, Ref(&cell)); existing != CurrentDraggedPath.end()) {
        CutPathAfter(static_cast<size_t>(existing - CurrentDraggedPath.begin()) + 1);
        return true;
    }
    if (StepFits(cell, here)) {
        CurrentDraggedPath.push_back(&cell);
        return true;
    }
    // Where the finger's own path cannot go, the shortest path to a reachable tile takes its place.
    if (const auto* reach = cell.Tile ? ReachableTiles.Find(Ref<KorvexEntityBase>(cell.Tile.Get())) : nullptr) {
        ResetPathHealth();
        CurrentDraggedPath = (*reach)->Path;
        return true;
    }
    return false;
}

bool BehaviourPlayerControl::IsTeleportPad(const KorvexGridCell& cell) {
    const Tile* twin = cell.Tile ? cell.Tile->TeleportTileDestination.Get() : nullptr;
    return twin && twin->OccupiedCell();
}

KorvexGridCell* BehaviourPlayerControl::DragPathThroughPad(KorvexGridCell& pad, KorvexGridCell* here) {
    KorvexGridCell* twin = pad.Tile->TeleportTileDestination->OccupiedCell();
    if (!here || !GridSystem || MoveActionCount_ < 1) return nullptr;
    const int movement = KorvexCEMover ? KorvexCEMover->Value() : 0;
    const auto free = [](const KorvexGridCell* cell) {
        return cell && !OffTheBoard(cell) &&
               !Meets(cell->CurrentCategories(), Category::BlocksPlayerMovement | Category::Exclusive);
    };
    // The step from the entry through the pad: onto the cell beside the twin straight on from it, as the step carries
    // on, or else onto the first free one.
    const auto stepThrough = [&](const KorvexGridCell& entry, const CellPath& way) -> std::optional<CellPath> {
        const Engine::Vec2i on = pad.GridCoordinates() - entry.GridCoordinates();
        for (const Engine::Vec2i& side : {on, Engine::Vec2i(on.y, on.x), Engine::Vec2i(-on.y, -on.x), -on}) {
            KorvexGridCell* exit = GridSystem->GetGridCell(twin->GridCoordinates() + side);
            if (!free(exit) || !entry.HasAsNeighbour(*exit)) continue;
            if (movement < GridUtilities::PathCost(way) + exit->StepCost()) continue;
            CellPath through = way;
            through.push_back(exit);
            return through;
        }
        return std::nullopt;
    };

    // From the end of the way drawn so far, when it ends beside the pad.
    KorvexGridCell* from = CurrentDraggedPath.empty() ? here : CurrentDraggedPath.back().Get();
    std::optional<CellPath> best;
    if (from && GridUtilities::AdjacentTo(*from, pad)) best = stepThrough(*from, CurrentDraggedPath);
    // Else the cheapest of this turn's ways to a cell beside the pad, and through it.
    if (!best) {
        for (const Engine::Vec2i& side :
             {Engine::Vec2i(0, -1), Engine::Vec2i(-1, 0), Engine::Vec2i(1, 0), Engine::Vec2i(0, 1)}) {
            KorvexGridCell* entry = GridSystem->GetGridCell(pad.GridCoordinates() + side);
            if (!entry) continue;
            CellPath way;
            if (entry != here) {
                const auto* reach =
                    free(entry) ? ReachableTiles.Find(Ref<KorvexEntityBase>(entry->Tile.Get())) : nullptr;
                if (!reach || (*reach)->Path.empty() || (*reach)->Path.back().Get() != entry) continue;
                way = (*reach)->Path;
            }
            const std::optional<CellPath> through = stepThrough(*entry, way);
            if (through && (!best || GridUtilities::PathCost(*through) < GridUtilities::PathCost(*best)))
                best = through;
        }
        if (best) ResetPathHealth();
    }
    if (!best) return nullptr;
    CurrentDraggedPath = std::move(*best);
    return CurrentDraggedPath.back().Get();
}

bool BehaviourPlayerControl::StepFits(KorvexGridCell& cell, KorvexGridCell* here) {
    // A way drawn after the turn's move would lead nowhere: the hero's points of movement stay, but it walks no more.
    if (MoveActionCount_ < 1) return false;
    const int movement = KorvexCEMover ? KorvexCEMover->Value() : 0;
    if (KorvexGridCell* neighbour = CheckPathNeighbours(CurrentDraggedPath, cell)) {
        const auto at =
            static_cast<size_t>(std::ranges::find(CurrentDraggedPath, Ref(neighbour)) - CurrentDraggedPath.begin());
        if (at + 1 == CurrentDraggedPath.size())
            return movement >= GridUtilities::PathCost(CurrentDraggedPath) + cell.StepCost();
        // A shortcut from an earlier cell.
        const bool fits =
            movement >= GridUtilities::PathCost(CurrentDraggedPath, static_cast<int>(at) + 1) + cell.StepCost();
        if (fits) CutPathAfter(at + 1);
        return fits;
    }
    if (here && here->HasAsNeighbour(cell)) {
        if (!CurrentDraggedPath.empty()) ResetPath();
        return movement >= cell.StepCost();
    }
    return false;
}

bool BehaviourPlayerControl::CheckDragOntoEnemy(KorvexGridCell& cell) {
    if (!Meets(cell.CurrentCategories(), Category::Enemy | Category::Damageable)) return false;
    Combat::Combatant& hero = *Combatant();
    // The hero strikes from the first place along the way from which the blow reaches, the hero's own cell first: a
    // finger dragged onto a foe crosses the cells between, and a shooter in range would otherwise walk up beside it.
    for (size_t step = 0; step <= CurrentDraggedPath.size(); ++step) {
        KorvexGridCell* from = step == 0 ? hero.OccupiedCell() : CurrentDraggedPath[step - 1].Get();
        if (!from) continue;
        for (size_t i = 0; i < hero.AttackRangeData.size() && i < hero.AttackBlockedBy.size(); ++i) {
            for (const auto& found : GridSystem->GetEntityPathsFromRangeDataSingleCell(
                     from, hero.Forward, hero.AttackRangeData[i].get(), Category::Enemy | Category::Damageable,
                     Category::None, GridUtilities::GetWeaponBlockFilter(hero.AttackBlockedBy[i]), Category::None)) {
                KorvexEntityBase* entity = found->Entity.Get();
                if (!entity || !entity->OccupiedCell()) continue;
                // The object dragged onto, beside the place, is kicked from there, as the object check says; the hero's
                // own cell holds the hero, who is no blocker of his own. Other objects in reach are no matter here.
                if (entity->OccupiedCell() != &cell) continue;
                if (IsObject(*entity) && !from->Deadzone() &&
                    (step == 0 || !Meets(from->CurrentCategories(), Category::BlocksAllMovement)) &&
                    entity->OccupiedCell()->HasAsNeighbour(*from)) {
                    return false;
                }
                CurrentlyPathedEnemy = entity;
                if (step == 0) {
                    CurrentDraggedPath.clear();
                    ResetPathHealth();
                    UnhighlightPath();
                } else {
                    CutPathAfter(step);
                    HighlightPath(CurrentDraggedPath, false, true);
                    PathValid = true;
                }
                HighlightEnemyDamage(*from, *entity);
                return true;
            }
        }
    }
    for (const auto& [entity, pair] : ReachableEnemies) {
        if (!entity || entity->OccupiedCell() != &cell) continue;
        CurrentDraggedPath.clear();
        ResetPathHealth();
        if (!pair->Path.empty() && IsObject(*entity) && entity->OccupiedCell()->HasAsNeighbour(*pair->Path.back()))
            continue;
        if (!pair->Path.empty() && pair->Path.back().Get() != hero.OccupiedCell()) {
            CurrentDraggedPath = pair->Path;
            PathValid = true;
            HighlightPath(CurrentDraggedPath, false, true);
        }
        CurrentlyPathedEnemy = entity;
        KorvexGridCell* from = CurrentDraggedPath.empty() ? hero.OccupiedCell() : CurrentDraggedPath.back().Get();
        if (from) HighlightEnemyDamage(*from, *entity);
        SayWhatTheWayCosts(CurrentDraggedPath);
        return true;
    }
    return false;
}

bool BehaviourPlayerControl::CheckDragOntoProp(KorvexGridCell& cell) {
    if (!Meets(cell.CurrentCategories(), Category::Interactable | Category::Kickable)) return false;
    Combat::Combatant& hero = *Combatant();
    for (size_t q = CurrentDraggedPath.size(); q-- > 0;) {
        KorvexGridCell* from = CurrentDraggedPath[q].Get();
        if (!from) continue;
        for (const auto& range : hero.InteractPickingRangeData) {
            for (const auto& found : GridSystem->GetEntityPathsFromRangeDataSingleCell(
                     from, hero.Forward, range.get(), Category::Prop, Category::None, Category::BlocksPlayerMovement,
                     Category::None)) {
                KorvexEntityBase* object = found->Entity.Get();
                if (!object || object->OccupiedCell() != &cell) continue;
                CurrentlyPathedProp = object;
                CutPathAfter(q + 1);
                HighlightPath(CurrentDraggedPath, false, true);
                PathValid = true;
                HighlightProp(*CurrentDraggedPath.back(), *object);
                return true;
            }
        }
    }
    for (const auto& [object, pair] : ReachableProps) {
        if (!object || object->OccupiedCell() != &cell) continue;
        ResetPathHealth();
        // An object already in reach is kicked from where the hero stands, with nothing drawn.
        const bool fromHere = pair->Path.empty() || pair->Path.back().Get() == hero.OccupiedCell();
        CurrentDraggedPath = fromHere ? CellPath{} : pair->Path;
        PathValid = true;
        if (!fromHere) HighlightPath(CurrentDraggedPath, false, true);
        CurrentlyPathedProp = object;
        KorvexGridCell* from = fromHere ? hero.OccupiedCell() : CurrentDraggedPath.back().Get();
        if (from) HighlightProp(*from, *object);
        return true;
    }
    return false;
}

// While the card is held, the board shows what a drop can reach until the card is over one of them.
void BehaviourPlayerControl::HandleAttackCardDragStart() {
    ResetInputTimeOut();
    HeldCard_ = HeldCard::Attack;
}

void BehaviourPlayerControl::HandleAbilityCardDragStart() {
    ResetInputTimeOut();
    ResetPath();
    HeldCard_ = HeldCard::Ability;
    DropCell_ = nullptr;
    Engine::Toggle* toggle =
        CombatInput && CombatInput->AbilityToggle ? CombatInput->AbilityToggle->Toggle.Get() : nullptr;
    // The toggle's own change arms the ability, so that its look follows.
    if (!toggle) {
        HandleAbilityToggleChanged(true);
    } else if (!toggle->IsOn()) {
        toggle->SetIsOn(true);
    }
}

/// The attack card over a cell: the foe or object there is previewed, with the way into reach.
void BehaviourPlayerControl::HandleAttackCardSnap(Engine::Vec3 position) {
    ResetInputTimeOut();
    ResetPath();
    KorvexGridCell* cell = GridSystem->GetGridCell(position);
    AimedOutOfReach_ = nullptr;
    if (!OffTheBoard(cell) && (CheckDragOntoEnemy(*cell) || CheckDragOntoProp(*cell))) return;
    if (!OffTheBoard(cell) && FoeOutOfReach(cell)) AimedOutOfReach_ = cell;
    ShowBoardAgain();
}

bool BehaviourPlayerControl::HasSomethingUp() const {
    if (AbilityModeActive) return false;
    return CurrentlySelectedEntity_ || CurrentlyTappedPath || !CurrentDraggedPath.empty() || CurrentlyPathedEnemy ||
           CurrentlyPathedProp || HeldCard_ != HeldCard::None || HeroDragged_;
}

void BehaviourPlayerControl::PutAwayWhatIsUp() {
    ResetInputTimeOut();
    // A card in the hand goes back to its place; a figure held goes on following nothing until the finger lifts.
    if (HeldCard_ != HeldCard::None || HeroDragged_) DragPutAway_ = true;
    DragableCard* held = !CombatInput                     ? nullptr
                         : HeldCard_ == HeldCard::Attack  ? static_cast<DragableCard*>(CombatInput->AttackCard.Get())
                         : HeldCard_ == HeldCard::Ability ? static_cast<DragableCard*>(CombatInput->AbilityCard.Get())
                                                          : nullptr;
    const bool ability = HeldCard_ == HeldCard::Ability;
    if (held && held->CanvasDrag) held->CanvasDrag->Cancel();
    if (ability && CombatInput && CombatInput->AbilityToggle && CombatInput->AbilityToggle->Toggle)
        CombatInput->AbilityToggle->Toggle->SetIsOn(false);
    HeroDragged_ = false;
    CurrentlySelectedEntity_ = nullptr;
    PreviouslySelectedEntity = nullptr;
    WithdrawRefusal();
    ShowBoardAgain();
    SetCardsActive(Attached_);
}

void BehaviourPlayerControl::ShowBoardAgain() {
    ResetPath();
    UnhighlightAll();
    HighlightAll();
}

bool BehaviourPlayerControl::GuideHoldsEveryWay() const {
    if (!GridSystem || GridSystem->TileConstraints.empty()) return false;
    return std::ranges::none_of(GridSystem->TileConstraints, [](const auto& entry) { return entry.Path; });
}

void BehaviourPlayerControl::HandleDragEnd() {
    HeroDragged_ = false;
    if (std::exchange(DragPutAway_, false)) {
        HeldCard_ = HeldCard::None;
        AimedOutOfReach_ = nullptr;
        DropCell_ = nullptr;
        DropOffTheField_ = false;
        return;
    }
    const HeldCard card = std::exchange(HeldCard_, HeldCard::None);
    // The release goes on as it would; only the reason is added, so that no drag ends in silence.
    const Engine::Ref<const KorvexGridCell> aimed = std::exchange(AimedOutOfReach_, nullptr);
    const Engine::Ref<const KorvexGridCell> dropped = std::exchange(DropCell_, nullptr);
    const bool offTheField = std::exchange(DropOffTheField_, false);
    // The figure dropped on a far foe still walks the way drawn to him, and stops at its end.
    const bool walks = card == HeldCard::None && !CurrentDraggedPath.empty() && PathValid &&
                       !Meets(CurrentDraggedPath.back()->CurrentCategories(), Category::Exclusive);
    const bool targeted = CurrentlyPathedEnemy || CurrentlyPathedProp;
    if (card == HeldCard::None && GuideHoldsEveryWay()) {
        if (auto* audio = Studio::Core::CoreManager::AudioManager())
            audio->PlayOneShot(Studio::Presentation::SoundEvent::SfxTapInvalid);
        Refuse(CombatUIInputSystem::HeldBackWords());
    } else if (aimed && card != HeldCard::Ability) {
        SayWhyOutOfReach(aimed.Get(), walks);
    } else if (card == HeldCard::None && offTheField) {
        if (Pinned_ && MoveActionCount_ < 1) {
            SayThatTheHeroIsPinned();
        } else {
            Refuse(Studio::Presentation::Localised(MoveActionCount_ < 1 ? "INFO_DROP_NOMOVE" : "INFO_DROP_OFFFIELD"));
        }
    } else if (card == HeldCard::None && !targeted && CurrentDraggedPath.empty() &&
               (!dropped || dropped.Get() == Combatant()->OccupiedCell())) {
        SayWhyTheHeroStays();
    } else if (card == HeldCard::None && dropped && !DropEndsOn(*dropped, walks)) {
        SayWhyDropIsRefused(*dropped, walks);
    } else if (card == HeldCard::Attack && !targeted) {
        SayWhatTheAttackCardDoes();
    } else if (card == HeldCard::Ability && !CurrentlySelectedAbilityCell && CombatVisualiser) {
        SayWhyTheAbilityMissed(dropped.Get());
    }
    if (HoldDropIntoTheFire(card)) return;
    if (card == HeldCard::Ability) {
        if (CurrentlySelectedAbilityCell) {
            SetCardsActive(false);
            if (auto* audio = Studio::Core::CoreManager::AudioManager())
                audio->PlayOneShot(Studio::Presentation::SoundEvent::SfxTileMoveConfirm);
            ConfirmedAbilityAsync().Forget();
            return;
        }
        // Dropped on nothing: the ability is put away again.
        Engine::Toggle* toggle =
            CombatInput && CombatInput->AbilityToggle ? CombatInput->AbilityToggle->Toggle.Get() : nullptr;
        if (toggle && toggle->IsOn()) {
            toggle->SetIsOn(false);
        } else if (!toggle) {
            HandleAbilityToggleChanged(false);
        }
        return;
    }
    if (card == HeldCard::Attack) {
        if (!CurrentlyPathedEnemy && !CurrentlyPathedProp) return ShowBoardAgain();
        SetCardsActive(false);
        ConfirmedPathAsync().Forget();
        return;
    }
    // A drop that does nothing lights the board again as the turn began, so that the cells the note speaks of show;
    // a guide's step keeps the board as it lit it.
    const bool guided = GridSystem && !GridSystem->TileConstraints.empty();
    if (!CurrentDraggedPath.empty()) {
        if (PathValid && !Meets(CurrentDraggedPath.back()->CurrentCategories(), Category::Exclusive)) {
            ConfirmedPathAsync().Forget();
        } else if (!guided) {
            ShowBoardAgain();
        } else {
            ResetPath();
            if (Combatant()->OccupiedCell()) HighlightAttackRange(*Combatant()->OccupiedCell());
        }
    } else if (CurrentlyPathedEnemy || CurrentlyPathedProp) {
        ConfirmedPathAsync().Forget();
    } else if (!guided) {
        ShowBoardAgain();
    }
}

Task<> BehaviourPlayerControl::ConfirmedPathAsync() {
    const Ref<KorvexEntityBase> enemy =
        CurrentlyPathedEnemy && ReachableEnemies.Contains(CurrentlyPathedEnemy) ? CurrentlyPathedEnemy : nullptr;
    const Ref<KorvexEntityBase> object =
        !enemy && CurrentlyPathedProp && ReachableProps.Contains(CurrentlyPathedProp) ? CurrentlyPathedProp : nullptr;
    const Ref<KorvexEntityBase> target = enemy ? enemy : object;
    const Ref<KorvexGridCell> cell =
        target ? target->CurrentCell : (CurrentDraggedPath.empty() ? nullptr : CurrentDraggedPath.back());
    if (!cell || CheckInput(TileInputType::Path, cell.Get())) {
        if (!CurrentDraggedPath.empty()) co_await MoveAsync(CurrentDraggedPath, target ? cell : nullptr);
        if (enemy) {
            co_await AttackAsync(enemy);
        } else if (object) {
            co_await InteractAsync(object);
        }
        if (CombatSimulator) ++CombatSimulator->TotalDragCount;
    }
    if (GetHasActionsToTake()) ResetPath();
    ReleaseAction();
}

}  // namespace Korvex::Combat
