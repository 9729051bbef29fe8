// Turns text keys into what the player reads. A scene service, reached as `CoreManager::Loc`.
#pragma once

#include "engine/async/signals.h"
#include "engine/base/text.h"
#include "engine/reflect/enum_table.h"

namespace Engine {
class SceneObject;
}

namespace Studio::Presentation {

/// English, German and Spanish have texts.
ENGINE_ENUM(Language, English, French, German, Japanese, Korean, Mandarin, Russian, BrazilianPortugese, Spanish,
            Italian);

/// An unknown key, the empty key and "NONE" have no text, which is not an error. A language without texts gives empty
/// ones.
class ILocalisationManager {
public:
    virtual ~ILocalisationManager() = default;

    virtual Engine::AsyncManualResetEvent& InitialisedWaitHandle() = 0;
    virtual Language CurrentLanguage() const = 0;

    /// Stored as a preference. Texts that are on screen stay as they are.
    virtual void SetLanguage(Language languageToSet) = 0;

    /// With macros expanded, inside the row's colour and size tags.
    virtual std::optional<std::string> Localise(std::string_view locId) const = 0;
    std::optional<std::string> operator[](std::string_view locId) const { return Localise(locId); }

    /// False also when the row has no text in this language.
    virtual bool Localise(std::string_view locId, std::string& returnStr) const = 0;
    virtual std::optional<std::string> LocaliseWithoutColourOrSize(std::string_view locId) const = 0;

    /// Uses the key with "_PLURAL" for any quantity but 1, and puts the quantity at "{0}".
    virtual std::optional<std::string> LocaliseQuantity(std::string_view locId, int quantity) const = 0;

    virtual std::vector<std::string> GetKeysThatContain(std::string_view search) const = 0;
    virtual std::vector<std::string> GetKeysThatStartWith(std::string_view search) const = 0;

    /// Loads a few texts from the device, for a screen that needs them before the full table has arrived.
    virtual Engine::Task<> LoadInitialLocalisationData() = 0;
    virtual Engine::Task<> LoadLocalisationData() = 0;
    virtual void LoadCacheFromTable() = 0;

    /// Turns each ":name:" into an inline sprite.
    virtual std::string ParseSpriteTag(std::string_view input) const = 0;
    virtual bool IsGroupLoaded(std::string_view id) const = 0;

    /// Puts every label under `root`, inactive ones too, in the current language: its text, when it has a key, and
    /// its font, when that follows the language. A screen does this as it is made.
    virtual void LocaliseTexts(const Engine::SceneObject& root) const = 0;
};

/// The text of a key, ready for a label: empty when it has none, or there is no service yet.
std::string Localised(std::string_view key);

/// The same, with "{0}", "{1}" ... filled in.
template <class First, class... Rest>
std::string Localised(std::string_view key, const First& first, const Rest&... rest) {
    return Engine::Format(Localised(key), first, rest...);
}

/// The key of a word said of a name: `key` with "_FEMININE" where the name is a woman's, or a word of the feminine in
/// the languages that give it one, and the table has that form; `key` itself otherwise. Who is feminine is the
/// content's to say, as a list of name keys beside the names' owner.
std::string KeyInForm(const std::string& key, std::string_view nameKey, const std::vector<std::string>& feminineNames);

/// A name for a title: in English each word takes a capital, as the name tables ask; German and Spanish texts keep
/// the casing that their table gives them, since those languages do not capitalise a title word by word ("Eid der
/// Wacht", "Poco común").
std::string TitleCased(std::string_view text);

/// A name said inside a sentence: a leading article that the language writes in lower case there takes it ("tras
/// superar la Cripta de la Obispa"), as the table lists those articles for the language; elsewhere the name keeps its
/// capital, as it has standing alone as a title.
std::string InSentence(std::string_view name);

}  // namespace Studio::Presentation
