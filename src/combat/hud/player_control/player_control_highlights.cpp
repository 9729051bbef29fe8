// BehaviourPlayerControl: what the board shows while the hero waits for input, and the predictions of what an action
// would do. Everything here changes only the presenter and the simulated values.
#include <climits>

#include "combat/hud/canvas_health_bar_controller.h"
#include "combat/hud/player_control/behaviour_player_control.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/battle/i_combat_visualiser.h"
#include "combat/simulation/combat_globals.h"
#include "combat/simulation/conditions/fail_conditions.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/entities/environment.h"
#include "combat/simulation/entities/non_combatant.h"
#include "combat/simulation/entities/tile.h"
#include "combat/simulation/generators/combatant_generators.h"
#include "combat/simulation/generators/korvex_ce_carriers.h"
#include "combat/simulation/generators/korvex_ce_effect_instance.h"
#include "combat/simulation/korvex_ce_system.h"
#include "combat/simulation/modifiers/damage_modifier.h"
#include "combat/simulation/stats/korvex_ce_health.h"
#include "combat/simulation/stats/korvex_ce_mover.h"
#include "combat/simulation/stats/stat_components.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "engine/assets/asset_store.h"

namespace Korvex::Combat {

using Category = GridEntityCategory;
using Engine::Ref;

namespace {

CanvasHealthBarController* BarOf(const KorvexEntityBase& entity) {
    return entity.VisualEntity ? entity.VisualEntity.As<EntityVisualBase>()->HealthbarController.Get() : nullptr;
}

/// Puts the entity's health and shield back to their real values, and its bar with them.
void ResetPrediction(KorvexEntityBase& entity) {
    if (auto* health = entity.GetCEComponent<Combat::KorvexCEHealth>()) health->ResetSimulatedValue();
    if (auto* shield = entity.GetCEComponent<KorvexCEShield>()) shield->ResetSimulatedValue();
    if (auto* bar = BarOf(entity)) bar->ResetSimulatedPreview();
}

void Preview(const KorvexEntityBase& entity, CharacterAlignment alignment) {
    if (auto* bar = BarOf(entity)) bar->PreviewSimulatedHealthChange(alignment);
}

void Outline(const KorvexEntityBase& entity, bool show) {
    if (entity.VisualEntity) entity.VisualEntity.As<EntityVisualBase>()->OutlineEntityVisual(show);
}

/// The cells that the entity takes on the field: all of a foe of several cells, from any one of them, which a frame
/// goes round whole, as the player sees one figure; the entity's own cell for any other.
std::vector<KorvexGridCell*> FootprintOf(const KorvexEntityBase& entity) {
    const KorvexEntityBase& whole =
        entity.ChildMode == ChildEntityMode::Attached_Proxy && entity.Parent ? *entity.Parent : entity;
    std::vector<KorvexGridCell*> cells;
    const auto add = [&](const KorvexEntityBase* part) {
        KorvexGridCell* cell = part ? part->OccupiedCell() : nullptr;
        if (cell && cell->Tile && cell->Tile->VisualEntity && std::ranges::find(cells, cell) == cells.end())
            cells.push_back(cell);
    };
    add(&entity);
    if (&whole != &entity || !whole.GridChildren().empty()) {
        add(&whole);
        for (const Ref<KorvexEntityBase>& part : whole.GridChildren())
            if (part && part->ChildMode == ChildEntityMode::Attached_Proxy) add(part.Get());
    }
    return cells;
}

}  // namespace

void BehaviourPlayerControl::HighlightAll() {
    if (ShowAllAttackableTiles) HighlightAttackableTiles();
    HighlightMoves();
    HighlightEnemies();
    HighlightPlayer();
    HighlightProps();
    KorvexGridCell* here = Combatant()->OccupiedCell();
    if (here) {
        HighlightAttackRange(*here);
        HighlightDangers(*here);
    }
    if (CombatVisualiser) CombatVisualiser->HighlightRoomConditions();
}

void BehaviourPlayerControl::UnhighlightAll() {
    if (CombatVisualiser && GridSystem) {
        for (const auto& cell : GridSystem->Cells()) {
            if (cell) CombatVisualiser->HighlightTile(*cell, TileHighlightType::None);
        }
    }
    UnhighlightPath();
    if (CombatVisualiser) CombatVisualiser->UnhighlightAllOutlines();
    HideAttackArc();
    HideKickPreview();
    if (CombatVisualiser) CombatVisualiser->UnhighlightCurrent();
    HideAllEntityOutlines();
    if (CombatVisualiser) CombatVisualiser->UnhighlightAbilitySelected();
    ResetAllSimulatedValues();
    UnhighlightDangers();
}

void BehaviourPlayerControl::HighlightAttackableTiles() {
    if (!CombatVisualiser) return;
    for (const auto& tile : AttackableTiles) {
        if (tile && tile->OccupiedCell())
            CombatVisualiser->HighlightTile(*tile->OccupiedCell(), TileHighlightType::Negative);
    }
}

void BehaviourPlayerControl::HighlightMoves() {
    if (ReachableTiles.empty() || !CombatVisualiser) return;
    Combat::Combatant& hero = *Combatant();
    std::vector<KorvexGridCell*> cells;
    for (const auto& [tile, pair] : ReachableTiles) {
        if (tile && tile->OccupiedCell()) cells.push_back(tile->OccupiedCell());
    }
    const int movement = KorvexCEMover ? KorvexCEMover->Value() : 0;
    for (const auto& ally : GridSystem->GetEntityPathsWithinRange(
             hero.OccupiedCell(), movement, movement, Category::Player, Category::None, Category::BlocksPlayerMovement,
             Category::BlocksPlayerMovement, {}, nullptr, INT_MAX)) {
        if (KorvexGridCell* cell = ally->Entity ? ally->Entity->OccupiedCell() : nullptr) {
            cells.push_back(cell);
            CombatVisualiser->HighlightTile(*cell, TileHighlightType::MoveThrough);
        }
    }
    if (hero.OccupiedCell()) cells.push_back(hero.OccupiedCell());
    CombatVisualiser->OutlineCellRange(cells, TileEdgeHighlightType::Move);
}

void BehaviourPlayerControl::HighlightEnemies() {
    if (CombatVisualiser) CombatVisualiser->HighlightOpponentCells(ReachableEnemies);
}

void BehaviourPlayerControl::HighlightPlayer() {
    KorvexGridCell* here = Combatant()->OccupiedCell();
    if (!CombatVisualiser || !here) return;
    CombatVisualiser->HighlightCurrent(*here);
    CombatVisualiser->HighlightTile(*here, TileHighlightType::Neutral);
}

void BehaviourPlayerControl::HighlightProps() {
    if (CombatVisualiser) CombatVisualiser->HighlightPropCells(ReachableProps);
}

void BehaviourPlayerControl::HighlightAttackRange(KorvexGridCell& origin) {
    if (AttackActionCount_ == 0 || (MoveActionCount_ == 0 && ReachableEnemies.empty()) || !AttackRangeEnabled ||
        !CombatVisualiser) {
        return;
    }
    Combat::Combatant& hero = *Combatant();
    std::vector<KorvexGridCell*> cells;
    for (size_t i = 0; i < hero.AttackRangeData.size() && i < hero.AttackBlockedBy.size(); ++i) {
        for (const auto& found : GridSystem->GetEntityPathsFromRangeDataSingleCell(
                 &origin, GridUtilities::GridUp, hero.AttackRangeData[i].get(),
                 Category::Enemy | Category::GridCell | Category::Damageable, Category::None,
                 GridUtilities::GetWeaponBlockFilter(hero.AttackBlockedBy[i]), Category::None)) {
            KorvexGridCell* cell = found->Entity ? found->Entity->OccupiedCell() : nullptr;
            if (cell && std::ranges::find(cells, cell) == cells.end()) cells.push_back(cell);
        }
    }
    const auto collected = [&](const KorvexGridCell* cell) { return std::ranges::find(cells, cell) != cells.end(); };
    for (const auto& [enemy, pair] : ReachableEnemies) {
        KorvexGridCell* cell = enemy ? enemy->OccupiedCell() : nullptr;
        if (!cell) continue;
        CombatVisualiser->HighlightTile(*cell, TileHighlightType::None);
        CombatVisualiser->HighlightTile(
            *cell, collected(cell) ? TileHighlightType::Negative : TileHighlightType::NegativeTileOnly);
    }
    for (const auto& [prop, pair] : ReachableProps) {
        KorvexGridCell* cell = prop ? prop->OccupiedCell() : nullptr;
        if (!cell) continue;
        const bool beside = cell->HasAsNeighbour(origin);
        CombatVisualiser->HighlightTile(*cell, TileHighlightType::None);
        if (collected(cell)) {
            CombatVisualiser->HighlightTile(*cell, beside ? TileHighlightType::Neutral : TileHighlightType::Negative);
        } else {
            CombatVisualiser->HighlightTile(
                *cell, beside ? TileHighlightType::NeutralTileOnly : TileHighlightType::NegativeTileOnly);
        }
    }
    cells.push_back(&origin);
    CombatVisualiser->OutlineCellRange(cells, TileEdgeHighlightType::Negative);
}

void BehaviourPlayerControl::HighlightDangers(const KorvexGridCell& cell) {
    for (const auto& enemy : Enemies()) {
        if (!enemy || !enemy->InSimulation() || !enemy->VisualEntity) continue;
        enemy->VisualEntity.As<EntityVisualBase>()->UnhighlightAsDanger();
        if (enemy->AttackableCellIndices.contains(cell.Index))
            enemy->VisualEntity.As<EntityVisualBase>()->HighlightAsDanger();
    }
}

void BehaviourPlayerControl::UnhighlightDangers() {
    for (const auto& enemy : Enemies()) {
        if (enemy && enemy->VisualEntity) enemy->VisualEntity.As<EntityVisualBase>()->UnhighlightAsDanger();
    }
}

void BehaviourPlayerControl::HighlightPath(const CellPath& cells, bool clearHealth, bool showAttackrange) {
    Combat::Combatant& hero = *Combatant();
    if (cells.empty() || (cells.size() == 1 && cells.front().Get() == hero.OccupiedCell())) return;
    // A way that the hero can walk answers whatever the note said was refused.
    WithdrawRefusal();
    if (clearHealth) {
        PlayerPathHealths.clear();
        HealthAffectingTiles.clear();
    }
    // The walk is foretold from the health that the hero has now, whatever the last preview left in her bar.
    if (auto* health = hero.GetCEComponent<Combat::KorvexCEHealth>()) health->ResetSimulatedValue();
    if (auto* shield = hero.GetCEComponent<KorvexCEShield>()) shield->ResetSimulatedValue();
    std::vector<const Combat::Combatant*> struck;
    CellPath line{Ref(hero.OccupiedCell())};
    for (size_t i = 0; i < cells.size(); ++i) {
        KorvexGridCell* cell = cells[i].Get();
        if (!cell) continue;
        line.push_back(cells[i]);
        if (!cell->Tile) continue;
        SimulateTileEnterExit(*cell->Tile);
        SimulateWatchBlows(*cell, struck);
        if (i >= PlayerPathHealths.size()) {
            const auto* health = hero.GetCEComponent<Combat::KorvexCEHealth>();
            PlayerPathHealths.push_back(health ? health->SimulatedValue() : 0);
        }
        if (PlayerPathHealths.size() >= 2) HealthAffectingTiles.insert(cell->Tile.Get());
        auto* hazard = dynamic_cast<Environment*>(cell->GetOccupyingEntityByCategory(Category::HazardTile));
        if (hazard && hazard->VisualEntity) hazard->VisualEntity.As<EntityVisualBase>()->HighlightAsDanger();
    }
    UpdateSimulatedHealth();
    if (CombatVisualiser) {
        CombatVisualiser->HighlightPath(line);
        if (KorvexGridCell* end = line.back().Get()) CombatVisualiser->HighlightDestination(*end);
    }
    if (showAttackrange) HighlightAttackRange(*cells.back());
    HighlightDangers(*cells.back());
}

void BehaviourPlayerControl::SimulateTileEnterExit(Tile& tile) {
    Combat::Combatant& hero = *Combatant();
    KorvexGridCell* cell = tile.OccupiedCell();
    if (!cell || !KorvexCESystem) return;
    TileEntityList[0] = &tile;
    cell->Occupy(hero, false, true);
    KorvexCESystem->SimulatePhase(SelfEntityList, TileEntityList, CombatEffectPhase::TileEnter);
    KorvexCESystem->SimulatePhase(SelfEntityList, TileEntityList, CombatEffectPhase::TileExit);
    cell->Vacate(hero, nullptr, false, true);
}

// The ground's preview knows nothing of a foe on watch, which strikes as the hero steps into the reach that it has
// from where it stands, once, and then watches no more: without its blow, the bar would promise more health than the
// walk leaves her. A blow that may land harder, by a critical hit, is shown as it lands without one.
void BehaviourPlayerControl::SimulateWatchBlows(KorvexGridCell& cell, std::vector<const Combat::Combatant*>& struck) {
    Combat::Combatant& hero = *Combatant();
    if (&cell == hero.OccupiedCell()) return;
    for (const auto& foe : Enemies()) {
        if (!foe || !foe->InSimulation() || !foe->AttackGenerator || !foe->AttackGenerator->IsOnWatch()) continue;
        if (!foe->AttackableCellIndicesWithoutMovement.contains(cell.Index) ||
            std::ranges::find(struck, foe.Get()) != struck.end())
            continue;
        struck.push_back(foe.Get());
        foe->SimulateWatchBlow(hero, cell);
    }
}

void BehaviourPlayerControl::UpdateSimulatedHealth() {
    Combat::Combatant& hero = *Combatant();
    auto* health = hero.GetCEComponent<Combat::KorvexCEHealth>();
    if (health) health->ResetSimulatedValue();
    if (auto* shield = hero.GetCEComponent<KorvexCEShield>()) shield->ResetSimulatedValue();
    if (!PlayerPathHealths.empty()) {
        if (health) health->SetSimulatedValue(PlayerPathHealths.back());
        Preview(hero, CharacterAlignment::None);
    } else if (auto* bar = BarOf(hero)) {
        bar->ResetSimulatedPreview();
    }
}

void BehaviourPlayerControl::HighligtAbilityPath(const CellPath& cells) {
    Combat::Combatant& hero = *Combatant();
    if (cells.empty() || (cells.size() == 1 && cells.front().Get() == hero.OccupiedCell()) || !CombatVisualiser) return;
    std::vector<Engine::Vec3> points{hero.Owner().Position()};
    for (const auto& cell : cells) {
        if (cell) points.push_back(cell->WorldPosition);
    }
    CombatVisualiser->HighlightAbilityPath(points);
    // A walk before an ability that cannot keep out of the embers goes through them: each is marked, and the hero's
    // bar takes what stepping in costs, as on any planned walk.
    std::vector<const Combat::Combatant*> struck;
    for (const auto& cell : cells) {
        if (!cell || !cell->Tile) continue;
        SimulateTileEnterExit(*cell->Tile);
        SimulateWatchBlows(*cell, struck);
        auto* hazard = dynamic_cast<Environment*>(cell->GetOccupyingEntityByCategory(Category::HazardTile));
        if (hazard && hazard->VisualEntity) hazard->VisualEntity.As<EntityVisualBase>()->HighlightAsDanger();
    }
}

// A walk before a strike or an ability can end beside the embers, whose glow and flames reach over the cell in front of
// them: the cell where the hero will stand is lit as a walk's cell, so that the player sees before confirming whether
// she stands in the fire or beside it. A blow or a shot from where she stands marks her own cell, so that the line to
// the target is not taken for a walk.
void BehaviourPlayerControl::MarkWhereTheHeroWillStand(KorvexGridCell& cell) {
    if (!CombatVisualiser) return;
    if (&cell != Combatant()->OccupiedCell()) CombatVisualiser->HighlightTile(cell, TileHighlightType::Neutral);
    CombatVisualiser->HighlightDestination(cell);
}

void BehaviourPlayerControl::HighlightSelection(const EntityPathPair& pair) {
    KorvexEntityBase* selected = CurrentlySelectedEntity_.Get();
    if (!selected) return;
    KorvexGridCell* from = pair.Path.empty() ? Combatant()->OccupiedCell() : pair.Path.back().Get();
    if (!from) return;
    if (dynamic_cast<NonCombatant*>(selected) && selected->OccupiedCell() &&
        from->HasAsNeighbour(*selected->OccupiedCell())) {
        HighlightProp(*from, *selected);
    } else {
        HighlightEnemyDamage(*from, *selected);
    }
}

void BehaviourPlayerControl::HighlightEnemyDamage(KorvexGridCell& from, KorvexEntityBase& enemy) {
    WithdrawRefusal();
    UnhighlightCurrentRange();
    Combat::Combatant& hero = *Combatant();
    hero.SimulateAttack(enemy, from);
    PreviewedHitChance = Engine::RoundToInt(HitChanceOn(enemy) * 100.0f);
    if (CombatVisualiser && enemy.OccupiedCell()) {
        CombatVisualiser->HighlightTile(*enemy.OccupiedCell(), TileHighlightType::None);
        CombatVisualiser->HighlightTile(*enemy.OccupiedCell(), TileHighlightType::Negative);
    }
    EntityVisualBase* visual = enemy.VisualEntity.As<EntityVisualBase>();
    if (visual && !visual->HealthbarController && visual->ParentVisual()) visual = visual->ParentVisual();
    if (visual) {
        visual->OutlineEntityVisual(true);
        if (visual->HealthbarController)
            visual->HealthbarController->PreviewSimulatedHealthChange(GetCombatantAlignment());
    }
    if (CombatVisualiser) {
        CombatVisualiser->ShowAttackArc(from.WorldPosition, enemy.Owner().Position(), PreviewedHitChance);
        const KorvexCEEffectInstance* strike = hero.AttackGenerator ? hero.AttackGenerator->FirstEffect() : nullptr;
        PreviewDodgeChance(enemy, strike);
        PreviewWeakness(enemy, strike);
    }
    MarkWhereTheHeroWillStand(from);
}

float BehaviourPlayerControl::HitChanceOn(const KorvexEntityBase& target) const {
    // The battle's own rules, which the roll reads, when the behaviour was given none of its own.
    const std::shared_ptr<Combat::CombatGlobals> globals =
        CombatGlobals ? CombatGlobals
                      : Engine::Assets().Get<Combat::CombatGlobals>(Combat::CombatGlobals::StandardAddress);
    return globals ? globals->CalculateHitChance(*Combatant(), target) : 1.0f;
}

void BehaviourPlayerControl::PreviewDodgeChance(const KorvexEntityBase& target, const KorvexCEEffectInstance* effect) {
    if (!CombatVisualiser) return;
    // The hit chance leaves the target's own dodge out, as its roll comes after the hit: a sure hit can still be
    // stepped aside from, and the player reads so here.
    int dodge = 0;
    if (effect) {
        for (const auto& condition : effect->ReceiverFailConditions) {
            if (const auto* roll = dynamic_cast<const CEFailConditionAttackDodge*>(condition.get()))
                dodge = std::max(dodge, roll->DodgeChance(target));
        }
    }
    CombatVisualiser->ShowDodgeChance(dodge);
}

void BehaviourPlayerControl::PreviewWeakness(const KorvexEntityBase& target, const KorvexCEEffectInstance* effect) {
    if (!CombatVisualiser) return;
    if (!effect) return CombatVisualiser->ShowWeakness(0);
    // The blow's first damage, by the rule that will weigh it: the bars already show the damage so weighed, and this
    // says why a foe resists a blow, or takes more from it, before the blow and not after it.
    int percent = 0;
    for (const auto& modifier : effect->ModifierInstances) {
        const auto* damage = modifier ? dynamic_cast<const DamageModifier*>(modifier->ModifierData.get()) : nullptr;
        if (!damage) continue;
        percent = Engine::RoundToInt((damage->WeaknessMultiplierFor(*Combatant(), target) - 1.0f) * 100.0f);
        break;
    }
    CombatVisualiser->ShowWeakness(percent);
}

void BehaviourPlayerControl::HighlightProp(KorvexGridCell& from, KorvexEntityBase& object) {
    WithdrawRefusal();
    UnhighlightCurrentRange();
    if (!object.HasCategory(Category::Kickable) || !object.OccupiedCell()) return;
    Combatant()->SimulateShove(object, from);
    if (CombatVisualiser) {
        CombatVisualiser->ShowKickPreview(
            object.Owner().Position(),
            GridUtilities::VectorToQuaternion(object.OccupiedCell()->Coordinates - from.Coordinates));
    }
    Preview(object, CharacterAlignment::None);
    if (CombatVisualiser) {
        CombatVisualiser->HighlightTile(*object.OccupiedCell(), TileHighlightType::None);
        CombatVisualiser->HighlightTile(*object.OccupiedCell(), TileHighlightType::Neutral);
    }
    MarkWhereTheHeroWillStand(from);
    PreviewAllSimulatedValues();
}

CharacterAlignment BehaviourPlayerControl::GetCombatantAlignment() const {
    const auto* alignment = Combatant()->GetCEComponent<KorvexCEAlignment>();
    return alignment ? alignment->Value() : CharacterAlignment::None;
}

void BehaviourPlayerControl::HighlightAbilityPickables() {
    if (!CombatVisualiser) return;
    std::vector<KorvexGridCell*> cells;
    const auto add = [&](const KorvexEntityBase* entity) {
        // A friend at full health is no mend's target: framed, the frame would promise a heal that gives nothing.
        if (!entity || AbilityGivesNothingTo(entity)) return;
        // A foe of several cells is taken whole, wherever the ability meets it: a frame round a piece of it would
        // read as cells in reach, and leave out the one that its figure stands over.
        for (KorvexGridCell* cell : FootprintOf(*entity))
            if (std::ranges::find(cells, cell) == cells.end()) cells.push_back(cell);
    };
    for (const auto& pickable : AbilityPickables) add(pickable.Get());
    for (const auto& [target, entry] : ReachableAbilityPickablesByTarget) add(target.Get());
    CombatVisualiser->OutlineCellRange(cells, Combatant()->AbilityAICategory == AbilityAICategory::Positive
                                                  ? TileEdgeHighlightType::PositivePlacement
                                                  : TileEdgeHighlightType::NegativePlacement);
}

void BehaviourPlayerControl::HighlightAbilityEffected() {
    HideAllEntityOutlines();
    Combat::Combatant& hero = *Combatant();
    if (!hero.AbilityGenerator || !SelectedAbilityPickable) return;
    Ref<KorvexEntityBase> pickable = SelectedAbilityPickable;
    if (const auto* entry = ReachableAbilityPickablesByTarget.Find(pickable)) pickable = entry->Pickable;

    std::vector<KorvexGridCell*> cells, struck;
    const auto collect = [&](const CellList* list, bool outline) {
        if (!list) return;
        for (const auto& cell : *list) {
            if (!cell || !cell->Tile || !cell->Tile->VisualEntity) continue;
            cells.push_back(cell.Get());
            if (!outline) continue;
            for (const auto& occupant : cell->OccupyingEntities) {
                if (!occupant || !Meets(occupant->GridCategories, Category::Combatant | Category::Damageable)) continue;
                for (KorvexGridCell* taken : FootprintOf(*occupant))
                    if (std::ranges::find(struck, taken) == struck.end()) struck.push_back(taken);
                Outline(*occupant, true);
                if (occupant->VisualEntity && occupant->VisualEntity.As<EntityVisualBase>()->ParentVisual()) {
                    occupant->VisualEntity.As<EntityVisualBase>()->ParentVisual()->OutlineEntityVisual(true);
                }
            }
        }
    };
    if (pickable) {
        collect(AbilityPickablesToEffected.Find(pickable), true);
        collect(AbilityPickablesToUneffected.Find(pickable), false);
    }
    if (const auto* entry = CurrentlyPathableAbilityEntity
                                ? ReachableAbilityPickablesByTarget.Find(CurrentlyPathableAbilityEntity)
                                : nullptr;
        entry && entry->Pickable && entry->PathPair && !entry->PathPair->Path.empty()) {
        const Ref<KorvexGridCell> placement = entry->PathPair->Path.back();
        if (const auto* byPickable = AbilityPickablesToEffectedByPlacement.Find(placement)) {
            collect(byPickable->Find(entry->Pickable), true);
        }
        if (const auto* byPickable = AbilityPickablesToUneffectedByPlacement.Find(placement)) {
            collect(byPickable->Find(entry->Pickable), false);
        }
    }
    if (!CombatVisualiser) return;
    const bool positive = hero.AbilityAICategory == AbilityAICategory::Positive;
    const TileHighlightType kind = positive ? TileHighlightType::PositiveTileOnly : TileHighlightType::NegativeTileOnly;
    for (KorvexGridCell* cell : cells) CombatVisualiser->HighlightTile(*cell, kind);
    // Aimed, the frames go round whom the ability strikes and no one else: a frame left on a target that it does not
    // reach from here would read as struck too. A tap elsewhere frames every target again.
    if (!struck.empty())
        CombatVisualiser->OutlineCellRange(
            struck, positive ? TileEdgeHighlightType::PositivePlacement : TileEdgeHighlightType::NegativePlacement);
}

void BehaviourPlayerControl::PreviewAllSimulatedValues() {
    for (const auto& player : Players()) {
        if (player) Preview(*player, CharacterAlignment::None);
    }
    for (const auto& enemy : Enemies()) {
        if (enemy) Preview(*enemy, CharacterAlignment::None);
    }
    for (const auto& object : NonCombatants()) {
        if (object) Preview(*object, CharacterAlignment::None);
    }
}

void BehaviourPlayerControl::ResetAllSimulatedValues() {
    if (auto* selected = dynamic_cast<Combat::Combatant*>(CurrentlySelectedEntity_.Get())) ResetPrediction(*selected);
    for (const auto& player : Players()) {
        if (player) ResetPrediction(*player);
    }
    for (const auto& enemy : Enemies()) {
        if (enemy) ResetPrediction(*enemy);
    }
    for (const auto& object : NonCombatants()) {
        if (object) ResetPrediction(*object);
    }
}

void BehaviourPlayerControl::ResetPathHealth() {
    PlayerPathHealths.clear();
    HealthAffectingTiles.clear();
    ResetTileDistributorSimulation();
    ResetPrediction(*Combatant());
}

void BehaviourPlayerControl::ResetTileDistributorSimulation() {
    if (!GridSystem) return;
    for (const auto& cell : GridSystem->Cells()) {
        if (!cell || !cell->Tile) continue;
        if (auto* distributor = cell->Tile->GetCEComponent<KorvexCEDistributor>()) distributor->ResetSimulatedMods();
    }
}

void BehaviourPlayerControl::DeselectEnemy() {
    if (auto* selected = dynamic_cast<Combat::Combatant*>(CurrentlySelectedEntity_.Get())) ResetPrediction(*selected);
    for (const auto& enemy : Enemies()) {
        if (!enemy) continue;
        ResetPrediction(*enemy);
        Outline(*enemy, false);
    }
    HideAttackArc();
}

void BehaviourPlayerControl::DeselectProp() {
    for (const auto& enemy : Enemies()) {
        if (!enemy) continue;
        ResetPrediction(*enemy);
        Outline(*enemy, false);
    }
    for (const auto& object : NonCombatants()) {
        if (object) ResetPrediction(*object);
    }
    HideKickPreview();
}

void BehaviourPlayerControl::HideAllEntityOutlines() {
    const auto hide = [](const KorvexEntityBase& entity) {
        for (const auto& child : entity.Children) {
            if (child) Outline(*child, false);
        }
        for (const auto& summon : entity.Summons) {
            if (summon) Outline(*summon, false);
        }
        Outline(entity, false);
    };
    for (const auto& player : Players()) {
        if (player) hide(*player);
    }
    for (const auto& enemy : Enemies()) {
        if (enemy) hide(*enemy);
    }
    for (const auto& object : NonCombatants()) {
        if (object) hide(*object);
    }
}

void BehaviourPlayerControl::UnhighlightPath() {
    if (CombatVisualiser) CombatVisualiser->UnhighlightPath();
}

void BehaviourPlayerControl::UnhighlightCurrentRange() {
    if (CombatVisualiser) CombatVisualiser->UnhighlightNegativeOutlines();
}

void BehaviourPlayerControl::HideAttackArc() {
    PreviewedHitChance = -1;
    if (CombatVisualiser) CombatVisualiser->HideAttackArc();
}

void BehaviourPlayerControl::HideKickPreview() {
    if (CombatVisualiser) CombatVisualiser->HideKickPreview();
}

}  // namespace Korvex::Combat
