/*
 * Makes the services at their first use and keeps them in one application-wide Services, so later
 * calls return the same objects. The cloud and the sign-in are built on one embedded server, the
 * store on its two files. Options are read when a service is made, so Configure has to come before
 * that.
 */
#include "platform/services.h"

#include "engine/application/application.h"
#include "engine/base/files.h"
#include "engine/base/text.h"
#include "platform/cloud/downloader.h"
#include "platform/cloud/embedded/embedded_cloud.h"
#include "platform/deployment.h"
#include "platform/device/sandbox/sandbox_sign_in.h"
#include "platform/device/sandbox/sandbox_store.h"
#include "platform/device/tracking.h"
#include "platform/scenario.h"

namespace Platform {
namespace {

struct Services {
    Options Chosen;
    std::optional<DeploymentSettings> Settings;
    // Members are destroyed in reverse order, so the server outlives the sign-in and the cloud,
    // which are made from it.
    std::unique_ptr<Embedded::Server> Server;
    std::unique_ptr<ISignInServices> SignIn;
    std::unique_ptr<ICloud> Cloud;
    std::unique_ptr<IStore> Store;
};

Services& Running() {
    return Engine::Global<Services>();
}

Embedded::Server& EmbeddedServer() {
    Services& services = Running();
    if (!services.Server) {
        const Engine::ApplicationOptions& application = Engine::App().Options();
        // The clock shares the Scenario and reads the lead at each call, so a test can shift the
        // time of a running server: a lead of 3600 turns 1000 into 4600.
        services.Server = std::make_unique<Embedded::Server>(Embedded::ServerOptions{
            .File = services.Chosen.CloudFileIn(application.DataFolder),
            .SettingsFolder = services.Chosen.SettingsFolder,
            .Clock = [host = application.Host,
                      scenario = services.Chosen.Scenario] { return host->UnixTime() + scenario->ServerClockLead; },
            .Seed = application.Seed});
    }
    return *services.Server;
}

}  // namespace

// With the program in /game/bin, the settings folder is /game/content/files/cloud. The Scenario
// starts out non-null and must stay so, since TakeFault and the server's clock use it unchecked.
Options::Options()
    : SettingsFolder(Engine::ProgramFolder().parent_path() / "content" / "files" / "cloud"),
      Scenario(std::make_shared<Platform::Scenario>()) {}

std::filesystem::path Options::CloudFileIn(const std::filesystem::path& dataFolder) const {
    return CloudFile.empty() ? dataFolder / "cloud.db" : CloudFile;
}

void Configure(Options options) {
    Running().Chosen = std::move(options);
}

const Options& CurrentOptions() {
    return Running().Chosen;
}

const DeploymentSettings& Deployment() {
    std::optional<DeploymentSettings>& settings = Running().Settings;
    if (!settings) {
        // A load that throws leaves the settings empty, so the next call tries again.
        settings = DeploymentSettings::Load(CurrentOptions().SettingsFolder / DeploymentSettings::FileName);
        std::string& endpoint = settings->DownloadEndpoint;
        // An endpoint without a scheme is a path below the content folder. The file address
        // replaces it in the kept settings, so this happens once.
        if (!Engine::Contains(endpoint, "://"))
            endpoint = FileAddress(Engine::App().Options().ContentFolder / endpoint);
    }
    return *settings;
}

ICloud& Cloud() {
    std::unique_ptr<ICloud>& cloud = Running().Cloud;
    // The session file stays in the data folder even when `CloudFile` lies elsewhere.
    if (!cloud) cloud = Embedded::MakeCloud(EmbeddedServer(), Engine::App().DataFolder() / Options::SessionFileName);
    return *cloud;
}

ISignInServices& SignIn() {
    std::unique_ptr<ISignInServices>& signIn = Running().SignIn;
    if (!signIn) signIn = MakeSandboxSignIn(EmbeddedServer().Users);
    return *signIn;
}

IStore& Store() {
    std::unique_ptr<IStore>& store = Running().Store;
    if (!store) {
        store = MakeSandboxStore(CurrentOptions().SettingsFolder / "store_prices.json",
                                 Engine::App().DataFolder() / "unconfirmed_purchases.json");
    }
    return *store;
}

TrackingSwitches& Tracking() {
    return Engine::Global<TrackingSwitches>();
}

}  // namespace Platform
