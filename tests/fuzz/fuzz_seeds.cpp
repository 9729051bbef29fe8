// Writes the seeds of the fuzz targets: the packed bucket's own files, as each reader meets them, and the damage that
// each reader has met before (files nested far too deeply, names that lead out of their folder).
//
//     fuzz_seeds PACKED_CONTENT_FOLDER SEEDS_FOLDER
#include <nlohmann/json.hpp>

#include <cstdio>

#include "data/content/encryption.h"
#include "engine/base/files.h"
#include "fuzz/fuzz_game.h"
#include "support/deep_trees.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// At this depth DeepObjectJson gives 600,001 bytes: five to open each level, one to close it, and
// the 1 in the middle.
constexpr size_t Deep = 100'000;

class Seeds {
public:
    explicit Seeds(fs::path folder) : Folder_(std::move(folder)) {}

    // The path is made of the target and the name alone, so two seeds of one target need different
    // names.
    void Put(const std::string& target, const std::string& name, std::string_view bytes) {
        Engine::WriteFile(Folder_ / target / name, bytes);
    }

    void PutEverywhere(const std::string& name, std::string_view bytes) {
        for (const char* target : Targets) Put(target, name, bytes);
    }

    // PutEverywhere reaches only the targets listed here, and rich_text_fuzz gets no seeds but
    // those.
    static constexpr std::array Targets{"cache_file_fuzz", "cloud_node_fuzz",   "device_file_fuzz", "list_files_fuzz",
                                        "manifest_fuzz",   "pending_file_fuzz", "purchases_fuzz",   "rich_text_fuzz",
                                        "roll_table_fuzz", "save_fuzz",         "table_fuzz"};

private:
    fs::path Folder_;
};

// The root must be an object: to_bson throws on an array or a bare value.
std::string Bson(const Json& json) {
    std::string bytes;
    Json::to_bson(json, bytes);
    return bytes;
}

// Two levels give {"a":{"a":1}}. The text is put together in a loop, so the depth costs no stack
// here.
std::string DeepObjectJson(size_t levels) {
    std::string text;
    for (size_t level = 0; level < levels; ++level) text += R"({"a":)";
    return text + "1" + std::string(levels, '}');
}

/// The pending-changes target enciphers what follows an odd first byte.
std::string Enciphered(std::string_view bytes) {
    // The target drops this byte before it enciphers the rest, so the bytes are handed over plain.
    return "\x01" + std::string(bytes);
}

// The value goes in as a string, not as nested BSON. A deep value therefore leaves the document
// itself shallow, and its depth is met only by whoever parses that string.
std::string Change(const std::string& path, const std::string& value) {
    const Json records = Json::array({{{"$type", "RemoteDatabaseChange"},
                                       {"DatabaseRefPath", path},
                                       {"ChangeType", 0},
                                       {"SerialisedObject", value}}});
    // BSON has no array at its root, so the one record is keyed "0", as BSON itself writes the
    // elements of an array.
    Json document = Json::object();
    for (size_t index = 0; index < records.size(); ++index) document[std::to_string(index)] = records[index];
    return Bson(document);
}

void PutDamage(Seeds& seeds) {
    seeds.PutEverywhere("deep_json", Testing::DeepJson(Deep));
    seeds.PutEverywhere("deep_object_json", DeepObjectJson(Deep));
    seeds.PutEverywhere("deep_bson_arrays", Testing::DeepBson(Deep));
    // 0x03 is BSON's element type for an embedded document.
    seeds.PutEverywhere("deep_bson_documents", Testing::DeepBson(Deep, '\x03'));

    // The first byte of bare BSON is the low byte of its length, which would decide by chance
    // whether the target enciphers it. The marker in front settles that and keeps the document
    // whole.
    seeds.Put("pending_file_fuzz", "deep_file", Enciphered(Testing::DeepBson(Deep)));
    seeds.Put("pending_file_fuzz", "change", Enciphered(Change("PlayerData/player/_Level/", R"({"Value":5})")));
    seeds.Put("pending_file_fuzz", "deep_change",
              Enciphered(Change("PlayerData/player/_Level/", Testing::DeepJson(Deep))));
    // The ".." leads to PlayerData/other, although the path still has "/player/" in it.
    seeds.Put("pending_file_fuzz", "leaving_change", Enciphered(Change("PlayerData/player/../other/", "1")));

    // Three ways out of the folder: climbing at once, climbing after a step inside (a/../../b.rt
    // comes to ../b.rt), and dots that appear only once %2e is decoded.
    seeds.Put("roll_table_fuzz", "leaving_manifest",
              Bson({{"Start",
                     {{"GroupName", "Start"},
                      {"TableFiles", {"../../../outside.rt", "a/../../b.rt", "%2e%2e/c.rt"}},
                      {"LoadOnStart", true}}}}));
    // The target asks for version 1.0.0, so this entry is the one found and its bucket name gets
    // checked.
    seeds.Put("manifest_fuzz", "leaving_version",
              R"({"VersionToServerData": [{"Version": "1.0.0", "GCBucket": "../morvane-shared"}]})");
    seeds.Put(
        "manifest_fuzz", "leaving_manifest",
        R"({"DataList": [{"Filename": "../../../outside.json", "Group": "Persistent"}, {"Filename": "/etc/x"}]})");
    seeds.Put(
        "manifest_fuzz", "leaving_bundles",
        R"({"DataList": [{"Name": "a_bundle", "NameHash": "../../x", "Hash": "0", "CRC": 1, "Dependencies": []}]})");
    seeds.Put("list_files_fuzz", "schedule", R"([{"Id": 1, "ChannelId": "daily", "Title": "t", "Text": "x"}])");
    seeds.Put("device_file_fuzz", "preferences", R"({"GuestAccount": "abc", "Volume": 0.5, "Launches": 3})");
    // Only t1 names a product, the one that the target's price list holds; t2 and t3 are valid
    // JSON of the wrong kind.
    seeds.Put("purchases_fuzz", "ledger", R"({"t1": "gems", "t2": 5, "t3": {"gems": 1}})");
    // Cut off inside a string, so the file as a whole is no JSON.
    seeds.Put("purchases_fuzz", "cut_ledger", R"({"t1": "ge)");
    seeds.Put("cloud_node_fuzz", "deep_value", R"({"_Level":)" + DeepObjectJson(Deep) + "}");
    // 1e999 and -2E+400 are beyond the range of a double, which ends near 1.8e308; 1e308 still
    // fits.
    seeds.Put("cloud_node_fuzz", "too_large", R"({"_Level":{"Value":1e999},"_Iron":[-2E+400,1e308,3]})");
}

/// Each data file of the bucket, deciphered, goes to the target of its reader.
void PutBucket(Seeds& seeds, const fs::path& content) {
    const auto cipher = Studio::Data::Framework::Encryption();
    for (const auto& entry : fs::recursive_directory_iterator(content / "bucket")) {
        if (!entry.is_regular_file()) continue;
        const std::string name = entry.path().filename().string();
        const std::string bytes = Engine::ReadFile(entry.path()).value_or("");
        // Tested before the .json endings, so that a hashes_rollables file goes to the roll tables
        // whatever its ending.
        if (name.ends_with(".rt.encrypted") || name.ends_with(".rtm.encrypted") ||
            name.starts_with("hashes_rollables")) {
            // Parsed and written again as BSON, the seed ends with its document, without the
            // padding of the deciphered bytes.
            seeds.Put("roll_table_fuzz", name, Bson(cipher.DecryptObjectFromByteArray(bytes)));
            // Still enciphered, since this target deciphers its input itself.
            seeds.Put("cache_file_fuzz", name, bytes);
        } else if (name.ends_with(".json.encrypted")) {
            // The folder tells a table, the name a cohort list; what is left counts as a manifest.
            const bool isTable = entry.path().parent_path().filename() == "content";
            seeds.Put(isTable                       ? "table_fuzz"
                      : name.starts_with("cohorts") ? "list_files_fuzz"
                                                    : "manifest_fuzz",
                      name, cipher.DecryptToString(bytes));
        } else if (name.ends_with(".json")) {
            seeds.Put("manifest_fuzz", name, bytes);
        }
    }
    // Comments in the file are skipped, and a mistake gives a discarded value instead of an
    // exception. That value is no object, so a broken file adds no save seeds, nor does a missing
    // one, read as {}.
    const Json save =
        Json::parse(Engine::ReadFile(content / "files/cloud/default_save.json").value_or("{}"), nullptr, false, true);
    if (!save.is_object()) return;
    for (const auto& [saveClass, node] : save.items()) {
        seeds.Put("save_fuzz", saveClass, node.dump());
        seeds.Put("cloud_node_fuzz", saveClass, node.dump());
    }
}

}  // namespace

int main(int count, char** arguments) {
    if (count != 3) {
        std::fputs("usage: fuzz_seeds PACKED_CONTENT_FOLDER SEEDS_FOLDER\n", stderr);
        return 2;
    }
    // Comes before PutBucket, whose cipher needs the keys of the running game.
    Fuzz::LaunchGame();
    Seeds seeds(arguments[2]);
    PutDamage(seeds);
    PutBucket(seeds, arguments[1]);
    return 0;
}
