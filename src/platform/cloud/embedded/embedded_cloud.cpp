/*
 * Offers the cloud's services on top of a server in the same process. Analytics, crash reports and
 * short links become records of the server, while databases, documents and functions go through
 * apps that are made when first asked for. Reports are stored at once, whereas a link is made by a
 * call that first travels and fails when offline. The apps and services refer to the one server
 * they were given.
 */
#include "platform/cloud/embedded/embedded_cloud.h"

#include "engine/async/waits.h"
#include "engine/base/log.h"
#include "platform/cloud/embedded/connection.h"
#include "platform/cloud/embedded/embedded_app.h"
#include "platform/crypto.h"
#include "platform/deployment.h"

namespace Platform::Embedded {
namespace {

// Collection starts disabled, and whatever is logged before it is enabled is dropped, not queued.
// Crash reports ignore that switch. A record carries the user id that was set when it was made, so
// a later change does not touch earlier records.
class Reporter final : public IAnalytics, public ICrashReporter {
public:
    explicit Reporter(Server& server) : Server_(server) {}

    void SetCollectionEnabled(bool enabled) override { Collecting_ = enabled; }
    void SetUserId(std::string userId) override { UserId_ = std::move(userId); }

    void SetUserProperty(std::string name, std::string value) override {
        if (Collecting_) Store(RecordKind::UserProperty, {UserId_, std::move(name), {{"value", std::move(value)}}});
    }

    void LogEvent(std::string name, CloudFields parameters) override {
        if (Collecting_) Store(RecordKind::Analytics, {UserId_, std::move(name), std::move(parameters)});
    }

    void RecordNonFatal(std::string message) override { Store(RecordKind::Crash, {UserId_, std::move(message), {}}); }

private:
    // The try covers the whole body, so a cloud file that cannot be written costs a report but
    // does not disturb the game code that made it.
    void Store(RecordKind kind, const Record& record) try {
        Server_.AddRecord(kind, record);
    } catch (const CloudError& error) {
        // Not an error, which would itself be reported.
        Engine::Log::Warning("A report was dropped. {}", error.what());
    }

    Server& Server_;
    bool Collecting_ = false;
    std::string UserId_;
};

class ShortLinks final : public IShortLinks {
public:
    explicit ShortLinks(Server& server) : Server_(server) {}

    Engine::Task<std::string> ShortenAsync(LinkComponents link) override {
        co_await ReachServerAsync("links/shorten", WhenOffline::Fail);
        // Derived from the long link alone, as the first 8 hexadecimal digits of its hash. The
        // same link and domain give the same address again, whatever the title, though a further
        // record is added.
        const std::string address = link.Domain + "/" + Crypto::Sha256Hex(link.LongLink).substr(0, 8);
        Server_.AddRecord(RecordKind::ShortLink,
                          {"", address, {{"link", link.LongLink}, {"title", link.PreviewTitle}}});
        co_return address;
    }

private:
    Server& Server_;
};

class EmbeddedCloud final : public ICloud {
public:
    EmbeddedCloud(Server& server, std::filesystem::path sessionFile)
        : Server_(server), SessionFile_(std::move(sessionFile)), Reporter_(server), Links_(server) {}

    Engine::Task<std::optional<std::string>> CheckAvailabilityAsync() override {
        co_await Engine::NextUpdate();
        // Opening the file is the test: the text of its error is the answer, and an empty result
        // means that the cloud is available.
        try {
            Server_.File.Open();
        } catch (const CloudError& error) {
            co_return error.what();
        }
        co_return std::nullopt;
    }

    ICloudApp& DefaultApp() override {
        if (!DefaultApp_) DefaultApp_ = MakeApp(Server_, Deployment().LiveDatabase, SessionFile_);
        return *DefaultApp_;
    }

    ICloudApp& NamedApp(const std::string& name, const CloudAppOptions& options) override {
        std::unique_ptr<ICloudApp>& app = NamedApps_[name];
        // The options count only when a name is first used; later calls get the same app whatever
        // they pass. The empty session path means that such an app keeps no user between launches.
        if (!app) app = MakeApp(Server_, options.DatabaseAddress, {});
        return *app;
    }

    IAnalytics& Analytics() override { return Reporter_; }
    ICrashReporter& CrashReporter() override { return Reporter_; }
    IShortLinks& Links() override { return Links_; }

private:
    Server& Server_;
    std::filesystem::path SessionFile_;
    std::unique_ptr<ICloudApp> DefaultApp_;
    std::map<std::string, std::unique_ptr<ICloudApp>> NamedApps_;
    Reporter Reporter_;
    ShortLinks Links_;
};

}  // namespace

std::unique_ptr<ICloud> MakeCloud(Server& server, std::filesystem::path sessionFile) {
    return std::make_unique<EmbeddedCloud>(server, std::move(sessionFile));
}

}  // namespace Platform::Embedded
