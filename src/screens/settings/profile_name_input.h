#pragma once

#include "engine/scene/component.h"

namespace Engine {
class InputField;
class Text;
}  // namespace Engine

namespace Studio::Presentation {

class SettingsMenu;

/// The rename panel of the profile: the first rename is free, each later one costs hard currency. A name must differ
/// from the current one, keep four characters without its spaces and dots, hold only letters, digits, dots and spaces,
/// and pass the word filter.
class ProfileNameInput : public Engine::Component {
public:
    static void Describe(Engine::Type<ProfileNameInput>& type);

    /// The panel's confirm button. Ignored while a rename runs.
    void Confirm();
    /// Sets `ErrorH` and `ErrorB` to the keys of the first rule that the typed name breaks; both empty when none.
    Engine::Task<bool> VerifyInput();
    /// Whether `name` keeps to the letters, digits, dots and spaces that a name may hold.
    static bool HasOnlyAllowedCharacters(std::string_view name);

    Engine::Ref<SettingsMenu> Parent;
    Engine::Ref<Engine::InputField> Input;
    Engine::Ref<Engine::SceneObject> CostObject;
    Engine::Ref<Engine::Text> CostText;
    std::string ErrorH;
    std::string ErrorB;

protected:
    void OnEnable() override;

private:
    Engine::Task<> RenameAsync();
    int RenameCost() const;

    bool Renaming_ = false;
};

}  // namespace Studio::Presentation
