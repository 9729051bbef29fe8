// The embedded cloud's server, which holds the users, trees and records that a hosted one would.
#pragma once

#include "platform/cloud/embedded/tree_store.h"
#include "platform/cloud/embedded/user_store.h"

namespace Platform::Embedded {

struct ServerOptions {
    std::filesystem::path File;
    std::filesystem::path SettingsFolder;
    /// Seconds since 1970.
    std::function<double()> Clock;
    uint64_t Seed = 1;
};

ENGINE_ENUM(RecordKind, Analytics, UserProperty, Crash, Feedback, MailingList, ShortLink);

/// Something that was sent to the game's makers.
struct Record {
    std::string UserId;
    std::string Name;
    CloudFields Fields;
};

/// The side of the embedded cloud that a hosted service would keep to itself. It answers at once and needs no running
/// game. The game reaches it only through the clients of embedded_cloud.h, which check who is asking; tools and tests
/// open one of their own on the same file to prepare or inspect it.
class Server {
public:
    explicit Server(ServerOptions options);

    /// `caller` is the user that the call's session proves, if any.
    CloudValue CallFunction(const std::string& name, const std::optional<std::string>& caller,
                            const CloudFields& arguments);

    /// Replaces each of the player's nodes that `save` names by class.
    void WriteSave(const std::string& tree, const std::string& userId, const Json& save);
    Json DefaultSave() const;

    std::optional<CloudFields> ReadDocument(const std::string& collection, const std::string& id);
    void WriteDocument(const std::string& collection, const std::string& id, const CloudFields& fields);

    /// Only the latest few thousand of a kind are kept.
    void AddRecord(RecordKind kind, const Record& record);
    std::vector<Record> Records(RecordKind kind);

    const ServerOptions Options;
    CloudFile File;
    UserStore Users;
    TreeStore Trees;

private:
    void ResetSave(const std::string& userId, const std::string& environment);
    void CompleteDungeonFloor(const std::string& userId, std::string_view environment, const CloudFields& arguments);
    std::string TreeOf(std::string_view environment) const;
};

}  // namespace Platform::Embedded
