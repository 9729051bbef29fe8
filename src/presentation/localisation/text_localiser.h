#pragma once

#include "core/services/i_localisation_manager.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/component.h"

namespace Engine {
class Font;
class Text;
}  // namespace Engine

namespace Studio::Presentation {

/// Fills the text beside it with its key's text, once the localisation service is ready, and then disables itself.
/// A key with no text leaves what is authored; so does having no key, which is how a label is left to code.
class TextLocaliser : public Engine::Component {
public:
    static void Describe(Engine::Type<TextLocaliser>& type);

    /// At once, and again at every call. A value goes to the text's "{0}", a fraction with the language's decimal mark.
    void InitFromCode() { Finish({}); }
    void InitFromCode(int value) { Finish(fmt::to_string(value)); }
    void InitFromCode(float value);

    /// An empty key shows as "MISSING TEXT".
    std::optional<std::string> LocID;

private:
    void OnWake() override { Init().Forget(); }
    Engine::Task<> Init();
    void Finish(const std::optional<std::string>& value);
    void LocaliseText() const { LocaliseTextWithValue({}); }
    /// The key's text with `value` as its "{0}"; without a value, the text as it stands.
    void LocaliseTextWithValue(const std::optional<std::string>& value) const;

    bool Initialised = false;
};

/// Gives the text beside it the font of the current language, once.
class TextLanguageHandler : public Engine::Component {
public:
    static void Describe(Engine::Type<TextLanguageHandler>& type);

    void InitFromCode();

private:
    void OnStart() override { InitFromCode(); }
    Engine::Task<> InitAsyncVoid();

    Engine::OrderedMap<Language, std::shared_ptr<Engine::Font>> FontsByLanguage;
    bool Initialised = false;
};

/// Runs every localiser and font handler on and below `root` again, inactive ones too.
void LocaliseAllTexts(const Engine::SceneObject& root);

}  // namespace Studio::Presentation
