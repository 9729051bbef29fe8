/*
 * Prepares and reads the embedded cloud on behalf of a driver: it plants a save for a new guest,
 * collects what a running game has stored, and sets up a second driver on the same cloud. The game
 * and these functions meet through the cloud file and the preferences file, so the order of
 * quitting, pushing and opening a server matters.
 */
#include "drive/cloud_access.h"

#include <nlohmann/json.hpp>

#include "core/core_manager.h"
#include "core/services/i_accounts_manager.h"
#include "data/save/i_database_manager.h"
#include "platform/crypto.h"
#include "platform/deployment.h"
#include "platform/scenario.h"

namespace Drive {
namespace {

std::filesystem::path CloudFile(const Driver& driver) {
    return driver.Options.Platform.CloudFileIn(driver.Options.Application.DataFolder);
}

std::filesystem::path PreferencesFile(const Driver& driver) {
    return driver.Options.Application.DataFolder / Engine::Preferences::FileName;
}

}  // namespace

std::unique_ptr<Platform::Embedded::Server> OpenCloud(const Driver& driver) {
    const Platform::Options& options = driver.Options.Platform;
    return std::make_unique<Platform::Embedded::Server>(Platform::Embedded::ServerOptions{
        .File = CloudFile(driver),
        .SettingsFolder = options.SettingsFolder,
        .Clock = [host = driver.Host, scenario = options.Scenario] { return host->Now + scenario->ServerClockLead; },
        .Seed = driver.Options.Application.Seed});
}

std::string StartFromSave(Driver& driver, const Platform::Json& patch) {
    Platform::Json save = OpenCloud(driver)->DefaultSave();
    // A merge patch goes into objects member by member, replaces arrays whole, and removes a
    // member whose patch value is null.
    save.merge_patch(patch);
    return StartFromWholeSave(driver, save);
}

std::string StartFromWholeSave(Driver& driver, const Platform::Json& save) {
    using Platform::DeploymentSettings;
    driver.Quit();
    const auto settings =
        DeploymentSettings::Load(driver.Options.Platform.SettingsFolder / DeploymentSettings::FileName);
    const auto server = OpenCloud(driver);
    // A new identity each time gives the save a guest of its own.
    const std::string identity = Platform::Crypto::NewGuid();
    const std::string userId = server->Users.UserOfGuest(identity);

    // Each environment's database gets the save, so it is there whichever of the three the game
    // uses.
    for (const char* environment : {"DEV", "QA", "LIVE"})
        server->WriteSave(settings.DatabaseOf(environment), userId, save);

    // The old session goes and the preferences name the new guest, so that the next launch does
    // not resume the earlier sign-in.
    std::filesystem::remove(driver.Options.Application.DataFolder / Platform::Options::SessionFileName);
    Engine::Preferences preferences;
    preferences.Open(PreferencesFile(driver));
    preferences.SetString(settings.AccountKey, identity);
    return userId;
}

Platform::Json StoredSave(Driver& driver) {
    using Studio::Core::CoreManager;
    driver.App();
    auto* db = CoreManager::DB();
    const auto* accounts = CoreManager::AccountsManager();
    if (!db || !accounts || !accounts->CurrentUser()) throw Failure("nobody is signed in, so nothing is saved");
    // The load has to end before the push, and the server below is opened only once the push is
    // stored.
    driver.StepUntil("the save to load", [db] { return db->LoadDataWaitHandle().IsSet(); });
    driver.Await(db->PushDataChangesAsync());
    driver.StepUntil("the save to be stored", [db] { return db->PushDataWaitHandle().IsSet(); });

    const std::string tree = Platform::Deployment().DatabaseOf(Engine::EnumName(CoreManager::Env()));
    const std::string userId = accounts->UserID();
    const auto server = OpenCloud(driver);
    Platform::Json save = Platform::Json::object();
    // The default save lists every class of a player's save.
    const Platform::Json classes = server->DefaultSave();
    for (const auto& [saveClass, unused] : classes.items()) {
        Platform::Json stored = server->Trees.Read(tree, Platform::Embedded::NodePath(saveClass + "/" + userId));
        // A class with nothing stored is left out, so the result can hold fewer classes than the
        // default save.
        if (!stored.is_null()) save[saveClass] = std::move(stored);
    }
    return save;
}

std::unique_ptr<Driver> SecondInstallation(const Driver& first, bool sameAccount) {
    auto second = std::make_unique<Driver>();
    // The time is copied once; the two clocks are not tied together afterwards.
    second->Host->Now = first.Host->Now;
    second->Options.Platform.CloudFile = CloudFile(first);
    second->Options.FirstScene = first.Options.FirstScene;
    second->Options.Application.Types = first.Options.Application.Types;
    second->Options.Application.Size = first.Options.Application.Size;
    second->ShotsFolder = first.ShotsFolder;
    second->ShotPrefix = first.ShotPrefix;
    second->EchoLog = first.EchoLog;
    if (sameAccount) {
        // The preferences carry the guest's identity, which makes this the same account; an empty
        // object stands in if the first has no such file yet.
        Engine::WriteFile(PreferencesFile(*second), Engine::ReadFile(PreferencesFile(first)).value_or("{}"),
                          Engine::FileAccess::OwnerOnly);
    }
    return second;
}

}  // namespace Drive
