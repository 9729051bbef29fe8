#include "core/core_manager.h"

#include <cerrno>

#include "core/core_utilities.h"
#include "core/services/i_accounts_manager.h"
#include "core/services/i_localisation_manager.h"
#include "core/startup/app_version_popup.h"
#include "engine/application/application.h"
#include "engine/base/files.h"
#include "engine/reflect/type.h"
#include "engine/ui/text.h"
#include "platform/deployment.h"
#include "platform/device/tracking.h"
#include "platform/services.h"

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

bool IsStorageFull(int reason) {
    return reason == ENOSPC || reason == EDQUOT || reason == EFBIG;
}

std::string CriticalErrorText(ErrorType errorType, std::string_view additional) {
    // What happened and what the player can do, in words of the kind; the code below them is for whoever helps.
    std::string format =
        Presentation::Localised("CRITICALERROR_" + Engine::ToUpper(Engine::EnumName(errorType)) + "_B");
    if (format.empty()) format = Presentation::Localised("CRITICALERROR_B");
    // The error may be the very reason that there are no texts.
    if (format.empty())
        format = "A critical error has occurred. \nError: {0}\n\n<color=#808080><i>{1} </i></color><i> </i>";
    // A device that refuses the game's files is the likeliest cause, and the one thing the player can mend.
    const Engine::WriteFailures& failures = Engine::FailedWrites();
    if (failures.Failing) {
        const std::string cause = Presentation::Localised(IsStorageFull(failures.LastError) ? "STORAGE_HALT_FULL_B"
                                                                                            : "STORAGE_HALT_LOCKED_B");
        if (!cause.empty()) format = cause;
    }
    // A save file that is there but damaged is the cause whatever call met it first, and no retry or connection mends
    // it.
    if (Engine::IsSaveFileDamaged()) {
        const std::string cause = Presentation::Localised("CRITICALERROR_SAVEFILEDAMAGED_B");
        if (!cause.empty()) format = cause;
    }

    const std::string userId = CoreManager::AccountsManager() ? CoreManager::AccountsManager()->UserID() : "";
    const bool isSignedIn = !userId.empty() && userId != Accounts::IAccountsManager::NoUserID;
    return Engine::Format(format, fmt::format("{} {}", Engine::EnumName(errorType), additional),
                          isSignedIn ? CoreUtilities::EncryptID(userId) : "Account not loaded");
}

}  // namespace

void CoreManager::Describe(Engine::Type<CoreManager>& type) {
    type.Field("ConnectivityPopup", &CoreManager::ConnectivityPopup);
    type.Field("AppVersionPopup", &CoreManager::AppVersionPopup, Engine::Required);
    type.Field("AccountInUsePopup", &CoreManager::AccountInUsePopup);
    type.Field("TermsPopup", &CoreManager::TermsPopup);
    type.Field("CriticalErrorPopup", &CoreManager::CriticalErrorPopup);
    type.Field("CriticalErrorBody", &CoreManager::CriticalErrorBody);
    type.Field("StoragePopup", &CoreManager::StoragePopup);
    type.Field("StorageBody", &CoreManager::StorageBody);
    type.Action("QuitApp", &CoreManager::Quit);
    type.Action("CloseStoragePopup", &CoreManager::CloseStoragePopup);
}

void CoreManager::ThrowMissing(const std::type_info& type) {
    throw std::runtime_error(Engine::DisplayName(type) + " is not in the loaded scenes");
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
    return Platform::Deployment().UniversalBucket;
}

void CoreManager::ShowCriticalError(ErrorType errorType, std::string_view additional) {
    CoreManager* root = Instance();
    if (!root) return;
    root->CriticalError_ = errorType;
    if (root->CriticalErrorPopup) root->CriticalErrorPopup->SetActive(true);
    if (root->CriticalErrorBody) root->CriticalErrorBody->SetText(CriticalErrorText(errorType, additional));
    root->CloseStoragePopup();
}

Engine::Task<> CoreManager::RunVital(Engine::Task<> work, std::string what) {
    try {
        co_await work;
    } catch (const std::exception& failure) {
        StudioDebug::LogError("{} failed: {}", what, failure.what());
        ShowCriticalError(ErrorType::Generic, what);
    }
}

void CoreManager::ShowStorageErrorIfNew() {
    const Engine::WriteFailures& failures = Engine::FailedWrites();
    if (failures.Runs <= StorageFailuresShown) return;
    StorageFailuresShown = failures.Runs;
    // A critical error says it in its own words, and the game cannot go on past it.
    if (CriticalError_) return;
    const bool isFull = IsStorageFull(failures.LastError);
    // The texts may not have loaded yet; the pop-up then keeps its English.
    const std::string body = Presentation::Localised(isFull ? "STORAGE_FULL_B" : "STORAGE_LOCKED_B");
    if (StorageBody && !body.empty()) StorageBody->SetText(body);
    if (StoragePopup && !StoragePopup->ActiveSelf()) StoragePopup->SetActive(true);
}

void CoreManager::CloseStoragePopup() {
    if (StoragePopup) StoragePopup->SetActive(false);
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
