#include "presentation/preloader/asset_preloader.h"

#include "core/core_manager.h"
#include "core/device/kernel.h"
#include "core/feature_controller.h"
#include "engine/assets/asset_store.h"
#include "engine/async/waits.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/base/text.h"

namespace Studio::Assets {

using Core::CoreManager;
using Core::DeviceMemoryLevel;
using Core::Kernel;
using Engine::Task;

namespace {

/// All remote content sits under this label, and in group mode under "Remote_1", "Remote_2" and so on.
constexpr const char* RemoteLabel = "Remote";

constexpr float ProgressHalf = 50;
constexpr double ProgressIntervalSeconds = 0.1;

bool IsOpen(const PreloadEntryBase& entry) {
    return entry.FeatureRequired == Korvex::Feature::None ||
           Korvex::FeatureController::IsFeatureUnlocked(entry.FeatureRequired);
}

bool HasValidKey(const PreloadAssetEntry& entry) {
    return entry.KeyAsset.IsValid() && Engine::Assets().Contains(entry.KeyAsset.Address());
}

// The content the game ships with is all in its packed catalogue, so fetching what a label or key needs has nothing to
// wait for but the next update, and nothing remains to be downloaded.

std::vector<std::string> ResourceLocations(const std::string& label) {
    return Engine::Assets().AddressesWithLabel(label);
}

Task<> DownloadDependenciesAsync() {
    co_await Engine::NextUpdate();
}

int64_t DownloadSizeOf(const std::string& label) {
    (void)label;
    return 0;
}

}  // namespace

void AssetPreloader::Describe(Engine::Type<AssetPreloader>& type) {
    type.Field("Master", &AssetPreloader::Master);
    type.Field("DisablePreload", &AssetPreloader::DisablePreload);
}

void AssetPreloader::OnWake() {
    PreloadAssetsAsyncVoid().Forget();
    LoadObjects().Forget();
}

Task<> AssetPreloader::PreloadAssetsAsyncVoid() {
    if (DisablePreload || !Master) co_return;
    co_await Engine::WaitUntil([] { return !CoreManager::IsNull(); });
    co_await CoreManager::Instance()->AssetPreloadAvailableHandle.WaitAsync();
    UpdateDownloadProgressAsyncVoid().Forget();

    int top = 0;
    for (const auto* list : {&Master->Heroes, &Master->Enemies}) {
        for (const PreloadAssetEntry& entry : *list) top = std::max(top, entry.Priority);
    }
    for (const PreloadLabelEntry& entry : Master->Labels) top = std::max(top, entry.Priority);

    for (int priority = top; priority >= 0; --priority) {
        std::vector<Task<>> wave;
        for (const auto* list : {&Master->Heroes, &Master->Enemies}) {
            for (const PreloadAssetEntry& entry : *list) {
                if (entry.Priority == priority && HasValidKey(entry) && entry.DeviceQualityInfo() && IsOpen(entry))
                    wave.push_back(DownloadAssetEntryAsync(&entry));
            }
        }
        for (const PreloadLabelEntry& entry : Master->Labels) {
            if (entry.Priority == priority && entry.DeviceQualityInfo() && IsOpen(entry))
                wave.push_back(DownloadLabelEntryAsync(&entry));
        }
        if (!wave.empty()) co_await Engine::WhenAll(std::move(wave));
    }

    if (Kernel::MemoryLevel() == DeviceMemoryLevel::Medium || Kernel::MemoryLevel() == DeviceMemoryLevel::High) {
        RemoteDownloadHandle = {.IsValid = true};
        co_await DownloadDependenciesAsync();
        RemoteDownloadHandle.IsDone = true;
        RemoteDownloadHandle.PercentComplete = 1;
    } else {
        co_await DownloadAllRemoteBundles();
    }

    PreloaderWaitHandle_.Set();
    // The display that follows the progress finds the handle set before it could show the end.
    co_await Engine::DelayFrames(1);
    DownloadProgress_ = 100;
}

Task<> AssetPreloader::DownloadAssetEntryAsync(const PreloadAssetEntry* entry) {
    if (!entry) co_return;
    if (HasValidKey(*entry)) {
        co_await DownloadDependenciesAsync();
        ++PreloadListTaskCount;
        const Studio::Assets::DeviceQualityInfo* row = entry->DeviceQualityInfo();
        if (row && row->LoadIntoMemory) ObjectsPendingLoad.push_back(entry->KeyAsset);
    } else {
        Engine::Log::Error("invalid key asset for entry: " + entry->EditorLabel);
        ++PreloadListTaskCount;
    }
}

Task<> AssetPreloader::DownloadLabelEntryAsync(const PreloadLabelEntry* entry) {
    const std::string label = entry->DeviceProfileDependent ? entry->GetLabelWithDeviceProfileAppended() : entry->Label;
    if (ResourceLocations(label).empty()) {
        ++PreloadListTaskCount;
        co_return;
    }
    co_await DownloadDependenciesAsync();
    ++PreloadListTaskCount;
    const Studio::Assets::DeviceQualityInfo* row = entry->DeviceQualityInfo();
    if (row && row->LoadIntoMemory && entry->LoadHandler)
        KeepHandleAsync(entry->LoadHandler->LoadAsync(label)).Forget();
}

Task<> AssetPreloader::KeepHandleAsync(Task<PreloadHandlePointer> load) {
    if (PreloadHandlePointer handle = co_await load) AsyncOpHandles.push_back(std::move(handle));
}

Task<> AssetPreloader::DownloadAllRemoteBundles() {
    int group = 1;
    std::string label = Engine::Format("Remote_{0}", group);
    for (std::vector<std::string> locations = ResourceLocations(label); !locations.empty();) {
        co_await PreloaderInterruptHandle.WaitAsync();
        co_await DownloadDependenciesAsync();
        ++group;
        label = Engine::Format("Remote_{0}", group);
        locations = ResourceLocations(label);
        ++RemoteTaskCount;
    }
}

Task<> AssetPreloader::LoadObjects() {
    if (DisablePreload || !Master) co_return;
    co_await Engine::WaitUntil([] { return !CoreManager::IsNull(); });
    co_await CoreManager::Instance()->AssetPreloadAvailableHandle.WaitAsync();

    MasterLoadList.clear();
    for (const auto* list : {&Master->Heroes, &Master->Enemies}) {
        for (const PreloadAssetEntry& entry : *list) {
            const Studio::Assets::DeviceQualityInfo* row = entry.DeviceQualityInfo();
            if (row && row->LoadIntoMemory && HasValidKey(entry) && IsOpen(entry))
                MasterLoadList.push_back(entry.KeyAsset);
        }
    }
    while (!MasterLoadList.empty()) {
        co_await Engine::WaitUntil([this] { return !ObjectsPendingLoad.empty(); });
        const std::vector<Engine::TemplateReference> batch = std::exchange(ObjectsPendingLoad, {});
        for (const Engine::TemplateReference& reference : batch) {
            co_await PreloaderInterruptHandle.WaitAsync();
            auto handle = std::make_shared<PreloadHandle>();
            AsyncOpHandles.push_back(handle);
            if (co_await Engine::Assets().LoadAsync<Engine::Template>(reference.Address()))
                handle->Addresses.push_back(reference.Address());
            handle->IsDone = true;
            const auto found = std::ranges::find(MasterLoadList, reference);
            if (found != MasterLoadList.end()) MasterLoadList.erase(found);
        }
    }
}

float AssetPreloader::RemotePreloadListProgress() const {
    if (PreloadListTaskTotal == 0) return 0;
    return static_cast<float>(PreloadListTaskCount) / static_cast<float>(PreloadListTaskTotal) * ProgressHalf;
}

float AssetPreloader::RemoteDownloadProgress() const {
    if (RemoteDownloadHandle.IsValid)
        return RemoteDownloadHandle.IsDone ? ProgressHalf : RemoteDownloadHandle.PercentComplete * ProgressHalf;
    if (!Master || Master->RemoteGroupCount < 1) return 0;
    return static_cast<float>(RemoteTaskCount) / static_cast<float>(Master->RemoteGroupCount) * ProgressHalf;
}

Task<> AssetPreloader::UpdateDownloadProgressAsyncVoid() {
    while (!PreloaderWaitHandle_.IsSet()) {
        DownloadProgress_ =
            std::clamp(static_cast<int>(Engine::Round(RemoteDownloadProgress() + RemotePreloadListProgress())), 0, 100);
        co_await Engine::Delay(ProgressIntervalSeconds);
    }
}

Task<int64_t> AssetPreloader::CachePreloaderDownloadData() {
    if (DownloadSize_ == 0) DownloadSize_ = MegabytesOf(DownloadSizeOf(RemoteLabel));
    if (Master) {
        const auto count = [this](const auto& list) {
            for (const auto& entry : list) {
                if (IsOpen(entry)) ++PreloadListTaskTotal;
            }
        };
        count(Master->Labels);
        count(Master->Enemies);
        count(Master->Heroes);
    }
    co_return DownloadSize_;
}

int AssetPreloader::MegabytesOf(int64_t bytes) {
    constexpr float perKibibyte = 1.0F / 1024.0F;
    return static_cast<int>(std::ceil(static_cast<float>(bytes) * perKibibyte * perKibibyte));
}

void AssetPreloader::ReleaseAll() {
    for (const PreloadHandlePointer& handle : AsyncOpHandles) handle->Release();
}

}  // namespace Studio::Assets
