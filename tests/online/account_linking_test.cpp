#include <nlohmann/json.hpp>

#include "core/core_manager.h"
#include "drive/cloud_access.h"
#include "engine/base/text.h"
#include "engine/input/input_system.h"
#include "engine/ui/text.h"
#include "online/accounts/project_accounts.h"
#include "platform/deployment.h"
#include "presentation/ui/server_wait.h"
#include "support/game_fixture.h"

namespace Studio::Accounts {
namespace {

using Core::CoreManager;

/// The account screens with only what the tests look at: the prompts and the rows of two providers.
constexpr const char* Screens = R"(
ProjectAccounts:
  StartupPromptRoot: Start
  ExistingSavePopup: Prompt
  ExistingSaveText: Prompt/Message@Text
  ExistingInGameSavePopup: Notice
  LinkedPopup: Linked
  LinkFailedPopup: NotLinked
  SignedInPopup: SignedIn
  SignedInText: SignedIn/Message@Text
  SignInFailedPopup: NotSignedIn
  InGameAccountOptionsRoot: Options
  GoogleButtonLink: Options/GoogleLink
  GoogleButtonUnlink: Options/GoogleUnlink
  FacebookButtonLink: Options/FacebookLink
  FacebookButtonUnlink: Options/FacebookUnlink
Children:
  Start: {Active: false}
  Prompt: {Active: false, Children: {Message: {Text: {Text: "Level {0}"}}}}
  Notice: {Active: false}
  Linked: {Active: false}
  NotLinked: {Active: false}
  SignedIn: {Active: false, Children: {Message: {Text: {Text: "As {0}"}}}}
  NotSignedIn: {Active: false}
  Options: {Active: false, Children: {GoogleLink: , GoogleUnlink: , FacebookLink: , FacebookUnlink: }}
)";

class AccountLinkingTest : public Testing::GameFixture {
protected:
    /// Launches anew, as far as the end of the start-up sign-in.
    void StartUp() {
        Play("relaunch");
        CoreManager::SetVersionToServer({.Env = Core::OnlineEnvironment::LIVE});
        Accounts = Build(Screens).GetComponent<ProjectAccounts>();
        CoreManager::Provide<IAccountsManager>(Accounts);
        Await(Accounts->IntialiseAccountsAsync());
        Await(Accounts->SocialOrGuestSignInAsyncVoid());
    }

    bool WasLogged(std::string_view part) const {
        return std::ranges::any_of(Logged(), [part](const std::string& line) { return Engine::Contains(line, part); });
    }

    /// A guest with a save of that level.
    std::string StartAsGuestAt(int level) {
        const std::string user = Drive::StartFromSave(*this, {{"PlayerData", {{"_Level", {{"Value", level}}}}}});
        StartUp();
        EXPECT_EQ(Accounts->UserID(), user);
        return user;
    }

    /// A new installation: nobody is signed in, and there is no guest identity.
    void StartOnNewDevice() {
        Play("quit");
        std::filesystem::remove(App().DataFolder() / Platform::Options::SessionFileName);
        Engine::Prefs().DeleteKey(Platform::Deployment().AccountKey);
        std::filesystem::remove(App().DataFolder() / AccountsManager::GuestFileName);
        StartUp();
        EXPECT_EQ(Accounts->CurrentUser(), nullptr);
    }

    bool Shown(const Engine::Ref<Engine::SceneObject>& root) const { return root && root->ActiveSelf(); }

    /// Long enough for the handler that a tap started to have tidied up: its calls take a few frames each.
    void WaitForHandler() {
        Play("wait 1");
        EXPECT_FALSE(Presentation::ServerWait::Showing());
    }

    Engine::Ref<ProjectAccounts> Accounts;
};

TEST_F(AccountLinkingTest, EachProviderOffersLinkOrUnlinkAndTheNameFollowsTheLinks) {
    StartAsGuestAt(1);
    Accounts->ShowInGameAccountOptions();
    EXPECT_TRUE(Shown(Accounts->InGameAccountOptionsRoot));
    EXPECT_TRUE(Shown(Accounts->GoogleButtonLink));
    EXPECT_FALSE(Shown(Accounts->GoogleButtonUnlink));

    Play("account social-network Hawk\naccount web-account Wolf");
    Accounts->HandleFacebookLinkClicked();
    WaitForHandler();
    Accounts->HandleGoogleLinkClicked();
    WaitForHandler();
    EXPECT_FALSE(Shown(Accounts->FacebookButtonLink));
    EXPECT_TRUE(Shown(Accounts->FacebookButtonUnlink));
    EXPECT_TRUE(Shown(Accounts->GoogleButtonUnlink));
    EXPECT_EQ(Accounts->CurrentUser()->DisplayName, "Hawk");
    EXPECT_EQ(Accounts->CurrentUserAccountType(), AccountType::Full);

    // The user carried the social account's name, and takes the next one.
    Accounts->HandleFacebookUnlinkClicked();
    EXPECT_EQ(Accounts->CredentialProviderToUnlink, CredentialProvider::Facebook);
    Accounts->HandleConfirmUnlinkClicked();
    WaitForHandler();
    EXPECT_TRUE(Shown(Accounts->FacebookButtonLink));
    EXPECT_FALSE(Shown(Accounts->FacebookButtonUnlink));
    EXPECT_FALSE(Accounts->CheckProvider(CredentialProvider::Facebook));
    EXPECT_EQ(Accounts->CurrentUser()->DisplayName, "Wolf");

    // Unlinking what is not linked calls nothing.
    Play("fail auth/unlink");
    Accounts->HandleFacebookUnlinkClicked();
    Accounts->HandleConfirmUnlinkClicked();
    WaitForHandler();
    EXPECT_TRUE(Accounts->CheckProvider(CredentialProvider::Gmail));
}

TEST_F(AccountLinkingTest, ALinkThatFailsOrIsThereAlreadyIsLoggedAndChangesNothing) {
    const std::string guest = StartAsGuestAt(1);
    Play("account web-account Wolf");
    Accounts->HandleGoogleLinkClicked();
    WaitForHandler();
    ASSERT_TRUE(Accounts->CheckProvider(CredentialProvider::Gmail));

    // Neither is the game's fault, so neither is logged as an error.
    Accounts->HandleGoogleLinkClicked();
    WaitForHandler();
    EXPECT_TRUE(WasLogged("AsyncLinkAccountsWithSaveCheckSimple unhandled error: ProviderAlreadyLinked"));

    // A failure that is neither a success nor a taken account is reported as it is, and shows no notice.
    Play("account social-network Hawk\nfail auth/link times 1");
    Accounts->HandleFacebookLinkClicked();
    WaitForHandler();
    EXPECT_TRUE(WasLogged("AsyncLinkAccountsWithSaveCheckSimple unhandled error: Unavailable"));
    EXPECT_FALSE(Accounts->CheckProvider(CredentialProvider::Facebook));
    EXPECT_TRUE(Shown(Accounts->FacebookButtonLink));
    EXPECT_FALSE(Shown(Accounts->ExistingInGameSavePopup));
    EXPECT_EQ(Accounts->UserID(), guest);
}

// Whatever comes of a link, the player is told of it once: that it went through, that it did not, or that the account
// holds another game; a press on what is linked already tells nothing new.
TEST_F(AccountLinkingTest, ThePlayerIsToldWhetherALinkWentThrough) {
    StartAsGuestAt(3);
    struct Case {
        const char* what;
        const char* before;
        void (ProjectAccounts::*press)();
        bool linked, notLinked;
    };
    for (const Case& c : {
             Case{"a link that goes through", "account web-account Wolf", &ProjectAccounts::HandleGoogleLinkClicked,
                  true, false},
             Case{"a press on what is linked already", "", &ProjectAccounts::HandleGoogleLinkClicked, false, false},
             Case{"a link that fails", "account social-network Hawk\nfail auth/link times 1",
                  &ProjectAccounts::HandleFacebookLinkClicked, false, true},
             Case{"a link that the player cancels", "cancel sign-in/social-network times 1",
                  &ProjectAccounts::HandleFacebookLinkClicked, false, true},
         }) {
        SCOPED_TRACE(c.what);
        if (*c.before) Play(c.before);
        if (std::string_view(c.before).starts_with("cancel")) ExpectError("User Cancelled");
        (*Accounts.*c.press)();
        WaitForHandler();
        EXPECT_EQ(Shown(Accounts->LinkedPopup), c.linked);
        EXPECT_EQ(Shown(Accounts->LinkFailedPopup), c.notLinked);
        EXPECT_FALSE(Shown(Accounts->ExistingInGameSavePopup));
        Accounts->CloseAll();
        EXPECT_FALSE(Shown(Accounts->LinkedPopup) || Shown(Accounts->LinkFailedPopup));
    }

    // An account that another game holds is told of by its own notice alone.
    StartAsGuestAt(1);
    Accounts->HandleGoogleLinkClicked();
    StepUntil("the notice", [this] { return Shown(Accounts->ExistingInGameSavePopup); });
    Accounts->HideExisitingSaveInGamePrompt();
    WaitForHandler();
    EXPECT_FALSE(Shown(Accounts->LinkedPopup));
    EXPECT_FALSE(Shown(Accounts->LinkFailedPopup));
}

TEST_F(AccountLinkingTest, AnAbortedLinkNeverLogsTheCredential) {
    StartOnNewDevice();
    Play("account android-games Ann\nexpect error \"GooglePlayLinkInitialAsync aborted. credential = present\"");
    Await(Platform::SignIn().AuthenticateGameServicesAsync());
    const std::string code = Platform::SignIn().ServerAuthCode();
    ASSERT_FALSE(code.empty());
    Await(Accounts->GooglePlayLinkInitialAsync());
    EXPECT_THAT(Logged(), testing::Each(testing::Not(testing::HasSubstr(code))));
}

// Launch timings wait for this line, so it must not come before a tap on the prompt would be handled.
TEST_F(AccountLinkingTest, TheStartupPromptSaysOnceWhenItTakesTaps) {
    static constexpr const char* Ready = "The start-up prompt takes taps";
    const auto times = [this] {
        return std::ranges::count_if(Logged(), [](const std::string& line) { return Engine::Contains(line, Ready); });
    };
    StartUp();
    Engine::Input().Enabled = false;
    auto prompt = Accounts->ShowStartupPrompt();
    EXPECT_EQ(times(), 0) << "logged before the prompt was drawn";
    Play("wait 0.2");
    EXPECT_EQ(times(), 0) << "logged while input was off";
    Engine::Input().Enabled = true;
    Play("wait 0.2");
    EXPECT_EQ(times(), 1);
    Accounts->HideStartupPrompt();
    Await(std::move(prompt));

    // Shown during an update, with input on, it says so at the next update: the first after the frame that drew it.
    std::optional<Engine::Task<bool>> shown;
    const auto showInUpdate = [](ProjectAccounts* accounts, std::optional<Engine::Task<bool>>* into) -> Engine::Task<> {
        co_await Engine::NextUpdate();
        into->emplace(accounts->ShowStartupPrompt());
    };
    Engine::Task<> showing = showInUpdate(Accounts.Get(), &shown);
    Step();
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(times(), 1) << "logged in the update that showed it";
    Step();
    EXPECT_EQ(times(), 2) << "not logged at the first update after the frame that drew it";
    Accounts->HideStartupPrompt();
    Await(std::move(*shown));

    // A prompt that closes before its first frame reached the screen never took a tap.
    prompt = Accounts->ShowStartupPrompt();
    Accounts->HideStartupPrompt();
    Await(std::move(prompt));
    Play("wait 0.2");
    EXPECT_EQ(times(), 2);
}

TEST_F(AccountLinkingTest, AnAccountThatAnotherGameHoldsIsOnlyToldOfInGame) {
    StartAsGuestAt(3);
    Play("account social-network Hawk");
    Accounts->HandleFacebookLinkClicked();
    WaitForHandler();

    const std::string second = StartAsGuestAt(1);
    Accounts->HandleFacebookLinkClicked();
    StepUntil("the notice", [this] { return Shown(Accounts->ExistingInGameSavePopup); });
    Accounts->HideExisitingSaveInGamePrompt();
    WaitForHandler();
    EXPECT_FALSE(Shown(Accounts->ExistingInGameSavePopup));
    EXPECT_EQ(Accounts->UserID(), second);
    EXPECT_FALSE(Accounts->CheckProvider(CredentialProvider::Facebook));
}

TEST_F(AccountLinkingTest, StartingUpWithAnAccountOffersItsSaveOrSignsInToOneWithout) {
    StartAsGuestAt(4);
    Play("account web-account Wolf");
    Accounts->HandleGoogleLinkClicked();
    WaitForHandler();
    StartAsGuestAt(2);
    Play("account social-network Hawk");
    Accounts->HandleFacebookLinkClicked();
    WaitForHandler();

    // Declining the first account's save leaves nobody signed in; the second's prompt tells its own level.
    StartOnNewDevice();
    const Engine::Task<bool> prompt = Accounts->ShowStartupPrompt();
    Accounts->HandleGoogleClicked();
    StepUntil("the prompt", [this] { return Shown(Accounts->ExistingSavePopup); });
    EXPECT_EQ(Accounts->ExistingSaveText->GetText(), "Level 4");
    Accounts->CancelExisitingSave();
    WaitForHandler();
    EXPECT_FALSE(Shown(Accounts->ExistingSavePopup));
    EXPECT_EQ(Accounts->CurrentUser(), nullptr);
    Accounts->HandleFacebookClicked();
    StepUntil("the prompt", [this] { return Shown(Accounts->ExistingSavePopup); });
    EXPECT_EQ(Accounts->ExistingSaveText->GetText(), "Level 2");
    Accounts->CancelExisitingSave();
    WaitForHandler();
    EXPECT_FALSE(prompt.IsCompleted());
    EXPECT_FALSE(Accounts->UseExisitingSave);

    // An account without a game starts one.
    Play("account web-account Nia");
    Accounts->HandleGoogleClicked();
    WaitForHandler();
    ASSERT_NE(Accounts->CurrentUser(), nullptr);
    EXPECT_EQ(Accounts->CurrentUser()->DisplayName, "Nia");
    Accounts->HideStartupPrompt();
    EXPECT_FALSE(Await(prompt));
    EXPECT_EQ(Engine::Prefs().GetString(ProjectAccounts::ContentAcceptedVersionKey), App().Options().Version);
}

// A sign-in button of the start-up options closes them onto the start-up prompt, which looks as it did before: so the
// player is told what came of it. An account with a game says so in its own prompt, and nothing more is said then.
TEST_F(AccountLinkingTest, ASignInAtStartUpTellsWhatCameOfIt) {
    StartAsGuestAt(4);
    Play("account web-account Wolf");
    Accounts->HandleGoogleLinkClicked();
    WaitForHandler();
    Accounts->CloseAll();

    struct Case {
        const char* what;
        const char* before;
        void (ProjectAccounts::*press)();
        bool signedIn, notSignedIn;
    };
    for (const Case& c : {
             Case{"an account without a game", "account social-network Nia", &ProjectAccounts::HandleFacebookClicked,
                  true, false},
             Case{"a sign-in that cannot reach its service", "fail sign-in/social-network times 1",
                  &ProjectAccounts::HandleFacebookClicked, false, true},
             Case{"a sign-in that the player cancels", "cancel sign-in/social-network times 1",
                  &ProjectAccounts::HandleFacebookClicked, false, true},
             Case{"an account with a game, declined", "", &ProjectAccounts::HandleGoogleClicked, false, false},
         }) {
        SCOPED_TRACE(c.what);
        StartOnNewDevice();
        const Engine::Task<bool> prompt = Accounts->ShowStartupPrompt();
        if (*c.before) Play(c.before);
        if (std::string_view(c.before).starts_with("cancel")) ExpectError("User Cancelled");
        if (std::string_view(c.before).starts_with("fail")) ExpectError("cannot be reached");
        (*Accounts.*c.press)();
        if (!c.signedIn && !c.notSignedIn) {
            StepUntil("the prompt", [this] { return Shown(Accounts->ExistingSavePopup); });
            Accounts->CancelExisitingSave();
        }
        WaitForHandler();
        EXPECT_EQ(Shown(Accounts->SignedInPopup), c.signedIn);
        EXPECT_EQ(Shown(Accounts->SignInFailedPopup), c.notSignedIn);
        EXPECT_EQ(Accounts->CurrentUser() != nullptr, c.signedIn);
        if (c.signedIn) EXPECT_EQ(Accounts->SignedInText->GetText(), "As Nia");
        EXPECT_FALSE(prompt.IsCompleted());
        Accounts->HideSignedInPrompt();
        Accounts->HideSignInFailedPrompt();
        Accounts->HideStartupPrompt();
        Await(prompt);
    }
}

TEST_F(AccountLinkingTest, AnUnreadableSaveOrAMissingTokenLeavesThePlayerAsTheyWere) {
    StartAsGuestAt(5);
    Play("account ios-account Iris");
    Accounts->HandleAppleLinkClicked();
    WaitForHandler();
    EXPECT_TRUE(WasLogged("AsyncLinkAccountsWithSaveCheckSimple no error linked"));
    ASSERT_TRUE(Accounts->CheckProvider(CredentialProvider::Apple));

    StartOnNewDevice();
    Play("fail database/read/PlayerData times 1\nexpect error \"save cannot be read\"");
    Accounts->HandleAppleClicked();
    WaitForHandler();
    EXPECT_FALSE(Shown(Accounts->ExistingSavePopup));
    EXPECT_EQ(Accounts->CurrentUser(), nullptr);

    // The take-over signs in with a token that the other account fetches; without one nothing may seem to succeed.
    const Engine::Task<bool> prompt = Accounts->ShowStartupPrompt();
    Play(
        "fail function/requestCurrentUserToken times 1\nexpect error \"token cannot be fetched\"\n"
        "expect error \"has no sign-in token\"");
    Accounts->HandleAppleClicked();
    StepUntil("the prompt", [this] { return Shown(Accounts->ExistingSavePopup); });
    EXPECT_EQ(Accounts->ExistingSaveText->GetText(), "Level 5");
    Accounts->ConfirmExisitingSave();
    WaitForHandler();
    EXPECT_FALSE(Accounts->UseExisitingSave);
    EXPECT_FALSE(Shown(Accounts->ExistingSavePopup));
    EXPECT_FALSE(prompt.IsCompleted());
    EXPECT_EQ(Accounts->CurrentUser(), nullptr);
}

TEST_F(AccountLinkingTest, AnAccountWhoseUserNeverGotAGameCanStillBeLinked) {
    for (const auto& [inGame, account] : {std::pair{true, "Wolf"}, {false, "Nia"}}) {
        SCOPED_TRACE(account);
        // A look at an account that nobody had makes it a user of its own; a read that fails after it leaves that
        // user without a game.
        StartOnNewDevice();
        Play(
            fmt::format("account web-account {}\nfail database/read/PlayerData times 1\n"
                        "expect error \"save cannot be read\"",
                        account));
        Accounts->HandleGoogleClicked();
        WaitForHandler();
        EXPECT_EQ(Accounts->CurrentUser(), nullptr);

        const std::string player = StartAsGuestAt(3);
        inGame ? Accounts->HandleGoogleLinkClicked() : Accounts->HandleGoogleClicked();
        WaitForHandler();
        if (!inGame) EXPECT_TRUE(WasLogged("AsyncLinkAccountsWithSaveCheck error"));
        EXPECT_EQ(Accounts->UserID(), player);
        EXPECT_TRUE(Accounts->CheckProvider(CredentialProvider::Gmail));
        EXPECT_FALSE(Shown(Accounts->ExistingInGameSavePopup));
        EXPECT_FALSE(Shown(Accounts->ExistingSavePopup));
    }
}

TEST_F(AccountLinkingTest, ClosingAllReleasesWhoeverWaitsForTheInGameNotice) {
    StartUp();
    const Engine::Task<> waiting = Accounts->ExisitingInGameSavePromptWaitHandle.WaitAsync();
    Accounts->ShowExisitingSaveInGamePrompt();
    Accounts->CloseAll();
    EXPECT_TRUE(waiting.IsCompleted());
    EXPECT_FALSE(Shown(Accounts->ExistingInGameSavePopup));
}

}  // namespace
}  // namespace Studio::Accounts
