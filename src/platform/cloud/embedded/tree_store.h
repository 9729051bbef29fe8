// The embedded cloud's database trees. The server owns them.
#pragma once

#include <set>
#include <span>

#include "platform/cloud/embedded/cloud_file.h"
#include "platform/json_file.h"

namespace Platform::Embedded {

/// A checked path into a tree. Its root, "<Class>/<user id>" or a shared class, is the unit of storage and of access.
struct NodePath {
    /// Throws `CloudError` for a path with a key such as "..", or one that ends above a root.
    explicit NodePath(std::string_view path);

    std::string Root;
    /// Empty for a shared node.
    std::string Owner;
    std::vector<std::string> Keys;
};

/// The realtime database's trees, one for each address, with no access checks. Owned by the server.
class TreeStore {
public:
    explicit TreeStore(CloudFile& file) : File_(file) {}

    /// Null for a missing node.
    Json Read(const std::string& tree, const NodePath& path);
    void Write(const std::string& tree, const NodePath& path, const Json& value);
    /// Several writes, in order, in one transaction that reads and stores each root once. Throws `CloudError` with
    /// `InvalidArgument` for a value that cannot be stored, before anything is written.
    void Write(const std::string& tree, std::span<const std::pair<NodePath, Json>> writes);
    /// Throws `CloudError` with `InvalidArgument` when the value cannot be stored at that path.
    static void Check(const NodePath& path, const Json& value);

private:
    Json LoadRoot(const std::string& tree, const NodePath& path);

    CloudFile& File_;
    /// The roots whose damage has been logged, so that it is logged once.
    std::set<std::string> ReportedDamage_;
};

}  // namespace Platform::Embedded
