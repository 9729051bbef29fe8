/*
 * Takes the account manager through one launch after another and checks which user each launch
 * ends up with. All the tests go through StartUp, which relaunches, provides a new ProjectAccounts
 * and awaits the start-up sign-in. What carries a player from one launch to the next lies on disk:
 * the session file, the preferences with the guest identity, and a copy of that identity. So a
 * test removes or damages these files, or scripts a failing or cancelled call with Play, and
 * starts up again. Errors that a step will log are announced before that step.
 */
#include <nlohmann/json.hpp>
#include <set>

#include "core/core_manager.h"
#include "data/save/database/remote_database_manager.h"
#include "data/save/records/player_data.h"
#include "drive/cloud_access.h"
#include "engine/base/files.h"
#include "online/accounts/project_accounts.h"
#include "platform/deployment.h"
#include "support/game_fixture.h"

namespace Studio::Accounts {
namespace {

using Core::CoreManager;

class AccountsTest : public Testing::GameFixture {
protected:
    /// Launches anew, and goes through start-up as far as the end of the sign-in.
    void StartUp(double limit = DefaultWaitLimit) {
        Play("relaunch");
        // The environment has to be known before the accounts initialise, because a new guest
        // identity takes its prefix from it.
        CoreManager::SetVersionToServer({.Env = Environment});
        Accounts = Build("ProjectAccounts: {}").GetComponent<ProjectAccounts>();
        CoreManager::Provide<IAccountsManager>(Accounts);
        Await(Accounts->IntialiseAccountsAsync());
        Await(Accounts->SocialOrGuestSignInAsyncVoid(), limit);
        // Must hold after a failed, cancelled or timed-out sign-in too, since those tests also
        // come through here: start-up may not hang on an account.
        EXPECT_TRUE(Accounts->AccountsSocialWaitHandle().IsSet());
    }

    // A first launch signs nobody in, so the guest is asked for explicitly. Later launches find
    // the same guest by themselves.
    std::string BecomeGuest() {
        StartUp();
        Await(Accounts->GuestSignInAsync());
        return Accounts->UserID();
    }

    /// As after a sign-out: only the guest identity is left.
    void ForgetSession() { std::filesystem::remove(App().DataFolder() / Platform::Options::SessionFileName); }

    static std::string Identity() { return Engine::Prefs().GetString(Platform::Deployment().AccountKey); }

    // StartUp hands this to the game, so a test has to change it before calling that.
    Core::OnlineEnvironment Environment = Core::OnlineEnvironment::LIVE;
    Engine::Ref<ProjectAccounts> Accounts;
};

TEST_F(AccountsTest, AGuestIsTheSameUserAtEveryLaunch) {
    StartUp();
    EXPECT_EQ(Accounts->UserID(), "INTERNAL");
    EXPECT_EQ(Accounts->GetCurrentUserNameFromProvider(), "None");

    const std::string guest = BecomeGuest();
    EXPECT_EQ(Accounts->GetCurrentUserNameFromProvider(), "Guest");
    StartUp();
    EXPECT_EQ(Accounts->UserID(), guest);
    // Until here the session could have brought the guest back. Without it, the same user must
    // come from the identity alone.
    ForgetSession();
    StartUp();
    EXPECT_EQ(Accounts->UserID(), guest);

    // Whoever has the identity can sign in as this guest, so no log line may contain it, and the
    // files that hold it or the session are for their owner only.
    EXPECT_THAT(Logged(), testing::Each(testing::Not(testing::HasSubstr(Identity()))));
    for (const char* secret : {Engine::Preferences::FileName, Platform::Options::SessionFileName}) {
        using std::filesystem::perms;
        // Compares for equality, so a single extra bit for the group or for others fails. The
        // unqualified status is found through its path argument.
        EXPECT_EQ(status(App().DataFolder() / secret).permissions(), perms::owner_read | perms::owner_write);
    }
}

TEST_F(AccountsTest, TheGuestIdentitySurvivesTheDamageOfEitherFileThatHoldsIt) {
    const std::string guest = BecomeGuest();
    const std::string identity = Identity();
    const std::filesystem::path folder = App().DataFolder();
    const std::filesystem::path copy = folder / AccountsManager::GuestFileName;
    EXPECT_EQ(Engine::ReadFile(copy), identity + "\n");
    EXPECT_EQ(status(copy).permissions(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    // Without a session token, only the identity leads back to the save.
    const auto damage = [&](const std::filesystem::path& file, const std::string& bytes) {
        // The game is ended first, so that the damage falls between two launches and not under a
        // running one.
        Play("quit");
        Engine::WriteFile(file, bytes);
        std::filesystem::remove(folder / Platform::Options::SessionFileName);
        StartUp();
        EXPECT_EQ(Accounts->UserID(), guest);
        EXPECT_EQ(Identity(), identity);
        EXPECT_EQ(Engine::ReadFile(copy), identity + "\n");
    };
    ExpectError("preferences");
    damage(folder / Engine::Preferences::FileName, R"({"Acc)");
    // Now the preferences are whole and the copy is not. Its content must be neither adopted nor
    // left there: the identity from the preferences wins and is written over it.
    for (const char* bytes : {"", "\x01\xff not an identity", "../../elsewhere"}) damage(copy, bytes);
    // This time the session stays, so a missing copy must be written again even when nothing has
    // to be recovered.
    std::filesystem::remove(copy);
    StartUp();
    EXPECT_EQ(Engine::ReadFile(copy), identity + "\n");
}

TEST_F(AccountsTest, AnIdentityWrittenWithTheDashesOfAGuidAlsoComesBackFromItsCopy) {
    // Identities made elsewhere, by a tool or by an earlier build, may keep the dashes of a GUID.
    const std::string guest = Drive::StartFromSave(*this, Platform::Json::object());
    StartUp();
    ASSERT_EQ(Accounts->UserID(), guest);
    // Guards the test itself: with an identity without dashes the rest would pass and prove
    // nothing.
    ASSERT_THAT(Identity(), testing::HasSubstr("-"));
    Play("quit");
    std::filesystem::remove(App().DataFolder() / Engine::Preferences::FileName);
    ForgetSession();
    StartUp();
    EXPECT_EQ(Accounts->UserID(), guest);
}

TEST_F(AccountsTest, TheIdentityNamesItsEnvironment) {
    using enum Core::OnlineEnvironment;
    // The whole string has to match, so DEV gives "DEV_" and 32 hexadecimal digits, and LIVE the
    // digits alone. The copy of the identity is not removed between rounds: one left by DEV must
    // not be taken up under QA.
    for (const auto& [environment, prefix] : {std::pair{DEV, "DEV_"}, {QA, "QA_"}, {LIVE, ""}}) {
        Environment = environment;
        Engine::Prefs().SetString(Platform::Deployment().AccountKey, "");
        ForgetSession();
        StartUp();
        EXPECT_THAT(Identity(), testing::MatchesRegex(prefix + std::string("[0-9a-f]{32}")));
    }
}

TEST_F(AccountsTest, AFailedGuestSignInLetsStartUpGoOnAndKeepsTheIdentity) {
    const std::string guest = BecomeGuest();
    ForgetSession();
    // Fails once only. The first launch ends with nobody signed in, and the second must find the
    // old guest, which it could not if the failure had replaced the identity.
    Play("fail requestGuestToken times 1\nexpect error \"start-up sign-in failed\"");
    StartUp();
    EXPECT_EQ(Accounts->CurrentUser(), nullptr);
    StartUp();
    EXPECT_EQ(Accounts->UserID(), guest);
}

TEST_F(AccountsTest, ADeclinedPromptIsNotShownAgain) {
    // Only the first prompt is cancelled. If the second launch asked again, it would succeed and
    // sign Ann in, so a missing user there shows that no prompt came.
    Play("account android-games Ann\ncancel sign-in/android-games times 1\nexpect error \"Authentication canceled\"");
    StartUp();
    StartUp();
    EXPECT_EQ(Accounts->CurrentUser(), nullptr);

    // Asking with ignoreCancelled set passes over the remembered refusal, so a player who declined
    // once can still sign in later.
    Await(Accounts->SocialAuthenticateAsync(false, /*ignoreCancelled=*/true));
    Await(Accounts->GooglePlaySignInAsync());
    EXPECT_EQ(Accounts->CurrentUser()->DisplayName, "Ann");
}

TEST_F(AccountsTest, TheWatchdogEndsASilentPromptUnlessThePlayerIsAtIt) {
    Play("silence sign-in/android-games\nexpect error \"so we timed out\"");
    // The limit applies to the wait for the sign-in: the watchdog must have ended the silent
    // prompt by then.
    StartUp(5.2);

    Play("relaunch");
    const auto prompt =
        Build("ProjectAccounts: {}").GetComponent<ProjectAccounts>()->SocialAuthenticateAsync(false, false);
    // While the game is paused the watchdog must not run out, even after a wait well beyond the
    // limit used above.
    Play("pause\nwait 10");
    EXPECT_FALSE(prompt.IsCompleted());
}

TEST_F(AccountsTest, GameServicesJoinAGuestOrTakeOverFromOne) {
    const std::string ann = BecomeGuest();
    Play("account android-games Ann");
    // The guest has no game services account yet, so Ann's is linked to them: the user id stays
    // and only the account type changes.
    StartUp();
    EXPECT_EQ(Accounts->UserID(), ann);
    EXPECT_EQ(Accounts->CurrentUserAccountType(), AccountType::Social);

    Drive::StartFromSave(*this, Platform::Json::object());
    Play("fail sign-in/android-games times 1\nexpect error \"SOCIAL SIGN IN ERROR\"");
    StartUp();
    const std::string otherGuest = Accounts->UserID();
    EXPECT_NE(otherGuest, ann);

    // A lost connection is the network's fault, not the game's.
    Play("fail auth/link times 1");
    StartUp();
    EXPECT_THAT(Logged(), testing::Contains(testing::HasSubstr("unhandled error: Unavailable")));
    EXPECT_EQ(Accounts->UserID(), otherGuest);
    // With the connection back, the link finds that Ann's account belongs to the first user, and
    // start-up changes over to that user. The failed attempt before must not do so, as it says
    // nothing about who holds the account.
    StartUp();
    EXPECT_EQ(Accounts->UserID(), ann);
}

TEST_F(AccountsTest, AFullAccountIsNotTakenOverByGameServices) {
    Play("account android-games Ann");
    StartUp();
    Await(
        Accounts->CredentialSignInAsync(Await(Accounts->AppleGetCredentialAsync()).value(), CredentialProvider::Apple));
    // From here the user has a full account. Ann's game services are still there at the next
    // launch, but may neither replace this user nor be linked to them.
    const std::string full = Accounts->UserID();
    StartUp();
    EXPECT_EQ(Accounts->UserID(), full);
    EXPECT_EQ(Accounts->CurrentUserAccountType(), AccountType::Full);
    EXPECT_FALSE(Accounts->CheckProvider(CredentialProvider::GooglePlay));
}

TEST_F(AccountsTest, ACancelledProviderLeavesThePlayerAsTheyWere) {
    const std::string guest = BecomeGuest();
    Play("cancel sign-in/\nexpect error \"User Cancelled\"\nexpect error \"ProviderSignInAsync was canceled.\"");
    EXPECT_FALSE(Await(Accounts->AsyncGetGoogleAccountCredential()));
    EXPECT_FALSE(Await(Accounts->AsyncGetFacebookAccountCredential()));
    Await(Accounts->ProviderSignInAsync({Platform::ProviderIds::IosAccount}, CredentialProvider::Apple));
    // A token of nothing but blanks must leave the current guest signed in.
    Await(Accounts->TokenSignInAsync(" ", CredentialProvider::Apple));
    EXPECT_EQ(Accounts->UserID(), guest);
}

TEST_F(AccountsTest, AForcedSignOutStoresTheLastChangesAndLastsOneLaunch) {
    const std::string guest = Drive::StartFromSave(*this, Platform::Json::object());
    StartUp();
    const auto database = std::make_shared<Data::Database::RemoteDatabaseManager>();
    CoreManager::Provide<Data::Database::IDatabaseManager>(database);
    Await(database->InitialiseAsync());
    Await(database->LoadDataAsync());
    // The change is not saved here, so it reaches the cloud only if the sign-out stores it.
    database->Get<Data::Database::PlayerData>()->SetLevel(9);

    Await(Accounts->ForceSignOutAsyncVoid());
    EXPECT_TRUE(App().QuitRequested());
    // With "within 0" the level must be stored by the time the sign-out has returned, since the
    // game quits next.
    Play("expect saved /PlayerData/" + guest + "/_Level 9 within 0");
    // The sign-out holds for this one launch. The identity is kept, so the launch after it finds
    // the guest again.
    StartUp();
    EXPECT_EQ(Accounts->CurrentUser(), nullptr);
    StartUp();
    EXPECT_EQ(Accounts->UserID(), guest);
}

TEST_F(AccountsTest, OnlyAnotherLaunchsSessionIdEndsThisOne) {
    BecomeGuest();
    Platform::IDocuments& documents = Platform::Cloud().DefaultApp().Documents();
    const std::string user = Accounts->UserID();
    // A record without a session id says nothing about another launch, so no mismatch is expected
    // during this wait.
    Await(documents.OverwriteAsync("user_session_data", user, {{"device", "other"}}));
    Play("wait 1");
    Await(documents.OverwriteAsync("user_session_data", user, {{"session_id", int64_t{5}}}));
    Play("expect error \"Session ID mismatch\"\nwait 1");
    EXPECT_EQ(Accounts->UserID(), user);
}

TEST_F(AccountsTest, ASessionThatCouldNotBeRecordedIsNotTakenForAnotherDevice) {
    const std::string user = BecomeGuest();
    // As on a full disk: this launch's session is refused, and the record still names the last launch's.
    Play("fail documents/write/user_session_data times 2");
    StartUp();
    Play("wait 30");
    // The id left in the record differs from this launch's, yet it must not raise the critical
    // error. Without a CoreManager instance there is none to raise.
    EXPECT_FALSE(CoreManager::Instance() && CoreManager::Instance()->CriticalError());
    // Recorded once the write goes through, it is watched again.
    Platform::IDocuments& documents = Platform::Cloud().DefaultApp().Documents();
    Await(documents.OverwriteAsync("user_session_data", user, {{"session_id", int64_t{5}}}));
    Play("expect error \"Session ID mismatch\"\nwait 1");
}

TEST_F(AccountsTest, ProvidersAreNamedExactlyAndNoncesKeepToTheirAlphabet) {
    using enum CredentialProvider;
    StartUp();
    for (const CredentialProvider provider : {Email, GooglePlay, GameCenter, Gmail, Facebook, Apple}) {
        const std::string id = AccountsManager::GetProviderStringFromEnum(provider);
        EXPECT_EQ(Accounts->GetCredentialProviderFromProviderString(id), provider) << id;
    }
    for (const std::string& other : {std::string("PASSWORD"), std::string(Platform::ProviderIds::Service),
                                     AccountsManager::GetProviderStringFromEnum(CloudAccount),
                                     AccountsManager::GetProviderStringFromEnum(static_cast<CredentialProvider>(7)),
                                     AccountsManager::GetProviderStringFromEnum(static_cast<CredentialProvider>(-1))}) {
        // An id that is not recognised gives CloudAccount and no error.
        EXPECT_EQ(Accounts->GetCredentialProviderFromProviderString(other), CloudAccount) << other;
    }

    // The capital W is left out: 10 digits, 25 capitals, 26 small letters and 3 signs make 64.
    EXPECT_THAT(AccountsManager::GenerateRandomString(32), testing::MatchesRegex("[0-9A-VX-Za-z._-]{32}"));
    // Every one of the 64 characters turns up in a long nonce; a shorter or biased alphabet would show.
    const std::string longNonce = AccountsManager::GenerateRandomString(4000);
    // In 4000 even draws the chance that some character is missing is about 3 in 10^26, so this
    // does not fail by bad luck.
    EXPECT_EQ(std::set(longNonce.begin(), longNonce.end()).size(), 64U);
    // EXPECT_THROW looks only at the type. The inner try checks the message and throws again so
    // that the macro still sees the exception.
    EXPECT_THROW(
        {
            try {
                AccountsManager::GenerateRandomString(0);
            } catch (const std::invalid_argument& error) {
                EXPECT_STREQ(error.what(), "Expected nonce to have positive length");
                throw;
            }
        },
        std::invalid_argument);
}

}  // namespace
}  // namespace Studio::Accounts
