#pragma once

#include <filesystem>

#include "data/content/i_content_data_loader.h"

namespace Studio::Data::IO {

/// What the content loaders share: the ready signal and the two local folders.
class ContentDataLoaderBase : public Engine::Object, public IContentDataLoader {
public:
    static constexpr const char* EncryptedSuffix = ".encrypted";

    Engine::AsyncManualResetEvent& InitialisedWaitHandle() override { return Initialised_; }
    std::string StreamJsonPersistentData(const std::string& fileName, bool encrypted,
                                         const TextCallback& callback = {}) override;

    /// A data file that ships with the game. Names come from downloaded manifests, so one that would lead out of the
    /// folder is logged and gives the empty path.
    static std::filesystem::path GetStreamingAssetFilePath(const std::string& fileName);

protected:
    static std::string Deliver(std::string text, const TextCallback& callback);

private:
    Engine::AsyncManualResetEvent Initialised_;
};

}  // namespace Studio::Data::IO
