// The file of changes that have not reached the cloud is read at every start. Its bytes are stored as they come, or,
// when the first byte is odd, enciphered first, so that the records inside are reached too.
#include <fstream>

#include "data/content/encryption.h"
#include "data/save/database/pending_changes_file.h"
#include "fuzz/fuzz_game.h"

using Studio::Data::Database::PendingChangesFile;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::LaunchGame();
    const PendingChangesFile file("player", Studio::Core::OnlineEnvironment::LIVE);
    std::string bytes(Fuzz::Text(data, size));
    if (size > 0 && data[0] % 2) bytes = Studio::Data::Framework::Encryption().EncryptString(bytes.substr(1));
    std::ofstream(file.Path(), std::ios::binary | std::ios::trunc) << bytes;
    for (const auto& change : file.Read()) {
        if (change.DatabaseRefPath.find("/player/") == std::string::npos) __builtin_trap();
    }
    std::filesystem::remove(file.Path().string() + ".damaged");
    return 0;
}
