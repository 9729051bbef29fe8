/*
 * Compares, after the frame's updates, where the figures on a hazard's cell are drawn with where
 * the hazard is, and turns particle emission off or on when the answer changes. The simulation
 * supplies the candidates, the visuals their positions.
 */
#include "combat/visuals/effects/smothered_flames.h"

#include "combat/simulation/arena/korvex_grid_cell.h"
#include "combat/simulation/entities/korvex_entity_base.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "engine/reflect/type.h"
#include "engine/render/renderers/particle_system.h"

namespace Korvex::Combat {

void SmotheredFlames::Describe(Engine::Type<SmotheredFlames>& type) {
    type.Field("Flames", &SmotheredFlames::Flames);
    type.Field("Reach", &SmotheredFlames::Reach);
}

void SmotheredFlames::OnLateUpdate() {
    const bool stands = FigureStandsHere();
    // Acts on a change alone; as Smothered_ starts false, the authored emission is left untouched
    // until a first figure arrives.
    if (stands != Smothered_) SetBurning(!stands);
}

bool SmotheredFlames::FigureStandsHere() const {
    const auto* look = Owner().GetComponent<EntityVisualBase>();
    const KorvexEntityBase* hazard = look ? look->SimulationEntity.Get() : nullptr;
    const KorvexGridCell* cell = hazard ? hazard->OccupiedCell() : nullptr;
    // Without a look, a simulated hazard or a cell, the flames count as free to burn.
    if (!cell) return false;
    const Engine::Vec3 here = Owner().Position();
    for (const auto& occupant : cell->OccupyingEntities) {
        if (!occupant || !occupant->InSimulation() || !occupant->HasCategory(GridEntityCategory::Combatant)) continue;
        const auto* figure = occupant->VisualEntity.As<EntityVisualBase>();
        if (!figure || !figure->Owner().ActiveInHierarchy()) continue;
        const Engine::Vec3 feet = figure->Owner().Position();
        const Engine::Vec2 apart(feet.x - here.x, feet.z - here.z);
        // Height is ignored and squares are compared: with a reach of 0.9 the limit is 0.81, so a
        // figure 0.5 by 0.6 away counts (0.61) and one 0.7 by 0.7 away does not (0.98).
        if (glm::dot(apart, apart) < Reach * Reach) return true;
    }
    return false;
}

void SmotheredFlames::SetBurning(bool burning) {
    Smothered_ = !burning;
    for (const auto& flames : Flames) {
        if (!flames) continue;
        // Inactive children are included, so a system activated later already has the right
        // emission state.
        for (Engine::ParticleSystem* particles :
             flames->GetComponentsInChildren<Engine::ParticleSystem>(Engine::Inactive::Include))
            particles->EmissionEnabled = burning;
    }
}

}  // namespace Korvex::Combat
