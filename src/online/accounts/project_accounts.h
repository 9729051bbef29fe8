// The game's accounts service, in the boot scene. Besides what every accounts service does it owns the account screens:
// the start-up prompt, the start-up and in-game account options, and the small prompts around them, each an authored
// root that it shows and hides. It also looks at another user's save when the player brings an account that user owns.
//
// project_accounts.cpp holds the screens, _save_check.cpp the look at the other save.
#pragma once

#include "online/accounts/accounts_manager.h"

namespace Engine {
class Text;
}

namespace Studio::Accounts {

class ProjectAccounts : public AccountsManager {
public:
    static void Describe(Engine::Type<ProjectAccounts>& type);

    std::string ProjectID() const override { return "Morvane"; }

    /// Asks the new player's consent to the download. True when they took over an existing save meanwhile, or go on
    /// with the one that a guest left on this device.
    Engine::Task<bool> ShowStartupPrompt() override;
    void ShowInGameAccountOptions() override;

    // The start-up account options sign in, and may take a save over.
    void HandleGooglePlayClicked();
    void HandleGameCenterClicked();
    void HandleGoogleClicked();
    void HandleFacebookClicked();
    void HandleAppleClicked();

    // The in-game options link and unlink.
    void HandleGooglePlayLinkClicked();
    void HandleGameCenterLinkClicked();
    void HandleGoogleLinkClicked();
    void HandleFacebookLinkClicked();
    void HandleAppleLinkClicked();
    void HandleGooglePlayUnlinkClicked();
    void HandleGameCenterUnlinkClicked();
    void HandleGoogleUnlinkClicked();
    void HandleFacebookUnlinkClicked();
    void HandleAppleUnlinkClicked();
    void HandleConfirmUnlinkClicked();
    void HandleSignOutConfirmClicked();

    void ConfirmExisitingSave();
    void CancelExisitingSave();

    void HideStartupPrompt();
    void ShowStartUpAccountOptions();
    void HideStartUpAccountOptions();
    void HideInGameAccountOptions();
    void ShowAppleDisclaimerRoot();
    void HideAppleDisclaimerRoot();
    void ShowAppleDisclaimerInGameRoot();
    void HideAppleDisclaimerInGameRoot();
    void ShowSignOutPromptRoot();
    void HideSignOutPromptRoot();
    void ShowUnlinkPromptRoot();
    void HideUnlinkPromptRoot();
    void ShowExisitingSavePrompt(int level);
    void HideExisitingSavePrompt();
    void ShowExisitingSaveInGamePrompt();
    /// Also releases whoever waits for the notice.
    void HideExisitingSaveInGamePrompt();
    void HideLinkFailedPrompt();
    void HideLinkedPrompt();
    void HideSignedInPrompt();
    void HideSignInFailedPrompt();

    /// Closes every prompt of a sign-in or link, and the wait overlay. The start-up prompt, the in-game options and the
    /// sign-out prompt stay as they are.
    void CloseAll();

    /// Shows the link button of each provider that the user lacks, and the unlink button of each that they have.
    void RefreshInGameButtonOptions();

    static constexpr const char* ContentAcceptedVersionKey = "ContentAcceptedVersion";

    Engine::Ref<Engine::SceneObject> StartupPromptRoot;
    Engine::Ref<Engine::SceneObject> StartupAccountOptionsRoot;
    Engine::Ref<Engine::SceneObject> InGameAccountOptionsRoot;
    Engine::Ref<Engine::SceneObject> AppleDisclaimerRoot;
    Engine::Ref<Engine::SceneObject> AppleDisclaimerInGameRoot;
    /// Without it a save is never taken over.
    Engine::Ref<Engine::SceneObject> ExistingSavePopup;
    Engine::Ref<Engine::SceneObject> ExistingInGameSavePopup;
    /// Tells the player that a link ended without linking, when nothing else said so.
    Engine::Ref<Engine::SceneObject> LinkFailedPopup;
    /// Tells the player that a link went through, which changes nothing else on the screen but the button's word.
    Engine::Ref<Engine::SceneObject> LinkedPopup;
    /// Tells the player, after a sign-in button of the start-up options, that they are signed in to an account that
    /// holds no game yet. An account that holds one says so with `ExistingSavePopup` instead.
    Engine::Ref<Engine::SceneObject> SignedInPopup;
    /// Its authored text holds "{0}" for the account's name.
    Engine::Ref<Engine::Text> SignedInText;
    /// Tells the player that a sign-in of the start-up options ended with nobody new signed in.
    Engine::Ref<Engine::SceneObject> SignInFailedPopup;
    Engine::Ref<Engine::SceneObject> LogoutPromptRoot;
    Engine::Ref<Engine::SceneObject> UnlinkPromptRoot;

    /// Its authored text holds "{0}" for the other save's level.
    Engine::Ref<Engine::Text> ExistingSaveText;
    Engine::Ref<Engine::Text> AdditionalDownloadText;
    /// The start-up prompt's pictures: one for content still to download, one for content already on the device.
    Engine::Ref<Engine::SceneObject> AdditionalDownloadIcon;
    Engine::Ref<Engine::SceneObject> ContentReadyIcon;

    Engine::Ref<Engine::SceneObject> GooglePlayButtonSignIn;
    Engine::Ref<Engine::SceneObject> GameCenterButtonSignIn;
    Engine::Ref<Engine::SceneObject> AppleButtonSignIn;

    Engine::Ref<Engine::SceneObject> GooglePlayButtonLink;
    Engine::Ref<Engine::SceneObject> GameCenterButtonLink;
    Engine::Ref<Engine::SceneObject> GoogleButtonLink;
    Engine::Ref<Engine::SceneObject> AppleButtonLink;
    Engine::Ref<Engine::SceneObject> FacebookButtonLink;
    Engine::Ref<Engine::SceneObject> GooglePlayButtonUnlink;
    Engine::Ref<Engine::SceneObject> GameCenterButtonUnlink;
    Engine::Ref<Engine::SceneObject> GoogleButtonUnlink;
    Engine::Ref<Engine::SceneObject> AppleButtonUnlink;
    Engine::Ref<Engine::SceneObject> FacebookButtonUnlink;

    // Each answer releases every waiter.
    Engine::AsyncAutoResetEventAll StartUpPromptWaitHandle;
    Engine::AsyncAutoResetEventAll ExisitingSavePromptWaitHandle;
    Engine::AsyncAutoResetEventAll ExisitingInGameSavePromptWaitHandle;

    /// The player's answer at the start-up prompt for an existing save; it outlives the check.
    bool UseExisitingSave = false;
    CredentialProvider CredentialProviderToUnlink = CredentialProvider::Email;

protected:
    Engine::Task<> CheckExistingAccountForSave(Platform::FederatedProvider provider, CredentialProvider providerId,
                                               bool signInIfNoSaveFound) override;
    Engine::Task<> CheckExistingAccountForSave(Platform::Credential credential, CredentialProvider provider,
                                               bool signInIfNoSaveFound) override;
    Engine::Task<> CheckExistingAccountForSaveSimple(Platform::FederatedProvider provider,
                                                     CredentialProvider providerId) override;
    Engine::Task<> CheckExistingAccountForSaveSimple(Platform::Credential credential,
                                                     CredentialProvider provider) override;

private:
    /// What one look at the other user found.
    struct ExistingSaveRead {
        std::optional<int> Level;
        /// The read worked, and there is no save.
        bool NoSave = false;
    };

    /// A guest who signed out starts the next launch signed in by nobody, and so meets the prompt as a new player
    /// would. Going on without an account then plays the game that the guest left on this device, not the prologue over
    /// it. True when it does so, having asked for the loading state.
    Engine::Task<bool> ResumeGuestGameAsync();
    /// Logs, once the shown prompt has reached the screen and takes taps, that the player can act.
    Engine::Task<> AnnounceStartupPromptAsyncVoid();
    Engine::Task<> HandleGoolePlayClickedAsyncVoid();
    Engine::Task<> HandleGameCenterClickedAsyncVoid();
    Engine::Task<> HandleGoogleClickedAsyncVoid();
    Engine::Task<> HandleFacebookClickedAsyncVoid();
    Engine::Task<> HandleAppleClickedAsyncVoid();
    Engine::Task<> HandleGoolePlayLinkClickedAsyncVoid();
    Engine::Task<> HandleGameCenterLinkClickedAsyncVoid();
    Engine::Task<> HandleGoogleLinkClickedAsyncVoid();
    Engine::Task<> HandleFacebookLinkClickedAsyncVoid();
    Engine::Task<> HandleAppleLinkClickedAsyncVoid();

    /// The steps that every sign-in and every link button share, around the accounts operation.
    using LinkOperation = Engine::Task<> (AccountsManager::*)();
    Engine::Task<> SignInWithOverlayAsync(LinkOperation operation, CredentialProvider provider);
    /// Once a sign-in button's work is done, and no prompt of its own has spoken: what came of it.
    void ShowSignInOutcome(CredentialProvider provider, bool linkedBefore);
    /// Set when a sign-in offered the account's game, whose prompt the player has answered.
    bool SavePromptShown = false;
    Engine::Task<> LinkWithOverlayAsync(LinkOperation operation, CredentialProvider provider);
    /// Set when the link answered the player itself, with the prompt about the other account's save.
    bool LinkAnswered = false;
    /// Logs a failure, and does not pass it on: the player stays as they were, and can try again.
    Engine::Task<> RunLoggedAsync(LinkOperation operation);
    Engine::Task<> UnlinkLoggedAsync();

    /// Until the operation ends, or until it has kept the wait overlay up for `UnansweredSeconds` while the game had
    /// the focus: a provider's own screen takes the focus, and the player may stay there as long as they like.
    Engine::Task<> AwaitAnswerAsync(Engine::Task<> operation);
    static constexpr double UnansweredSeconds = 30.0;

    void OnApplicationFocus(bool focused) override;
    bool HasFocus = true;
    Engine::Task<> HandleUnlinkConfirmClickedAsyncVoid();
    void SelectToUnlink(CredentialProvider provider);

    /// Either a credential or a federated provider brings the account.
    Engine::Task<> CheckFullAsync(std::optional<Platform::Credential> credential,
                                  std::optional<Platform::FederatedProvider> federated, CredentialProvider provider,
                                  bool signInIfNoSaveFound);
    Engine::Task<> CheckSimpleAsync(std::optional<Platform::Credential> credential,
                                    std::optional<Platform::FederatedProvider> federated, CredentialProvider provider);

    /// False when the second app has nobody signed in afterwards.
    Engine::Task<bool> SignInOtherUserAsync(std::optional<Platform::Credential> credential,
                                            std::optional<Platform::FederatedProvider> federated);
    /// Of the user signed in on the second app.
    Engine::Task<ExistingSaveRead> ReadExistingSaveAsync();
    /// Signs the main app in as the second app's user. False when that could not even be tried.
    Engine::Task<bool> SignInAsOtherUserAsync(std::optional<Platform::Credential> credential,
                                              CredentialProvider provider);
    void SignOutOtherUser();
    /// Moves the account from the second app's user, who has no game, to the signed-in player.
    Engine::Task<> ClaimAccountWithoutGameAsync(std::optional<Platform::Credential> credential,
                                                std::optional<Platform::FederatedProvider> federated,
                                                CredentialProvider provider);

    /// The prompt's text as authored, kept so that each showing formats it afresh.
    std::optional<std::string> ExistingSaveTemplate;
    std::optional<std::string> SignedInTemplate;
};

}  // namespace Studio::Accounts
