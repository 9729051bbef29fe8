// The cloud's document collections.
#pragma once

#include <functional>
#include <optional>

#include "platform/cloud/cloud_types.h"

namespace Platform {

/// Small documents in named collections. A player reaches only those whose id is their user id. Owned by its app.
class IDocuments {
public:
    /// Given nothing while the document does not exist.
    using Changed = std::function<void(const std::optional<CloudFields>& document)>;

    virtual ~IDocuments() = default;

    virtual Engine::Task<> OverwriteAsync(std::string collection, std::string id, CloudFields fields) = 0;

    /// Reports the document as it is, then each change.
    virtual Listener Listen(std::string collection, std::string id, Changed callback) = 0;
};

}  // namespace Platform
