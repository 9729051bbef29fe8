// BehaviourPlayerControl: taps, the second tap that confirms, the ability's target, and resetting the drawn path.
#include "combat/hud/canvas/combat_canvas.h"
#include "combat/hud/player_control/behaviour_player_control.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/battle/i_combat_visualiser.h"
#include "combat/simulation/conditions/fail_conditions.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/entities/tile.h"
#include "combat/simulation/generators/combatant_generators.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "core/core_manager.h"
#include "core/events/events.h"
#include "core/services/i_localisation_manager.h"
#include "engine/base/numbers.h"
#include "engine/input/finger.h"
#include "heroes/character_instance_data.h"
#include "heroes/data/character_static_data.h"
#include "presentation/audio/i_audio_manager.h"

namespace Korvex::Combat {

using Engine::Ref;
using Engine::Task;
using Studio::Core::CoreManager;
using Studio::Presentation::SoundEvent;

namespace {

// Without an audio manager the sound is skipped and the tap goes on as usual.
void Play(SoundEvent sound) {
    if (auto* audio = CoreManager::AudioManager()) audio->PlayOneShot(sound);
}

// A hero with no record or no ability data counts as Defensive. Here the category only goes to the
// visualiser's marker on the aimed cell.
AbilityCategory AbilityCategoryOf(const Combatant& hero) {
    const auto& record = hero.CharacterInstanceData;
    return record && record->AbilityData ? record->AbilityData->Category : AbilityCategory::Defensive;
}

}  // namespace

// The time-out is reset before the tap test, so a touch that is not a tap still counts as input. A
// null finger is taken for a tap. The visual may sit on a parent of the touched object, and an
// object with no visual at all clears the selection.
void BehaviourPlayerControl::OnSelectableSelected(Engine::Component& selectable, const Engine::Finger* finger) {
    ResetInputTimeOut();
    if (finger && !finger->Tap) return;
    auto* visual = selectable.Owner().GetComponent<EntityVisualBase>();
    if (!visual) visual = selectable.Owner().GetComponentInParent<EntityVisualBase>();
    if (!visual) {
        CurrentlySelectedEntity_ = nullptr;
        return;
    }
    SelectEntity(visual->SimulationEntity.Get());
}

// The first tap on a target shows what would happen and the second carries it out, so both
// branches compare the tap with what is already selected: by cell in ability mode, by entity
// otherwise. A null entity clears the selection outside ability mode, and can neither confirm nor
// aim within it.
void BehaviourPlayerControl::SelectEntity(KorvexEntityBase* entity) {
    if (AbilityModeActive) {
        // The part is resolved before the cells are compared. Two taps on different cells of one
        // figure can then meet in the same framed cell, and the second confirms instead of aiming
        // afresh.
        if (entity) entity = PartInAbilityReach(*entity);
        KorvexGridCell* cell = entity ? entity->OccupiedCell() : nullptr;
        if (CurrentlySelectedAbilityCell && CurrentlySelectedAbilityCell.Get() == cell) {
            if (ConfirmsBeforeTheWarningIsSeen()) return;
            Play(SoundEvent::SfxTileMoveConfirm);
            ConfirmedAbilityAsync().Forget();
        } else if (CheckInput(TileInputType::Select, cell) && entity) {
            // The snap reports its result through CurrentlySelectedAbilityCell, which it clears
            // first and sets only when it finds a target. The two tests below therefore read null
            // as "nothing was aimed at".
            HandleAbilityMoveDragSnap(entity->Owner().Position());
            // A figure that the ability would pick, were it in reach: unframed, it is beyond a walk as well, and the
            // tap says so, where the card says that the hero walks nearer to a framed one.
            if (!CurrentlySelectedAbilityCell && UnhurtStandsOn(cell))
                Refuse(Studio::Presentation::Localised("INFO_ABILITY_ALLY_UNHURT", AbilityName()));
            else if (!CurrentlySelectedAbilityCell && AbilityWouldPickWhoStandsOn(cell))
                Refuse(Studio::Presentation::Localised("INFO_ABILITY_TOOFAR"));
        }
        return;
    }
    if (!entity) {
        CurrentlySelectedEntity_ = nullptr;
        return;
    }
    // Resolved before the comparison for the same reason as in ability mode: a second tap on
    // another cell of the same foe must come out as the same entity, or it would select again and
    // not confirm.
    entity = PartInReach(*entity);
    if (entity == CurrentlySelectedEntity_.Get()) {
        if (ConfirmsBeforeTheWarningIsSeen()) return;
        if (SelectableSelectedGameEvent) SelectableSelectedGameEvent->Invoke(&entity->Owner());
        ConfirmedSelectionAsync().Forget();
        return;
    }

    // Tested before anything is reset, so a tap that the input check turns down leaves the earlier
    // selection and its drawn path in place.
    if (!CheckInput(TileInputType::Select, entity->OccupiedCell())) return;
    // The old selection must still be in CurrentlySelectedEntity_ here, because DeselectEnemy,
    // called from ResetPath, reads it to put that combatant's simulated health and bar back.
    ResetPath();
    PreviouslySelectedEntity = CurrentlySelectedEntity_;
    CurrentlySelectedEntity_ = entity;
    Combat::Combatant& hero = *Combatant();
    const Ref<KorvexEntityBase> key(entity);
    const auto* target = ReachableEnemies.Find(key);
    if (!target) target = ReachableProps.Find(key);
    if (target) {
        Play(SoundEvent::SfxTileMoveTarget);
        // A tile chosen first, from which the target can be hit, is where the hero walks to.
        if (dynamic_cast<Tile*>(PreviouslySelectedEntity.Get())) {
            if (const auto* tile = ReachableTiles.Find(PreviouslySelectedEntity)) {
                // AttackRangeData and AttackBlockedBy are read as pairs by index, and the loop
                // stops at the shorter: with three ranges and two filters, only ranges 0 and 1 are
                // tried.
                for (size_t i = 0; i < hero.AttackRangeData.size() && i < hero.AttackBlockedBy.size(); ++i) {
                    const auto found = GridSystem->GetEntityPathsFromRangeDataSingleCell(
                        (*tile)->FinalCell.Get(), hero.Forward, hero.AttackRangeData[i].get(),
                        GridEntityCategory::Enemy | GridEntityCategory::Prop, GridEntityCategory::Player,
                        GridUtilities::GetWeaponBlockFilter(hero.AttackBlockedBy[i]), GridEntityCategory::None);
                    if (std::ranges::any_of(found, [&](const auto& pair) { return pair->Entity.Get() == entity; })) {
                        // Kept for the confirming tap: ConfirmedSelectionAsync prefers this path
                        // to the one stored with the target, so the hero walks to the chosen tile
                        // and not to the default cell.
                        CurrentlyTappedPath = (*tile)->Path;
                        HighlightPath((*tile)->Path, true, true);
                        // The tile's pair is passed, not the target's, because HighlightSelection
                        // takes the last cell of the path as the place the blow comes from. It
                        // must follow HighlightPath, which draws the attack range that the
                        // selection's preview then takes away.
                        HighlightSelection(**tile);
                        // The notes come after the highlights, since both HighlightPath and
                        // HighlightSelection can call WithdrawRefusal.
                        SayWhatTheWayCosts((*tile)->Path);
                        SayThatTheHeroWalksFirst((*tile)->Path);
                        return;
                    }
                }
            }
        }
        // For a target that needs no walk the stored path may be empty. HighlightPath then returns
        // at once, and HighlightSelection previews the blow from the hero's own cell.
        HighlightPath((*target)->Path, true, true);
        HighlightSelection(**target);
        SayWhatTheWayCosts((*target)->Path);
        SayThatTheHeroWalksFirst((*target)->Path);
    } else if (const auto* tile = ReachableTiles.Find(key)) {
        Play(SoundEvent::SfxTileMoveSelect);
        HighlightPath((*tile)->Path, true, true);
    } else if (KorvexGridCell* pad = entity->OccupiedCell(); pad && IsTeleportPad(*pad)) {
        // As a drop there: the step through the pad, to beside its twin, is shown, and a second tap walks it.
        if (DragPathThroughPad(*pad, hero.OccupiedCell())) {
            // The exchange moves the way out of CurrentDraggedPath and leaves that empty. A pad is
            // in none of the reach maps, so CurrentlyTappedPath is what the confirming tap finds
            // to walk.
            CurrentlyTappedPath = std::exchange(CurrentDraggedPath, {});
            Play(SoundEvent::SfxTileMoveSelect);
            HighlightPath(*CurrentlyTappedPath, true, true);
        } else {
            HighlightAll();
            Play(SoundEvent::SfxTileMoveInvalid);
            SayWhyDropIsRefused(*pad, false);
            // Forgetting the pad makes another tap on it a first tap, which is judged and refused
            // again, and not a confirmation.
            CurrentlySelectedEntity_ = nullptr;
        }
    } else {
        // ResetPath has already wiped the board, so the idle highlights are drawn again before the
        // refusal is told.
        HighlightAll();
        Play(SoundEvent::SfxTileMoveInvalid);
        if (FoeOutOfReach(entity->OccupiedCell())) {
            SayWhyOutOfReach(entity->OccupiedCell());
        } else if (Pinned_ && dynamic_cast<Tile*>(entity)) {
            SayThatTheHeroIsPinned();
        }
        if (SelectableSelectedGameEvent) SelectableSelectedGameEvent->Invoke(nullptr);
        CurrentlySelectedEntity_ = nullptr;
    }
}

// The result is never null, which lets SelectEntity use it without a test. The touched cell is
// tried first, then the whole, then the other parts in order. If cell A is touched and only part C
// can be struck, C comes back.
KorvexEntityBase* BehaviourPlayerControl::PartInReach(KorvexEntityBase& entity) const {
    // A foe of several cells is one figure: a finger anywhere on it means the cell of it that the hero can strike,
    // though the figure stands over the middle of its cells and the cell under its feet may lie beyond the blow.
    KorvexEntityBase& whole =
        entity.ChildMode == ChildEntityMode::Attached_Proxy && entity.Parent ? *entity.Parent : entity;
    if (whole.GridChildren().empty() || ReachableEnemies.Find(Ref(&entity))) return &entity;
    if (ReachableEnemies.Find(Ref(&whole))) return &whole;
    for (const Ref<KorvexEntityBase>& part : whole.GridChildren()) {
        if (part && ReachableEnemies.Find(part)) return part.Get();
    }
    // With no part in reach the touched one is returned, so that the caller still has a cell to
    // explain the refusal by.
    return &entity;
}

// Tries the same order as PartInReach, the touched part, the whole, then each part, but against
// the ability's targets. If none will do, the touched part comes back and the caller refuses it.
KorvexEntityBase* BehaviourPlayerControl::PartInAbilityReach(KorvexEntityBase& entity) const {
    // The figure of a foe of several cells stands over one of them, which may lie beyond the ability's reach while
    // another of its cells is framed: a finger on the figure means the framed cell.
    KorvexEntityBase& whole =
        entity.ChildMode == ChildEntityMode::Attached_Proxy && entity.Parent ? *entity.Parent : entity;
    if (whole.GridChildren().empty()) return &entity;
    const auto takes = [&](const KorvexEntityBase* part) {
        if (!part || AbilityGivesNothingTo(part)) return false;
        const KorvexGridCell* cell = part->OccupiedCell();
        const auto picked = [&](const KorvexEntityBase* which) {
            return which &&
                   std::ranges::any_of(AbilityPickables, [&](const auto& pickable) { return pickable.Get() == which; });
        };
        // A part is taken in any of three ways: it is a pickable itself, the tile under it is one,
        // or it is a target that can be reached by walking first. A part to which the ability
        // gives nothing has been ruled out above.
        return picked(part) || (cell && picked(cell->Tile.Get())) ||
               std::ranges::any_of(ReachableAbilityPickablesByTarget,
                                   [&](const auto& reached) { return reached.first.Get() == part; });
    };
    if (takes(&entity)) return &entity;
    if (takes(&whole)) return &whole;
    for (const Ref<KorvexEntityBase>& part : whole.GridChildren())
        if (takes(part.Get())) return part.Get();
    return &entity;
}

Task<> BehaviourPlayerControl::ConfirmedSelectionAsync() {
    // A Ref of its own, because CurrentlySelectedEntity_ can change while the walk is awaited, and
    // the strike must still go to what was confirmed.
    const Ref<KorvexEntityBase> selected = CurrentlySelectedEntity_;
    if (selected && !CheckInput(TileInputType::Tap, selected->OccupiedCell())) co_return;
    // These point into the reach maps. After the first co_await, enemy is only compared with null
    // and prop is replaced by the kickable flag; the path is copied out before the walk starts.
    const auto* enemy = selected ? ReachableEnemies.Find(selected) : nullptr;
    const auto* prop = selected ? ReachableProps.Find(selected) : nullptr;
    const auto* tile = selected ? ReachableTiles.Find(selected) : nullptr;
    if (enemy || prop) {
        Play(SoundEvent::SfxTileMoveConfirm);
        const CellPath path = CurrentlyTappedPath ? *CurrentlyTappedPath : (enemy ? *enemy : *prop)->Path;
        const bool kickable = prop != nullptr;
        co_await MoveAsync(path, selected->CurrentCell);
        const KorvexGridCell* here = Combatant()->OccupiedCell();
        // Something can be both a foe and a prop. A prop alone is always interacted with, and a
        // foe alone is attacked. One that is both is interacted with if the hero ends in a
        // neighbouring cell, and attacked if she ends farther off.
        if (kickable && (!enemy || (here && here->HasAsNeighbour(*selected->OccupiedCell())))) {
            co_await InteractAsync(selected);
        } else {
            co_await AttackAsync(selected);
        }
    } else if (tile) {
        Play(SoundEvent::SfxTileMoveConfirm);
        co_await MoveAsync((*tile)->Path, nullptr);
    } else if (CurrentlyTappedPath && !CurrentlyTappedPath->empty()) {
        // The step through a pad that the first tap showed. The pad stays where it was, so a tap on it after the walk
        // is a first tap again.
        Play(SoundEvent::SfxTileMoveConfirm);
        CurrentlySelectedEntity_ = nullptr;
        co_await MoveAsync(*CurrentlyTappedPath, nullptr);
    } else {
        Play(SoundEvent::SfxTileMoveInvalid);
    }
    // Reached by an invalid selection too, so that also adds to the tap count. A tap turned down
    // by CheckInput has returned before both lines.
    ReleaseAction();
    if (CombatSimulator) ++CombatSimulator->TotalTapCount;
}

void BehaviourPlayerControl::HandleAbilityToggleChanged(bool on) {
    // Refused before the mode flag and the highlights are touched, so the board stays as it was.
    if (on && !AbilityCanDoSomething()) return RefuseAbilityWithoutTargets();
    AbilityModeActive = on;
    UnhighlightAll();
    Combat::CombatCanvas* canvas = CombatVisualiser ? CombatVisualiser->CombatCanvas() : nullptr;
    if (on) {
        HighlightAbilityPickables();
        FadeInAbilityCard();
        if (canvas) {
            canvas->SetHealthbarCanvasGroupLocked(true);
            canvas->SetAbilityToggleCanvasGroupLocked(true);
        }
        ShowCombatUI(false);
        Studio::Core::Events::LogEvent(Studio::Core::EventType::AbilityModeEntered, 1);
    } else {
        HighlightAll();
        if (canvas) {
            canvas->SetHealthbarCanvasGroupLocked(false);
            canvas->SetAbilityToggleCanvasGroupLocked(false);
        }
        ShowCombatUI(true);
        LightTheTurnsControlsAgain();
        // If the aimed cell were kept, the first tap on it the next time the ability is taken up
        // would pass for the second and confirm at once.
        CurrentlySelectedAbilityCell = nullptr;
        CurrentlyPathableAbilityEntity = nullptr;
    }
}

// An aim at a target greys End turn and the ability's button while it shows; an ability put away again, or refused,
// leaves the turn where it was, so they are lit again as the turn has them.
void BehaviourPlayerControl::LightTheTurnsControlsAgain() {
    if (!Attached_) return;
    SetEndTurnCardActive(false);
    FadeAbilityCardByPickables();
}

// Draws the whole aim again from nothing on each call, for a drag as for a tap. Targets that need
// no walk are tried before those that do. On return CurrentlySelectedAbilityCell holds the aimed
// cell, or null if the position gave no target.
void BehaviourPlayerControl::HandleAbilityMoveDragSnap(Engine::Vec3 position) {
    // Drawing the way to a target dims the turn's controls, but not the ability's button that the player holds.
    struct KeepsTheButtonLit {
        BehaviourPlayerControl& Control;
        // As a destructor this runs on every way out, the early returns included, and after all
        // the drawing that may have dimmed the button.
        ~KeepsTheButtonLit() {
            if (Control.AbilityModeActive) Control.FadeInAbilityCard();
        }
    } lit{*this};
    UnhighlightAll();
    ResetInputTimeOut();
    ResetAllSimulatedValues();
    // Every target is framed first. A successful aim then narrows the frames to those struck, in
    // HighlightAbilityEffected, while a miss leaves them all framed.
    HighlightAbilityPickables();
    Combat::Combatant& hero = *Combatant();
    CurrentlySelectedAbilityCell = nullptr;
    CurrentlyPathableAbilityEntity = nullptr;
    if (!hero.AbilityGenerator) return;
    SelectedAbilityPickable = nullptr;

    KorvexGridCell* cell = GridSystem->GetGridCell(position);
    if (!cell || cell->Deadzone() || (cell->Tile && cell->Tile->PlayableDeadzone)) return;
    // To be called only once the selected pickable, the walking target and the simulation are set:
    // HighlightAbilityEffected reads the first two, and PreviewAllSimulatedValues shows what the
    // simulation left in the bars.
    const auto marker = [&] {
        WithdrawRefusal();
        if (CombatVisualiser) CombatVisualiser->HighlightAbilitySelected(cell->WorldPosition, AbilityCategoryOf(hero));
        CurrentlySelectedAbilityCell = cell;
        HighlightAbilityEffected();
        PreviewAllSimulatedValues();
    };

    for (const auto& pickable : AbilityPickables) {
        if (pickable && pickable->OccupiedCell() == cell && !AbilityGivesNothingTo(pickable.Get())) {
            SelectedAbilityPickable = pickable;
            hero.SimulateAbility(pickable, cell, false, {0, 0}, nullptr);
            marker();
            if (hero.OccupiedCell()) {
                MarkWhereTheHeroWillStand(*hero.OccupiedCell());
                PreviewAbilityHitChance(*hero.OccupiedCell(), *cell);
            }
            Play(SoundEvent::SfxTileMoveSelect);
            return;
        }
    }
    for (const auto& [target, entry] : ReachableAbilityPickablesByTarget) {
        if (!target || target->OccupiedCell() != cell || AbilityGivesNothingTo(target.Get())) continue;
        KorvexGridCell* from = hero.OccupiedCell();
        // The direction depends on where the hero will stand, so it is worked out again when there
        // is a path. With the hero at (2, 2) and the target at (5, 4) the difference is (3, 2);
        // from a path that ends at (5, 3) it is (0, 1).
        Engine::Vec2i forward = GridUtilities::Normalise(cell->Coordinates - from->Coordinates);
        if (entry.PathPair && !entry.PathPair->Path.empty()) {
            from = entry.PathPair->Path.back().Get();
            forward = GridUtilities::Normalise(cell->Coordinates - from->Coordinates);
            // Comes before SimulateAbility and resets nothing, so the hero's simulated health
            // carries the cost of the walk when the ability's own effect is added.
            HighligtAbilityPath(entry.PathPair->Path);
        }
        // The pickable and the target can differ, so both are kept: ConfirmedAbilityAsync finds
        // the entry again by the target, and uses the ability on the pickable.
        SelectedAbilityPickable = entry.Pickable;
        CurrentlyPathableAbilityEntity = target;
        hero.SimulateAbility(entry.Pickable, from, true, forward, from);
        marker();
        MarkWhereTheHeroWillStand(*from);
        PreviewAbilityHitChance(*from, *cell);
        // Said after marker, which withdraws any note on show.
        if (entry.PathPair) SayWhatTheWayCosts(entry.PathPair->Path);
        return;
    }
    if (!AbilityPickables.empty()) Play(SoundEvent::SfxTileMoveInvalid);
}

// If several enemies share the cell, the last one listed is previewed. With no enemy there nothing
// is shown, and PreviewedHitChance stays at the -1 that UnhighlightAll set by way of
// HideAttackArc.
void BehaviourPlayerControl::PreviewAbilityHitChance(const KorvexGridCell& from, const KorvexGridCell& target) {
    Combat::Combatant& hero = *Combatant();
    const KorvexEntityBase* foe = nullptr;
    for (const auto& occupant : target.OccupyingEntities) {
        if (occupant && occupant->HasCategory(GridEntityCategory::Enemy)) foe = occupant.Get();
    }
    if (!foe || !CombatVisualiser) return;
    // An ability that rolls to hit, as a shot does, lands as often as the hero's attack would; the others always land.
    const KorvexCEEffectInstance* effect = hero.AbilityGenerator ? hero.AbilityGenerator->FirstEffect() : nullptr;
    const bool rolls = effect && std::ranges::any_of(effect->ReceiverFailConditions, [](const auto& condition) {
                           return dynamic_cast<const CEFailConditionAttackMiss*>(condition.get()) != nullptr;
                       });
    const float chance = rolls ? HitChanceOn(*foe) : 1.0f;
    // Kept as a whole percentage: a chance of 0.85 becomes 85, and an ability that does not roll
    // becomes 100.
    PreviewedHitChance = Engine::RoundToInt(chance * 100.0f);
    CombatVisualiser->ShowAttackArc(from.WorldPosition, foe->Owner().Position(), PreviewedHitChance);
    PreviewDodgeChance(*foe, effect);
    PreviewWeakness(*foe, effect);
}

// Walks first if the target needs it, then uses the ability. The aim is forgotten only after both,
// as the steps between still read it.
Task<> BehaviourPlayerControl::ConfirmedAbilityAsync() {
    Combat::CombatCanvas* canvas = CombatVisualiser ? CombatVisualiser->CombatCanvas() : nullptr;
    if (canvas) canvas->SetAbilityToggleCanvasGroupLocked(false);
    Combat::Combatant& hero = *Combatant();
    // The old highlights must go before the idle ones are drawn, or HighlightAll would draw over
    // the aim.
    const auto cancel = [&](bool forgetTarget) {
        UnhighlightAll();
        HighlightAll();
        ShowCombatUI(true);
        LightTheTurnsControlsAgain();
        CurrentlySelectedAbilityCell = nullptr;
        if (forgetTarget) CurrentlyPathableAbilityEntity = nullptr;
        // A card dropped here was put down for good; the step goes on waiting, so it can be picked up again.
        SetCardsActive(Attached_);
    };
    if (!hero.AbilityGenerator || !SelectedAbilityPickable) {
        cancel(false);
        co_return;
    }
    if (!CheckInput(TileInputType::Ability, SelectedAbilityPickable->OccupiedCell())) {
        cancel(true);
        co_return;
    }
    Ref<KorvexEntityBase> picked = SelectedAbilityPickable;
    if (const auto* entry = CurrentlyPathableAbilityEntity
                                ? ReachableAbilityPickablesByTarget.Find(CurrentlyPathableAbilityEntity)
                                : nullptr) {
        // A copy, not a reference into the map, so the path and the pickable stay held through the
        // awaited walk even if the map of targets is rebuilt meanwhile.
        const AbilityReachablePickable chosen = *entry;
        picked = chosen.Pickable;
        if (chosen.PathPair && chosen.Pickable) {
            ShowCombatUI(false);
            co_await MoveAsync(chosen.PathPair->Path, chosen.Pickable->CurrentCell);
        }
    }
    co_await AbilityAsync(picked);
    // Cleared together, so that the next tap on the same cell aims anew and no stale target can
    // send the hero on a walk.
    CurrentlySelectedAbilityCell = nullptr;
    CurrentlyPathableAbilityEntity = nullptr;
    SelectedAbilityPickable = nullptr;
    ReleaseAction();
}

// Takes the board back to the state before a path was drawn, but leaves CurrentlySelectedEntity_
// for the caller to change.
void BehaviourPlayerControl::ResetPath() {
    Combat::Combatant& hero = *Combatant();
    // The dragged figure never leaves its cell (the drag only reports what lies under the finger), so nothing is put
    // back here.
    ClearPathState();
    // The outcome hangs on PlayerPathHealths: if it is empty the hero's bar returns to her real
    // health, otherwise its last value is previewed again.
    UpdateSimulatedHealth();
    DeselectEnemy();
    DeselectProp();
    UnhighlightPath();
    if (CombatVisualiser) {
        CombatVisualiser->UnhighlightNegativeOutlines();
        CombatVisualiser->UnhighlightNegativePlacementOutlines();
        CombatVisualiser->UnhighlightPositiveOutlines();
        CombatVisualiser->UnhighlightPositivePlacementOutlines();
    }
    HideAttackArc();
    HideKickPreview();
    HideAllEntityOutlines();
    // Clears the danger mark from every foe, including those no longer in the simulation, which
    // HighlightDangers passes over.
    for (const auto& enemy : Enemies()) {
        if (!enemy) continue;
        if (enemy->VisualEntity) enemy->VisualEntity.As<EntityVisualBase>()->UnhighlightAsDanger();
        KorvexGridCell* cell = enemy->OccupiedCell();
        if (cell && cell->Tile && CombatVisualiser) CombatVisualiser->HighlightTile(*cell, TileHighlightType::None);
    }
    // The distributors on the tiles hold simulated modifiers of their own, which resetting health
    // and shields does not touch.
    ResetTileDistributorSimulation();
    // Must follow the loop above, which would wipe these marks: they show again which foes can
    // strike the hero where she stands.
    if (hero.OccupiedCell()) HighlightDangers(*hero.OccupiedCell());
    SetEndTurnCardActive(false);
    FadeAbilityCardByPickables();
}

}  // namespace Korvex::Combat
