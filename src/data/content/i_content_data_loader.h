// TODO: only what the save and the roll tables ask of the content loader.
#pragma once

#include "data/content/cipher.h"
#include "engine/async/task.h"

namespace Studio::Data::IO {

class IContentDataLoader {
public:
    virtual ~IContentDataLoader() = default;

    virtual Engine::Task<std::string> StreamJsonDataAsync(std::string fileName, bool encrypted) = 0;
    virtual Engine::Task<nlohmann::ordered_json> StreamBsonDataAsync(
        std::string fileName, Framework::BsonRoot root = Framework::BsonRoot::Object) = 0;
};

}  // namespace Studio::Data::IO
