#include "screens/buildings/building_contents.h"

#include "engine/reflect/type.h"
#include "screens/buildings/building_upgrade_panel.h"

namespace Korvex::BuildingScreens {

void BuildingPanelContent::Populate() {
    if (auto* panel = Owner().GetComponentInChildren<BuildingUpgradePanel>(Engine::Inactive::Include)) panel->Init();
}

void ForgeContent::Describe(Engine::Type<ForgeContent>& type) {
    type.Extends<Studio::StateManagement::StateContentComponent>();
}

void GuildContent::Describe(Engine::Type<GuildContent>& type) {
    type.Extends<Studio::StateManagement::StateContentComponent>();
}

}  // namespace Korvex::BuildingScreens
