// A root of the cloud's tree, as its file holds it: read whole and in part, and written to. Only damage or a hand
// that edits the file puts anything there that the cloud did not write. A root that cannot be read throws CloudError.
#include <nlohmann/json.hpp>

#include "engine/base/files.h"
#include "fuzz/fuzz_game.h"
#include "platform/cloud/embedded/tree_store.h"

using namespace Platform::Embedded;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Engine::TemporaryFolder folder;
    static CloudFile file(folder.Path() / "cloud.db");
    static TreeStore trees(file);
    Fuzz::LaunchGame();
    const NodePath root("PlayerData/player");
    file.Query("REPLACE INTO nodes VALUES('tree', 'PlayerData/player', ?)", {std::string(Fuzz::Text(data, size))});
    for (const char* path : {"PlayerData/player", "PlayerData/player/_Level", "PlayerData/player/0/1"}) {
        try {
            (void)Platform::ToText(trees.Read("tree", NodePath(path)));
        } catch (const Platform::CloudError&) {
        }
    }
    try {
        trees.Write("tree", NodePath("PlayerData/player/_Level"), nlohmann::ordered_json{{"Value", 5}});
        if (trees.Read("tree", NodePath("PlayerData/player/_Level/Value")) != 5) __builtin_trap();
    } catch (const Platform::CloudError&) {
    }
    return 0;
}
