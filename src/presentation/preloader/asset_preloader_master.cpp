#include "presentation/preloader/asset_preloader_master.h"

#include "core/device/kernel.h"

namespace Studio::Assets {

using Core::DeviceMemoryLevel;

void DeviceQualityInfo::Describe(Engine::Type<DeviceQualityInfo>& type) {
    type.Field("EditorLabel", &DeviceQualityInfo::EditorLabel);
    type.Field("Level", &DeviceQualityInfo::Level);
    type.Field("DoNotDownload", &DeviceQualityInfo::DoNotDownload);
    type.Field("LoadIntoMemory", &DeviceQualityInfo::LoadIntoMemory);
}

const Studio::Assets::DeviceQualityInfo* PreloadEntryBase::DeviceQualityInfo() const {
    const auto found = std::ranges::find(QualityData, Core::Kernel::MemoryLevel(), &DeviceQualityInfo::Level);
    return found != QualityData.end() ? &*found : nullptr;
}

void PreloadEntryBase::NormaliseQualityData() {
    constexpr auto count = static_cast<size_t>(DeviceMemoryLevel::Count);
    // Which rows go beyond the fourth is open; the last ones do.
    if (QualityData.size() > count) QualityData.resize(count);
    while (QualityData.size() < count) {
        Studio::Assets::DeviceQualityInfo row;
        row.Level = static_cast<DeviceMemoryLevel>(QualityData.size());
        QualityData.push_back(row);
    }
    for (Studio::Assets::DeviceQualityInfo& row : QualityData)
        row.EditorLabel = std::string(Engine::EnumName(row.Level));
}

void PreloadAssetEntry::Describe(Engine::Type<PreloadAssetEntry>& type) {
    DescribeBase(type);
    type.Field("KeyAsset", &PreloadAssetEntry::KeyAsset);
}

void PreloadLabelEntry::Describe(Engine::Type<PreloadLabelEntry>& type) {
    DescribeBase(type);
    type.Field("Label", &PreloadLabelEntry::Label);
    type.Field("DeviceProfileDependent", &PreloadLabelEntry::DeviceProfileDependent);
    type.Field("LoadHandler", &PreloadLabelEntry::LoadHandler);
}

std::string PreloadLabelEntry::GetLabelWithDeviceProfileAppended() const {
    switch (Core::Kernel::MemoryLevel()) {
        case DeviceMemoryLevel::UltraLow:
        case DeviceMemoryLevel::Low:
            return Label + "_LD";
        case DeviceMemoryLevel::Medium:
            return Label + "_MD";
        default:
            return Label + "_HD";
    }
}

void AssetPreloaderMaster::Describe(Engine::Type<AssetPreloaderMaster>& type) {
    type.Field("Heroes", &AssetPreloaderMaster::Heroes);
    type.Field("Enemies", &AssetPreloaderMaster::Enemies);
    type.Field("Labels", &AssetPreloaderMaster::Labels);
    type.Field("RemoteGroupCount", &AssetPreloaderMaster::RemoteGroupCount);
}

namespace {

/// The order of a word list, not of character codes: letter case counts only between labels that are otherwise
/// equal, and then lower case comes first ("apple", "Apple", "banana").
bool ComesFirstInAList(std::string_view left, std::string_view right) {
    const auto caseless = [](unsigned char letter) { return std::tolower(letter); };
    const auto byLetter = [&](unsigned char a, unsigned char b) { return caseless(a) < caseless(b); };
    if (std::ranges::lexicographical_compare(left, right, byLetter)) return true;
    if (std::ranges::lexicographical_compare(right, left, byLetter)) return false;
    const auto lowerFirst = [](unsigned char a, unsigned char b) { return std::islower(a) && std::isupper(b); };
    return std::ranges::lexicographical_compare(left, right, lowerFirst);
}

template <class Entry>
void Order(std::vector<Entry>& entries) {
    for (Entry& entry : entries) entry.NormaliseQualityData();
    std::ranges::stable_sort(entries, [](const Entry& left, const Entry& right) {
        if (left.Priority != right.Priority) return left.Priority > right.Priority;
        return ComesFirstInAList(left.EditorLabel, right.EditorLabel);
    });
}

}  // namespace

void AssetPreloaderMaster::OnLoaded() {
    Order(Heroes);
    Order(Enemies);
    Order(Labels);
}

}  // namespace Studio::Assets
