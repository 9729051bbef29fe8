/*
 * Tells the asset reader which fields make up a battle's scenery, lighting and sounds, and holds
 * no logic beyond that.
 */
#include "combat/simulation/encounters/encounter_theme.h"

#include "engine/reflect/type.h"
#include "engine/render/resources/material.h"

namespace Korvex::Combat {

// No side is required: one that the data leaves out stays an empty list, so code that picks
// scenery must allow for that.
void EncounterThemeRoom::Describe(Engine::Type<EncounterThemeRoom>& type) {
    type.Field("LeftSurrounds", &EncounterThemeRoom::LeftSurrounds);
    type.Field("RightSurrounds", &EncounterThemeRoom::RightSurrounds);
    type.Field("FrontSurrounds", &EncounterThemeRoom::FrontSurrounds);
    type.Field("RearSurrounds", &EncounterThemeRoom::RearSurrounds);
}

// Nothing is required here either. Lists left out stay empty, and the skybox and lighting stay
// null. The start, middle and end rooms are lists of EncounterThemeRoom, whose fields are
// described above.
void EncounterTheme::Describe(Engine::Type<EncounterTheme>& type) {
    type.Field("TileSet", &EncounterTheme::TileSet);
    type.Field("OneByOneBlockers", &EncounterTheme::OneByOneBlockers);
    type.Field("TwoByOneBlockers", &EncounterTheme::TwoByOneBlockers);
    type.Field("OneByTwoBlockers", &EncounterTheme::OneByTwoBlockers);
    type.Field("TwoByTwoBlockers", &EncounterTheme::TwoByTwoBlockers);
    type.Field("StartRooms", &EncounterTheme::StartRooms);
    type.Field("MidRooms", &EncounterTheme::MidRooms);
    type.Field("EndRooms", &EncounterTheme::EndRooms);
    type.Field("SkyboxMaterial", &EncounterTheme::SkyboxMaterial);
    type.Field("LightingSettings", &EncounterTheme::LightingSettings);
    type.Field("BGMusic", &EncounterTheme::BGMusic);
    type.Field("BGAmbientLoop", &EncounterTheme::BGAmbientLoop);
    type.Field("BGAmbientEvents", &EncounterTheme::BGAmbientEvents);
}

}  // namespace Korvex::Combat
