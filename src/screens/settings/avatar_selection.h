// The avatar picker of the settings menu: the frames on offer and a portrait for each look of each hero met so far.
// The town's overlay reads the saved frame through it too. Part of the settings menu's template.
#pragma once

#include <memory>

#include "engine/scene/component.h"

namespace Engine {
class Image;
class ScrollRect;
class Sprite;
}  // namespace Engine

namespace Studio::Presentation {

class AvatarSelection;
class SettingsMenu;

/// One class portrait to choose: a hero class in its base look or in one faction's look.
class AvatarClassOption : public Engine::Component {
public:
    static void Describe(Engine::Type<AvatarClassOption>& type);

    void SetData(std::string className, std::string faction);
    /// No picture, not selected, hidden.
    void Clear();
    void OnClick();

    Engine::Ref<Engine::Image> ClassImage;
    Engine::Ref<Engine::SceneObject> Selected;
    Engine::Ref<AvatarSelection> Parent;
    std::string ClassName;
    std::string FactionName;

private:
    Engine::Task<> LoadImageAsync();
};

/// One frame to choose; its sprite's address is what the profile keeps.
class AvatarFrameOption : public Engine::Component {
public:
    static void Describe(Engine::Type<AvatarFrameOption>& type);

    void OnClick();

    Engine::Ref<Engine::Image> AvatarFrame;
    Engine::Ref<AvatarSelection> Parent;
};

/// The avatar picker of the profile: a portrait from every look of a class the player has seen, and a frame.
class AvatarSelection : public Engine::Component {
public:
    static void Describe(Engine::Type<AvatarSelection>& type);

    /// Collects the prepared options and fills the portraits from the seen heroes; options left over stay hidden.
    void Setup();
    /// The frame option saved under that address, else the first option's; null without options.
    std::shared_ptr<Engine::Sprite> FrameFor(const std::string& saved) const;
    void Clean();
    void OnClassClicked(AvatarClassOption& option);
    void OnFrameClicked(AvatarFrameOption& option);
    /// Saves what was picked, if anything, and closes.
    void Confirm();

    Engine::Ref<SettingsMenu> Parent;
    Engine::Ref<Engine::Image> AvatarFrameImage;
    Engine::Ref<Engine::Image> AvatarClassImage;
    Engine::Ref<Engine::ScrollRect> AvatarScroll;
    std::vector<Engine::Ref<AvatarFrameOption>> FrameOptions;
    std::vector<Engine::Ref<AvatarClassOption>> ClassOptions;
    bool WriteChanges = false;
    Engine::Ref<AvatarClassOption> CurrentOption;

protected:
    void OnEnable() override;
};

}  // namespace Studio::Presentation
