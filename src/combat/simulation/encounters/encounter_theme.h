#pragma once

#include "engine/assets/template.h"
#include "presentation/audio/sound_ids.h"

namespace Engine {
class Material;
}

namespace Korvex::Combat {

using TemplateList = std::vector<std::shared_ptr<Engine::Template>>;

/// The scenery to choose from for each side of a room.
struct EncounterThemeRoom {
    static void Describe(Engine::Type<EncounterThemeRoom>& type);

    TemplateList LeftSurrounds;
    TemplateList RightSurrounds;
    TemplateList FrontSurrounds;
    TemplateList RearSurrounds;
};

/// The look and sound that the presenter gives a battle. The rules never read it.
class EncounterTheme : public Engine::Asset {
public:
    static void Describe(Engine::Type<EncounterTheme>& type);

    TemplateList TileSet;
    /// By footprint, width first.
    TemplateList OneByOneBlockers;
    TemplateList TwoByOneBlockers;
    TemplateList OneByTwoBlockers;
    TemplateList TwoByTwoBlockers;
    std::vector<EncounterThemeRoom> StartRooms;
    std::vector<EncounterThemeRoom> MidRooms;
    std::vector<EncounterThemeRoom> EndRooms;
    std::shared_ptr<Engine::Material> SkyboxMaterial;
    std::shared_ptr<Engine::Asset> LightingSettings;
    Studio::Presentation::SoundEvent BGMusic{};
    Studio::Presentation::SoundEvent BGAmbientLoop{};
    std::vector<Studio::Presentation::SoundEvent> BGAmbientEvents;
};

}  // namespace Korvex::Combat
