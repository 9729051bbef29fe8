/*
 * Runs the emulated cloud through the interfaces that the game uses: sign-in, the realtime
 * database, documents and functions. The tests start calls that finish in later frames, and Await
 * or FailureOf carries them to a result or an error. Main and Other are two apps on one cloud,
 * which lets two players act at once. Where a test needs a state that no player could produce, it
 * opens the cloud with Drive::OpenCloud or rewrites its file on disk, and quits the game before
 * replacing the whole file.
 */
#include "platform/cloud/cloud.h"

#include <nlohmann/json.hpp>

#include "data/save/database/save_class.h"
#include "drive/cloud_access.h"
#include "engine/base/files.h"
#include "engine/base/text.h"
#include "platform/crypto.h"
#include "platform/deployment.h"
#include "platform/device/sign_in.h"
#include "support/deep_trees.h"
#include "support/game_fixture.h"

namespace Platform {
namespace {

using Code = CloudErrorCode;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class CloudTest : public Testing::GameFixture {
protected:
    static ICloudApp& Main() { return Cloud().DefaultApp(); }
    // This app has a sign-in of its own but shares the live database with the default app, so what
    // one player writes can be checked through the other.
    static ICloudApp& Other() { return Cloud().NamedApp("Other", {.DatabaseAddress = Deployment().LiveDatabase}); }
    static IRealtimeDatabase& Db() { return Main().Database(); }
    std::filesystem::path CloudPath() const { return Options.Platform.CloudFileIn(Options.Application.DataFolder); }

    // Works before anyone is signed in. The function's answer is a variant, and std::get throws if
    // it holds something other than text.
    std::string GuestToken(const std::string& identity) {
        return std::get<std::string>(Await(Main().Functions().CallAsync("requestGuestToken", {{"in", identity}})));
    }

    // The same identity leads to the same user each time, so a test can return to a player by
    // name.
    std::string SignInAs(const std::string& identity, ICloudApp& app = Main()) {
        Await(app.Auth().SignInWithCustomTokenAsync(GuestToken(identity)));
        return app.Auth().CurrentUser()->UserId;
    }

    Credential Prompt(const std::string& provider, const std::string& hashedNonce = "") {
        return {provider, Await(SignIn().PromptAsync({.ProviderId = provider, .HashedNonce = hashedNonce})).Token};
    }

    // Drops the call's result and returns Code::None on success, so a call that wrongly succeeds
    // shows up as a mismatch in the caller's expectation. Exceptions of other types pass through.
    CloudError FailureOf(Engine::Task<> call) {
        try {
            Await(call);
        } catch (const CloudError& error) {
            return error;
        }
        return {Code::None, ""};
    }
};

TEST_F(CloudTest, TheTreeKeepsKeyOrderAndIndices) {
    const std::string root = "Data/" + SignInAs("ann");
    // The steps build on one another, so their order matters. Writing index 2 of a one-entry list
    // fills index 1 with null, and a list left with nothing but nulls disappears. A write below a
    // plain value replaces it with an object, but a null written below one changes nothing. The
    // key 2000000000 stays a key and does not become a list of that length. Deleting the root
    // makes the read give empty text.
    const struct {
        const char* Path;
        const char* Written;
        const char* Expected;
    } steps[] = {
        {"/z/", "1", R"({"z":1})"},
        {"//list/0/", R"("a")", R"({"z":1,"list":["a"]})"},
        {"/list/2", R"("c")", R"({"z":1,"list":["a",null,"c"]})"},
        {"/list/0", "null", R"({"z":1,"list":[null,null,"c"]})"},
        {"/z/deep/er", "0.5", R"({"z":{"deep":{"er":0.5}},"list":[null,null,"c"]})"},
        {"/list/2", "null", R"({"z":{"deep":{"er":0.5}}})"},
        {"/z", R"({"2000000000":true,"gone":{}})", R"({"z":{"2000000000":true}})"},
        {"/z/2000000000/below", "null", R"({"z":{"2000000000":true}})"},
        {"", "null", ""},
    };
    for (const auto& step : steps) {
        Await(Db().WriteAsync(root + step.Path, step.Written));
        EXPECT_EQ(Await(Db().ReadAsync(root)), step.Expected) << step.Path;
    }
}

TEST_F(CloudTest, APlayerReachesOnlyTheirOwnNodes) {
    // Nobody is signed in yet: this node can be read and is empty, but writing it is refused.
    EXPECT_EQ(Await(Db().ReadAsync("PlayerData/INTERNAL")), "");
    EXPECT_EQ(FailureOf(Db().WriteAsync("PlayerData/INTERNAL", "1")).Code, Code::PermissionDenied);
    EXPECT_EQ(FailureOf(Db().WriteAsync("GlobalInboxData/x", "1")).Code, Code::PermissionDenied);

    const std::string bob = SignInAs("bob", Other());
    Await(Other().Database().WriteAsync("PlayerData/" + bob, "7"));
    const std::string ann = SignInAs("ann");
    // A path with ".." is refused as malformed and not resolved to bob's node, and so is the bare
    // root. The other two are well-formed paths that ann has no right to.
    for (const auto& [path, code] : {std::pair{"PlayerData/" + bob, Code::PermissionDenied},
                                     {"PlayerData", Code::PermissionDenied},
                                     {"PlayerData/" + ann + "/../" + bob, Code::InvalidArgument},
                                     {"/", Code::InvalidArgument}}) {
        EXPECT_EQ(FailureOf(Db().ReadAsync(path)).Code, code) << path;
        EXPECT_EQ(FailureOf(Db().WriteAsync(path, "0")).Code, code) << path;
    }
    // Even the node that bears her own id is closed to ann here, because a player may not write
    // the global inbox.
    EXPECT_EQ(FailureOf(Db().WriteAsync("GlobalInboxData/" + ann, "1")).Code, Code::PermissionDenied);
    EXPECT_EQ(FailureOf(Main().Documents().OverwriteAsync("sessions", bob, {})).Code, Code::PermissionDenied);

    // The listener must stay alive during the read below, whose frames would give it time to fire.
    // That read also shows that the refused writes of "0" left bob's 7 in place.
    const Listener spy = Main().Documents().Listen("sessions", bob, [](const auto&) { ADD_FAILURE(); });
    EXPECT_EQ(Await(Other().Database().ReadAsync("PlayerData/" + bob)), "7");
}

TEST_F(CloudTest, AValueBeyondWhatAHostedCloudTakesIsRefusedClearly) {
    const std::string user = SignInAs("ann");
    const std::string node = "PlayerData/" + user + "/_Name";
    const std::string fifty(50u << 20, 'x');
    // The three values are a string of 50 MiB, a string one byte longer than 10 MiB, and a key of
    // 769 characters.
    for (const std::string& json : {'"' + fifty + '"', '"' + std::string((10u << 20) + 1, 'x') + '"',
                                    R"({")" + std::string(769, 'k') + R"(":1})"}) {
        const CloudError refused = FailureOf(Db().WriteAsync(node, json));
        EXPECT_EQ(refused.Code, Code::InvalidArgument);
        EXPECT_THAT(refused.what(), testing::HasSubstr("the cloud takes at most"));
    }
    // A refused write leaves nothing behind, while the 1 MiB string below is taken whole.
    EXPECT_EQ(Await(Db().ReadAsync(node)), "");
    const std::string large = '"' + std::string(1u << 20, 'x') + '"';
    Await(Db().WriteAsync(node, large));
    EXPECT_EQ(Await(Db().ReadAsync(node)).size(), large.size());

    // Documents have a lower limit than the tree: the text of 1 MiB that was just stored there is
    // too much for a document.
    EXPECT_EQ(FailureOf(Main().Documents().OverwriteAsync("sessions", user, {{"a", std::string(1u << 20, 'x')}})).Code,
              Code::InvalidArgument);
    EXPECT_EQ(FailureOf(Main().Functions().CallAsync("requestTime", {{"a", fifty}})).Code, Code::InvalidArgument);
}

TEST_F(CloudTest, TokensCannotBeForgedKeptOrReadFromTheFile) {
    const std::string identity = "the-guest-identity";
    const std::string token = GuestToken(identity);
    const std::string user = SignInAs(identity);
    const std::string session = *Engine::ReadFile(App().DataFolder() / Platform::Options::SessionFileName);
    // None of these may pass for a token: empty text, the user's id, the identity, the content of
    // the session file, or the token's own hash.
    for (const std::string& forged : {std::string(), user, identity, session, Crypto::Sha256Hex(token)}) {
        EXPECT_EQ(FailureOf(Other().Auth().SignInWithCustomTokenAsync(forged)).Code, Code::InvalidCredential);
    }
    // This token has not been used, since SignInAs asked for one of its own. Two hours later it is
    // refused all the same.
    Play("advance 2 hours");
    EXPECT_EQ(FailureOf(Other().Auth().SignInWithCustomTokenAsync(token)).Code, Code::InvalidCredential);
    // The other app is still signed out, because its attempts above failed.
    EXPECT_EQ(FailureOf(Other().Functions().CallAsync("requestCurrentUserToken", {})).Code, Code::NotSignedIn);

    // The session file brings the same user back after a restart.
    Play("relaunch");
    EXPECT_EQ(Main().Auth().CurrentUser()->UserId, user);
    Quit();
    const std::string stored = *Engine::ReadFile(CloudPath());
    EXPECT_THAT(stored, HasSubstr(user));
    // The user's id is found in the cloud's file as plain text, so the search would also find
    // these three if they were stored that way.
    for (const std::string& secret : {identity, token, session}) EXPECT_THAT(stored, Not(HasSubstr(secret)));

    // A session file that holds just the user's id must sign nobody in, although the id is
    // genuine.
    Engine::WriteFile(Options.Application.DataFolder / Platform::Options::SessionFileName, user);
    App();
    EXPECT_EQ(Main().Auth().CurrentUser(), nullptr);
}

TEST_F(CloudTest, AnAccountBelongsToOneUser) {
    const std::string ann = SignInAs("ann");
    const Credential web = Prompt(ProviderIds::WebAccount);
    Await(Main().Auth().LinkCredentialAsync(web));
    // The error depends on who asks: ann has this provider already, whereas bob below meets an
    // account that belongs to someone else.
    EXPECT_EQ(FailureOf(Main().Auth().LinkCredentialAsync(web)).Code, Code::ProviderAlreadyLinked);

    SignInAs("bob", Other());
    EXPECT_EQ(FailureOf(Other().Auth().LinkCredentialAsync(web)).Code, Code::CredentialAlreadyInUse);
    // Signing in with a linked account leads to the user it is linked to, so the other app changes
    // from bob to ann.
    Await(Other().Auth().SignInWithCredentialAsync(web));
    EXPECT_EQ(Other().Auth().CurrentUser()->UserId, ann);

    // Once unlinked, the web account no longer leads to ann and signs in a different user. Her
    // guest identity still finds her.
    Await(Main().Auth().UnlinkAsync(ProviderIds::WebAccount));
    Await(Other().Auth().SignInWithProviderAsync({ProviderIds::WebAccount}));
    EXPECT_NE(Other().Auth().CurrentUser()->UserId, ann);
    EXPECT_EQ(SignInAs("ann"), ann);
}

TEST_F(CloudTest, CodesServeOnceAndNoncesMustMatch) {
    Play("account android-games Ann");
    const Credential code = Prompt(ProviderIds::AndroidGames);
    // The first sign-in uses the code up, so the same credential fails the second time.
    Await(Main().Auth().SignInWithCredentialAsync(code));
    EXPECT_EQ(FailureOf(Main().Auth().SignInWithCredentialAsync(code)).Code, Code::InvalidCredential);

    // The prompt receives the hash of the nonce and the link call the nonce itself, and the two
    // must match. The attempt without it does not use the credential up, so the same one succeeds
    // once RawNonce is set.
    Credential bound = Prompt(ProviderIds::IosAccount, Crypto::Sha256Hex("nonce"));
    EXPECT_EQ(FailureOf(Main().Auth().LinkCredentialAsync(bound)).Code, Code::InvalidCredential);
    bound.RawNonce = "nonce";
    EXPECT_EQ(FailureOf(Main().Auth().LinkCredentialAsync(bound)).Code, Code::None);
}

TEST_F(CloudTest, AResetReplacesTheCallersSaveInOneEnvironment) {
    // A lambda, because each use has to start a new call.
    const auto reset = [] { return Main().Functions().CallAsync("resetUserSaveVersion4", {{"env", "QA"}}); };
    EXPECT_EQ(FailureOf(reset()).Code, Code::NotSignedIn);
    const std::string user = SignInAs("ann");
    IRealtimeDatabase& qa = Main().Database(Deployment().QADatabase);
    // This letter must be gone after the reset, which shows that the inbox is replaced and not
    // merged.
    Await(qa.WriteAsync("InboxData/" + user + "/Old", "1"));
    Await(reset());
    EXPECT_EQ(Await(qa.ReadAsync("PlayerData/" + user + "/SaveVersion/Value")), "4");
    EXPECT_EQ(Await(qa.ReadAsync("InboxData/" + user + "/Old")), "");
    // The welcome letter is dated when it came, not when the default save was written.
    const std::string dated = Await(qa.ReadAsync("InboxData/" + user + "/Messages/s1/Timestamp/Value"));
    // The timestamp is in milliseconds and Host->Now in seconds, so the tolerance of 1000 is one
    // second.
    EXPECT_NEAR(std::stod(dated), Host->Now * 1000.0, 1000.0);
    // The reset named QA, so the live database still holds nothing for this player.
    EXPECT_EQ(Await(Db().ReadAsync("PlayerData/" + user)), "");
}

TEST_F(CloudTest, TheDefaultSaveListsEverySaveClassOfAPlayer) {
    const Json save = Drive::OpenCloud(*this)->DefaultSave();
    for (const auto& saveClass : Studio::Data::Database::SaveClass::All()) {
        // The two flags must differ: a class is either shared or part of the player's default
        // save. In the same way, the path of a shared class has no owner.
        EXPECT_NE(save.contains(saveClass.Name()), saveClass.IsShared()) << saveClass.Name();
        EXPECT_EQ(Embedded::NodePath(saveClass.GetFormattedPath("ann")).Owner.empty(), saveClass.IsShared());
    }
}

TEST_F(CloudTest, ARepeatedFloorCountsOnce) {
    SignInAs("ann");
    // After floors 100 and 101 the player is counted at Floor102, one above the last floor
    // completed, and no longer has an entry at Floor101. The second 101 leaves the count at 1.
    for (const int floor : {100, 101, 101}) {
        Await(Main().Functions().CallAsync("completeDungeonFloorLive", {{"branch", "Crypt"}, {"floor", floor}}));
    }
    EXPECT_EQ(Await(Db().ReadAsync("GlobalDungeonData/Branches/Crypt/Floors/Floor101")), "");
    EXPECT_EQ(Await(Db().ReadAsync("GlobalDungeonData/Branches/Crypt/Floors/Floor102")),
              R"({"PlayerCount":{"Value":1}})");
}

TEST_F(CloudTest, AListenerHearsOldChildrenThenNewOnesUntilItStops) {
    const auto server = Drive::OpenCloud(*this);
    const auto broadcast = [&](const std::string& key) {
        // Writes straight into the server's trees, because a player's own write to the global
        // inbox would be refused. The two frames give the listener time to hear of it.
        server->Trees.Write(Deployment().LiveDatabase, Embedded::NodePath("GlobalInboxData/Messages/" + key), 1);
        Step(2);
    };
    std::vector<std::string> heard;
    broadcast("old");
    Listener listener = Db().ListenForChildren(
        "GlobalInboxData//Messages/", [&](const std::string& key, const std::string&) { heard.push_back(key); });
    // Children that exist already are not reported during the call itself but in a later frame.
    EXPECT_TRUE(heard.empty());
    // "old" is written again here but heard once in total, since a listener reports a child when
    // it first sees it. "late" comes after Stop and is not heard.
    for (const char* key : {"new", "old"}) broadcast(key);
    listener.Stop();
    broadcast("late");
    EXPECT_THAT(heard, ElementsAre("old", "new"));
}

TEST_F(CloudTest, CallsAnswerNextFrameUnlessScriptedOtherwise) {
    const auto time = [] { return Main().Functions().CallAsync("requestTime", {}); };
    Play("fail requestTime times 1\ndelay requestTime 2 times 1\nsilence requestTime times 1\nrelaunch");
    // Each scripted rule catches one call, and the calls start from left to right, so this order
    // decides which one fails, waits or stays silent. The fourth finds no rule left.
    const auto failed = time(), delayed = time(), silenced = time(), plain = time();
    EXPECT_FALSE(plain.IsCompleted());
    Step();
    EXPECT_NEAR(std::get<int64_t>(plain.Result()), Host->Now * 1000, 1);
    EXPECT_EQ(FailureOf(failed).Code, Code::Unavailable);
    // The delay is 2 seconds: one frame and 1.9 seconds fall short of it, and 0.2 more go past it.
    Wait(1.9);
    EXPECT_FALSE(delayed.IsCompleted());
    Wait(0.2);
    EXPECT_TRUE(delayed.IsCompleted());
    EXPECT_FALSE(silenced.IsCompleted());

    Play("offline");
    // Without a connection a function call fails, but a database read waits and completes once the
    // game is online again.
    const auto read = Db().ReadAsync("GlobalInboxData");
    EXPECT_EQ(FailureOf(time()).Code, Code::Unavailable);
    EXPECT_FALSE(read.IsCompleted());
    Play("online");
    EXPECT_EQ(Await(read), "");
}

TEST_F(CloudTest, ALockedFileFailsClearlyAndWorksAgainAfterwards) {
    const std::string node = "Data/" + SignInAs("ann");
    // The file stays locked while the callback runs, so the game's write has to be tried inside
    // it. When the transaction ends the lock goes, and the next write succeeds.
    Drive::OpenCloud(*this)->File.Transaction(
        [&] { EXPECT_THAT(FailureOf(Db().WriteAsync(node, "1")).what(), HasSubstr("cloud.db is locked")); });
    Await(Db().WriteAsync(node, "2"));
    EXPECT_EQ(Await(Db().ReadAsync(node)), "2");
}

TEST_F(CloudTest, ADamagedFileFailsClearlyAndIsLeftAlone) {
    const std::string user = SignInAs("ann");
    Quit();
    const std::string sound = *Engine::ReadFile(CloudPath());
    // Overwrites 8192 bytes from offset 4096 on, which keeps the beginning of the file and its
    // length intact.
    const std::string spoiltPages = std::string(sound).replace(4096, 8192, 8192, 'x');
    // An emptied file is no new cloud: the saves it held are gone, and a fresh one would hide that.
    for (const std::string& damaged :
         {std::string("not a database at all"), sound.substr(0, 5000), spoiltPages, std::string()}) {
        Engine::WriteFile(CloudPath(), damaged);
        App();
        EXPECT_THAT(Await(Cloud().CheckAvailabilityAsync()).value_or(""), HasSubstr("cloud.db is damaged"));
        EXPECT_EQ(FailureOf(Main().Functions().CallAsync("requestGuestToken", {{"in", "ann"}})).Code,
                  Code::Unavailable);
        Quit();
        // Starting, failing and quitting must leave the damaged file byte for byte as it was.
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing the whole file.
        EXPECT_TRUE(Engine::ReadFile(CloudPath()) == damaged);
    }
    Engine::WriteFile(CloudPath(), sound);
    App();
    // The session outlived the launches with a damaged cloud, so the player is signed in again
    // once the sound file is back.
    EXPECT_EQ(Main().Auth().CurrentUser()->UserId, user);
}

TEST_F(CloudTest, ADamagedRootKeepsWhatCanBeReadAndIsStoredMendedAtTheNextWrite) {
    // For example, nested(2, "1") gives [[1]].
    const auto nested = [](size_t levels, const std::string& inside) {
        return std::string(levels, '[') + inside + std::string(levels, ']');
    };
    const std::string deepest = "Data/" + SignInAs("ann") + "/kept";
    // The root is one of the levels.
    EXPECT_EQ(FailureOf(Db().WriteAsync(deepest, nested(64, "1"))).Code, Code::InvalidArgument);
    // 63 lists and the root object make 64 levels, the deepest tree that is taken. One more list
    // makes 65.
    Await(Db().WriteAsync(deepest, nested(63, "1")));
    EXPECT_EQ(Await(Db().ReadAsync(deepest)), nested(63, "1"));

    // Stored is put into the file as it stands, Read is what the game must make of it, and Damage
    // is part of the error it reports. Text cut off after a key gives that key null, and each byte
    // that is not text becomes one replacement character.
    const struct {
        std::string Player;
        std::string Stored;
        std::string Read;
        const char* Damage;
    } cases[] = {
        {"bo", R"({"kept":1,"deep":)" + Testing::DeepJson(100'000) + "}",
         R"({"kept":1,"deep":)" + nested(63, "null") + "}", "1 values nested too deeply"},
        {"cy", R"({"kept":1,"cut":{"a":2,"b")", R"({"kept":1,"cut":{"a":2,"b":null}})", "cut off at byte"},
        {"di", "{\"kept\":1,\"bad\xff\xc0\":2}", "{\"kept\":1,\"bad\xef\xbf\xbd\xef\xbf\xbd\":2}",
         "2 bytes that are not text"},
        // A number beyond a double once ended the root there, and cost every value after it.
        {"ed", R"({"kept":1,"big":1e999,"small":-2E+400,"after":3})",
         R"({"kept":1,"big":1.7976931348623157e+308,"small":-1.7976931348623157e+308,"after":3})",
         "2 numbers too large"},
    };
    for (const auto& [player, stored, read, damage] : cases) {
        const std::string root = "Data/" + SignInAs(player);
        // Creates the row first, because the UPDATE below would otherwise match nothing.
        Await(Db().WriteAsync(root + "/kept", "1"));
        Drive::OpenCloud(*this)->File.Query("UPDATE nodes SET json = ? WHERE root = ?", {stored, root});
        // Has to come before the read, which is what reports the damage.
        ExpectError(damage);
        EXPECT_EQ(Await(Db().ReadAsync(root)), read) << player;
        // Changing one value stores the whole root again, so the row must now equal the mended
        // text with just that value changed.
        Await(Db().WriteAsync(root + "/kept", "2"));
        EXPECT_EQ(Drive::OpenCloud(*this)->File.QueryValue("SELECT json FROM nodes WHERE root = ?", {root}),
                  Engine::ReplaceAll(read, R"("kept":1)", R"("kept":2)"))
            << player;
    }
}

/// The cloud's file where the device lets nobody write.
class RefusedCloudTest : public CloudTest {
protected:
    // The kernel's /sys takes no new files, not even from root. The path is set in the constructor
    // so that it holds before the test first touches the cloud.
    RefusedCloudTest() { Options.Platform.CloudFile = "/sys/morvane-cloud.db"; }
};

TEST_F(RefusedCloudTest, AFileThatTheDeviceRefusesCountsAsARefusedWrite) {
    EXPECT_THAT(Await(Cloud().CheckAvailabilityAsync()).value_or(""), HasSubstr("cannot be used"));
    // The failure must also reach the engine's record of failed writes, and as a refusal of
    // storage.
    EXPECT_TRUE(Engine::FailedWrites().Failing);
    EXPECT_TRUE(Engine::IsStorageRefusal(Engine::FailedWrites().LastError));
}

}  // namespace
}  // namespace Platform
