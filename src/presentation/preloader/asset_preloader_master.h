// What the preloader fetches, and in what order: hero and enemy templates and labelled groups of pictures, each with a
// download wave, a feature that must be open and what each device memory level does with it. Authored once; the
// preloader reads it.
#pragma once

#include "core/device/device_profile.h"
#include "core/feature.h"
#include "engine/assets/asset_reference.h"
#include "presentation/preloader/preload_label_handlers.h"

namespace Studio::Assets {

/// What one device memory level does with an entry.
struct DeviceQualityInfo {
    static void Describe(Engine::Type<DeviceQualityInfo>& type);

    std::string EditorLabel;
    Core::DeviceMemoryLevel Level = Core::DeviceMemoryLevel::UltraLow;
    /// Authored, and not consulted.
    bool DoNotDownload = false;
    /// The entry's content is also taken into memory after its download.
    bool LoadIntoMemory = false;
};

struct PreloadEntryBase {
    virtual ~PreloadEntryBase() = default;

    std::string EditorLabel;
    /// The download wave; waves run from the highest down to 0, and a negative one never downloads.
    int Priority = 0;
    Korvex::Feature FeatureRequired = Korvex::Feature::None;
    std::vector<Studio::Assets::DeviceQualityInfo> QualityData;

    /// The row for this device's memory level, if there is one; without one the entry is never preloaded here.
    const Studio::Assets::DeviceQualityInfo* DeviceQualityInfo() const;

    /// Brings the rows to exactly one per memory level: missing ones come off, not loaded into memory.
    void NormaliseQualityData();

    virtual std::string GetLabel() const = 0;

protected:
    template <class T>
    static void DescribeBase(Engine::Type<T>& type) {
        type.Field("EditorLabel", &T::EditorLabel);
        type.Field("Priority", &T::Priority);
        type.Field("FeatureRequired", &T::FeatureRequired);
        type.Field("QualityData", &T::QualityData);
    }
};

/// A hero or enemy template.
struct PreloadAssetEntry : PreloadEntryBase {
    static void Describe(Engine::Type<PreloadAssetEntry>& type);

    Engine::TemplateReference KeyAsset;

    std::string GetLabel() const override { return ""; }
};

/// A labelled group of assets, and the handler that files its pictures.
struct PreloadLabelEntry : PreloadEntryBase {
    static void Describe(Engine::Type<PreloadLabelEntry>& type);

    std::string Label;
    /// The label is then followed by the device's profile: "_LD", "_MD" or "_HD".
    bool DeviceProfileDependent = false;
    std::shared_ptr<PreloadLabelLoadHandlerBase> LoadHandler;

    std::string GetLabel() const override { return Label; }
    std::string GetLabelWithDeviceProfileAppended() const;
};

/// Written inline in the preloader: at the top of a definition of its own, `Labels` would be read as the asset's
/// labels.
class AssetPreloaderMaster : public Engine::Asset {
public:
    static void Describe(Engine::Type<AssetPreloaderMaster>& type);

    std::vector<PreloadAssetEntry> Heroes;
    std::vector<PreloadAssetEntry> Enemies;
    std::vector<PreloadLabelEntry> Labels;
    /// How many numbered remote groups there are; only the progress reads it.
    int RemoteGroupCount = 0;

    /// Sorts each list, highest priority first and equal ones by `EditorLabel`, and normalises every entry's rows.
    void OnLoaded() override;
};

}  // namespace Studio::Assets
