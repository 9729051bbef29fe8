/*
 * Finds the explanatory note that belongs to a cell, and finds the cell whose raised piece a
 * pointer ray hits. The ray search asks the note lookup for each cell, builds a box from the
 * note's height and the spacing of the grid, and keeps the closest hit.
 */
#include "combat/visuals/entities/board_feature_note.h"

#include <algorithm>
#include <cmath>

#include "combat/simulation/arena/korvex_grid_cell.h"
#include "combat/simulation/entities/korvex_entity_base.h"
#include "combat/simulation/entities/tile.h"
#include "engine/reflect/type.h"

namespace Korvex::Combat {

void BoardFeatureNote::Describe(Engine::Type<BoardFeatureNote>& type) {
    type.Field("Note", &BoardFeatureNote::Note, Engine::Required | Engine::NameIn("Text"));
    type.Field("SaidAsTheRoomShows", &BoardFeatureNote::SaidAsTheRoomShows);
    type.Field("StandsUpTo", &BoardFeatureNote::StandsUpTo);
}

const BoardFeatureNote* FeatureNoteOn(const KorvexGridCell& cell) {
    const auto noteOf = [](const KorvexEntityBase* entity) {
        return entity ? entity->Owner().GetComponent<BoardFeatureNote>() : nullptr;
    };
    // The tile is asked first, so its note wins over that of an occupant; among occupants the
    // order of the list decides.
    if (const BoardFeatureNote* note = noteOf(cell.Tile.Get())) return note;
    for (const auto& occupant : cell.OccupyingEntities) {
        if (const BoardFeatureNote* note = noteOf(occupant.Get())) return note;
    }
    return nullptr;
}

KorvexGridCell* RaisedFeatureOnRay(const std::vector<Engine::Ref<KorvexGridCell>>& cells, const Engine::Ray& ray) {
    KorvexGridCell* nearest = nullptr;
    float nearestDistance = 0;
    for (const auto& cell : cells) {
        const BoardFeatureNote* note = cell ? FeatureNoteOn(*cell) : nullptr;
        // A height of 0, the default, marks a flat piece, which this search leaves out.
        if (!note || note->StandsUpTo <= 0) continue;
        // The piece is taken to fill its cell's column up to its height: a cell is as wide as the step to the next.
        float half = 1.0f;
        for (const auto& next : cell->NeighbouringCells()) {
            if (!next) continue;
            const Engine::Vec3 step = next->WorldPosition - cell->WorldPosition;
            // The first neighbour present gives the cell's width: a step of 2 along x gives a half
            // width of 1, and so does a diagonal step of 2 by 2, since the larger axis is taken. A
            // cell without neighbours keeps 1.
            half = std::max(std::abs(step.x), std::abs(step.z)) * 0.5f;
            break;
        }
        Engine::Bounds column;
        column.Include(cell->WorldPosition + Engine::Vec3(-half, 0, -half));
        column.Include(cell->WorldPosition + Engine::Vec3(half, note->StandsUpTo, half));
        const std::optional<float> distance = column.Raycast(ray);
        // nearestDistance means nothing until a first hit is stored, hence the test of nearest. Of
        // two equal distances the earlier cell stays.
        if (distance && (!nearest || *distance < nearestDistance)) {
            nearest = cell.Get();
            nearestDistance = *distance;
        }
    }
    return nearest;
}

}  // namespace Korvex::Combat
