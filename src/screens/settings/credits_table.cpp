/*
 * Reads the credits file into memory and picks a line's text by language. InitialiseAsyncVoid
 * streams the JSON, parses it and maps it onto the structs through the field names given in
 * Describe, so those strings have to match the keys in the file. The result and the loaded flag
 * are set together at the end.
 */
#include "screens/settings/credits_table.h"

#include "core/core_manager.h"
#include "data/content/i_content_data_loader.h"
#include "engine/reflect/json_reading.h"

namespace Studio::Presentation {

void CreditsDataObject::Describe(Engine::Type<CreditsDataObject>& type) {
    type.Field("DisplayText", &CreditsDataObject::DisplayText);
    type.Field("FRENCH", &CreditsDataObject::FRENCH);
    type.Field("GERMAN", &CreditsDataObject::GERMAN);
    type.Field("SPANISH", &CreditsDataObject::SPANISH);
    type.Field("ITALIAN", &CreditsDataObject::ITALIAN);
    type.Field("Bold", &CreditsDataObject::Bold);
    type.Field("Underlined", &CreditsDataObject::Underlined);
    type.Field("Italic", &CreditsDataObject::Italic);
    type.Field("FontSize", &CreditsDataObject::FontSize);
    type.Field("LineSpacing", &CreditsDataObject::LineSpacing);
    type.Field("Group", &CreditsDataObject::Group);
    type.Field("GroupColumns", &CreditsDataObject::GroupColumns);
}

// DisplayText holds the English. A column that is present but empty comes back as empty text, with
// no fallback to English.
std::string CreditsDataObject::TextFor(Language language) const {
    switch (language) {
        case Language::English:
            return DisplayText;
        case Language::French:
            return FRENCH;
        case Language::German:
            return GERMAN;
        case Language::Spanish:
            return SPANISH;
        case Language::Italian:
            return ITALIAN;
        default:
            return Engine::EnumName(language);
    }
}

void CreditsList::Describe(Engine::Type<CreditsList>& type) {
    type.Field("CreditsData", &CreditsList::CreditsData);
}

// Each early return leaves IsLoaded_ false, so a later call tries again. The flag follows
// CreditsList_, which means that Credits() is not null once IsLoaded() is true; CreditsView relies
// on this.
Engine::Task<> CreditsTable::InitialiseAsyncVoid() {
    if (IsLoaded_) co_return;
    auto* loader = Core::CoreManager::ContentLoader();
    if (!loader) co_return;
    const std::string text = co_await loader->StreamJsonDataAsync(FileName, /*encrypted=*/true);
    if (text.empty()) co_return;
    const std::optional<Engine::DataNode> file = Engine::ParseJson(text, FileName);
    if (!file) co_return;
    CreditsList_ = Engine::ReadLeniently<CreditsList>(*file);
    IsLoaded_ = CreditsList_.has_value();
}

}  // namespace Studio::Presentation
