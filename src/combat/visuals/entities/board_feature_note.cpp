#include "combat/visuals/entities/board_feature_note.h"

#include "combat/simulation/arena/korvex_grid_cell.h"
#include "combat/simulation/entities/korvex_entity_base.h"
#include "combat/simulation/entities/tile.h"
#include "engine/reflect/type.h"

namespace Korvex::Combat {

void BoardFeatureNote::Describe(Engine::Type<BoardFeatureNote>& type) {
    type.Field("Note", &BoardFeatureNote::Note, Engine::Required | Engine::NameIn("Text"));
    type.Field("SaidAsTheRoomShows", &BoardFeatureNote::SaidAsTheRoomShows);
}

const BoardFeatureNote* FeatureNoteOn(const KorvexGridCell& cell) {
    const auto noteOf = [](const KorvexEntityBase* entity) {
        return entity ? entity->Owner().GetComponent<BoardFeatureNote>() : nullptr;
    };
    if (const BoardFeatureNote* note = noteOf(cell.Tile.Get())) return note;
    for (const auto& occupant : cell.OccupyingEntities) {
        if (const BoardFeatureNote* note = noteOf(occupant.Get())) return note;
    }
    return nullptr;
}

}  // namespace Korvex::Combat
