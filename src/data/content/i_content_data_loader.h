// The one gateway to the game's data files. Owned by the root object, and reached as `CoreManager::ContentLoader`.
#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>

#include "data/content/cipher.h"
#include "engine/async/signals.h"

namespace Engine {
class Sprite;
}

namespace Studio::Data::IO {

using TextCallback = std::function<void(const std::string&)>;
using SpriteCallback = std::function<void(const std::shared_ptr<Engine::Sprite>&)>;

class IContentDataLoader {
public:
    virtual ~IContentDataLoader() = default;

    /// Await it before the first request, or the request cannot be answered from the cache.
    virtual Engine::AsyncManualResetEvent& InitialisedWaitHandle() = 0;
    virtual Engine::Task<> InitialiseAsync() = 0;

    /// Whether a newer content bucket has been published for this version of the app.
    virtual bool IsPendingChanges() const = 0;

    /// An enciphered file is named without its ".encrypted". The universal folder is the one that all versions share.
    virtual Engine::Task<std::string> StreamJsonDataAsync(std::string fileName, bool encrypted,
                                                          TextCallback callback = {},
                                                          bool useUniversalFolder = false) = 0;

    /// Reads a file of the data folder, under exactly that name. A missing one is the empty text.
    virtual std::string StreamJsonPersistentData(const std::string& fileName, bool encrypted,
                                                 const TextCallback& callback = {}) = 0;

    /// An enciphered BSON file, named with its ".encrypted".
    virtual Engine::Task<nlohmann::ordered_json> StreamBsonDataAsync(
        std::string fileName, Framework::BsonRoot root = Framework::BsonRoot::Object) = 0;

    virtual Engine::Task<> StreamImageAsync(std::string fileName, SpriteCallback callback) = 0;
};

}  // namespace Studio::Data::IO
