#include "world/map/screen/map_outer_land.h"

#include "combat/simulation/encounters/encounter_master.h"
#include "core/services/i_localisation_manager.h"
#include "engine/reflect/type.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/resources/material.h"
#include "engine/ui/world_text.h"

namespace Korvex::Map {

using Studio::Presentation::Localised;

namespace {

/// The land that the act places at a place of the table, or null.
const Combat::RegionMetaData* LandOf(const Combat::EncounterMaster& master, int loop, int position) {
    const auto act = master.GetLoop(loop);
    if (!act || position >= static_cast<int>(act->EncounterRegions.size())) return nullptr;
    const auto& region = act->EncounterRegions[position];
    return region ? master.GetRegionMetaData(region->EncounterRegionType) : nullptr;
}

}  // namespace

void MapOuterLand::Describe(Engine::Type<MapOuterLand>& type) {
    type.Field("Position", &MapOuterLand::Position);
    type.Field("Surface", &MapOuterLand::Surface, Engine::Required);
    type.Field("Title", &MapOuterLand::Title, Engine::Required);
    type.Field("Opening", &MapOuterLand::Opening, Engine::Required);
    type.Field("Seal", &MapOuterLand::Seal, Engine::Required);
    type.Field("Won", &MapOuterLand::Won, Engine::Required);
    type.Field("SealedTint", &MapOuterLand::SealedTint);
    type.Field("WonTint", &MapOuterLand::WonTint);
}

void MapOuterLand::Show(const Combat::EncounterMaster& master, int loop, int regionCount) {
    const Combat::RegionMetaData* land = nullptr;
    int act = -1;
    // The act's own regions fill the places from the first on.
    if (regionCount <= Position) {
        for (int later = loop + 1; later < static_cast<int>(master.Loops.size()) && !land; ++later) {
            land = LandOf(master, later, Position);
            act = later;
        }
        // An act reached has every act before it won, with all of its regions.
        for (int earlier = loop - 1; earlier >= 0 && !land; --earlier) {
            land = LandOf(master, earlier, Position);
            act = earlier;
        }
    }
    Owner().SetActive(land != nullptr);
    if (!land) return;
    const bool ahead = act > loop;
    Seal->SetActive(ahead);
    Won->SetActive(!ahead);
    Engine::Material& ground = Surface->OwnMaterial();
    ground.SetTexture("_MainTex", land->MapImage);
    ground.SetColor("_BaseColor", ahead ? SealedTint : WonTint);
    Title->SetText(Localised(land->RegionName));
    // Acts are counted from one where loops are counted from nought.
    Opening->SetText(Localised(ahead ? land->SealedText : land->WonText, act + 1));
}

}  // namespace Korvex::Map
