// The background preloader as the framework and the features reach it; `AssetPreloader` fills it.
#pragma once

#include "engine/async/signals.h"

namespace Studio::Assets {

/// Brings content into memory in the background, ahead of its use.
class IAssetPreloader {
public:
    virtual ~IAssetPreloader() = default;

    /// Set once the background download has finished.
    virtual Engine::AsyncManualResetEvent& PreloaderWaitHandle() = 0;
    /// What is still to be downloaded, in whole megabytes (2^20 bytes), rounded up.
    virtual int DownloadSize() const = 0;
    /// From 0 to 100.
    virtual int DownloadProgress() const = 0;

    /// The size of what is still to be downloaded, as `DownloadSize`.
    virtual Engine::Task<int64_t> CachePreloaderDownloadData() = 0;

    /// Holds before the next item, so that a change of state has the loader to itself.
    virtual bool IsPreloaderPaused() const = 0;
    virtual void PausePreloader() = 0;
    virtual void ResumePreloader() = 0;
};

}  // namespace Studio::Assets
