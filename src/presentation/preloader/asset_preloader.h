#pragma once

#include "engine/scene/component.h"
#include "presentation/preloader/i_asset_preloader.h"

namespace Studio::Assets {

// TODO: a placeholder with nothing to download. It keeps the preloader's signals and progress as the real one would:
// its run starts when the game allows preloading, and ends at once.
class AssetPreloader : public Engine::Component, public IAssetPreloader {
public:
    Engine::AsyncManualResetEvent& PreloaderWaitHandle() override { return PreloaderWaitHandle_; }
    int DownloadSize() const override { return DownloadSize_; }
    int DownloadProgress() const override { return DownloadProgress_; }
    Engine::Task<int64_t> CachePreloaderDownloadData() override { co_return DownloadSize_; }
    bool IsPreloaderPaused() const override { return !PreloaderInterruptHandle.IsSet(); }
    void PausePreloader() override { PreloaderInterruptHandle.Reset(); }
    void ResumePreloader() override { PreloaderInterruptHandle.Set(); }

private:
    void OnWake() override { PreloadAssetsAsyncVoid().Forget(); }
    Engine::Task<> PreloadAssetsAsyncVoid();

    Engine::AsyncManualResetEvent PreloaderWaitHandle_;
    Engine::AsyncManualResetEvent PreloaderInterruptHandle{true};
    int DownloadSize_ = 0;
    int DownloadProgress_ = 0;
};

}  // namespace Studio::Assets
