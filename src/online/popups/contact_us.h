// The feedback form of the settings.
#pragma once

#include "engine/scene/component.h"

namespace Engine {
class Button;
class InputField;
class Text;
}  // namespace Engine

namespace Studio::Accounts {

/// The feedback form: sends what the player wrote, with who and where they are, to the studio's feedback function.
class ContactUs : public Engine::Component {
public:
    static void Describe(Engine::Type<ContactUs>& type);

    /// The counter and the submit button follow what is typed.
    void UpdateCharacterLimit();
    void Submit();
    Engine::Task<> SendFeedbackMessage();

    /// The text that is sent: the message, then the user, environment, version and device.
    static std::string ComposeFeedback(std::string_view message, std::string_view userId);

    Engine::Ref<Engine::InputField> InputField;
    Engine::Ref<Engine::Text> CharacterLimit;
    Engine::Ref<Engine::Button> SubmitButton;
    /// Where the player reads that the message went (outside the form, which closes) or did not (inside it).
    Engine::Ref<Engine::Text> SentNote;
    Engine::Ref<Engine::Text> FailedNote;

protected:
    void OnEnable() override { UpdateCharacterLimit(); }
    void OnDisable() override;
};

}  // namespace Studio::Accounts
