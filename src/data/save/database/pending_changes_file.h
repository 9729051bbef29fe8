// The device's copy of the changes that have not reached the cloud yet. It is replayed at the next start.
#pragma once

#include <filesystem>

#include "core/online_environment.h"
#include "data/save/model/database_node.h"

namespace Studio::Data::Database {

struct RemoteDatabaseChange {
    /// The full path of the node, with the player's id in place and a closing "/".
    std::string DatabaseRefPath;
    DatabaseVariableChangeType ChangeType = DatabaseVariableChangeType::Edit;
    /// The node's JSON at the moment of the change; "null" for a removal.
    std::string SerialisedObject;
};

/// What the file and its plain copy hold for a list of changes, kept in step with the list as it grows, so that
/// saving after one more change costs a copy of bytes and not the encoding of every change again.
class PendingChangesEncoding {
public:
    /// Keeps what the list still shares with the one that was encoded last, and encodes the rest.
    void Sync(const std::vector<RemoteDatabaseChange>& changes);

    /// The list as a BSON document keyed "0", "1" ..., and as indented JSON text.
    std::string Bson() const;
    std::string Text() const;

private:
    struct Encoded {
        RemoteDatabaseChange Change;
        size_t BsonEnd;
        size_t TextEnd;
    };

    std::vector<Encoded> Changes_;
    /// The elements of the BSON document, and of the JSON array, one after the other.
    std::string BsonElements_;
    std::string TextElements_;
};

/// No operation throws: trouble is logged, and the changes still wait in memory.
class PendingChangesFile {
public:
    /// With an empty id, or one that cannot be part of a file name, there is no file and every operation does nothing.
    PendingChangesFile(std::string userId, Core::OnlineEnvironment environment);

    /// Empty when there is no file.
    const std::filesystem::path& Path() const { return Path_; }

    /// Replaces the file, and the plain copy beside it.
    void Save(const std::vector<RemoteDatabaseChange>& changes) const;
    void Save(const PendingChangesEncoding& changes) const;

    /// A file that cannot be understood is moved aside, and gives no changes.
    std::vector<RemoteDatabaseChange> Read() const;

    /// The plain copy stays.
    void Delete() const;

private:
    /// Throws when the file cannot be understood; nothing for a record that the cloud would refuse.
    std::optional<RemoteDatabaseChange> ReadChange(const Json& record) const;

    std::string UserId_;
    std::filesystem::path Path_;
};

}  // namespace Studio::Data::Database
