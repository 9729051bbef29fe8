#pragma once

#include "engine/scene/component.h"
#include "presentation/preloader/i_asset_preloader.h"

namespace Studio::Assets {

// TODO: a placeholder that preloads nothing.
class AssetPreloader : public Engine::Component, public IAssetPreloader {
public:
    Engine::Task<int64_t> CachePreloaderDownloadData() override { co_return 0; }
    void PausePreloader() override {}
    void ResumePreloader() override {}
};

}  // namespace Studio::Assets
