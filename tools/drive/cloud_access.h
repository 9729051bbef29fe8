// The back door to a driven game's cloud, for preparing it and for looking at what the game has stored.
#pragma once

#include "drive/driver.h"
#include "platform/cloud/embedded/server.h"

namespace Drive {

/// A server on the driver's cloud file. The game need not be running.
std::unique_ptr<Platform::Embedded::Server> OpenCloud(const Driver& driver);

/// Quits, and makes the installation that of a new guest whose save, in every environment, is the default one with
/// `patch` merged into it (null removes a member). Gives the guest's user id.
std::string StartFromSave(Driver& driver, const Platform::Json& patch);

/// The same with `save` as the whole save, as `StoredSave` gave it.
std::string StartFromWholeSave(Driver& driver, const Platform::Json& save);

/// Every save class of the signed-in player, as the cloud holds it once the running game has stored its changes.
Platform::Json StoredSave(Driver& driver);

/// Another device on the same cloud. With `sameAccount` it has the first one's preferences, guest identity included.
std::unique_ptr<Driver> SecondInstallation(const Driver& first, bool sameAccount);

}  // namespace Drive
