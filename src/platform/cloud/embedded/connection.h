// The imagined network between the embedded cloud's clients and its server.
#pragma once

#include "platform/cloud/embedded/cloud_file.h"

namespace Platform::Embedded {

enum class WhenOffline { Fail, Wait };

/// Ends, on a later frame, when the call has reached the server. Throws `CloudError` when it does not.
Engine::Task<> ReachServerAsync(std::string callName, WhenOffline offline);

/// Runs `look` in the next frame and after every change of the file, while the device is online. It gives the reports
/// that are due, which are made one by one for as long as the listener runs.
using Reports = std::vector<std::function<void()>>;
Listener WatchFile(CloudFile& file, std::function<Reports()> look);

}  // namespace Platform::Embedded
