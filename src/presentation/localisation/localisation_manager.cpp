#include "presentation/localisation/localisation_manager.h"

#include <charconv>

#include "core/core_manager.h"
#include "engine/application/preferences.h"
#include "presentation/localisation/text_localiser.h"

namespace Studio::Presentation {
namespace {

using Data::Framework::ManifestFileHashInfo;

constexpr const char* LanguagePreference = "Language";

/// Replaces each shortest run of one or more non-blank characters between two `mark`s.
std::string ReplaceTags(std::string_view input, char mark,
                        const std::function<std::string(std::string_view)>& replace) {
    std::string result;
    for (size_t open; (open = input.find(mark)) != input.npos;) {
        const size_t close = input.find(mark, open + 2);
        if (close != input.npos && input.find_first_of(" \t\n\v\f\r", open) > close) {
            result.append(input.substr(0, open)).append(replace(input.substr(open + 1, close - open - 1)));
            input.remove_prefix(close + 1);
        } else {
            result.append(input.substr(0, open + 1));
            input.remove_prefix(open + 1);
        }
    }
    return result.append(input);
}

std::string ReplaceSpriteTag(std::string_view name) {
    return fmt::format("<sprite name=\"{}\">", name.substr(0, name.find(':')));
}

/// "FF8000" gives "FF3700". What is not a colour gives white.
std::string ToLinearHex(const std::string& colour) {
    const size_t width = colour.size() == 3 || colour.size() == 4   ? 1
                         : colour.size() == 6 || colour.size() == 8 ? 2
                                                                    : 0;
    if (width == 0 || colour.find_first_not_of("0123456789abcdefABCDEF") != colour.npos) return "FFFFFF";
    std::string hex;
    for (size_t channel = 0; channel < 3; ++channel) {
        int level = 0;
        std::from_chars(colour.data() + channel * width, colour.data() + (channel + 1) * width, level, 16);
        const float encoded = static_cast<float>(level) / (width == 1 ? 15.0f : 255.0f);
        const float linear = encoded <= 0.04045f ? encoded / 12.92f : std::pow((encoded + 0.055f) / 1.055f, 2.4f);
        hex += fmt::format("{:02X}", Engine::Clamp(Engine::RoundToInt(linear * 255.0f), 0, 255));
    }
    return hex;
}

std::string Decorate(std::string text, const LocalisationTableEntry& row) {
    if (!row.COLOUR.empty()) text = fmt::format("<color=#{0}>{1}</color>", ToLinearHex(row.COLOUR), text);
    if (row.SIZE != 0) text = fmt::format("<size=#{0}>{1}</size>", row.SIZE, text);
    return text;
}

/// The languages the text table has a column for.
bool HasTexts(Language language) {
    return language == Language::English || language == Language::German || language == Language::Spanish;
}

std::vector<ManifestFileHashInfo> BuildInitialManifestHashInfo() {
    return {{.Filename = "client/localisation_data/loc_Initial.json",
             .Group = ManifestFileHashInfo::InitialGroup,
             .PIDs = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}};
}

}  // namespace

void LocalisationManagerBase::Describe(Engine::Type<LocalisationManagerBase>& type) {
    type.Field("LocTable", &LocalisationManagerBase::LocTable, Engine::Required);
    type.Field("LocalisationMacros", &LocalisationManagerBase::LocalisationMacros, Engine::Required);
}

void LocalisationManagerBase::SetLanguage(Language languageToSet) {
    if (std::exchange(CurrentLanguage_, languageToSet) == languageToSet) return;
    Engine::Prefs().SetInt(LanguagePreference, static_cast<int>(languageToSet));
}

const LocalisationTableEntry* LocalisationManagerBase::FindRow(std::string_view locId) const {
    const auto found = CachedData.find(locId);
    return locId.empty() || locId == "NONE" || found == CachedData.end() ? nullptr : &found->second;
}

const std::optional<std::string>* LocalisationManagerBase::ColumnOf(const LocalisationTableEntry& row) const {
    switch (CurrentLanguage_) {
        case Language::English:
            return &row.ENGLISH;
        case Language::German:
            return &row.GERMAN;
        case Language::Spanish:
            return &row.SPANISH;
        default:
            return nullptr;
    }
}

std::optional<std::string> LocalisationManagerBase::LocaliseWithoutColourOrSize(std::string_view locId) const {
    const LocalisationTableEntry* row = FindRow(locId);
    if (!row) return std::nullopt;
    const std::optional<std::string>* column = ColumnOf(*row);
    if (!column) return "";
    return *column ? std::optional(ParseMacroTags(**column)) : std::nullopt;
}

std::optional<std::string> LocalisationManagerBase::Localise(std::string_view locId) const {
    const std::optional<std::string> text = LocaliseWithoutColourOrSize(locId);
    const LocalisationTableEntry* row = FindRow(locId);
    // A row without this language's text still gives its tags, around nothing.
    if (!row || (!text && row->COLOUR.empty() && row->SIZE == 0)) return text;
    return Decorate(text.value_or(""), *row);
}

bool LocalisationManagerBase::Localise(std::string_view locId, std::string& returnStr) const {
    const LocalisationTableEntry* row = FindRow(locId);
    const std::optional<std::string>* column = row ? ColumnOf(*row) : nullptr;
    const bool hasText = column && *column;
    returnStr = hasText ? *Localise(locId) : "";
    return hasText;
}

void LocalisationManagerBase::LocaliseTexts(const Engine::SceneObject& root) const {
    LocaliseAllTexts(root);
}

std::optional<std::string> LocalisationManagerBase::LocaliseQuantity(std::string_view locId, int quantity) const {
    const std::optional<std::string> format = Localise(std::string(locId) + (quantity == 1 ? "" : "_PLURAL"));
    return format ? Engine::Format(*format, quantity) : format;
}

std::vector<std::string> LocalisationManagerBase::GetKeysThatContain(std::string_view search) const {
    std::vector<std::string> keys;
    std::ranges::copy_if(CachedKeys_, std::back_inserter(keys),
                         [search](const auto& key) { return Engine::Contains(key, search); });
    return keys;
}

std::vector<std::string> LocalisationManagerBase::GetKeysThatStartWith(std::string_view search) const {
    std::vector<std::string> keys = GetKeysThatContain(search);
    std::erase_if(keys, [search](const std::string& key) { return !key.starts_with(search); });
    return keys;
}

Engine::Task<> LocalisationManagerBase::LoadInitialLocalisationData() {
    LocTable->EarlyCacheBuild.Subscribe(this, &LocalisationManagerBase::LoadCacheFromTable);
    co_await LocTable->LoadFiles(BuildInitialManifestHashInfo());
    LocTable->EarlyCacheBuild.Unsubscribe(this, &LocalisationManagerBase::LoadCacheFromTable);
}

Engine::Task<> LocalisationManagerBase::LoadLocalisationData() {
    try {
        co_await LocTable->LoadTableAsync();
    } catch (const std::runtime_error& error) {
        Core::StudioDebug::LogError(error.what());
    }
    // Start-up waits for the texts, so without their manifest it would stand still in silence.
    if (!LocTable->ManifestPopulated()) {
        Core::CoreManager::ShowCriticalError(Core::ErrorType::GCDownloadFailed, LocalisationTable::ManifestPath());
        co_return;
    }
    co_await Engine::WaitUntil([this] { return LocTable->IsLoaded(); });

    LocalisationMacros->Load();
    LoadCacheFromTable();
    SupportedLanguages[Language::English] = "LANGUAGE_ENGLISH";
    // A stored language without texts of its own would leave every label blank: such a game speaks English.
    const auto stored =
        static_cast<Language>(Engine::Prefs().GetInt(LanguagePreference, static_cast<int>(CurrentLanguage_)));
    CurrentLanguage_ = HasTexts(stored) ? stored : Language::English;
    Initialised_.Set();
}

void LocalisationManagerBase::LoadCacheFromTable() {
    CachedData.clear();
    CachedKeys_.clear();
    for (const auto& [name, subTable] : LocTable->Data()) {
        for (const LocalisationTableEntry& row : subTable.Data) {
            if (CachedData.try_emplace(row.ID, row).second) {
                CachedKeys_.push_back(row.ID);
            } else {
                Core::StudioDebug::LogError("{} repeats the text key {}", name, row.ID);
            }
        }
    }
}

std::string LocalisationManagerBase::ParseMacroTags(std::string_view input) const {
    return ReplaceTags(input, '#', [this](std::string_view name) { return ReplaceMacroTag(name); });
}

std::string LocalisationManagerBase::ReplaceMacroTag(std::string_view name) const {
    const std::string key = LocalisationMacros->GetMacroLocString(name);
    if (std::ranges::count(MacrosBeingExpanded_, name) > 0) {
        Core::StudioDebug::LogError("The text macro {} uses itself", name);
        return key;
    }
    MacrosBeingExpanded_.emplace_back(name);
    const std::string text = Localise(key).value_or("");
    MacrosBeingExpanded_.pop_back();
    return text.empty() ? key : text;
}

std::string LocalisationManagerBase::ParseSpriteTag(std::string_view input) const {
    return ReplaceTags(input, ':', ReplaceSpriteTag);
}

}  // namespace Studio::Presentation
