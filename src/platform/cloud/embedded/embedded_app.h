// Making one app's clients of the embedded cloud.
#pragma once

#include "platform/cloud/cloud.h"
#include "platform/cloud/embedded/server.h"

namespace Platform::Embedded {

/// The clients of one app. A call acts for whoever was signed in when it was made, and is checked against that user.
/// `sessionFile` keeps the user between launches; empty to keep nobody.
std::unique_ptr<ICloudApp> MakeApp(Server& server, std::string databaseAddress, std::filesystem::path sessionFile);

}  // namespace Platform::Embedded
