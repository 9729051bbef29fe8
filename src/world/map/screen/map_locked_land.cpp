/*
 * Fills one place of the map with a land that a later act opens, or switches the object off when
 * there is none to show. Show works it out afresh at each call and keeps no result, so a change of
 * act needs another call.
 */
#include "world/map/screen/map_locked_land.h"

#include "combat/simulation/encounters/encounter_master.h"
#include "core/services/i_localisation_manager.h"
#include "engine/reflect/type.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/resources/material.h"
#include "engine/ui/world_text.h"

namespace Korvex::Map {

using Studio::Presentation::Localised;

void MapLockedLand::Describe(Engine::Type<MapLockedLand>& type) {
    type.Field("Position", &MapLockedLand::Position);
    type.Field("ShownWithRegions", &MapLockedLand::ShownWithRegions);
    // Required, because Show uses all three without a null check.
    type.Field("Surface", &MapLockedLand::Surface, Engine::Required);
    type.Field("Title", &MapLockedLand::Title, Engine::Required);
    type.Field("Opening", &MapLockedLand::Opening, Engine::Required);
}

void MapLockedLand::Show(const Combat::EncounterMaster& master, int loop, int regionCount) {
    const Combat::RegionMetaData* land = nullptr;
    int opensIn = 0;
    if (regionCount == ShownWithRegions) {
        // Stops at the first later act whose region here has metadata. With loop 0 and Position 2,
        // an act 1 of two regions is passed over; a find in act 2 leaves opensIn at 2.
        for (int later = loop + 1; later < static_cast<int>(master.Loops.size()) && !land; ++later) {
            const auto act = master.GetLoop(later);
            if (!act || Position >= static_cast<int>(act->EncounterRegions.size())) continue;
            const auto& region = act->EncounterRegions[Position];
            land = region ? master.GetRegionMetaData(region->EncounterRegionType) : nullptr;
            opensIn = later;
        }
    }
    Owner().SetActive(land != nullptr);
    if (!land) return;
    Surface->OwnMaterial().SetTexture("_MainTex", land->MapImage);
    Title->SetText(Localised(land->RegionName));
    // Acts are counted from one where loops are counted from nought.
    Opening->SetText(Localised("MAP_LAND_OPENS", opensIn + 1));
}

}  // namespace Korvex::Map
