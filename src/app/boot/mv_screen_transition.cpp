/*
 * Chooses what the cover shows each time it appears: its default objects, or the region, node name
 * and description of a pending campaign battle. The choice rests on the state manager's next state
 * and on the map system's pending encounter, which must therefore be filled in before the state
 * change is requested.
 */
#include "app/boot/mv_screen_transition.h"

#include "core/services/i_localisation_manager.h"
#include "engine/reflect/type.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "state/state_manager.h"
#include "world/map/map_system.h"

namespace Korvex {

using Studio::Presentation::Localised;
using Studio::StateManagement::StateManager;

void MvScreenTransition::Describe(Engine::Type<MvScreenTransition>& type) {
    type.Extends<ScreenTransition>();
    type.Field("DefaultObjects", &MvScreenTransition::DefaultObjects);
    type.Field("CampaignObjects", &MvScreenTransition::CampaignObjects);
    type.Field("RegionImage", &MvScreenTransition::RegionImage, Engine::Required);
    type.Field("NodeID", &MvScreenTransition::NodeID, Engine::Required);
    type.Field("NodeDesc", &MvScreenTransition::NodeDesc, Engine::Required);
}

void MvScreenTransition::OnShow() {
    const auto* map = Studio::Core::CoreManager::Get<Map::MapSystem>();
    // All the conditions must hold. A battle from another source, such as the cheat menu's Test,
    // keeps the default objects, and so does a missing map system.
    const bool entersCampaignBattle = StateManager::IsChangingState() && StateManager::IsNextState<State::Combat>() &&
                                      map && map->PendingEncounterSource == Map::EncounterSource::Campaign;
    for (const auto& object : DefaultObjects) object->SetActive(!entersCampaignBattle);
    for (const auto& object : CampaignObjects) object->SetActive(entersCampaignBattle);
    if (!entersCampaignBattle) return;

    // The map cannot be null here, since the early return above covers that case.
    RegionImage->Sprite = map->GetRegionLoadingSprite(map->PendingEncounterRegion);
    // With no sprite an image is a plain block of colour.
    RegionImage->SetEnabled(RegionImage->Sprite != nullptr);
    NodeID->SetText(Localised(map->PendingEncounterNodeID));
    NodeDesc->SetText(Localised(map->PendingEncounterNodeDesc));
}

}  // namespace Korvex
