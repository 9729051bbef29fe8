// Short links to the game, made by the cloud.
#pragma once

#include "engine/async/event.h"
#include "platform/cloud/cloud_types.h"

namespace Platform {

struct LinkComponents {
    std::string LongLink;
    std::string Domain;
    std::string AndroidPackage;
    std::string IosBundleId;
    std::string IosStoreId;
    std::string PreviewTitle;
    std::string PreviewDescription;
    std::string PreviewImage;
};

/// Short links that lead to the game. Owned by the cloud.
class IShortLinks {
public:
    virtual ~IShortLinks() = default;

    virtual Engine::Task<std::string> ShortenAsync(LinkComponents link) = 0;

    /// A link opened the game; the argument is its long form.
    Engine::Event<const std::string&> LinkReceived;
};

}  // namespace Platform
