/*
 * Fills a building's screen when it is populated and, for the forge, undoes its change to the
 * shared currency bar on leaving. Both contents go through BuildingPanelContent::Populate, which
 * starts the upgrade panel and then refreshes the closed note. The forge then sets its own
 * currency types on the bar, and Depopulate has to clear them again.
 */
#include "screens/buildings/building_contents.h"

#include "buildings/building_config.h"
#include "core/core_manager.h"
#include "core/items/game_object_type.h"
#include "economy/currency/currency_bar.h"
#include "engine/reflect/type.h"
#include "engine/ui/text.h"
#include "screens/buildings/building_upgrade_panel.h"
#include "screens/buildings/forge_upgrade_confirm.h"

namespace Korvex::BuildingScreens {

void BuildingClosedNote::Describe(Engine::Type<BuildingClosedNote>& type) {
    type.Field("State", &BuildingClosedNote::State, Engine::Required);
    type.Field("BuildingMaster", &BuildingClosedNote::BuildingMaster, Engine::Required);
    type.Field("Note", &BuildingClosedNote::Note, Engine::Required);
    type.Field("Text", &BuildingClosedNote::Text, Engine::Required);
}

void BuildingClosedNote::Refresh() {
    const std::string reason = BuildingClosedReason(BuildingMaster.get(), State);
    if (Text) Text->SetText(reason);
    // The text is set first, even when empty, so a reason from an earlier refresh cannot linger
    // under a hidden note.
    if (Note) Note->SetActive(!reason.empty());
}

void BuildingPanelContent::Populate() {
    // Inactive objects are searched too, so a panel or note that is switched off is still brought
    // up to date.
    if (auto* panel = Owner().GetComponentInChildren<BuildingUpgradePanel>(Engine::Inactive::Include)) panel->Init();
    if (auto* note = Owner().GetComponentInChildren<BuildingClosedNote>(Engine::Inactive::Include)) note->Refresh();
}

void ForgeContent::Describe(Engine::Type<ForgeContent>& type) {
    // BuildingPanelContent declares no Describe of its own, so the class above it is registered as
    // the base.
    type.Extends<Studio::StateManagement::StateContentComponent>();
}

void ForgeContent::Populate() {
    BuildingPanelContent::Populate();
    using namespace Studio::Core;
    if (auto* bar = CoreManager::Get<Studio::Shop::CurrencyBarController>())
        bar->SetScreenTypes({SoftCurrencyGameObjectType::TypeID, IronGameObjectType::TypeID});
}

void ForgeContent::Depopulate() {
    using Studio::Core::CoreManager;
    // Absent while the game quits.
    if (!CoreManager::Instance()) return;
    if (auto* bar = CoreManager::Get<Studio::Shop::CurrencyBarController>()) bar->ClearScreenTypes();
}

void GuildContent::Describe(Engine::Type<GuildContent>& type) {
    type.Extends<Studio::StateManagement::StateContentComponent>();
}

}  // namespace Korvex::BuildingScreens
