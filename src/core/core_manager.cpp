#include "core/core_manager.h"

#include "core/core_project_data.h"
#include "engine/application/application.h"
#include "engine/reflect/type.h"
#include "platform/device/tracking.h"

namespace Studio::Core {
namespace {

constexpr const char* TermsPreference = "TermsAccepted";

std::optional<VersionToServerEntry>& VersionRecord() {
    return Engine::Global<std::optional<VersionToServerEntry>>();
}

/// The terms are asked for again in each new version of the app.
std::string RequiredTermsVersion() {
    return VersionRecord() ? VersionRecord()->Version : "1";
}

}  // namespace

void CoreManager::Describe(Engine::Type<CoreManager>& type) {
    type.Field("CoreProjectData", &CoreManager::CoreProjectData_);
    type.Field("ConnectivityPopup", &CoreManager::ConnectivityPopup);
    type.Field("AccountInUsePopup", &CoreManager::AccountInUsePopup);
    type.Field("TermsPopup", &CoreManager::TermsPopup);
    type.Field("CriticalErrorPopup", &CoreManager::CriticalErrorPopup);
    type.Field("CriticalErrorBody", &CoreManager::CriticalErrorBody);
    type.Action("QuitApp", &CoreManager::Quit);
}

CoreProjectData* CoreManager::CoreProjectData() {
    const CoreManager* root = Instance();
    return root ? root->CoreProjectData_.get() : nullptr;
}

const VersionToServerEntry* CoreManager::VersionToServer() {
    return Engine::Application::Current() && VersionRecord() ? &*VersionRecord() : nullptr;
}

void CoreManager::SetVersionToServer(VersionToServerEntry entry) {
    VersionRecord() = std::move(entry);
}

OnlineEnvironment CoreManager::Env() {
    return VersionToServer() ? VersionToServer()->Env : OnlineEnvironment::DEV;
}

int CoreManager::AddressableDataVersion() {
    return VersionToServer() ? VersionToServer()->AddressableDataVersion : 0;
}

std::string CoreManager::GCBucketName() {
    if (!VersionToServer()) throw std::logic_error("The content bucket is unknown until the version record is read");
    return VersionToServer()->GCBucket;
}

std::string CoreManager::GCUniversalBucketName() {
    return CoreProjectData() ? CoreProjectData()->GCUniversalBucketName : std::string();
}

void CoreManager::ShowCriticalError(ErrorType errorType, std::string_view) {
    CoreManager* root = Instance();
    if (!root) return;
    root->CriticalError_ = errorType;
    if (root->CriticalErrorPopup) root->CriticalErrorPopup->SetActive(true);
}

Engine::Task<> CoreManager::RunVital(Engine::Task<> work, std::string what) {
    try {
        co_await work;
    } catch (const std::exception& failure) {
        StudioDebug::LogError("{} failed: {}", what, failure.what());
        ShowCriticalError(ErrorType::Generic, what);
    }
}

void CoreManager::ShowSessionExpired(bool show) {
    const CoreManager* root = Instance();
    if (root && root->AccountInUsePopup) root->AccountInUsePopup->SetActive(show);
}

Engine::Task<> CoreManager::CheckTermsAndConditionsAsync() {
    TermsAccepted = Engine::Prefs().GetString(TermsPreference, "0") == RequiredTermsVersion();
    if (!TermsAccepted) {
        TermsPopup->SetActive(true);
        co_await Engine::WaitUntil([this] { return TermsAccepted; });
    }
    Platform::Tracking().AdvertiserIdCollection = true;
}

void CoreManager::AcceptTerms() {
    TermsAccepted = true;
    Engine::Prefs().SetString(TermsPreference, RequiredTermsVersion());
}

void CoreManager::QuitApp() {
    Engine::App().Quit();
}

}  // namespace Studio::Core
