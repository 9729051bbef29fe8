// BehaviourSimple: the board analysis. Every map keeps the first value found for a key, and its insertion order is the
// tie-break that the strategies use.
#include "combat/behaviours/behaviour_simple.h"

#include <cfloat>
#include <cmath>

#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/entities/tile.h"
#include "combat/simulation/generators/combatant_generators.h"
#include "combat/simulation/selectors/distributor_targets.h"
#include "combat/simulation/selectors/receiver_targets.h"
#include "combat/simulation/stats/korvex_ce_mover.h"
#include "engine/async/waits.h"

namespace Korvex::Combat {

using Category = GridEntityCategory;
using Engine::Ref;
using Engine::Task;

namespace {

// Keeps the list free of duplicates and in order of first discovery, at the cost of a linear
// search for each addition.
template <class List, class Item>
void AddOnce(List& list, const Item& item) {
    if (std::ranges::find(list, item) == list.end()) list.push_back(item);
}

// Straight-line distance between coordinates, not the length of a walk: offsets of 3 and 4 give 5,
// whatever stands between.
float Distance(const KorvexGridCell& first, const KorvexGridCell& second) {
    const Engine::Vec2 difference = Engine::Vec2(first.Coordinates - second.Coordinates);
    return std::sqrt(difference.x * difference.x + difference.y * difference.y);
}

/// Runs `step` with the combatant pretending to stand on `cell`; only the field moves, not the grid's occupancy.
template <class Step>
void StandingOn(Combatant& self, KorvexGridCell* cell, Step step) {
    // The step has to finish its queries before it returns, because the real cell is put back
    // straight afterwards.
    const Ref<KorvexGridCell> real = self.CurrentCell;
    self.CurrentCell = cell;
    step();
    self.CurrentCell = real;
}

/// Where the ability would land when aimed at `pickable`; empty without an ability effect.
const std::vector<RuntimeRangeCellWrapper>& AbilityRange(Combatant& self, KorvexEntityBase& pickable) {
    static const std::vector<RuntimeRangeCellWrapper> none;
    if (!self.AbilityGenerator || self.AbilityGenerator->EffectInstanceWrappers.empty()) return none;
    KorvexCEEffectInstance& effect = KorvexEffectInstance(*self.AbilityGenerator->EffectInstanceWrappers.front());
    // The range starts at the pickable if the effect uses the picked target as distributor,
    // otherwise at the combatant. Only the generator's first effect is considered.
    KorvexEntityBase& from = effect.UsePickedTargetDistributor ? pickable : self;
    return effect.GetRuntimeRangeData(from, self, &pickable, effect.FacePickedTargetOnGenerate,
                                      effect.UsePickedTargetDistributor);
}

// Picks what counts as a target inside the ability's range: allies for a positive ability,
// opponents for a negative one, and the grid cell itself for a neutral one.
GridEntityCategory AbilityTargetCategory(const Combatant& self) {
    switch (self.AbilityAICategory) {
        case AbilityAICategory::Positive:
            return GridUtilities::UpdateOpponentAllyFilter(Category::Ally, self);
        case AbilityAICategory::Negative:
            return GridUtilities::UpdateOpponentAllyFilter(Category::Opponent, self);
        case AbilityAICategory::Neutral:
            break;
    }
    return Category::GridCell;
}

}  // namespace

// A battle that unloads between two steps takes its combatants with it; the analysis then stops.
Task<> BehaviourSimple::CacheBoardStateAsync() {
    using Step = void (BehaviourSimple::*)();
    // The order matters: enemies, props and ability targets are searched from ReachableTiles, and
    // the last step reads AbilityPickables and ReachableTargetPickables. Until the task ends, the
    // maps are only partly filled.
    static constexpr Step Steps[] = {&BehaviourSimple::CacheReachableTiles,
                                     &BehaviourSimple::CacheReachableEnemies,
                                     &BehaviourSimple::CacheReachableProps,
                                     &BehaviourSimple::CacheAbilityPickableEntities,
                                     &BehaviourSimple::CacheReachableAbilityTargets,
                                     &BehaviourSimple::CacheAbilityPickablesWithValidCombatantTargets};
    // Cleared once, not between steps, as they build on one another. The last two steps add to
    // their maps without clearing them and rely on this call.
    ClearCache();
    for (const Step step : Steps) {
        if (!Combatant()) co_return;
        (this->*step)();
        co_await Engine::DelayFrames(1);
    }
}

// A container added to the analysis needs its line here. TryAdd and AddOnce leave existing entries
// in place, so results from an earlier board would otherwise survive.
void BehaviourSimple::ClearCache() {
    ReachableTiles.clear();
    ReachableEnemies.clear();
    ReachableProps.clear();
    AttackablePropsWithNeighbouringOpponents.clear();
    AttackableTiles.clear();
    AttackFromTiles.clear();
    TilesToEnemies.clear();
    AbilityPickables.clear();
    AbilityPickablesToEffected.clear();
    AbilityPickablesToUneffected.clear();
    ReachableAbilityPickablesByTarget.clear();
    ReachableTargetPickables.clear();
    AbilityPickablesToUneffectedByPlacement.clear();
    AbilityPickablesToEffectedByPlacement.clear();
    ReachableTileClosestToEnemy_ = nullptr;
    ReachableTileClosestToAlly_ = nullptr;
}

void BehaviourSimple::CacheReachableTiles() {
    ReachableTiles.clear();
    // With no move left there are no reachable tiles, and the later steps look from the current
    // cell alone.
    if (MoveActionCount_ < 1) return;
    Combat::Combatant& self = *Combatant();
    const GridEntityCategory blocking = GridUtilities::AddBlocksMovementFilter(Category::None, self);
    const int movement = KorvexCEMover ? KorvexCEMover->Value() : 0;
    for (const auto& pair : GridSystem->GetEntityPathsWithinRange(
             self.OccupiedCell(), movement, movement, Category::GridCell, blocking, blocking,
             blocking | Category::Exclusive, self.ChildOffsets, nullptr, movement)) {
        if (pair && pair->Entity) ReachableTiles.TryAdd(pair->Entity, pair);
    }

    // Compares each reachable tile with each member of a side that is in the simulation and on a
    // cell. The comparison is strict, so the earlier tile wins a tie: with distances 3, 2 and 2
    // the second tile is kept. If nothing can be compared, the result stays as it was, which is
    // null after ClearCache.
    const auto closest = [&](const CombatantList& side, Ref<KorvexEntityBase>& best) {
        float nearest = FLT_MAX;
        for (const auto& [tile, pair] : ReachableTiles) {
            const KorvexGridCell* cell = pair->FinalCell.Get();
            if (!cell) continue;
            for (const auto& other : side) {
                if (!other || !other->InSimulation() || !other->OccupiedCell()) continue;
                const float distance = Distance(*other->OccupiedCell(), *cell);
                if (distance < nearest) {
                    nearest = distance;
                    best = tile;
                }
            }
        }
    };
    closest(CombatSimulator->GetOpponents(self), ReachableTileClosestToEnemy_);
    closest(CombatSimulator->GetAllies(self), ReachableTileClosestToAlly_);
}

void BehaviourSimple::CacheReachableEnemies() {
    ReachableEnemies.clear();
    AttackableTiles.clear();
    AttackFromTiles.clear();
    TilesToEnemies.clear();
    AttackablePropsWithNeighbouringOpponents.clear();
    if (AttackActionCount_ < 1) return;
    Combat::Combatant& self = *Combatant();
    const auto* firstPicker = self.AttackPicking.empty() ? nullptr : self.AttackPicking.front().get();
    // The first picker's filter serves for all attack ranges; without a picker, opponents and
    // damageable entities count. GridCell is added so that floor tiles are found too.
    const GridEntityCategory include = GridUtilities::UpdateOpponentAllyFilter(
        (firstPicker ? firstPicker->Include : Category::Opponent | Category::Damageable) | Category::GridCell, self);
    const GridEntityCategory exclude = GridUtilities::UpdateOpponentAllyFilter(Category::Ally, self);

    // Files one finding under the cell it was made from. Floor tiles go to AttackableTiles alone.
    // For anything else the first way found is kept; from the current cell that is a path of this
    // one cell, which StandsStill reads as no walk. TilesToEnemies, in contrast, lists the entity
    // under each cell it can be hit from.
    const auto take = [&](const std::shared_ptr<EntityPathPair>& found, KorvexGridCell* from,
                          const std::shared_ptr<EntityPathPair>& way, const Ref<KorvexEntityBase>& fromTile) {
        KorvexEntityBase* entity = found->Entity.Get();
        if (!entity) return;
        if (dynamic_cast<Tile*>(entity)) {
            AddOnce(AttackableTiles, Ref(entity));
            return;
        }
        ReachableEnemies.TryAdd(entity, way ? way
                                            : std::make_shared<EntityPathPair>(
                                                  entity, found->StepCost, found->PathingCost, CellPath{Ref(from)}));
        if (fromTile) AddOnce(AttackFromTiles, fromTile);
        AddOnce(TilesToEnemies[Ref(from)], Ref(entity));
    };

    for (size_t i = 0; i < self.AttackRangeData.size(); ++i) {
        if (i >= self.AttackBlockedBy.size()) {
            // Each range needs a blocking category beside it; without one the range is left out.
            Engine::Log::Error("outta bounds");
            continue;
        }
        const ArenaGrid::RangeData* range = self.AttackRangeData[i].get();
        const GridEntityCategory blockedBy = GridUtilities::GetWeaponBlockFilter(self.AttackBlockedBy[i]);
        KorvexGridCell* here = self.OccupiedCell();
        // The current cell comes before the reachable tiles, so within one range an enemy that can
        // be hit from here is recorded without a walk.
        for (const auto& found : GridSystem->GetEntityPathsFromRangeDataSingleCell(
                 here, self.Forward, range, include, exclude, blockedBy, blockedBy, {}, self.ChildOffsets, nullptr)) {
            take(found, here, nullptr, nullptr);
        }
        for (const auto& [tile, pair] : ReachableTiles) {
            KorvexGridCell* from = pair->FinalCell.Get();
            for (const auto& found : GridSystem->GetEntityPathsFromRangeDataSingleCell(
                     from, self.Forward, range, include, exclude, blockedBy, blockedBy, self.RangeOffsets, {},
                     nullptr)) {
                take(found, from, pair, tile);
            }
        }
    }

    const GridEntityCategory opponents = GridUtilities::UpdateOpponentAllyFilter(Category::Opponent, self);
    // This has to follow the loop over the ranges, since it reads the finished ReachableEnemies.
    // One neighbouring cell with an opponent is enough to list a kickable entity.
    for (const auto& [entity, pair] : ReachableEnemies) {
        if (!entity->HasCategory(Category::Kickable) || !entity->OccupiedCell()) continue;
        for (const auto& neighbour : entity->OccupiedCell()->Neighbours()) {
            if (neighbour && Meets(neighbour->CurrentCategories(), opponents)) {
                AddOnce(AttackablePropsWithNeighbouringOpponents, entity);
                break;
            }
        }
    }
}

void BehaviourSimple::CacheReachableProps() {
    ReachableProps.clear();
    if (AttackActionCount_ < 1) return;
    Combat::Combatant& self = *Combatant();
    for (const auto& range : self.InteractPickingRangeData) {
        const auto query = [&](KorvexGridCell* from) {
            return GridSystem->GetEntityPathsFromRangeDataSingleCell(from, self.Forward, range.get(), Category::Prop,
                                                                     Category::None, Category::BlocksPlayerMovement,
                                                                     Category::None, self.RangeOffsets, {}, nullptr);
        };
        KorvexGridCell* here = self.OccupiedCell();
        // As with enemies, a prop found from the current cell is stored with a one-cell path and,
        // within the same range, takes precedence over a walk because it is added first.
        for (const auto& found : query(here)) {
            if (found->Entity) {
                ReachableProps.TryAdd(found->Entity,
                                      std::make_shared<EntityPathPair>(found->Entity.Get(), found->StepCost,
                                                                       found->PathingCost, CellPath{Ref(here)}));
            }
        }
        for (const auto& [tile, pair] : ReachableTiles) {
            for (const auto& found : query(pair->FinalCell.Get())) {
                if (found->Entity) ReachableProps.TryAdd(found->Entity, pair);
            }
        }
    }
}

void BehaviourSimple::CacheAbilityPickableEntities() {
    AbilityPickables.clear();
    Combat::Combatant& self = *Combatant();
    for (const auto& picker : self.AbilityPicking) {
        if (!picker) continue;
        for (KorvexEntityBase* entity : picker->GetTargetEntities(self)) {
            if (entity) AddOnce(AbilityPickables, Ref(entity));
        }
    }
}

void BehaviourSimple::CacheReachableAbilityTargets() {
    Combat::Combatant& self = *Combatant();
    if (self.AbilityPicking.empty()) return;
    for (const auto& [tile, pair] : ReachableTiles) {
        // The entry is created before anything is found, so a tile from which nothing can be
        // picked still gets an empty list.
        EntityList& pickables = ReachableTargetPickables[pair];
        // The pickers are given only the combatant, so its current cell has to be swapped to ask
        // them about another place.
        StandingOn(self, pair->FinalCell.Get(), [&] {
            for (const auto& picker : self.AbilityPicking) {
                if (!picker) continue;
                for (KorvexEntityBase* entity : picker->GetTargetEntities(self)) {
                    if (entity) AddOnce(pickables, Ref(entity));
                }
            }
        });
    }
}

void BehaviourSimple::CacheAbilityPickablesWithValidCombatantTargets() {
    Combat::Combatant& self = *Combatant();
    const GridEntityCategory category = AbilityTargetCategory(self);

    for (const auto& pickable : AbilityPickables) {
        if (!pickable) continue;
        for (const RuntimeRangeCellWrapper& cell : AbilityRange(self, *pickable)) {
            if (!cell.Cell) continue;
            if (cell.Reachable && cell.Targetable) {
                if (KorvexEntityBase* target = cell.Cell->GetOccupyingEntityByCategory(category)) {
                    // The null pair stands for no walk. These entries are added before those of
                    // the placements below, so a target that can be affected from here is not
                    // given a walk.
                    ReachableAbilityPickablesByTarget.TryAdd(target, {nullptr, pickable});
                }
                AddOnce(AbilityPickablesToEffected[pickable], cell.Cell);
            } else {
                AddOnce(AbilityPickablesToUneffected[pickable], cell.Cell);
            }
        }
    }

    for (const auto& [pair, pickables] : ReachableTargetPickables) {
        if (pair->Path.empty()) continue;
        const Ref<KorvexGridCell> placement = pair->Path.back();
        for (const auto& pickable : pickables) {
            if (!pickable) continue;
            StandingOn(self, placement.Get(), [&] {
                const auto& range = AbilityRange(self, *pickable);
                for (const RuntimeRangeCellWrapper& cell : range) {
                    // If none of the range's cells is both reachable and targetable, this
                    // placement and pickable get no entry in either map.
                    if (!cell.Cell || !cell.Reachable || !cell.Targetable) continue;
                    if (KorvexEntityBase* target = cell.Cell->GetOccupyingEntityByCategory(category)) {
                        ReachableAbilityPickablesByTarget.TryAdd(target, {pair, pickable});
                    }
                    AddOnce(AbilityPickablesToEffectedByPlacement[placement][pickable], cell.Cell);
                    // This list takes the whole range, affected cells included, unlike
                    // AbilityPickablesToUneffected above. If 2 of 5 cells are affected, the other
                    // list gets 2 and this one 5, plus the pickable's own cell if it is not among
                    // them. The filling is repeated for each affected cell, and AddOnce makes the
                    // repeats change nothing.
                    CellList& everything = AbilityPickablesToUneffectedByPlacement[placement][pickable];
                    for (const RuntimeRangeCellWrapper& any : range) {
                        if (any.Cell) AddOnce(everything, any.Cell);
                    }
                    // The pickable's own cell is added even if it lies outside the range, unless
                    // it is the placement cell itself.
                    if (pickable->OccupiedCell() != placement.Get()) AddOnce(everything, Ref(pickable->OccupiedCell()));
                }
            });
        }
    }
}

}  // namespace Korvex::Combat
