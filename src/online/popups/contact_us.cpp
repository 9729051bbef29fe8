/*
 * Runs the feedback form: counts what is typed, wraps the message with details of the user and
 * device, and sends it through a cloud function. Submit starts the sending as a task, which covers
 * the screen with the server wait until the call ends. A failure keeps the form open, while the
 * normal end closes it, and closing clears it through OnDisable.
 */
#include "online/popups/contact_us.h"

#include "core/core_manager.h"
#include "core/services/i_accounts_manager.h"
#include "core/services/i_localisation_manager.h"
#include "core/studio_debug.h"
#include "engine/application/application.h"
#include "engine/reflect/type.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/typesetting/rich_text.h"
#include "platform/cloud/functions.h"
#include "platform/device/device_info.h"
#include "presentation/ui/server_wait.h"

namespace Studio::Accounts {

using Core::CoreManager;

void ContactUs::Describe(Engine::Type<ContactUs>& type) {
    type.Field("InputField", &ContactUs::InputField, Engine::Required);
    type.Field("CharacterLimit", &ContactUs::CharacterLimit);
    type.Field("SubmitButton", &ContactUs::SubmitButton);
    type.Field("SentNote", &ContactUs::SentNote);
    type.Field("FailedNote", &ContactUs::FailedNote);
    type.Action("UpdateCharacterLimit", &ContactUs::UpdateCharacterLimit);
    type.Action("Submit", &ContactUs::Submit);
}

void ContactUs::OnDisable() {
    // Clears the field without raising its change notification; OnEnable recounts when the form
    // opens again.
    if (InputField) InputField->SetTextWithoutNotify({});
    if (FailedNote) FailedNote->SetText({});
}

void ContactUs::UpdateCharacterLimit() {
    // The field's limit counts letters, not the bytes that spell them.
    const size_t typed = InputField ? Engine::DecodeUtf8(InputField->GetText()).size() : 0;
    const int limit = InputField ? InputField->CharacterLimit : 0;
    if (CharacterLimit) CharacterLimit->SetText(std::to_string(typed) + "/" + std::to_string(limit));
    // An empty field disables the button, so a blank message cannot be submitted with it.
    if (SubmitButton) SubmitButton->SetInteractable(typed > 0);
}

void ContactUs::Submit() {
    SendFeedbackMessage().Forget();
}

// For the message "Hi" from user 42 the text starts with "UserFeedback:", then "Hi", an empty line
// and "UserID: 42"; environment, version and device follow on a line each.
std::string ContactUs::ComposeFeedback(std::string_view message, std::string_view userId) {
    std::string text = "UserFeedback:\n";
    text += message;
    text += "\n\nUserID: ";
    text += userId;
    text += "\nEnv: " + Engine::EnumName(CoreManager::Env());
    text += "\nVer: " + Engine::App().Options().Version;
    text += "\nDevice: " + Platform::DeviceModel();
    return text;
}

Engine::Task<> ContactUs::SendFeedbackMessage() {
    Presentation::ServerWait::Show();
    auto* accounts = CoreManager::AccountsManager();
    const std::string userId = accounts ? accounts->UserID() : IAccountsManager::NoUserID;
    // Composed before the call suspends, so later edits to the field do not change what is sent.
    const std::string text = ComposeFeedback(InputField ? InputField->GetText() : std::string(), userId);
    if (const auto function = accounts ? accounts->GetUserFeedbackFunction() : std::nullopt) {
        try {
            co_await function->CallAsync({{"userId", userId}, {"userMessage", text}});
        } catch (const std::exception& error) {
            // The form stays open with what the player wrote, to try again.
            Core::StudioDebug::LogWarning("The feedback could not be sent: {}", error.what());
            // This path returns early, so it has to take down the wait itself or the screen would
            // stay covered.
            Presentation::ServerWait::Hide();
            if (FailedNote) FailedNote->SetText(Presentation::Localised("FEEDBACK_FAILED"));
            co_return;
        }
    }
    Presentation::ServerWait::Hide();
    if (SentNote) SentNote->SetText(Presentation::Localised("FEEDBACK_SENT"));
    // Deactivating the form triggers OnDisable, which empties the field and the failure note for
    // the next use.
    Owner().SetActive(false);
}

}  // namespace Studio::Accounts
