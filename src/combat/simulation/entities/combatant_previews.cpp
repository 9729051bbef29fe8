// Combatant: what it could do from where, for the AI and for the player's highlights.
#include "combat/simulation/arena/korvex_arena_grid.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/generators/combatant_generators.h"
#include "combat/simulation/selectors/distributor_targets.h"
#include "combat/simulation/stats/korvex_ce_health.h"
#include "combat/simulation/stats/korvex_ce_mover.h"

namespace Korvex::Combat {

using Engine::Vec2i;

namespace {

/// Lets an entity pretend, for the length of a scope, to stand somewhere else.
class TemporaryStand {
public:
    // Saves the old cell and facing in the same step that replaces them. The grid is not told: the
    // cells' own record of who stands where stays as it was.
    TemporaryStand(KorvexEntityBase& entity, KorvexGridCell& cell, Vec2i forward)
        : Entity_(entity),
          Cell_(std::exchange(entity.CurrentCell, cell)),
          Forward_(std::exchange(entity.Forward, forward)) {}
    // A copy would put the old values back a second time, at the end of its own life.
    TemporaryStand(const TemporaryStand&) = delete;

    // Stands that overlap are undone in reverse order, so each one restores what it found.
    ~TemporaryStand() {
        Entity_.CurrentCell = Cell_;
        Entity_.Forward = Forward_;
    }

private:
    KorvexEntityBase& Entity_;
    Engine::Ref<KorvexGridCell> Cell_;
    Vec2i Forward_;
};

Vec2i StepTowards(const KorvexGridCell& from, const KorvexGridCell& to) {
    return GridUtilities::Normalise(to.WorldCoordinates - from.WorldCoordinates);
}

// A missing stat counts as no change, so an enemy without a shield adds 0 to the sum in
// `SimulateAttack`.
template <class Stat>
int SimulatedChange(const KorvexEntityBase& entity) {
    const Stat* stat = entity.GetCEComponent<Stat>();
    return stat ? stat->SimulatedValue() - stat->Value() : 0;
}

}  // namespace

// The enemy must have a current cell, as the facing is worked out from it.
int Combatant::SimulateAttack(KorvexEntityBase& enemy, KorvexGridCell& cell) {
    const TemporaryStand stand(*this, cell, StepTowards(cell, *enemy.CurrentCell));
    AttackGenerator->SimulatePicked(*this, enemy, CombatEffectPhase::Attack);
    // With health going from 10 to 6 and shield from 3 to 0, this gives -4 + -3 = -7. It compares
    // simulated with real values, so a preview that was not reset would be counted in.
    return SimulatedChange<Combat::KorvexCEHealth>(enemy) + SimulatedChange<Combat::KorvexCEShield>(enemy);
}

// The watch's shot is the combatant's own attack, aimed at whoever steps in, so it is previewed as that attack, with
// the walker standing in the cell for the blow to find it there.
void Combatant::SimulateWatchBlow(KorvexEntityBase& walker, KorvexGridCell& cell) {
    if (!CurrentCell || !AttackGenerator) return;
    // Kept because the trial occupation below can change it, and put back once both stands have
    // ended.
    const Engine::Ref<KorvexGridCell> simulatedCell = walker.SimulatedCell;
    {
        const TemporaryStand walking(walker, cell, walker.Forward);
        // The watcher keeps its own cell and only turns towards the cell being entered.
        const TemporaryStand watching(*this, *CurrentCell, StepTowards(*CurrentCell, cell));
        cell.Occupy(walker, false, true);
        AttackGenerator->SimulatePicked(*this, walker, CombatEffectPhase::Attack);
        // Has to happen before the scope ends, while the walker still pretends to stand in this
        // cell.
        cell.Vacate(walker, nullptr, false, true);
    }
    walker.SimulatedCell = simulatedCell;
}

int Combatant::SimulateShove(KorvexEntityBase& kickable, KorvexGridCell& cell) {
    const TemporaryStand stand(*this, cell, StepTowards(cell, *kickable.CurrentCell));
    // `kickable` is not handed to the generator: only the cell and the facing point at it.
    InteractGenerator->Simulate(this, {this}, CombatEffectPhase::Shove);
    const auto* health = kickable.GetCEComponent<Combat::KorvexCEHealth>();
    // A target without health also gives 0, the same answer as one that the shove would kill.
    return health ? health->SimulatedValue() : 0;
}

void Combatant::SimulateAbility(Engine::Ref<KorvexEntityBase> pickable, const KorvexGridCell* fromCell,
                                bool overrideForward, Vec2i forwardOverride, KorvexGridCell* cell) {
    KorvexGridCell& standOn = cell ? *cell : *CurrentCell;
    // An explicit facing wins over the direction to `fromCell`, and without either the combatant
    // keeps the way it faces.
    const Vec2i towardsTarget = fromCell ? StepTowards(standOn, *fromCell) : Forward;
    const TemporaryStand stand(*this, standOn, overrideForward ? forwardOverride : towardsTarget);
    AbilityGenerator->SimulatePicked(*this, std::move(pickable), CombatEffectPhase::Ability);
}

void Combatant::CacheReachableTiles() {
    // Cleared before the test below, so a combatant that is off the board ends up with two empty
    // sets rather than old ones.
    AttackableCellIndicesWithoutMovement.clear();
    AttackableCellIndices.clear();
    // Asks the grid for the cell with the same index and compares the two, so holding a cell that
    // is not the grid's own does not count as being on the board.
    const bool isOnBoard = CurrentCell && CurrentCell == GridSystem->GetGridCell(CurrentCell->Index);
    if (!isOnBoard || !KorvexCEMover) return;

    AddAttackableCells(OccupiedCell(), AttackableCellIndicesWithoutMovement);
    // Starts from the cells attackable without a step, so the larger set always contains the
    // smaller one.
    AttackableCellIndices = AttackableCellIndicesWithoutMovement;

    using enum GridEntityCategory;
    const int movement = KorvexCEMover->Value();
    for (const auto& reachable :
         GridSystem->GetEntityPathsWithinRange(OccupiedCell(), movement, movement, GridCell, None,
                                               GridUtilities::AddBlocksMovementFilter(None, *this), Exclusive)) {
        AddAttackableCells(reachable->FinalCell.Get(), AttackableCellIndices);
    }
}

void Combatant::AddAttackableCells(KorvexGridCell* from, std::set<int>& indices) {
    const GridEntityCategory ownSide = GridCategories & GridEntityCategory::Combatant;
    for (size_t range = 0; range < AttackRangeData.size(); ++range) {
        for (const auto& tile : GridSystem->GetEntityPathsFromRangeDataSingleCell(
                 from, Forward, AttackRangeData[range].get(), GridEntityCategory::GridCell, ownSide,
                 AttackBlockedBy[range], GridEntityCategory::None)) {
            // Cells reached through several ranges or from several standing places collapse into
            // one entry of the set.
            indices.insert(tile->Entity->CurrentCell->Index);
        }
    }
}

// An entity that two pickers find appears twice. Neither caller minds: one takes the first match,
// the other only asks whether there is any.
std::vector<KorvexEntityBase*> Combatant::EntitiesInAttackRange() {
    std::vector<KorvexEntityBase*> entities;
    for (const auto& picker : AttackPicking) {
        if (!picker) continue;
        for (KorvexEntityBase* entity : picker->GetTargetEntities(*this)) entities.push_back(entity);
    }
    return entities;
}

KorvexEntityBase* Combatant::FindInAttackRangeTarget(GridEntityCategory exclude) {
    for (KorvexEntityBase* entity : EntitiesInAttackRange()) {
        // Picker order decides between several candidates, not distance.
        if (!entity->HasCategory(exclude)) return entity;
    }
    return nullptr;
}

bool Combatant::IsEntityInAttackRange(const KorvexEntityBase& entity) {
    return std::ranges::count(EntitiesInAttackRange(), &entity) != 0;
}

}  // namespace Korvex::Combat
