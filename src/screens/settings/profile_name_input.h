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
/// and pass the word filter. A refused name stays in the field with the reason beside it: the player mends it, or,
/// as the field's next tap selects it whole, types a new one in its place.
class ProfileNameInput : public Engine::Component {
public:
    static void Describe(Engine::Type<ProfileNameInput>& type);

    /// The panel's confirm button. Ignored while a rename runs.
    void Confirm();
    /// Sets `ErrorH` and `ErrorB` to the keys of the first rule that the typed name breaks; both empty when none.
    Engine::Task<bool> VerifyInput();
    /// Hides the reason for the last refusal; the field's change handler, once the player edits the name.
    void ClearReason();
    /// Whether `name` keeps to the letters, digits, dots and spaces that a name may hold.
    static bool HasOnlyAllowedCharacters(std::string_view name);

    Engine::Ref<SettingsMenu> Parent;
    Engine::Ref<Engine::InputField> Input;
    Engine::Ref<Engine::SceneObject> CostObject;
    Engine::Ref<Engine::Text> CostText;
    /// Why the last name was refused; empty until then.
    Engine::Ref<Engine::Text> Reason;
    std::string ErrorH;
    std::string ErrorB;

protected:
    void OnEnable() override;

private:
    Engine::Task<> RenameAsync();
    void ShowRefusal();
    int RenameCost() const;

    bool Renaming_ = false;
};

}  // namespace Studio::Presentation
