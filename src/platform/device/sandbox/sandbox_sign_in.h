// Sign-in services for the desktop and for tests, answering as the scenario says.
#pragma once

#include "platform/cloud/embedded/user_store.h"
#include "platform/device/sign_in.h"

namespace Platform {

/// Sign-in services that show no prompt: the scenario says which account the player picks, or that they cancel.
/// Their tokens are good only with the embedded cloud that `users` belongs to, which must outlive the result.
std::unique_ptr<ISignInServices> MakeSandboxSignIn(Embedded::UserStore& users);

}  // namespace Platform
