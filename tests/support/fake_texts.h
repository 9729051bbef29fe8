// A texts service with nothing but the rows a test gives it, for tests that run without the game's tables.
#pragma once

#include <map>
#include <string>

#include "core/core_manager.h"
#include "core/services/i_localisation_manager.h"
#include "engine/async/signals.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "presentation/localisation/text_localiser.h"

namespace Testing {

// Answers text lookups from a map in memory. The lookups all come down to an exact key search in
// `Rows`, read afresh on each call, so a row that a test changes later counts from the next
// lookup. Loading does nothing and every group counts as loaded, so code that waits for texts goes
// straight on. `ProvideTexts` builds the component on a scene object of its own, fills it and then
// registers it.
class FakeTexts : public Engine::Component, public Studio::Presentation::ILocalisationManager {
public:
    Engine::AsyncManualResetEvent& InitialisedWaitHandle() override { return Ready; }
    Studio::Presentation::Language CurrentLanguage() const override { return {}; }
    void SetLanguage(Studio::Presentation::Language) override {}
    // A key without a row gives nullopt, not an empty text or the key itself.
    std::optional<std::string> Localise(std::string_view locId) const override {
        const auto found = Rows.find(std::string(locId));
        return found == Rows.end() ? std::nullopt : std::optional(found->second);
    }
    // On a miss `text` keeps what the caller had in it; only the result tells the two cases apart.
    bool Localise(std::string_view locId, std::string& text) const override {
        const std::optional<std::string> found = Localise(locId);
        if (found) text = *found;
        return found.has_value();
    }
    std::optional<std::string> LocaliseWithoutColourOrSize(std::string_view locId) const override {
        return Localise(locId);
    }
    // Only exactly 1 reads the plain key; 0 and negative numbers take the plural. With `COIN` and
    // 3 it looks up `COIN_PLURAL`, and without that row returns nullopt, even if `COIN` has one.
    std::optional<std::string> LocaliseQuantity(std::string_view locId, int quantity) const override {
        const std::optional<std::string> format = Localise(std::string(locId) + (quantity == 1 ? "" : "_PLURAL"));
        return format ? Engine::Format(*format, quantity) : format;
    }
    std::vector<std::string> GetKeysThatContain(std::string_view) const override { return {}; }
    std::vector<std::string> GetKeysThatStartWith(std::string_view) const override { return {}; }
    Engine::Task<> LoadInitialLocalisationData() override { co_return; }
    Engine::Task<> LoadLocalisationData() override { co_return; }
    void LoadCacheFromTable() override {}
    std::string ParseSpriteTag(std::string_view input) const override { return std::string(input); }
    bool IsGroupLoaded(std::string_view) const override { return true; }
    void LocaliseTexts(const Engine::SceneObject& root) const override { Studio::Presentation::LocaliseAllTexts(root); }

    Engine::AsyncManualResetEvent Ready{true};
    std::map<std::string, std::string> Rows;
};

/// Puts a texts service with only these rows, by key, in place of the game's for the rest of the test.
inline FakeTexts& ProvideTexts(std::map<std::string, std::string> rows) {
    auto& texts = Engine::SceneObject::Create("Texts").AddComponent<FakeTexts>();
    texts.Rows = std::move(rows);
    // Registers a plain pointer to a component that its scene object owns, so it is good only
    // while that object lives.
    Studio::Core::CoreManager::Provide<Studio::Presentation::ILocalisationManager>(&texts);
    return texts;
}

}  // namespace Testing
