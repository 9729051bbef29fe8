// The credits tab's column: built once from the credits table, then scrolled upwards by itself. Owned by the settings
// menu's screen.
#pragma once

#include "core/services/i_localisation_manager.h"
#include "engine/assets/template.h"
#include "engine/input/pointer.h"
#include "engine/scene/component.h"

namespace Engine {
class ScrollRect;
class Text;
}  // namespace Engine

namespace Studio::Presentation {

struct CreditsDataObject;

/// One line of the credits.
class CreditsItem : public Engine::Component {
public:
    static void Describe(Engine::Type<CreditsItem>& type);

    /// The line's styles open before its text, in the current language, and are never closed.
    void Initialise(const CreditsDataObject& data);

    /// The text that `Initialise` shows in that language.
    static std::string Compose(const CreditsDataObject& data, Language language);

    Engine::Ref<Engine::Text> TextField;
};

class CreditsView : public Engine::Component, public Engine::IPointerHandler {
public:
    static void Describe(Engine::Type<CreditsView>& type);

    /// Builds the column once the table is loaded, and only the first time.
    Engine::Task<> PopulateCredits();
    /// Back to the top, with the delay anew.
    void ResetScroll();

    void HandleFingerDown();
    void HandleFingerUp();

    Engine::Ref<Engine::ScrollRect> ScrollRectComponent;
    Engine::TemplateOf<CreditsItem> CreditsItemTemplate;
    /// Interface units a second.
    float ScrollSpeed = 70;
    /// Seconds before the column starts to move.
    float ScrollDelay = 0.75f;

    float ScrollTimeElapsed = 0;
    bool IsLoaded = false;
    bool FingerDown = false;
    float ContentHeight = 0;

protected:
    void OnUpdate() override;
    void OnDestroy() override { CreditsItemTemplate = {}; }
    void OnPointerDown(const Engine::PointerEvent&) override { HandleFingerDown(); }
    void OnPointerUp(const Engine::PointerEvent&) override { HandleFingerUp(); }
};

}  // namespace Studio::Presentation
