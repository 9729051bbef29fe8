// The way to everything outside the game: the cloud, the device's services and the deployment's settings.
//
//     std::string json = co_await Platform::Cloud().DefaultApp().Database().ReadAsync("PlayerData/" + userId);
//
// The running application owns the services and makes each at its first use. Every call answers on a later frame.
#pragma once

#include <filesystem>
#include <memory>

namespace Platform {

class ICloud;
class ISignInServices;
class IStore;
struct DeploymentSettings;
struct Scenario;

struct Options {
    /// In the data folder; it keeps the player signed in between launches.
    static constexpr const char* SessionFileName = "session";

    Options();

    /// `CloudFile`, or its default for that data folder.
    std::filesystem::path CloudFileIn(const std::filesystem::path& dataFolder) const;

    /// The embedded cloud's file, which two running games may share. Empty for "cloud.db" in the data folder.
    std::filesystem::path CloudFile;

    /// Holds the deployment's settings, the default save and the sandbox's other data files.
    std::filesystem::path SettingsFolder;

    /// Shared, so that a test can change it before the launch and keep it across a relaunch.
    std::shared_ptr<Platform::Scenario> Scenario;
};

/// Called once, before the first scene. An application that never calls it gets the default options.
void Configure(Options options);
const Options& CurrentOptions();

/// Throws std::runtime_error when the settings file is missing or incomplete.
const DeploymentSettings& Deployment();

ICloud& Cloud();
ISignInServices& SignIn();
IStore& Store();

}  // namespace Platform
