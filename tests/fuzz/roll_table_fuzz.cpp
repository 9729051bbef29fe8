// Roll tables and their group manifests, as deciphered from the bucket. Any mistake in them throws
// std::runtime_error; nothing else may happen.
#include <nlohmann/json.hpp>

#include "data/save/rolls/rollable_files.h"
#include "fuzz/fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::LaunchGame();
    const auto file = nlohmann::ordered_json::parse(Fuzz::Text(data, size), nullptr, false);
    if (file.is_discarded()) return 0;
    try {
        (void)Studio::RollableTables::ReadTable(file);
    } catch (const std::runtime_error&) {
    }
    try {
        (void)Studio::RollableTables::ReadGroupManifest(file);
    } catch (const std::runtime_error&) {
    }
    return 0;
}
