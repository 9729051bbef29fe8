#include "presentation/preloader/asset_preloader.h"

#include "core/core_manager.h"

namespace Studio::Assets {

Engine::Task<> AssetPreloader::PreloadAssetsAsyncVoid() {
    using Core::CoreManager;
    co_await Engine::WaitUntil([] { return !CoreManager::IsNull(); });
    co_await CoreManager::Instance()->AssetPreloadAvailableHandle.WaitAsync();
    PreloaderWaitHandle_.Set();
    // The display that follows the progress finds the handle set before it could show the end.
    co_await Engine::DelayFrames(1);
    DownloadProgress_ = 100;
}

}  // namespace Studio::Assets
