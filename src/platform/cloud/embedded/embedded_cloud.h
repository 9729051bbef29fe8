// Making the cloud's services over the embedded server.
#pragma once

#include "platform/cloud/cloud.h"
#include "platform/cloud/embedded/server.h"

namespace Platform::Embedded {

/// The cloud's interfaces over a server in this process, which must outlive the result. `sessionFile` keeps the default
/// app's user between launches. Reports and links become records in the server's file; nothing leaves the machine.
std::unique_ptr<ICloud> MakeCloud(Server& server, std::filesystem::path sessionFile);

}  // namespace Platform::Embedded
