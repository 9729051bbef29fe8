/*
 * Keeps saves, documents and records in the one cloud file. Fields are stored as JSON text and
 * turned back into typed values when read. Operations of several steps run in a transaction, which
 * the stores' own transactions join, so they take effect together or not at all.
 */
#include "platform/cloud/embedded/server.h"

#include <nlohmann/json.hpp>

namespace Platform::Embedded {
namespace {

constexpr int64_t RecordsKept = 5000;

std::string Encode(const CloudFields& fields) {
    Json json = Json::object();
    for (const auto& [name, value] : fields) {
        const auto toJson = []<class T>(const T& held) -> Json {
            if constexpr (std::is_same_v<T, std::monostate>) {
                return nullptr;
            } else {
                return held;
            }
        };
        json[name] = std::visit(toJson, value);
    }
    return ToText(json);
}

// Arrays, objects and null have no counterpart among the field values and become the empty value.
CloudValue ToValue(const Json& json) {
    if (json.is_boolean()) return json.get<bool>();
    if (json.is_number_integer()) return json.get<int64_t>();
    if (json.is_number_float()) return json.get<double>();
    if (json.is_string()) return json.get<std::string>();
    return {};
}

// Text that is not a JSON object gives no fields instead of an error.
CloudFields Decode(const std::string& text) {
    const Json json = Json::parse(text, nullptr, false);
    CloudFields fields;
    if (!json.is_object()) return fields;
    for (const auto& [name, value] : json.items()) fields.emplace_back(name, ToValue(value));
    return fields;
}

}  // namespace

// The members are built in the order of their declaration. The file needs the options, and the
// stores need the file, so that order must stay. The parameter has been moved from by then, hence
// the use of the member.
Server::Server(ServerOptions options)
    : Options(std::move(options)), File(Options.File), Users(File, Options.Clock, Options.Seed), Trees(File) {}

void Server::WriteSave(const std::string& tree, const std::string& userId, const Json& save) {
    // The outer transaction keeps a save whole: if one class is refused, those already written are
    // undone. The class "InboxData" of user "u1" goes to "InboxData/u1", and classes that the save
    // does not name stay as they are.
    File.Transaction([&] {
        for (const auto& [saveClass, node] : save.items()) Trees.Write(tree, NodePath(saveClass + "/" + userId), node);
    });
}

Json Server::DefaultSave() const {
    Json save = ReadJsonFile(Options.SettingsFolder / "default_save.json");
    // The letters of a new save arrive with it, so they bear the moment it is made.
    if (auto inbox = save.find("InboxData"); inbox != save.end() && inbox->contains("Messages")) {
        // The clock gives seconds and letters bear milliseconds: 1700000000.5 becomes
        // 1700000000500.
        const auto now = static_cast<int64_t>(Options.Clock() * 1000.0);
        for (auto& letter : (*inbox)["Messages"]) letter["Timestamp"] = Json{{"Value", now}};
    }
    return save;
}

std::optional<CloudFields> Server::ReadDocument(const std::string& collection, const std::string& id) {
    const auto text = File.QueryValue("SELECT json FROM documents WHERE collection = ? AND id = ?", {collection, id});
    return text ? std::optional(Decode(*text)) : std::nullopt;
}

void Server::WriteDocument(const std::string& collection, const std::string& id, const CloudFields& fields) {
    // The new fields replace the whole document; they are not merged into the old ones.
    File.Query("REPLACE INTO documents VALUES(?, ?, ?)", {collection, id, Encode(fields)});
}

void Server::AddRecord(RecordKind kind, const Record& record) {
    const std::string kindName = Engine::EnumName(kind);
    File.Transaction([&] {
        File.Query("INSERT INTO records(kind, time, user, name, json) VALUES(?, ?, ?, ?, ?)",
                   {kindName, Options.Clock(), record.UserId, record.Name, Encode(record.Fields)});
        // The inner query skips the newest 5000 of this kind and yields the next id, and that one
        // and all older go. With ids 1 to 5001 of one kind, it yields 1. With 5000 or fewer it
        // yields nothing, and the comparison with NULL deletes no row.
        File.Query(
            "DELETE FROM records WHERE kind = ?1 AND id <= "
            "(SELECT id FROM records WHERE kind = ?1 ORDER BY id DESC LIMIT 1 OFFSET ?2)",
            {kindName, RecordsKept});
    });
}

std::vector<Record> Server::Records(RecordKind kind) {
    std::vector<Record> records;
    const char* const sql = "SELECT user, name, json FROM records WHERE kind = ? ORDER BY id";
    for (const auto& row : File.Query(sql, {Engine::EnumName(kind)}))
        records.push_back({row[0], row[1], Decode(row[2])});
    return records;
}

}  // namespace Platform::Embedded
