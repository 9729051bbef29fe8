/*
 * Enters the components of the building screens, from the upgrade panels to the forge and guild
 * pop-ups, in the engine's type registry, each under its class name without the namespace.
 */
#include "screens/buildings/register_types.h"

#include "engine/reflect/type_registry.h"
#include "engine/render/resources/texture.h"
#include "screens/buildings/barracks_content.h"
#include "screens/buildings/building_contents.h"
#include "screens/buildings/building_upgrade_confirm.h"
#include "screens/buildings/building_upgrade_panel.h"
#include "screens/buildings/crematorium_content.h"
#include "screens/buildings/forge_upgrade_confirm.h"
#include "screens/buildings/guild_upgrade_confirm.h"

namespace Korvex::BuildingScreens {

// The name is passed as a string beside the template argument, so renaming a class does not change
// its registered name by itself. A component added to this list also needs its header included
// above. The forge and guild pop-ups declare their fields and actions in their own Describe, not
// here.
void RegisterTypes(Engine::TypeRegistry& registry) {
    registry.Add<BuildingUpgradeSpriteEnumTable>("BuildingUpgradeSpriteEnumTable");
    registry.Add<BuildingUpgradeBase>("BuildingUpgradeBase");
    registry.Add<BuildingUpgrade>("BuildingUpgrade");
    registry.Add<BuildingUpgradePreview>("BuildingUpgradePreview");
    registry.Add<BuildingUpgradePreviewBlip>("BuildingUpgradePreviewBlip");
    registry.Add<BuildingUpgradePanel>("BuildingUpgradePanel");
    registry.Add<BuildingUpgradeConfirm>("BuildingUpgradeConfirm");
    registry.Add<BarracksContent>("BarracksContent");
    registry.Add<BuildingClosedNote>("BuildingClosedNote");
    registry.Add<ForgeContent>("ForgeContent");
    registry.Add<GuildContent>("GuildContent");
    registry.Add<CrematoriumContent>("CrematoriumContent");
    registry.Add<CrematoriumConfirmPopup>("CrematoriumConfirmPopup");
    registry.Add<ForgeUpgradeConfirm>("ForgeUpgradeConfirm");
    registry.Add<GuildUpgradeConfirm>("GuildUpgradeConfirm");
}

}  // namespace Korvex::BuildingScreens
