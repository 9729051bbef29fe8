// The player's preferences, which hold the guest identity, are read from the data folder at every launch. What cannot
// be read is moved aside; nothing else may happen.
#include <fstream>

#include "engine/application/preferences.h"
#include "engine/base/files.h"
#include "fuzz/fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Engine::TemporaryFolder folder;
    Fuzz::LaunchGame();
    const std::filesystem::path file = folder.Path() / "preferences.json";
    // Written plainly, since the game's own writer waits for the disk.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << Fuzz::Text(data, size);
    Engine::Preferences preferences;
    preferences.Open(file);
    (void)preferences.GetString("GuestAccount");
    std::filesystem::remove(file.string() + ".damaged");
    return 0;
}
