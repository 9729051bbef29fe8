// A store for the desktop and for tests, which takes no money.
#pragma once

#include <filesystem>

#include "platform/device/store.h"

namespace Platform {

/// A store that takes no money, which its purchase sheet tells the player. It sells the products that `pricesFile`
/// lists, and keeps each purchase in `ledgerFile` from before it is reported until it is confirmed.
std::unique_ptr<IStore> MakeSandboxStore(std::filesystem::path pricesFile, std::filesystem::path ledgerFile);

}  // namespace Platform
