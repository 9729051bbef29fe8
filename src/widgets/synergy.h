// The synergies of the line-up on the embark screen: a row of icons, and a pop-up that lists every synergy as a toggle
// with the details of the chosen one and a mark on those that the line-up has.
#pragma once

#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace Engine {
class Image;
class Text;
class Toggle;
}  // namespace Engine

namespace Studio::Presentation {
class RectTransformTweener;
}

namespace Korvex::Characters {
class SynergyData;
}

namespace Korvex::Widgets {

class SynergyPopup;

class SynergyIcon : public Engine::Component {
public:
    static void Describe(Engine::Type<SynergyIcon>& type);

    /// `screen` holds, among its children, the pop-up that a tap opens.
    void Setup(Engine::SceneObject& screen, const Characters::SynergyData& synergy);
    void Clear();
    /// Opens the pop-up on this synergy.
    void OnClick();

    std::string SynergyID;

private:
    Engine::Ref<Engine::Image> Icon;
    Engine::Ref<Engine::SceneObject> Parent;
};

class SynergyToggle : public Engine::Component {
public:
    static void Describe(Engine::Type<SynergyToggle>& type);

    void OnToggle();

    std::string SynergyID;
    Engine::Ref<Engine::SceneObject> Active;
    Engine::Ref<SynergyPopup> Parent;
    Engine::Ref<Engine::Toggle> Toggle;
    Engine::Ref<Studio::Presentation::RectTransformTweener> Tweener;
};

class SynergyPopup : public Engine::Component {
public:
    static void Describe(Engine::Type<SynergyPopup>& type);

    void Open(const std::string& synergy);
    /// Marks the toggles of exactly those synergies as the line-up's.
    void SetActiveSynergies(std::vector<std::string> ids);
    void SetSynergy(const std::string& synergy);
    /// Selects that synergy's toggle, when there is one, and shows its details.
    void SetToggle(const std::string& synergy);
    void OnToggled(const SynergyToggle& toggle) { SetSynergy(toggle.SynergyID); }
    void OnToggledOff();

    std::vector<std::string> ActiveSynergies;

private:
    /// Reopens with only the requested synergy selected.
    void OnDisable() override;

    std::vector<Engine::Ref<SynergyToggle>> Toggles;
    Engine::Ref<Engine::SceneObject> NoSynergy;
    Engine::Ref<Engine::SceneObject> Synergy;
    Engine::Ref<Engine::SceneObject> SynergyActive;
    Engine::Ref<Engine::Text> Title;
    Engine::Ref<Engine::Text> Description;
    Engine::Color Active{1};
    Engine::Color Inactive{0.6f, 0.6f, 0.6f, 1};
};

}  // namespace Korvex::Widgets
