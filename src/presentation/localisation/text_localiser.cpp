#include "presentation/localisation/text_localiser.h"

#include "core/core_manager.h"
#include "core/localised_formats.h"
#include "engine/reflect/type.h"
#include "engine/ui/text.h"
#include "engine/ui/typesetting/font.h"

namespace Studio::Presentation {
namespace {

using Core::CoreManager;

/// False when there is no service.
Engine::Task<bool> AwaitTextsAsync() {
    // The first scene's own labels wake before the root object has found its services.
    if (!CoreManager::Loc()) co_await Engine::DelayFrames(2);
    if (!CoreManager::Loc()) co_return false;
    co_await CoreManager::Loc()->InitialisedWaitHandle().WaitAsync();
    co_return true;
}

}  // namespace

void TextLocaliser::Describe(Engine::Type<TextLocaliser>& type) {
    type.Field("LocID", &TextLocaliser::LocID, Engine::NameIn("Text"));
}

Engine::Task<> TextLocaliser::Init() {
    if (!LocID || std::exchange(Initialised, true)) co_return;
    if (co_await AwaitTextsAsync()) Finish({});
}

void TextLocaliser::InitFromCode(float value) {
    Finish({Core::CoreUtilities::GetLocalisedNumber(value)});
}

void TextLocaliser::Finish(const std::vector<std::string>& values) {
    Initialised = true;
    if (LocID) LocaliseTextWithValues(values);
    SetEnabled(false);
}

void TextLocaliser::LocaliseTextWithValues(const std::vector<std::string>& values) const {
    auto* label = Owner().GetComponent<Engine::Text>();
    if (!label) return Core::StudioDebug::LogError("{} has a text key but no text", Owner().Path());
    if (LocID->empty()) {
        label->Color = {1, 0, 1, 1};
        label->SetText("MISSING TEXT");
    } else if (std::string text; CoreManager::Loc() && CoreManager::Loc()->Localise(*LocID, text)) {
        label->SetText(values.empty() ? text : Engine::FormatWith(text, values));
    }
}

void TextLanguageHandler::Describe(Engine::Type<TextLanguageHandler>& type) {
    type.Field("FontsByLanguage", &TextLanguageHandler::FontsByLanguage);
}

void TextLanguageHandler::InitFromCode() {
    if (!std::exchange(Initialised, true)) InitAsyncVoid().Forget();
}

Engine::Task<> TextLanguageHandler::InitAsyncVoid() {
    if (!co_await AwaitTextsAsync()) co_return;
    auto* label = Owner().GetComponent<Engine::Text>();
    const auto* font = FontsByLanguage.Find(CoreManager::Loc()->CurrentLanguage());
    if (label && font) label->SetFont(*font);
    SetEnabled(false);
}

void LocaliseAllTexts(const Engine::SceneObject& root) {
    for (auto* localiser : root.GetComponentsInChildren<TextLocaliser>(Engine::Inactive::Include))
        localiser->InitFromCode();
    for (auto* handler : root.GetComponentsInChildren<TextLanguageHandler>(Engine::Inactive::Include))
        handler->InitFromCode();
}

}  // namespace Studio::Presentation
