/*
 * Fills the notice with the message for the save's current loop, and plays a sound when the
 * screen's bound action calls for it.
 */
#include "world/map/map_reset_content.h"

#include "core/core_manager.h"
#include "core/services/i_localisation_manager.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/map_data.h"
#include "engine/reflect/type.h"
#include "engine/ui/text.h"
#include "presentation/audio/i_audio_manager.h"

namespace Korvex::Map {

using Studio::Core::CoreManager;

void MapResetContent::Describe(Engine::Type<MapResetContent>& type) {
    type.Extends<StateContentComponent>();
    type.Field("BodyText", &MapResetContent::BodyText, Engine::Required);
    type.Action("PlayAudioMapReset", &MapResetContent::PlayAudioMapReset);
}

void MapResetContent::Populate() {
    const auto* db = CoreManager::DB();
    const auto map = db ? db->Get<MapData>() : nullptr;
    // The key is built from the loop: LoopIndex 2 asks for LOOP_RESET_BODY_2, so a new loop needs
    // an entry of its own. Without a save the text stays as it was.
    if (BodyText && map)
        BodyText->SetText(Studio::Presentation::Localised("LOOP_RESET_BODY_" + std::to_string(map->LoopIndex.Value())));
}

void MapResetContent::PlayAudioMapReset() {
    if (auto* audio = CoreManager::AudioManager()) audio->PlayOneShot(Studio::Presentation::SoundEvent::SfxMapComplete);
}

}  // namespace Korvex::Map
