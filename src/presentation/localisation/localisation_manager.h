#pragma once

#include "core/services/i_localisation_manager.h"
#include "presentation/localisation/localisation_macro_data.h"
#include "presentation/localisation/localisation_table.h"

namespace Studio::Presentation {

/// The localisation service: a cache, by key, of the rows of the table beside it.
class LocalisationManagerBase : public Engine::Component, public ILocalisationManager {
public:
    static void Describe(Engine::Type<LocalisationManagerBase>& type);

    Engine::AsyncManualResetEvent& InitialisedWaitHandle() override { return Initialised_; }
    Language CurrentLanguage() const override { return CurrentLanguage_; }
    void SetLanguage(Language languageToSet) override;

    std::optional<std::string> Localise(std::string_view locId) const override;
    bool Localise(std::string_view locId, std::string& returnStr) const override;
    void LocaliseTexts(const Engine::SceneObject& root) const override;
    std::optional<std::string> LocaliseWithoutColourOrSize(std::string_view locId) const override;
    std::optional<std::string> LocaliseQuantity(std::string_view locId, int quantity) const override;
    std::vector<std::string> GetKeysThatContain(std::string_view search) const override;
    std::vector<std::string> GetKeysThatStartWith(std::string_view search) const override;

    Engine::Task<> LoadInitialLocalisationData() override;
    Engine::Task<> LoadLocalisationData() override;
    void LoadCacheFromTable() override;

    std::string ParseMacroTags(std::string_view input) const;
    std::string ParseSpriteTag(std::string_view input) const override;
    bool IsGroupLoaded(std::string_view id) const override { return LocTable->IsManifestEntryLoaded(id); }

    /// The text key of each offered language's name.
    Engine::OrderedMap<Language, std::string> SupportedLanguages;

private:
    const LocalisationTableEntry* FindRow(std::string_view locId) const;
    /// Null in a language without texts.
    const std::optional<std::string>* ColumnOf(const LocalisationTableEntry& row) const;
    std::string ReplaceMacroTag(std::string_view name) const;

    Engine::Ref<LocalisationTable> LocTable;
    std::shared_ptr<LocalisationMacroData> LocalisationMacros;

    Engine::AsyncManualResetEvent Initialised_;
    Language CurrentLanguage_ = Language::English;
    std::map<std::string, LocalisationTableEntry, std::less<>> CachedData;
    /// The keys in the table's order.
    std::vector<std::string> CachedKeys_;
    mutable std::vector<std::string> MacrosBeingExpanded_;
};

class LocalisationManager final : public LocalisationManagerBase {};

}  // namespace Studio::Presentation
