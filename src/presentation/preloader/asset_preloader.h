// The asset preloader: fetches the game's art in the background while the player plays, so that later screens and
// battles find it at hand, and takes the hero and enemy templates and the hero pictures that its master names into
// memory ahead of use. One scene component of the services, reached as `CoreManager::AssetPreloader()`; it owns its
// counters, lists and load handles, and refers to the authored master.
#pragma once

#include "core/services/i_asset_preloader.h"
#include "engine/scene/component.h"
#include "presentation/preloader/asset_preloader_master.h"

namespace Studio::Assets {

/// A running fetch of a label's content: valid once started.
struct DownloadHandle {
    bool IsValid = false;
    bool IsDone = false;
    float PercentComplete = 0;
};

class AssetPreloader : public Engine::Component, public IAssetPreloader {
public:
    static void Describe(Engine::Type<AssetPreloader>& type);

    Engine::AsyncManualResetEvent& PreloaderWaitHandle() override { return PreloaderWaitHandle_; }
    int DownloadSize() const override { return DownloadSize_; }
    int DownloadProgress() const override { return DownloadProgress_; }
    Engine::Task<int64_t> CachePreloaderDownloadData() override;
    bool IsPreloaderPaused() const override { return !PreloaderInterruptHandle.IsSet(); }
    void PausePreloader() override { PreloaderInterruptHandle.Reset(); }
    void ResumePreloader() override { PreloaderInterruptHandle.Set(); }

    /// Whole megabytes of 2^20 bytes, rounded up, worked out in single precision.
    static int MegabytesOf(int64_t bytes);

    /// Gives back every load handle kept; the list itself stays.
    void ReleaseAll();

    /// The two halves of the progress, each 0 to 50.
    float RemotePreloadListProgress() const;
    float RemoteDownloadProgress() const;

    std::shared_ptr<AssetPreloaderMaster> Master;
    bool DisablePreload = false;

    /// Reset means paused.
    Engine::AsyncManualResetEvent PreloaderInterruptHandle{true};
    int PreloadListTaskTotal = 0;
    int PreloadListTaskCount = 0;
    int RemoteTaskCount = 0;
    std::vector<Engine::TemplateReference> ObjectsPendingLoad;
    std::vector<Engine::TemplateReference> MasterLoadList;
    std::vector<PreloadHandlePointer> AsyncOpHandles;
    DownloadHandle RemoteDownloadHandle;

private:
    void OnWake() override;

    Engine::Task<> PreloadAssetsAsyncVoid();
    Engine::Task<> LoadObjects();
    Engine::Task<> UpdateDownloadProgressAsyncVoid();
    Engine::Task<> DownloadAssetEntryAsync(const PreloadAssetEntry* entry);
    Engine::Task<> DownloadLabelEntryAsync(const PreloadLabelEntry* entry);
    Engine::Task<> DownloadAllRemoteBundles();
    Engine::Task<> KeepHandleAsync(Engine::Task<PreloadHandlePointer> load);

    Engine::AsyncManualResetEvent PreloaderWaitHandle_;
    int DownloadSize_ = 0;
    int DownloadProgress_ = 0;
};

}  // namespace Studio::Assets
