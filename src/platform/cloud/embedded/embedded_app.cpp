/*
 * Turns the game's calls on one app into checked operations on the server. A call takes the
 * session at once, travels through ReachServerAsync, and on arrival resolves that session to a
 * user, checks access and sizes, and then touches the server's stores. Listeners work differently:
 * WatchFile runs their look function again after changes, and it uses the session of that moment.
 * The database clients share the app's AuthClient, so a sign-in counts for them all. Clients and
 * listeners refer back to the app and the server, which must outlive them.
 */
#include "platform/cloud/embedded/embedded_app.h"

#include <nlohmann/json.hpp>

#include "platform/cloud/embedded/auth_client.h"
#include "platform/cloud/embedded/connection.h"

namespace Platform::Embedded {
namespace {

/// The id that the game uses while nobody is signed in. No user has it, so its nodes are always empty.
constexpr std::string_view Nobody = "INTERNAL";

void RequireAccess(bool isAllowed, std::string_view verb, std::string_view what) {
    if (!isAllowed) throw CloudError(CloudErrorCode::PermissionDenied, fmt::format("Not allowed to {} {}", verb, what));
}

/// The sizes that a hosted service refuses beyond, so that the game meets here what it would meet there.
struct Limits {
    /// One write to the realtime database, as JSON text.
    static constexpr size_t WriteBytes = 16u << 20;
    /// One text within it.
    static constexpr size_t TextBytes = 10u << 20;
    /// One key of a node.
    static constexpr size_t KeyBytes = 768;
    /// One document, all its fields together.
    static constexpr size_t DocumentBytes = 1u << 20;
    /// The arguments of one function call.
    static constexpr size_t ArgumentBytes = 10u << 20;
};

[[noreturn]] void RefuseSize(std::string_view what, std::string_view where, size_t size, size_t most) {
    throw CloudError(CloudErrorCode::InvalidArgument,
                     fmt::format("{} of {} holds {} bytes, and the cloud takes at most {}", what, where, size, most));
}

// Goes down through objects and arrays and throws at the first text or key that is too long. The
// error names the path of the whole write, not the place within it.
void RequireSizesWithin(const Json& value, std::string_view path) {
    if (value.is_string() && value.get_ref<const std::string&>().size() > Limits::TextBytes) {
        RefuseSize("A text", path, value.get_ref<const std::string&>().size(), Limits::TextBytes);
    }
    if (!value.is_structured()) return;
    for (const auto& [key, child] : value.items()) {
        if (key.size() > Limits::KeyBytes) RefuseSize("A key", path, key.size(), Limits::KeyBytes);
        RequireSizesWithin(child, path);
    }
}

// An estimate, not the encoded size: names and texts count their bytes, and other values count a
// flat 8. For example, a field "name" holding "Ann" and a field "floor" holding 7 give 4 + 3 + 5 +
// 8 = 20.
size_t SizeOf(const CloudFields& fields) {
    size_t size = 0;
    for (const auto& [name, value] : fields) {
        size += name.size();
        if (const auto* text = std::get_if<std::string>(&value))
            size += text->size();
        else
            size += sizeof(int64_t);
    }
    return size;
}

class DatabaseClient final : public IRealtimeDatabase {
public:
    DatabaseClient(Server& server, AuthClient& auth, std::string tree)
        : Server_(server), Auth_(auth), Tree_(std::move(tree)) {}

    Engine::Task<std::string> ReadAsync(std::string path) override {
        // Taken before the wait, because somebody else may be signed in by the time the call
        // arrives.
        const std::string session = Auth_.Session();
        co_await ReachServerAsync("database/read/" + path, WhenOffline::Wait);
        const Json value = Read(session, path);
        // A node that does not exist reads as empty text rather than as the JSON text "null".
        co_return value.is_null() ? "" : ToText(value);
    }

    Engine::Task<> WriteAsync(std::string path, std::string json) override {
        const std::string session = Auth_.Session();
        co_await ReachServerAsync("database/write/" + path, WhenOffline::Wait);
        const NodePath node(path);
        RequireAccess(Auth_.UserOf(session) == node.Owner, "write", path);
        // The raw length is tested before parsing, so that an oversized text is never parsed.
        if (json.size() > Limits::WriteBytes) RefuseSize("The value", path, json.size(), Limits::WriteBytes);
        // With exceptions turned off, the parser marks bad input as discarded instead of throwing
        // its own error type, and the caller gets a CloudError.
        const Json value = Json::parse(json, nullptr, false);
        if (value.is_discarded())
            throw CloudError(CloudErrorCode::InvalidArgument, "The value of " + path + " is not JSON");
        RequireSizesWithin(value, path);
        Server_.Trees.Write(Tree_, node, value);
    }

    // Sorts the writes into refused and accepted, then stores the accepted ones in one
    // transaction. If the second of three is not JSON, the result holds one refusal with index 1,
    // and the first and third are stored.
    Engine::Task<std::vector<Refusal>> WriteManyAsync(std::vector<Write> writes) override {
        const std::string session = Auth_.Session();
        co_await ReachServerAsync("database/write/" + (writes.empty() ? std::string() : writes.front().Path),
                                  WhenOffline::Wait);
        std::vector<Refusal> refusals;
        std::vector<std::pair<NodePath, Json>> accepted;
        for (size_t index = 0; index < writes.size(); ++index) {
            try {
                NodePath node(writes[index].Path);
                RequireAccess(Auth_.UserOf(session) == node.Owner, "write", writes[index].Path);
                Json value = Json::parse(writes[index].Json, nullptr, false);
                if (value.is_discarded()) {
                    throw CloudError(CloudErrorCode::InvalidArgument,
                                     "The value of " + writes[index].Path + " is not JSON");
                }
                // The store would make the same check while writing, but an error there would undo
                // the whole batch. Made here, it refuses this one write.
                TreeStore::Check(node, value);
                accepted.emplace_back(std::move(node), std::move(value));
            } catch (const CloudError& error) {
                // Errors other than a bad argument, such as a denied access, end the call before
                // anything is stored.
                if (error.Code != CloudErrorCode::InvalidArgument) throw;
                refusals.push_back({index, error.what()});
            }
        }
        Server_.Trees.Write(Tree_, accepted);
        co_return refusals;
    }

    Listener ListenForChildren(std::string path, ChildAdded callback) override {
        // The set of known keys lives in the closure and carries over from one look to the next.
        // The first look starts with none, so it reports all the children that are already there.
        return WatchFile(Server_.File, [this, path, callback, known = std::set<std::string>()]() mutable {
            const Json node = Read(Auth_.Session(), path);
            // Follows the read, so a refused read leaves the known keys as they were. The set is
            // then rebuilt from what is there now: with a and b known and b and c present, c alone
            // is reported, and a would be reported again if a later look found it back.
            const std::set<std::string> before = std::exchange(known, {});
            Reports reports;
            if (!node.is_structured()) return reports;
            for (const auto& [key, child] : node.items()) {
                if (child.is_null()) continue;
                known.insert(key);
                if (!before.contains(key)) reports.push_back(std::bind_front(callback, key, ToText(child)));
            }
            return reports;
        });
    }

private:
    // Shared nodes have an empty owner and are readable without a session, as are those of the id
    // for nobody. For the rest, the session's user must be the owner.
    Json Read(const std::string& session, const std::string& path) {
        const NodePath node(path);
        RequireAccess(node.Owner.empty() || node.Owner == Nobody || Auth_.UserOf(session) == node.Owner, "read", path);
        return Server_.Trees.Read(Tree_, node);
    }

    Server& Server_;
    AuthClient& Auth_;
    std::string Tree_;
};

class App final : public ICloudApp, IFunctions, IDocuments {
public:
    App(Server& server, std::string databaseAddress, std::filesystem::path sessionFile)
        : Server_(server), Auth_(server.Users, std::move(sessionFile)), OwnDatabase_(std::move(databaseAddress)) {}

    IAuthentication& Auth() override { return Auth_; }
    IFunctions& Functions() override { return *this; }
    IDocuments& Documents() override { return *this; }

    // An empty address means the app's own database. There is one client per tree, built at its
    // first use, and std::map keeps the returned reference valid while others are added.
    IRealtimeDatabase& Database(std::string_view address) override {
        const std::string tree(address.empty() ? OwnDatabase_ : address);
        return Databases_.try_emplace(tree, Server_, Auth_, tree).first->second;
    }

private:
    Engine::Task<CloudValue> CallAsync(std::string name, CloudFields arguments) override {
        const std::string session = Auth_.Session();
        // Unlike reads and writes, a function call does not wait for the connection to return:
        // offline, it fails.
        co_await ReachServerAsync("function/" + name, WhenOffline::Fail);
        if (SizeOf(arguments) > Limits::ArgumentBytes) {
            RefuseSize("The arguments", name, SizeOf(arguments), Limits::ArgumentBytes);
        }
        co_return Server_.CallFunction(name, Auth_.UserOf(session), arguments);
    }

    Engine::Task<> OverwriteAsync(std::string collection, std::string id, CloudFields fields) override {
        const std::string session = Auth_.Session();
        const std::string name = collection + "/" + id;
        co_await ReachServerAsync("documents/write/" + name, WhenOffline::Wait);
        // A document's id is the id of its user, so a player can write just the one document in a
        // collection that bears their own.
        RequireAccess(Auth_.UserOf(session) == id, "write", name);
        if (SizeOf(fields) > Limits::DocumentBytes)
            RefuseSize("The document", name, SizeOf(fields), Limits::DocumentBytes);
        Server_.WriteDocument(collection, id, fields);
    }

    Listener Listen(std::string collection, std::string id, Changed callback) override {
        using Document = std::optional<CloudFields>;
        // The outer optional tells whether anything was reported yet, the inner one whether the
        // document exists. A missing document is therefore reported once, as empty, and afterwards
        // a look reports only a difference. This matters because any change of the file, even to
        // unrelated data, causes a look.
        return WatchFile(Server_.File, [=, this, reported = std::optional<Document>()]() mutable -> Reports {
            RequireAccess(Auth_.UserOf(Auth_.Session()) == id, "read", collection);
            const Document document = Server_.ReadDocument(collection, id);
            if (reported && *reported == document) return {};
            reported.emplace(document);
            return {std::bind_front(callback, document)};
        });
    }

    Server& Server_;
    AuthClient Auth_;
    std::string OwnDatabase_;
    std::map<std::string, DatabaseClient> Databases_;
};

}  // namespace

std::unique_ptr<ICloudApp> MakeApp(Server& server, std::string databaseAddress, std::filesystem::path sessionFile) {
    return std::make_unique<App>(server, std::move(databaseAddress), std::move(sessionFile));
}

}  // namespace Platform::Embedded
