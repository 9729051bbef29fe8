/*
 * Shows the pop-up in one of two forms, chosen by whether ShowPopup is given a version record.
 * With a record, the close button shows and the record's own words replace the authored ones;
 * without one, the store button shows instead.
 */
#include "core/startup/app_version_popup.h"

#include "core/core_manager.h"
#include "engine/reflect/type.h"
#include "engine/ui/text.h"
#include "platform/deployment.h"
#include "platform/device/sharing.h"
#include "platform/services.h"

namespace Studio::Accounts {

void AppVersionPopup::Describe(Engine::Type<AppVersionPopup>& type) {
    type.Field("PopupHeader", &AppVersionPopup::PopupHeader, Engine::Required);
    type.Field("PopupBody", &AppVersionPopup::PopupBody, Engine::Required);
    type.Field("CloseButton", &AppVersionPopup::CloseButton, Engine::Required);
    type.Field("GoToStoreButton", &AppVersionPopup::GoToStoreButton, Engine::Required);
    type.Action("Quit", &AppVersionPopup::Quit);
    type.Action("GoToStore", &AppVersionPopup::GoToStore);
}

void AppVersionPopup::ShowPopup(const std::optional<Core::VersionToServerEntry>& version) {
    Owner().SetActive(true);
    CloseButton->SetActive(version.has_value());
    GoToStoreButton->SetActive(!version);
    // The labels are authored with the request to update.
    if (!version) return;
    // Header and Message go to the labels as the record holds them, without a lookup by key.
    PopupHeader->SetText(version->Header);
    PopupBody->SetText(version->Message);
}

void AppVersionPopup::Quit() const {
    Core::CoreManager::QuitApp();
}

void AppVersionPopup::GoToStore() const {
    // The link is opened before Quit, while the app still runs.
    Platform::Sharing::OpenLink(Platform::Deployment().SiteRoot);
    Quit();
}

}  // namespace Studio::Accounts
