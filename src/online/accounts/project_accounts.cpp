/*
 * Runs the account screens: the start-up prompt, the in-game link and unlink options, and the
 * popups that report results. A button's handler starts a task and lets it run; the task shows the
 * ServerWait overlay, runs an AccountsManager operation through RunLoggedAsync and waits for it in
 * AwaitAnswerAsync, which gives up after too long a silence. Since the operations return no
 * result, CheckProvider before and after tells what came of them. Prompts raised in the middle of
 * an operation set SavePromptShown or LinkAnswered, so that no second popup follows, and their
 * buttons answer through wait handles.
 */
#include "online/accounts/project_accounts.h"

#include "core/core_manager.h"
#include "core/services/i_asset_preloader.h"
#include "core/services/i_localisation_manager.h"
#include "core/studio_debug.h"
#include "data/save/i_database_manager.h"
#include "engine/application/application.h"
#include "engine/application/preferences.h"
#include "engine/async/waits.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/input/input_system.h"
#include "engine/reflect/type.h"
#include "engine/ui/text.h"
#include "presentation/localisation/text_localiser.h"
#include "presentation/ui/server_wait.h"
#include "state/state_manager.h"

namespace Studio::Accounts {
namespace {

using Core::CoreManager;
using Engine::Task;
using Presentation::ServerWait;

}  // namespace

// Registers fields and actions under string names. Each string repeats its member's name letter
// for letter, "Exisiting" included; renaming a member without its string still compiles but leaves
// the old name registered.
void ProjectAccounts::Describe(Engine::Type<ProjectAccounts>& type) {
    type.Field("StartupPromptRoot", &ProjectAccounts::StartupPromptRoot);
    type.Field("StartupAccountOptionsRoot", &ProjectAccounts::StartupAccountOptionsRoot);
    type.Field("InGameAccountOptionsRoot", &ProjectAccounts::InGameAccountOptionsRoot);
    type.Field("AppleDisclaimerRoot", &ProjectAccounts::AppleDisclaimerRoot);
    type.Field("AppleDisclaimerInGameRoot", &ProjectAccounts::AppleDisclaimerInGameRoot);
    type.Field("ExistingSavePopup", &ProjectAccounts::ExistingSavePopup);
    type.Field("ExistingInGameSavePopup", &ProjectAccounts::ExistingInGameSavePopup);
    type.Field("LinkFailedPopup", &ProjectAccounts::LinkFailedPopup);
    type.Field("LinkedPopup", &ProjectAccounts::LinkedPopup);
    type.Field("SignedInPopup", &ProjectAccounts::SignedInPopup);
    type.Field("SignedInText", &ProjectAccounts::SignedInText);
    type.Field("SignInFailedPopup", &ProjectAccounts::SignInFailedPopup);
    type.Field("LogoutPromptRoot", &ProjectAccounts::LogoutPromptRoot);
    type.Field("UnlinkPromptRoot", &ProjectAccounts::UnlinkPromptRoot);
    type.Field("ExistingSaveText", &ProjectAccounts::ExistingSaveText);
    type.Field("AdditionalDownloadText", &ProjectAccounts::AdditionalDownloadText);
    type.Field("AdditionalDownloadIcon", &ProjectAccounts::AdditionalDownloadIcon);
    type.Field("ContentReadyIcon", &ProjectAccounts::ContentReadyIcon);
    type.Field("GooglePlayButtonSignIn", &ProjectAccounts::GooglePlayButtonSignIn);
    type.Field("GameCenterButtonSignIn", &ProjectAccounts::GameCenterButtonSignIn);
    type.Field("AppleButtonSignIn", &ProjectAccounts::AppleButtonSignIn);
    type.Field("GooglePlayButtonLink", &ProjectAccounts::GooglePlayButtonLink);
    type.Field("GameCenterButtonLink", &ProjectAccounts::GameCenterButtonLink);
    type.Field("GoogleButtonLink", &ProjectAccounts::GoogleButtonLink);
    type.Field("AppleButtonLink", &ProjectAccounts::AppleButtonLink);
    type.Field("FacebookButtonLink", &ProjectAccounts::FacebookButtonLink);
    type.Field("GooglePlayButtonUnlink", &ProjectAccounts::GooglePlayButtonUnlink);
    type.Field("GameCenterButtonUnlink", &ProjectAccounts::GameCenterButtonUnlink);
    type.Field("GoogleButtonUnlink", &ProjectAccounts::GoogleButtonUnlink);
    type.Field("AppleButtonUnlink", &ProjectAccounts::AppleButtonUnlink);
    type.Field("FacebookButtonUnlink", &ProjectAccounts::FacebookButtonUnlink);

    type.Action("HandleGooglePlayClicked", &ProjectAccounts::HandleGooglePlayClicked);
    type.Action("HandleGameCenterClicked", &ProjectAccounts::HandleGameCenterClicked);
    type.Action("HandleGoogleClicked", &ProjectAccounts::HandleGoogleClicked);
    type.Action("HandleFacebookClicked", &ProjectAccounts::HandleFacebookClicked);
    type.Action("HandleAppleClicked", &ProjectAccounts::HandleAppleClicked);
    type.Action("HandleGooglePlayLinkClicked", &ProjectAccounts::HandleGooglePlayLinkClicked);
    type.Action("HandleGameCenterLinkClicked", &ProjectAccounts::HandleGameCenterLinkClicked);
    type.Action("HandleGoogleLinkClicked", &ProjectAccounts::HandleGoogleLinkClicked);
    type.Action("HandleFacebookLinkClicked", &ProjectAccounts::HandleFacebookLinkClicked);
    type.Action("HandleAppleLinkClicked", &ProjectAccounts::HandleAppleLinkClicked);
    type.Action("HandleGooglePlayUnlinkClicked", &ProjectAccounts::HandleGooglePlayUnlinkClicked);
    type.Action("HandleGameCenterUnlinkClicked", &ProjectAccounts::HandleGameCenterUnlinkClicked);
    type.Action("HandleGoogleUnlinkClicked", &ProjectAccounts::HandleGoogleUnlinkClicked);
    type.Action("HandleFacebookUnlinkClicked", &ProjectAccounts::HandleFacebookUnlinkClicked);
    type.Action("HandleAppleUnlinkClicked", &ProjectAccounts::HandleAppleUnlinkClicked);
    type.Action("HandleConfirmUnlinkClicked", &ProjectAccounts::HandleConfirmUnlinkClicked);
    type.Action("HandleSignOutConfirmClicked", &ProjectAccounts::HandleSignOutConfirmClicked);
    type.Action("ConfirmExisitingSave", &ProjectAccounts::ConfirmExisitingSave);
    type.Action("CancelExisitingSave", &ProjectAccounts::CancelExisitingSave);
    type.Action("HideStartupPrompt", &ProjectAccounts::HideStartupPrompt);
    type.Action("ShowStartUpAccountOptions", &ProjectAccounts::ShowStartUpAccountOptions);
    type.Action("HideStartUpAccountOptions", &ProjectAccounts::HideStartUpAccountOptions);
    type.Action("ShowInGameAccountOptions", &ProjectAccounts::ShowInGameAccountOptions);
    type.Action("HideInGameAccountOptions", &ProjectAccounts::HideInGameAccountOptions);
    type.Action("ShowAppleDisclaimerRoot", &ProjectAccounts::ShowAppleDisclaimerRoot);
    type.Action("HideAppleDisclaimerRoot", &ProjectAccounts::HideAppleDisclaimerRoot);
    type.Action("ShowAppleDisclaimerInGameRoot", &ProjectAccounts::ShowAppleDisclaimerInGameRoot);
    type.Action("HideAppleDisclaimerInGameRoot", &ProjectAccounts::HideAppleDisclaimerInGameRoot);
    type.Action("ShowSignOutPromptRoot", &ProjectAccounts::ShowSignOutPromptRoot);
    type.Action("HideSignOutPromptRoot", &ProjectAccounts::HideSignOutPromptRoot);
    type.Action("ShowUnlinkPromptRoot", &ProjectAccounts::ShowUnlinkPromptRoot);
    type.Action("HideUnlinkPromptRoot", &ProjectAccounts::HideUnlinkPromptRoot);
    type.Action("HideExisitingSavePrompt", &ProjectAccounts::HideExisitingSavePrompt);
    type.Action("HideExisitingSaveInGamePrompt", &ProjectAccounts::HideExisitingSaveInGamePrompt);
    type.Action("HideLinkFailedPrompt", &ProjectAccounts::HideLinkFailedPrompt);
    type.Action("HideLinkedPrompt", &ProjectAccounts::HideLinkedPrompt);
    type.Action("HideSignedInPrompt", &ProjectAccounts::HideSignedInPrompt);
    type.Action("HideSignInFailedPrompt", &ProjectAccounts::HideSignInFailedPrompt);
    type.Action("CloseAll", &ProjectAccounts::CloseAll);
}

// The start-up prompt

Task<bool> ProjectAccounts::ShowStartupPrompt() {
    auto* preloader = CoreManager::AssetPreloader();
    // Without a preloader the size counts as 0, which gives the "ready" text and icon. With 120,
    // the other text is localised with 120 as its argument and the download icon shows.
    const int megabytes = preloader ? preloader->DownloadSize() : 0;
    if (AdditionalDownloadText) {
        // A game that brings all of its content along asks for no download, and must not speak or show one.
        AdditionalDownloadText->SetText(megabytes > 0 ? Presentation::Localised("ADDITIONALCONTENT_B", megabytes)
                                                      : Presentation::Localised("ADDITIONALCONTENT_READY_B"));
        Presentation::LocaliseAllTexts(AdditionalDownloadText->Owner());
    }
    // The two conditions are exact opposites, so one icon is switched on and the other off, also
    // when the size is 0 or negative.
    SetActive(AdditionalDownloadIcon, megabytes > 0);
    SetActive(ContentReadyIcon, megabytes <= 0);
    SetActive(StartupPromptRoot, true);
    // Left to run by itself: it only logs, and the prompt must not wait for it.
    AnnounceStartupPromptAsyncVoid().Forget();
    // Suspends here until HideStartupPrompt sets the handle. The account buttons work in the
    // meantime through tasks of their own.
    co_await StartUpPromptWaitHandle.WaitAsync();
    SetActive(StartupPromptRoot, false);
    // Clears popups and options that a sign-in may have left open. The root above is hidden
    // separately because CloseAll does not touch it.
    CloseAll();
    // Written only after the prompt has been dismissed, so a player who quits while it is up has
    // not accepted this version's content.
    Engine::Prefs().SetString(ContentAcceptedVersionKey, Engine::App().Options().Version);
    // The player confirmed the save of an existing account, so the guest of this device is not
    // signed in on top of it. A true result from either line means that a game is there to go on
    // with.
    if (UseExisitingSave) co_return true;
    co_return co_await ResumeGuestGameAsync();
}

// Signs the device's guest in again and enters their game if they have one. It does nothing when
// somebody is signed in or no guest identity is stored. False means that no game was resumed,
// which covers a failed sign-in as well as a guest without a save.
Task<bool> ProjectAccounts::ResumeGuestGameAsync() {
    if (CurrentUser() || !HasGuestIdentity()) co_return false;
    ServerWait::Show();
    bool hasGame = false;
    try {
        co_await GuestSignInAsync();
        // Called before CurrentUser() is read, so that the test below sees the guest who has just
        // signed in.
        ProjectAuthStateChanged();
        // The database is asked only if there is a user. hasGame becomes true only when both calls
        // have succeeded; an exception leaves it false.
        hasGame = CurrentUser() && !co_await CoreManager::DB()->IsNewUser();
    } catch (const std::exception& error) {
        // The tutorial's end signs the guest in once more, and keeps whatever game it then finds.
        Core::StudioDebug::LogError("The guest of this device could not sign in again: {}", error.what());
    }
    // Stands after the try block so that the overlay goes away after a failure too.
    ServerWait::Hide();
    if (!hasGame) co_return false;
    Engine::Log::Info("The guest of this device goes on with their game");
    // The state is changed before true is returned, so the caller must not start another route
    // into the game.
    StateManagement::StateManager::ChangeState<StateManagement::State::Blackboard>();
    co_return true;
}

// Logs the moment from which a tap on the prompt is handled. It changes nothing on the screen, and
// logs nothing if the prompt has gone by then.
Task<> ProjectAccounts::AnnounceStartupPromptAsyncVoid() {
    // The frame that showed the prompt has reached the screen by the next update; from then a tap on it is handled.
    const auto showing = [this] { return StartupPromptRoot && StartupPromptRoot->ActiveInHierarchy(); };
    // True as well once the prompt is hidden. Without that half, a prompt closed while input is
    // off would keep the wait below going until input came back.
    const auto ready = [&] { return !showing() || Engine::Input().Enabled; };
    co_await Engine::NextUpdate();
    // A wait tests first at the update after, which would be a frame late when input is on already.
    if (!ready()) co_await Engine::WaitUntil(ready);
    if (showing()) Engine::Log::Debug("The start-up prompt takes taps");
}

// The prompt is not hidden here; ShowStartupPrompt does that when the handle wakes it.
void ProjectAccounts::HideStartupPrompt() {
    StartUpPromptWaitHandle.Set();
}

void ProjectAccounts::ShowStartUpAccountOptions() {
    SetActive(StartupAccountOptionsRoot, true);
    const bool declinedBefore = Engine::Prefs().GetInt(SocialCancelKey) != 0;
    // After a stored refusal or an earlier attempt, the button would lead to a
    // SocialAuthenticateAsync that returns without asking, so it is not offered.
    SetActive(GooglePlayButtonSignIn, !declinedBefore && !SocialSignInAttempted);
    SetActive(GameCenterButtonSignIn, false);
}

void ProjectAccounts::HideStartUpAccountOptions() {
    SetActive(StartupAccountOptionsRoot, false);
}

// The actions return nothing, so the task is started and forgotten. Exceptions of the account
// operation do not get lost with it, as RunLoggedAsync logs them inside.
void ProjectAccounts::HandleGooglePlayClicked() {
    HandleGoolePlayClickedAsyncVoid().Forget();
}
void ProjectAccounts::HandleGameCenterClicked() {
    HandleGameCenterClickedAsyncVoid().Forget();
}
void ProjectAccounts::HandleGoogleClicked() {
    HandleGoogleClickedAsyncVoid().Forget();
}
void ProjectAccounts::HandleFacebookClicked() {
    HandleFacebookClickedAsyncVoid().Forget();
}
void ProjectAccounts::HandleAppleClicked() {
    HandleAppleClickedAsyncVoid().Forget();
}

// The start-up buttons use the link methods without "Simple", because these also work when nobody
// is signed in yet. The provider passed along must be the one the operation links, for the outcome
// is read from it.
Task<> ProjectAccounts::HandleGoolePlayClickedAsyncVoid() {
    return SignInWithOverlayAsync(&AccountsManager::GooglePlayLinkAsync, CredentialProvider::GooglePlay);
}
Task<> ProjectAccounts::HandleGameCenterClickedAsyncVoid() {
    return SignInWithOverlayAsync(&AccountsManager::GameCenterLinkAsync, CredentialProvider::GameCenter);
}
Task<> ProjectAccounts::HandleGoogleClickedAsyncVoid() {
    return SignInWithOverlayAsync(&ProjectAccounts::GoogleAccountLinkAsync, CredentialProvider::Gmail);
}
Task<> ProjectAccounts::HandleFacebookClickedAsyncVoid() {
    return SignInWithOverlayAsync(&ProjectAccounts::FacebookAccountLinkAsync, CredentialProvider::Facebook);
}
Task<> ProjectAccounts::HandleAppleClickedAsyncVoid() {
    return SignInWithOverlayAsync(&ProjectAccounts::AppleAccountLinkAsync, CredentialProvider::Apple);
}

// Runs one start-up sign-in from the overlay to the popup that reports it. The overlay goes up
// before the operation starts and CloseAll takes it down, whether the operation answered or the
// wait was given up.
Task<> ProjectAccounts::SignInWithOverlayAsync(LinkOperation operation, CredentialProvider provider) {
    // Cleared before the operation starts, since ShowExisitingSavePrompt may set it while the
    // operation runs.
    SavePromptShown = false;
    // Has to be read before the operation; afterwards a new link and an old one look the same.
    const bool linkedBefore = CheckProvider(provider);
    ServerWait::Show();
    co_await AwaitAnswerAsync(RunLoggedAsync(operation));
    // Comes before the outcome is shown, because CloseAll hides the very popups that
    // ShowSignInOutcome opens.
    CloseAll();
    // The prompt of the account's game has spoken already, and the player has answered it.
    if (!SavePromptShown) ShowSignInOutcome(provider, linkedBefore);
}

void ProjectAccounts::ShowSignInOutcome(CredentialProvider provider, bool linkedBefore) {
    // Without a word the options close onto the start-up prompt as if the button had not been pressed.
    if (!CheckProvider(provider)) {
        SetActive(SignInFailedPopup, true);
        return;
    }
    // Pressed for the account already signed in: nothing came of it to tell.
    if (linkedBefore) return;
    SetActive(SignedInPopup, true);
    if (!SignedInText) return;
    // The authored text is localised and kept the first time, before SetText overwrites it. Later
    // sign-ins format the kept template, so an earlier player's name cannot remain in the text.
    if (!SignedInTemplate) {
        Presentation::LocaliseAllTexts(SignedInText->Owner());
        SignedInTemplate = SignedInText->GetText();
    }
    const auto user = CurrentUser();
    // A missing user is treated like an empty name, and both get the text that needs no name.
    const std::string name = user ? user->DisplayName : std::string();
    SignedInText->SetText(name.empty() ? Presentation::Localised("ACCOUNTS_SIGNED_IN_UNNAMED_B")
                                       : Engine::Format(*SignedInTemplate, name));
}

// Turns an exception into a log line, so that the overlay methods go on to close the screens and
// read the outcome from CheckProvider. A failed operation and one that quietly stopped look the
// same to them.
Task<> ProjectAccounts::RunLoggedAsync(LinkOperation operation) {
    try {
        co_await (this->*operation)();
    } catch (const std::exception& error) {
        Core::StudioDebug::LogError("The account operation failed: {}", error.what());
    }
}

// Returns when the operation completes or when it has been silent for UnansweredSeconds, and does
// not tell the caller which. After a silence the caller judges by the state at that moment, so a
// provider not linked by then is reported as failed. An operation that is complete from the start
// costs no frame.
Task<> ProjectAccounts::AwaitAnswerAsync(Task<> operation) {
    double unanswered = 0;
    while (!operation.IsCompleted()) {
        co_await Engine::NextUpdate();
        // Time counts only while the player is looking at the overlay. A save prompt hides it, and
        // a provider's own sign-in screen takes the focus; in both cases the player may take as
        // long as they like.
        const bool waiting = ServerWait::Showing() && HasFocus;
        // The count starts over instead of pausing: after three seconds of overlay and then a save
        // prompt, it begins at 0 when the overlay returns. Unscaled time keeps it running even if
        // the game's time is slowed or stopped.
        unanswered = waiting ? unanswered + Engine::Time().UnscaledDeltaTime() : 0;
        if (unanswered >= UnansweredSeconds) {
            co_return Core::StudioDebug::LogWarning(
                "An account operation has not answered; the player goes on as before");
        }
    }
}

// The base class has to hear of it too, for its flag calls off the game-services watchdog.
// HasFocus is kept here for AwaitAnswerAsync.
void ProjectAccounts::OnApplicationFocus(bool focused) {
    AccountsManager::OnApplicationFocus(focused);
    HasFocus = focused;
}

// The in-game account options

void ProjectAccounts::ShowInGameAccountOptions() {
    // Refreshed before the root is shown, so that the options open with the right buttons.
    RefreshInGameButtonOptions();
    SetActive(InGameAccountOptionsRoot, true);
}

void ProjectAccounts::HideInGameAccountOptions() {
    SetActive(InGameAccountOptionsRoot, false);
}

// Sets every button to its unlinked state and then swaps the pairs of the providers the user has.
// Starting from scratch matters after an unlink: the provider is no longer listed, so nothing in
// the loop would bring its link button back.
void ProjectAccounts::RefreshInGameButtonOptions() {
    for (const auto* unlink : {&GooglePlayButtonUnlink, &GameCenterButtonUnlink, &GoogleButtonUnlink,
                               &AppleButtonUnlink, &FacebookButtonUnlink})
        SetActive(*unlink, false);
    for (const auto* link : {&GoogleButtonLink, &FacebookButtonLink, &GooglePlayButtonLink, &AppleButtonLink})
        SetActive(*link, true);
    // Game Center is not offered for linking here, but a user who has it still gets its unlink
    // button from the loop below.
    SetActive(GameCenterButtonLink, false);

    const auto user = ProjectAuth() ? ProjectAuth()->CurrentUser() : nullptr;
    // Without a user the link buttons set above remain as they are.
    if (!user) return;
    for (const Platform::ProviderEntry& entry : user->Providers) {
        // Link and unlink buttons change together, so a provider never shows both.
        const auto swap = [](const Engine::Ref<Engine::SceneObject>& link,
                             const Engine::Ref<Engine::SceneObject>& unlink) {
            SetActive(link, false);
            SetActive(unlink, true);
        };
        switch (GetCredentialProviderFromProviderString(entry.ProviderId)) {
            case CredentialProvider::GooglePlay:
                swap(GooglePlayButtonLink, GooglePlayButtonUnlink);
                break;
            case CredentialProvider::GameCenter:
                swap(GameCenterButtonLink, GameCenterButtonUnlink);
                break;
            case CredentialProvider::Gmail:
                swap(GoogleButtonLink, GoogleButtonUnlink);
                break;
            case CredentialProvider::Facebook:
                swap(FacebookButtonLink, FacebookButtonUnlink);
                break;
            case CredentialProvider::Apple:
                swap(AppleButtonLink, AppleButtonUnlink);
                break;
            // The password provider has no buttons here, and neither has an id missing from the
            // table, which is read as CloudAccount.
            default:
                break;
        }
    }
}

// Started and forgotten like the start-up actions; the outcome appears through popups and
// refreshed buttons.
void ProjectAccounts::HandleGooglePlayLinkClicked() {
    HandleGoolePlayLinkClickedAsyncVoid().Forget();
}
void ProjectAccounts::HandleGameCenterLinkClicked() {
    HandleGameCenterLinkClickedAsyncVoid().Forget();
}
void ProjectAccounts::HandleGoogleLinkClicked() {
    HandleGoogleLinkClickedAsyncVoid().Forget();
}
void ProjectAccounts::HandleFacebookLinkClicked() {
    HandleFacebookLinkClickedAsyncVoid().Forget();
}
void ProjectAccounts::HandleAppleLinkClicked() {
    HandleAppleLinkClickedAsyncVoid().Forget();
}

// The in-game buttons use the Simple operations, which add a provider to the current user and stop
// if there is none.
Task<> ProjectAccounts::HandleGoolePlayLinkClickedAsyncVoid() {
    return LinkWithOverlayAsync(&AccountsManager::GooglePlayLinkSimpleAsync, CredentialProvider::GooglePlay);
}
Task<> ProjectAccounts::HandleGameCenterLinkClickedAsyncVoid() {
    return LinkWithOverlayAsync(&AccountsManager::GameCenterLinkSimpleAsync, CredentialProvider::GameCenter);
}
Task<> ProjectAccounts::HandleGoogleLinkClickedAsyncVoid() {
    return LinkWithOverlayAsync(&ProjectAccounts::GoogleAccountLinkSimpleAsync, CredentialProvider::Gmail);
}
Task<> ProjectAccounts::HandleFacebookLinkClickedAsyncVoid() {
    return LinkWithOverlayAsync(&ProjectAccounts::FacebookAccountLinkSimpleAsync, CredentialProvider::Facebook);
}
Task<> ProjectAccounts::HandleAppleLinkClickedAsyncVoid() {
    return LinkWithOverlayAsync(&ProjectAccounts::AppleAccountLinkSimpleAsync, CredentialProvider::Apple);
}

// Runs one in-game link under the overlay. At the end the player gets one popup at most: none if
// the save prompt has spoken or the provider was linked before, otherwise "failed" or "linked"
// according to CheckProvider.
Task<> ProjectAccounts::LinkWithOverlayAsync(LinkOperation operation, CredentialProvider provider) {
    // Cleared here and set by ShowExisitingSaveInGamePrompt, which may come up while the operation
    // runs.
    LinkAnswered = false;
    const bool linkedBefore = CheckProvider(provider);
    ServerWait::Show();
    co_await AwaitAnswerAsync(RunLoggedAsync(operation));
    // Done before the overlay comes down in CloseAll, so the buttons are right when the player
    // sees them again.
    RefreshInGameButtonOptions();
    CloseAll();
    if (LinkAnswered) co_return;
    // The player is told either way: a refused, cancelled or failed link only logs, and the button would look as if
    // it had not been pressed; one that went through changes no more than the button's word.
    if (!CheckProvider(provider)) {
        SetActive(LinkFailedPopup, true);
    } else if (!linkedBefore) {
        // Reached only when the provider is there now and was not before, that is, for a link made
        // by this press.
        SetActive(LinkedPopup, true);
    }
}

// Stores the choice for the confirm button, whose action takes no argument. Only the prompt opens
// here; nothing is unlinked until the player confirms.
void ProjectAccounts::SelectToUnlink(CredentialProvider provider) {
    CredentialProviderToUnlink = provider;
    ShowUnlinkPromptRoot();
}

void ProjectAccounts::HandleGooglePlayUnlinkClicked() {
    SelectToUnlink(CredentialProvider::GooglePlay);
}
void ProjectAccounts::HandleGameCenterUnlinkClicked() {
    SelectToUnlink(CredentialProvider::GameCenter);
}
void ProjectAccounts::HandleGoogleUnlinkClicked() {
    SelectToUnlink(CredentialProvider::Gmail);
}
void ProjectAccounts::HandleFacebookUnlinkClicked() {
    SelectToUnlink(CredentialProvider::Facebook);
}
void ProjectAccounts::HandleAppleUnlinkClicked() {
    SelectToUnlink(CredentialProvider::Apple);
}

void ProjectAccounts::HandleConfirmUnlinkClicked() {
    HandleUnlinkConfirmClickedAsyncVoid().Forget();
}

// No result popup follows an unlink: the refreshed buttons show whether the provider is gone.
// CloseAll also takes down the confirm prompt, which stays up under the overlay until then.
Task<> ProjectAccounts::HandleUnlinkConfirmClickedAsyncVoid() {
    ServerWait::Show();
    co_await AwaitAnswerAsync(UnlinkLoggedAsync());
    RefreshInGameButtonOptions();
    CloseAll();
}

// Reads the provider stored by SelectToUnlink. A failure is logged and goes no further, so the
// caller still refreshes the buttons and closes the overlay.
Task<> ProjectAccounts::UnlinkLoggedAsync() {
    try {
        co_await UnlinkCredentialAsync(CredentialProviderToUnlink);
    } catch (const std::exception& error) {
        Core::StudioDebug::LogError("The unlink failed: {}", error.what());
    }
}

void ProjectAccounts::HandleSignOutConfirmClicked() {
    // Forgotten like the other tasks, but without the overlay wrapper that link and unlink use.
    ForceSignOutAsyncVoid().Forget();
}

// The prompts

void ProjectAccounts::ConfirmExisitingSave() {
    // The flag is set before the handle, since whoever waits may read it as soon as it wakes.
    // ShowStartupPrompt reads it later as well, to decide whether to try the guest's game.
    UseExisitingSave = true;
    ExisitingSavePromptWaitHandle.Set();
}

void ProjectAccounts::CancelExisitingSave() {
    // The waiter is woken just as for a confirmation, and only the flag tells the two answers
    // apart.
    UseExisitingSave = false;
    ExisitingSavePromptWaitHandle.Set();
}

void ProjectAccounts::ShowAppleDisclaimerRoot() {
    SetActive(AppleDisclaimerRoot, true);
}
void ProjectAccounts::HideAppleDisclaimerRoot() {
    SetActive(AppleDisclaimerRoot, false);
}
void ProjectAccounts::ShowAppleDisclaimerInGameRoot() {
    SetActive(AppleDisclaimerInGameRoot, true);
}
void ProjectAccounts::HideAppleDisclaimerInGameRoot() {
    SetActive(AppleDisclaimerInGameRoot, false);
}
void ProjectAccounts::ShowSignOutPromptRoot() {
    SetActive(LogoutPromptRoot, true);
}
// Not part of CloseAll, so the sign-out prompt stays until this is called.
void ProjectAccounts::HideSignOutPromptRoot() {
    SetActive(LogoutPromptRoot, false);
}
void ProjectAccounts::ShowUnlinkPromptRoot() {
    SetActive(UnlinkPromptRoot, true);
}
void ProjectAccounts::HideUnlinkPromptRoot() {
    SetActive(UnlinkPromptRoot, false);
}

// Asks, in the middle of a sign-in, whether to take up the save found for the account, and names
// its level. The flag keeps SignInWithOverlayAsync from adding a popup afterwards.
void ProjectAccounts::ShowExisitingSavePrompt(int level) {
    SavePromptShown = true;
    // The overlay must go so that the player can answer. This also stops the count in
    // AwaitAnswerAsync, so thinking it over is not taken for a silent operation.
    ServerWait::Hide();
    SetActive(ExistingSavePopup, true);
    // The popup is up already; without a text object it just shows no level.
    if (!ExistingSaveText) return;
    // The text is formatted from the authored one at every showing, never from the last account's.
    if (!ExistingSaveTemplate) {
        Presentation::LocaliseAllTexts(ExistingSaveText->Owner());
        ExistingSaveTemplate = ExistingSaveText->GetText();
    }
    ExistingSaveText->SetText(Engine::Format(*ExistingSaveTemplate, level));
}

// Only hides the popup. The answer comes from ConfirmExisitingSave or CancelExisitingSave, which
// set the handle.
void ProjectAccounts::HideExisitingSavePrompt() {
    SetActive(ExistingSavePopup, false);
}

// Marks the link as answered, so LinkWithOverlayAsync shows neither the "failed" nor the "linked"
// popup after it. Hiding the overlay stops the silence count here as well.
void ProjectAccounts::ShowExisitingSaveInGamePrompt() {
    LinkAnswered = true;
    ServerWait::Hide();
    SetActive(ExistingInGameSavePopup, true);
}

// Closing this prompt is the only answer it has, so hiding it also sets the handle. Code that
// merely wants the popup gone wakes a waiter too.
void ProjectAccounts::HideExisitingSaveInGamePrompt() {
    SetActive(ExistingInGameSavePopup, false);
    ExisitingInGameSavePromptWaitHandle.Set();
}

void ProjectAccounts::HideLinkFailedPrompt() {
    SetActive(LinkFailedPopup, false);
}

void ProjectAccounts::HideLinkedPrompt() {
    SetActive(LinkedPopup, false);
}

void ProjectAccounts::HideSignedInPrompt() {
    SetActive(SignedInPopup, false);
}

void ProjectAccounts::HideSignInFailedPrompt() {
    SetActive(SignInFailedPopup, false);
}

// Brings the screens back to rest after an operation: popups, disclaimers, start-up options,
// unlink prompt and overlay. The start-up root, the in-game options root and the sign-out prompt
// are left alone, so the player returns to the screen they pressed the button on.
void ProjectAccounts::CloseAll() {
    HideLinkFailedPrompt();
    HideLinkedPrompt();
    HideSignedInPrompt();
    HideSignInFailedPrompt();
    HideExisitingSavePrompt();
    HideAppleDisclaimerRoot();
    HideAppleDisclaimerInGameRoot();
    HideStartUpAccountOptions();
    // Sets the in-game prompt's wait handle as well, even if that prompt was not open.
    HideExisitingSaveInGamePrompt();
    HideUnlinkPromptRoot();
    ServerWait::Hide();
}

}  // namespace Studio::Accounts
