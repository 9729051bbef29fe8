/*
 * Tests the feedback form inside the real hub scene, from typing to the record that arrives in the
 * embedded cloud. The fixture finds the form in the hub's overlay and switches it on, and the
 * tests then act through the form's own input field and send method. The sent message is read back
 * from the cloud's feedback records, not from the form, which is empty by then.
 */
#include "online/popups/contact_us.h"
#include "core/core_manager.h"
#include "core/services/i_accounts_manager.h"
#include "drive/cloud_access.h"
#include "engine/scene/world.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/text.h"
#include "platform/cloud/embedded/server.h"
#include "support/hub_fixture.h"
#include "world/hub/hub_ui.h"

namespace Studio::Accounts {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

class ContactUsTest : public Testing::HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        const auto overlays = Engine::Scenes().FindComponents<Korvex::Buildings::HubUI>();
        ASSERT_EQ(overlays.size(), 1u);
        Form = overlays.front()->Owner().FindDescendant("Feedback");
        ASSERT_NE(Form, nullptr);
        // The parent goes on as well, because a form under an inactive parent is not active in the
        // hierarchy.
        Form->Parent()->SetActive(true);
        Form->SetActive(true);
        Contact = Form->GetComponent<ContactUs>();
        ASSERT_NE(Contact, nullptr);
    }

    Engine::SceneObject* Form = nullptr;
    ContactUs* Contact = nullptr;
};

TEST_F(ContactUsTest, CounterAndSubmitFollowTheTypedText) {
    EXPECT_EQ(Contact->CharacterLimit->GetText(), "0/500");
    EXPECT_FALSE(Contact->SubmitButton->IsInteractable());
    Contact->InputField->SetText("Hi");
    EXPECT_EQ(Contact->CharacterLimit->GetText(), "2/500");
    EXPECT_TRUE(Contact->SubmitButton->IsInteractable());
    // Six bytes but five characters, since the n with a tilde takes two bytes in UTF-8; the
    // counter must show 5.
    Contact->InputField->SetText("Se\xc3\xb1or");
    EXPECT_EQ(Contact->CharacterLimit->GetText(), "5/500");
}

TEST_F(ContactUsTest, SendsTheMessageWithWhoAndWhereThenClosesEmpty) {
    const std::string user = Core::CoreManager::AccountsManager()->UserID();
    Contact->InputField->SetText("The forge is too loud");
    Await(Contact->SendFeedbackMessage());
    EXPECT_FALSE(Form->ActiveSelf());
    EXPECT_EQ(Contact->InputField->GetText(), "");

    const auto records = Drive::OpenCloud(*this)->Records(Platform::Embedded::RecordKind::Feedback);
    ASSERT_EQ(records.size(), 1u);
    const auto* message = Platform::FindField(records[0].Fields, "userMessage");
    ASSERT_NE(message, nullptr);
    const std::string& text = std::get<std::string>(*message);
    // The prefix fixes the order: heading, message, blank line, user, environment. What follows
    // the later labels depends on the build and the machine, so just the labels are looked for.
    EXPECT_THAT(text, StartsWith("UserFeedback:\nThe forge is too loud\n\nUserID: " + user + "\nEnv: "));
    EXPECT_THAT(text, HasSubstr("\nVer: "));
    EXPECT_THAT(text, HasSubstr("\nDevice: "));
}

}  // namespace
}  // namespace Studio::Accounts
