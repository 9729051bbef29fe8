// The cloud's services, reached through `Platform::Cloud()`. Whatever is handed out lives as long as the application.
#pragma once

#include "platform/cloud/authentication.h"
#include "platform/cloud/database.h"
#include "platform/cloud/documents.h"
#include "platform/cloud/functions.h"
#include "platform/cloud/links.h"
#include "platform/cloud/reporting.h"
#include "platform/services.h"

namespace Platform {

/// The clients that act for one signed-in user.
class ICloudApp {
public:
    virtual ~ICloudApp() = default;

    virtual IAuthentication& Auth() = 0;
    virtual IFunctions& Functions() = 0;
    virtual IDocuments& Documents() = 0;

    /// With no address, the app's own database: for the default app the live one.
    virtual IRealtimeDatabase& Database(std::string_view address = {}) = 0;
};

struct CloudAppOptions {
    std::string ApiKey;
    std::string ProjectId;
    std::string DatabaseAddress;
};

class ICloud {
public:
    virtual ~ICloud() = default;

    /// Nothing when the cloud can be used, otherwise what stands in the way.
    virtual Engine::Task<std::optional<std::string>> CheckAvailabilityAsync() = 0;

    virtual ICloudApp& DefaultApp() = 0;

    /// A further app on the same users and data, with nobody signed in at first. A name gives the same app each time.
    virtual ICloudApp& NamedApp(const std::string& name, const CloudAppOptions& options) = 0;

    virtual IAnalytics& Analytics() = 0;
    virtual ICrashReporter& CrashReporter() = 0;
    virtual IShortLinks& Links() = 0;
};

}  // namespace Platform
