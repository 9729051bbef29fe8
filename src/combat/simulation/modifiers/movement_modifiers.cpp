/*
 * Moves entities over the arena grid by shove, pull or teleport, and previews the damage that
 * shoves and pulls would do. A shove or pull is applied once for each cell: the step is worked
 * out, the cell ahead is tested, and the entity either advances or stops and has its lifetime
 * ended. The shove strength lies on the destination, where the previews of shove and pull read it,
 * so it has to be set before them. The teleport stands apart from this and moves the source in a
 * single jump.
 */
#include "combat/simulation/modifiers/movement_modifiers.h"

#include "combat/grid/grid_utilities.h"
#include "combat/simulation/arena/korvex_arena_grid.h"
#include "combat/simulation/combat_globals.h"
#include "combat/simulation/entities/tile.h"
#include "combat/simulation/stats/korvex_ce_health.h"
#include "combat/simulation/stats/stat_components.h"

namespace Korvex::Combat {
namespace {

using Engine::Vec2i;
using GridUtilities::Normalise;

// A cell whose categories lack Exclusive counts as free, even when something stands on it.
bool IsTaken(const KorvexGridCell& cell) {
    return Meets(cell.CurrentCategories(), GridEntityCategory::Exclusive);
}

// A cell can be dead in itself or through its tile, and it need not have a tile.
bool IsOutOfPlay(const KorvexGridCell& cell) {
    return cell.Deadzone() || (cell.Tile && cell.Tile->PlayableDeadzone);
}

bool IsUnmovable(const KorvexEntityBase& entity) {
    return entity.HasFlag(EntityFlag::Unmovable);
}

// Empty when the source has no strength component, so that callers leave the destination alone
// rather than give it a force of 0. A strength of 40 at 150 percent gives 60.
std::optional<int> ShoveStrengthFrom(KorvexEntityBase& source, float percent) {
    const auto* strength = source.GetCEComponent<KorvexCEStrength>();
    return strength ? std::optional(Engine::RoundToInt(percent * strength->Value() * 0.01f)) : std::nullopt;
}

}  // namespace

ForcedMovementModifier::ForcedMovementModifier(ArenaGrid::Direction direction, CombatEffectPhase endPhase)
    : KorvexModifierBaseData(ModifierCategory::ForcedMovement, ModifierEffectCategory::Negative),
      Direction(direction),
      EndPhase_(endPhase) {}

void ForcedMovementModifier::Describe(Engine::Type<ForcedMovementModifier>& type) {
    type.Extends<KorvexModifierBaseData>();
    type.Field("Direction", &ForcedMovementModifier::Direction);
    type.Field("Relative", &ForcedMovementModifier::Relative);
}

void ForcedMovementModifier::Apply(const Application& applied) {
    KorvexEntityBase& entity = applied.Destination;
    const KorvexArenaGrid& grid = *entity.GridSystem;
    const Vec2i step = Step(applied);
    KorvexGridCell* next = grid.GetGridCell(entity.CurrentCell->Coordinates + step);

    // An unmovable entity collides at once, before it takes a step. For any other, a missing cell
    // ends the movement without counting as a collision.
    const bool collided = IsUnmovable(entity) || (next && (IsTaken(*next) || IsOutOfPlay(*next)));
    if (collided || !next || HasLostHold(entity)) return Stop(applied, collided);
    if (step == Vec2i()) return;

    // OccupyGridCell is not told which cell to take, so the body has to be in its new place before
    // that call. The grid's y runs along the world's z, and the height stays as it was.
    entity.VacateGridCell(next, true);
    Engine::SceneObject& body = entity.Owner();
    body.SetPosition(body.Position() + Engine::Vec3(step.x * grid.CellWidth, 0, step.y * grid.CellHeight));
    entity.OccupyGridCell(true);
}

Vec2i ForcedMovementModifier::Step(const Application& applied) const {
    const Vec2i step = Normalise(GridUtilities::DirectionToVector(Direction, &applied.Source, &applied.Destination));
    if (!Relative) return step;
    // The step is turned so that its y runs along the destination's forward and its x to the right
    // of it. Facing (1, 0), a step of (0, 1) becomes (1, 0) and a step of (1, 0) becomes (0, -1).
    const Vec2i forward = applied.Destination.Forward;
    return step.y * forward + step.x * Vec2i(forward.y, -forward.x);
}

void ForcedMovementModifier::Stop(const Application& applied, bool collided) const {
    applied.Instance.SetLifetime(0);

    // What follows a collision takes its direction from the last step. Without one, it comes from the source.
    KorvexEntityBase& entity = applied.Destination;
    // LastCell is kept only if the last step went the way the source faces. With the source facing
    // (0, 1), a step from (2, 3) to (2, 4) is kept, but one from (1, 4) to (2, 4) is replaced by
    // the source's cell.
    if (!entity.LastCell ||
        Normalise(entity.CurrentCell->Coordinates - entity.LastCell->Coordinates) != applied.Source.Forward) {
        entity.LastCell = applied.Source.CurrentCell;
    }
    // Comes last, so that whatever answers the phase finds LastCell already settled.
    if (collided) applied.System().RunPhase(entity, EndPhase_);
}

// Looks along the path without moving anything. The lifetime is the reach: with 3 left, the cells
// at distances 1, 2 and 3 are tested in turn, and the first taken one ends the search.
bool ForcedMovementModifier::PreviewCollision(const Application& previewed, int strength) const {
    const KorvexEntityBase& entity = previewed.Destination;
    const Vec2i step = Step(previewed);
    for (int distance = 1; distance <= previewed.Instance.Lifetime(); ++distance) {
        const KorvexGridCell* cell = entity.GridSystem->GetGridCell(entity.CurrentCell->Coordinates + step * distance);
        if (cell && IsTaken(*cell)) {
            // A taken cell with nobody to hurt in it still counts as a collision.
            const auto vulnerable = GridEntityCategory::Combatant | GridEntityCategory::Damageable;
            if (auto* struck = cell->GetOccupyingEntityByCategory(vulnerable)) SimulateDamage(*struck, strength);
            return true;
        }
        if (!cell || IsOutOfPlay(*cell)) break;
    }
    return false;
}

// An entity without health is passed over. The multiplier scales what mitigation leaves: with 50
// health, 10 damage after mitigation and a multiplier of 0.5, the simulated health is 45.
void ForcedMovementModifier::SimulateDamage(KorvexEntityBase& entity, int strength) const {
    auto* health = entity.GetCEComponent<KorvexCEHealth>();
    if (!health) return;
    const auto* defence = entity.GetCEComponent<KorvexCEDefense>();
    // No strength against no defence would be 0 / 0.
    const int against = defence ? defence->SimulatedValue() : 0;
    const float damage =
        strength == 0 && against == 0 ? 0 : CombatGlobals->CalculateDamageAfterMitigation(strength, against);
    health->SetSimulatedValue(
        Engine::RoundToInt(health->Value() - damage * CombatGlobals->global_shove_damage_multiplier));
}

// A shove hurts its destination whether or not it hits anything, so that damage is previewed
// unconditionally. An unmovable destination goes nowhere and cannot strike anyone else.
void ShoveModifier::Preview(const Application& previewed) {
    const auto* strength = previewed.Destination.GetCEComponent<KorvexCEShoveStrength>();
    if (!strength) return;
    SimulateDamage(previewed.Destination, strength->SimulatedValue());
    if (!IsUnmovable(previewed.Destination)) PreviewCollision(previewed, strength->SimulatedValue());
}

// A pull is harmless in itself, so the destination's own damage is previewed only when it would
// run into something.
void PullModifier::Preview(const Application& previewed) {
    const auto* strength = previewed.Destination.GetCEComponent<KorvexCEShoveStrength>();
    if (strength && PreviewCollision(previewed, strength->SimulatedValue())) {
        SimulateDamage(previewed.Destination, strength->SimulatedValue());
    }
}

// Being out of the simulation ends the pull, without a phase unless the way is blocked as well.
bool PullModifier::HasLostHold(const KorvexEntityBase& destination) const {
    return !destination.InSimulation();
}

void ShoveStrengthSetModifier::Apply(const Application& applied) {
    const std::optional<int> force = ShoveStrengthFrom(applied.Source, applied.Instance.Value);
    if (!force) return;
    auto& strength = applied.Destination.GetOrAddCEComponent<KorvexCEShoveStrength>();
    strength.SetValue(*force);
    // The strip subtracts this change. If the force went from 10 to 60, it is 50, and the strip
    // brings 60 back to 10.
    applied.Instance.AppliedValue = strength.LastChange();
}

void ShoveStrengthSetModifier::Preview(const Application& previewed) {
    const std::optional<int> force = ShoveStrengthFrom(previewed.Source, previewed.Instance.Value);
    // The component is added even for a preview, because the previews of shove and pull give up
    // without one.
    if (force) previewed.Destination.GetOrAddCEComponent<KorvexCEShoveStrength>().SetSimulatedValue(*force);
}

void ShoveStrengthSetModifier::StripModifierInternal(KorvexEntityBase& destination, Instance& instance) {
    auto* strength = destination.GetCEComponent<KorvexCEShoveStrength>();
    if (strength) strength->SetValue(strength->Value() - Engine::RoundToInt(instance.AppliedValue));
}

void TeleportModifier::Describe(Engine::Type<TeleportModifier>& type) {
    type.Extends<KorvexModifierBaseData>();
    type.Field("FaceOrignAfterTeleport", &TeleportModifier::FaceOrignAfterTeleport);
}

void TeleportModifier::Apply(const Application& applied) {
    KorvexEntityBase& traveller = applied.Source;
    const Engine::Vec3 arrival = applied.Destination.Owner().Position();
    // Has to be read before the source leaves its cell, or the direction of travel would be lost.
    const Vec2i onward = Normalise(applied.Destination.CurrentCell->Coordinates - traveller.CurrentCell->Coordinates);

    traveller.VacateGridCell(traveller.GridSystem->GetGridCell(arrival), true);
    traveller.Owner().SetPosition(arrival);
    // Going from (1, 1) to (1, 4), the source ends up facing (0, 1), or (0, -1) if it is to look
    // back.
    traveller.Forward = FaceOrignAfterTeleport ? -onward : onward;
    for (const auto& child : traveller.Children) child->Forward = traveller.Forward;
    traveller.OccupyGridCell(true);
    applied.System().RunPhase(traveller, CombatEffectPhase::MoveEnd);
}

}  // namespace Korvex::Combat
