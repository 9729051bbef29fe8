#pragma once

#include <string>
#include <vector>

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
    void InitFromCode(int value) { Finish({fmt::to_string(value)}); }
    void InitFromCode(float value);
    /// The values go to the text's "{0}", "{1}" and on, in order.
    void InitFromCode(std::vector<std::string> values) { Finish(std::move(values)); }

    /// An empty key shows as "MISSING TEXT".
    std::optional<std::string> LocID;

private:
    void OnWake() override { Init().Forget(); }
    Engine::Task<> Init();
    void Finish(const std::vector<std::string>& values);
    void LocaliseText() const { LocaliseTextWithValues({}); }
    /// The key's text with `values` in its "{0}", "{1}" and on; without values, the text as it stands.
    void LocaliseTextWithValues(const std::vector<std::string>& values) const;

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
