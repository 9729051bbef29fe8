// The credits: styled lines read once from their content file, held while the game runs. The root object starts the
// load at start-up; the settings menu's credits view shows them.
#pragma once

#include "core/scene_singleton.h"
#include "core/services/i_localisation_manager.h"

namespace Studio::Presentation {

/// One line, with its text in each language that the file has.
struct CreditsDataObject {
    static void Describe(Engine::Type<CreditsDataObject>& type);

    /// The line's text for that language; the language's own name when the file has no column for it.
    std::string TextFor(Language language) const;

    /// In English.
    std::string DisplayText;
    std::string FRENCH;
    std::string GERMAN;
    std::string SPANISH;
    std::string ITALIAN;
    bool Bold = false;
    bool Underlined = false;
    bool Italic = false;
    int FontSize = 30;
    /// Added to the usual distance between lines, in hundredths of the font size.
    int LineSpacing = 0;
    // Carried by the file, and not used.
    std::string Group;
    int GroupColumns = 0;
};

/// The file's shape: {"CreditsData": [...]}.
struct CreditsList {
    static void Describe(Engine::Type<CreditsList>& type);

    std::vector<CreditsDataObject> CreditsData;
};

class CreditsTable : public Core::SceneSingleton<CreditsTable> {
public:
    static constexpr const char* FileName = "client/credits_data.json";

    /// Loads the file, once. An empty or missing one leaves the table unloaded.
    Engine::Task<> InitialiseAsyncVoid();

    /// Null until loaded.
    const std::vector<CreditsDataObject>* Credits() const {
        return CreditsList_ ? &CreditsList_->CreditsData : nullptr;
    }
    bool IsLoaded() const { return IsLoaded_; }

private:
    std::optional<CreditsList> CreditsList_;
    bool IsLoaded_ = false;
};

}  // namespace Studio::Presentation
