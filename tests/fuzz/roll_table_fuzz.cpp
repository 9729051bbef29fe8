// Roll tables, their group manifests and the manifest of their hashes, as BSON deciphered from the bucket. Any mistake
// in them throws std::exception; nothing else may happen.
#include <nlohmann/json.hpp>

#include "data/save/rolls/rollable_files.h"
#include "engine/reflect/bounded_json.h"
#include "fuzz/fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::LaunchGame();
    nlohmann::ordered_json file;
    try {
        // As deciphered: the padding follows the document.
        file = Engine::ParseBoundedBson<nlohmann::ordered_json>(Fuzz::Text(data, size), false);
    } catch (const std::exception&) {
        return 0;
    }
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
