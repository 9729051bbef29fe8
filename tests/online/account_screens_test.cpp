// The account screens as they are laid out: one pop-up over another shows nothing of the one behind around its edges.
#include "core/core_manager.h"
#include "engine/input/input_system.h"
#include "engine/ui/canvas_group.h"
#include "online/accounts/project_accounts.h"
#include "support/hub_fixture.h"
#include "support/screen_boxes.h"

namespace Studio::Accounts {
namespace {

using AccountScreens = Testing::HubFixture;

TEST_F(AccountScreens, APromptOverTheOptionsHidesThemUntilItGoes) {
    auto& accounts = dynamic_cast<ProjectAccounts&>(*Core::CoreManager::AccountsManager());
    accounts.ShowInGameAccountOptions();
    Step();
    Engine::SceneObject& options = *accounts.InGameAccountOptionsRoot;
    Engine::SceneObject& banner = *options.FindChild("Window/Banner");
    const Engine::SceneObject* link = options.FindChild("Window/Body/Providers/Google/Link");
    const Engine::Vec2 onLink = Testing::ScreenRectOf(*link).Center();
    ASSERT_EQ(Engine::CanvasGroup::Opacity(banner), 1);

    for (Engine::Ref<Engine::SceneObject> prompt :
         {accounts.LinkedPopup, accounts.LinkFailedPopup, accounts.UnlinkPromptRoot, accounts.LogoutPromptRoot}) {
        SCOPED_TRACE(prompt->Name());
        prompt->SetActive(true);
        Step();
        // The prompt is smaller than the window, which would show its banner and rows around it.
        ASSERT_TRUE(Testing::Overlap(Testing::ScreenRectOf(*prompt->FindChild("Window")),
                                     Testing::ScreenRectOf(*options.FindChild("Window"))));
        EXPECT_EQ(Engine::CanvasGroup::Opacity(banner), 0) << "the window's banner shows around the prompt's";
        EXPECT_EQ(Engine::CanvasGroup::Opacity(*prompt->FindChild("Window/Banner")), 1);
        prompt->SetActive(false);
        Step();
        EXPECT_EQ(Engine::CanvasGroup::Opacity(banner), 1) << "the window stayed hidden";
        EXPECT_EQ(Engine::InputSystem::Pick(onLink).Handler, link) << "the window came back deaf to touches";
    }
}

}  // namespace
}  // namespace Studio::Accounts
