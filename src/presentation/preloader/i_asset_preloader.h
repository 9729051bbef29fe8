#pragma once

#include "engine/async/task.h"

namespace Studio::Assets {

/// Brings content into memory in the background, ahead of its use.
class IAssetPreloader {
public:
    virtual ~IAssetPreloader() = default;

    /// The size of what is still to be downloaded, in whole megabytes (2^20 bytes), rounded up.
    virtual Engine::Task<int64_t> CachePreloaderDownloadData() = 0;

    /// Holds before the next item, so that a change of state has the loader to itself.
    virtual void PausePreloader() = 0;
    virtual void ResumePreloader() = 0;
};

}  // namespace Studio::Assets
