// The cloud's realtime database, in which the save lives.
#pragma once

#include <functional>

#include "platform/cloud/cloud_types.h"

namespace Platform {

/// One environment's JSON tree, as one app's signed-in user may see it. Owned by that app.
///
/// Paths are slash-separated, and empty segments do not count. Keys keep their order. Nulls and empty containers are
/// not stored, and a node whose keys are all indices reads back as an array with null in its gaps. A player reads and
/// writes "<Class>/<own id>" and reads the shared nodes; anything else fails with `CloudError`. While the device is
/// offline, calls wait.
class IRealtimeDatabase {
public:
    using ChildAdded = std::function<void(const std::string& key, const std::string& json)>;

    virtual ~IRealtimeDatabase() = default;

    /// The node's JSON; empty for a missing node.
    virtual Engine::Task<std::string> ReadAsync(std::string path) = 0;

    /// Replaces the node and creates missing parents. "null" removes it.
    virtual Engine::Task<> WriteAsync(std::string path, std::string json) = 0;
    Engine::Task<> RemoveAsync(std::string path) { return WriteAsync(std::move(path), "null"); }

    /// One of the writes of `WriteManyAsync`.
    struct Write {
        std::string Path;
        std::string Json;
    };
    /// A write that was left out, by its place in the list, with the reason.
    struct Refusal {
        size_t Index;
        std::string Reason;
    };
    /// The writes, in order, in one call and as one: a write whose path or value is malformed is left out and reported,
    /// and any other failure leaves every node as it was and throws `CloudError`.
    virtual Engine::Task<std::vector<Refusal>> WriteManyAsync(std::vector<Write> writes) = 0;

    /// Asks a client that caches to keep the node fresh.
    virtual void KeepSynchronised(std::string_view /*path*/, bool /*keep*/) {}

    /// Reports the children that the node has, then each one that is added.
    virtual Listener ListenForChildren(std::string path, ChildAdded callback) = 0;
};

}  // namespace Platform
