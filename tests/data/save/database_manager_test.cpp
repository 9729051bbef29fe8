/*
 * Runs the remote save manager against an embedded cloud, through edits, pushes, lost connections,
 * sudden ends and damaged data. An edit of a loaded record is first written to a file of unsent
 * changes on the device; a push sends them and removes that file, and after a restart the next
 * load sends what was left. Tests therefore follow one pattern: load, edit, then push or relaunch,
 * and compare what the cloud holds with what the file and the records say. The log outlives a
 * relaunch, so counts of logged lines add up within a test.
 */
#include "core/core_manager.h"
#include "core/services/i_accounts_manager.h"
#include "data/content/encryption.h"
#include "data/save/records/currency_data.h"
#include "data/save/records/inbox_data.h"
#include "data/save/records/player_data.h"
#include "drive/cloud_access.h"
#include "engine/base/files.h"
#include "engine/base/text.h"
#include "platform/cloud/cloud.h"
#include "platform/cloud/embedded/server.h"
#include "platform/deployment.h"
#include "support/deep_trees.h"
#include "support/save_fixture.h"

#include <nlohmann/json.hpp>

namespace Studio::Data::Database {
namespace {

using Core::CoreManager;
using Kind = Platform::Fault::Kind;

class DatabaseManagerTest : public Testing::SaveFixture {
protected:
    std::filesystem::path PendingFile() const { return DB->GetPendingDataChangesFilePath(); }

    // Ends the app without a push and starts it again with the connection up. Planned faults are
    // cleared as well, so none carries over into the next run. Nothing is loaded yet; the test
    // calls Load when it wants that.
    void Relaunch() {
        Kill();
        Host->Online = true;
        Launch();
        Faults().clear();
    }

    /// Every loaded object, with dictionaries in the order of their keys.
    nlohmann::json Snapshot() {
        // nlohmann::json sorts the members of an object, so dictionaries filled in a different
        // order compare equal. Lists keep their order and must match entry by entry.
        return {nlohmann::json::parse(DB->Get<InboxData>()->ToJson()),
                nlohmann::json::parse(DB->Get<DialogueData>()->ToJson()),
                nlohmann::json::parse(DB->Get<CurrencyData>()->ToJson())};
    }

    // Makes one edit chosen by chance. Key and number are drawn first, whichever edit follows, and
    // the load has to be done, since the records are used without a check for null.
    void EditAtRandom(Engine::Random& random) {
        auto& messages = DB->Get<InboxData>()->Messages;
        auto& dialogues = DB->Get<DialogueData>()->CompletedDialogues_;
        // With so few keys, edits often meet a message that an earlier one made, changed or
        // removed.
        const std::string key = "s" + std::to_string(random.Range(0, 5));
        const int number = random.Range(-1000, 1000);
        const auto message = [&] { return messages.GetOrAdd(key); };
        // Adds the message if it is not there, then takes each reward with an even chance. It may
        // end with none, hence the test for null where it is used.
        const auto reward = [&] { return message()->Rewards.Find([&](auto&) { return random.Range(0, 2) == 0; }); };
        // Some edits are meant to miss: an index may lie past the end of the rewards, and the key
        // to remove may be absent. Quotes, backslashes, a letter outside ASCII, empty text and
        // sevenths in a double try the way values are written and read back. A number above 900
        // comes up about once in twenty draws, which keeps clearing rare enough for the lists to
        // grow.
        const std::vector<std::function<void()>> edits{
            [&] { DB->Get<CurrencyData>()->ActiveBundle.Expiry.SetValue(63876592800.0 + number / 7.0); },
            [&] { dialogues.AddAndWrap(fmt::format("\"ñ\\{}", number)); },
            [&] { dialogues.RemoveAt(random.Range(0, dialogues.Count())); },
            [&] { number > 900 ? dialogues.Clear() : dialogues.AddAndWrap(""); },
            [&] { number > 0 ? message()->Title.SetValue(key) : message()->Title.Unset(); },
            [&] { number > 900 ? messages.Clear() : void(number > 0 && messages.Remove(key)); },
            [&] { message()->Rewards.Add(PlayerRewardData::FromRewardData({1, number})); },
            [&] { message()->Rewards.Add(std::make_shared<PlayerRewardData>()); },
            [&] { message()->Rewards.RemoveAt(random.Range(0, 3)); },
            [&] {
                if (const auto picked = reward()) picked->Quantity.SetValue(number);
            },
        };
        edits[random.Range(0, static_cast<int>(edits.size()))]();
    }
};

TEST_F(DatabaseManagerTest, AChangeStaysInTheFileUntilItIsPushed) {
    // Before a load there is no record to edit, and Get answers null.
    EXPECT_EQ(DB->Get<PlayerData>(), nullptr);
    Load();
    DB->Get<PlayerData>()->SetLevel(5);

    // The file is named after the player, so the part before the last "_dev" is the id that also
    // stands in the database path.
    const std::string user = PendingFile().filename();
    ASSERT_THAT(user, testing::EndsWith("_dev_pdc.encrypted"));
    const Json expected{{"$type", "RemoteDatabaseChange"},
                        {"DatabaseRefPath", "PlayerData/" + user.substr(0, user.rfind("_dev")) + "/_Level/"},
                        {"ChangeType", 0},
                        {"SerialisedObject", R"({"Value":5})"}};
    // Read without naming an array as its root, the BSON list comes back as an object whose keys
    // are the indices, hence the "0".
    EXPECT_EQ(Framework::Encryption().DecryptObjectFromBsonFile(PendingFile()), (Json{{"0", expected}}));

    Push();
    EXPECT_EQ(Stored("PlayerData", "_Level"), R"({"Value":5})");
    EXPECT_FALSE(exists(PendingFile()));
    // The encrypted file is gone after the push, but its .json companion stays.
    EXPECT_TRUE(exists(PendingFile().replace_extension(".json")));
}

// The unsent changes are the player's progress: each of their two files, and its folder, reaches the disk before the
// change returns.
TEST_F(DatabaseManagerTest, AChangeIsOnTheDiskBeforeItReturns) {
    Load();
    // The counter keeps running, so only the difference after the load belongs to this change.
    const int before = Engine::FlushesToDisk();
    DB->Get<PlayerData>()->SetLevel(6);
    // Two files, each with one flush for itself and one for its folder, make four.
    EXPECT_EQ(Engine::FlushesToDisk() - before, 4);
}

TEST_F(DatabaseManagerTest, OfflineChangesSurviveASuddenEnd) {
    Load();
    Host->Online = false;
    DB->Get<PlayerData>()->SetLevel(7);
    DB->Get<DialogueData>()->CompletedDialogues_.AddAndWrap("Intro");
    // This push cannot finish while the host is offline. The edit to 8 below falls into its
    // waiting time and must not be lost with it.
    DB->PushDataChanges();
    Wait(5);
    DB->Get<PlayerData>()->SetLevel(8);

    Relaunch();
    // Starting the app sends nothing by itself; it is the load that follows which delivers the old
    // changes.
    EXPECT_EQ(Stored("PlayerData"), "");
    Load();
    // Both 7 and 8 were waiting, and they are sent in order, so the later one stands.
    EXPECT_EQ(Stored("PlayerData", "_Level"), R"({"Value":8})");
    EXPECT_TRUE(DB->Get<DialogueData>()->CompletedDialogues_.ContainsValue("Intro"));
    EXPECT_FALSE(exists(PendingFile()));
}

TEST_F(DatabaseManagerTest, ChangesMadeDuringAPushSurviveAnEndAtAnyFrame) {
    // Each round ends the app at another stage of the push, from before its first frame to several
    // frames in.
    for (int frames = 0; frames < 8; ++frames) {
        Load();
        auto& done = DB->Get<DialogueData>()->CompletedDialogues_;
        done.Clear();
        for (const char* id : {"A", "B"}) done.AddAndWrap(id);
        DB->PushDataChanges();
        Step(frames);
        done.AddAndWrap(std::to_string(frames));
        // Removing an entry moves the last one into the gap: in round 2 the list A, B, 2 becomes
        // 2, B. That is why the expected text has the number first.
        done.RemoveAt(0);
        Step();

        Relaunch();
        Load();
        EXPECT_EQ(Stored("DialogueData", "_CompletedDialogues"),
                  fmt::format(R"([{{"Value":"{}"}},{{"Value":"B"}}])", frames));
    }
}

// Resumes as soon as the push handle is set, when the first push may still be winding up. The
// second call must not be taken for part of the push that has just ended.
Engine::Task<> ChangeAfterThePushAsync(Engine::Ref<RemoteDatabaseManager> database) {
    co_await database->PushDataWaitHandle().WaitAsync();
    database->Get<PlayerData>()->SetLevel(3);
    database->PushDataChanges();
}

TEST_F(DatabaseManagerTest, AWaiterThatChangesTheSaveAtOnceIsPushedToo) {
    Load();
    DB->Get<PlayerData>()->SetLevel(2);
    DB->PushDataChanges();
    Await(ChangeAfterThePushAsync(DB));
    // Nobody awaits the second push, so it gets a few frames to finish.
    Step(5);
    EXPECT_EQ(Stored("PlayerData", "_Level"), R"({"Value":3})");
}

TEST_F(DatabaseManagerTest, RandomEditsLoadBackEqual) {
    // A fixed seed makes a failing round repeatable.
    Engine::Random random(7);
    Load();
    for (int round = 0; round < 40; ++round) {
        for (int edit = 0; edit < 50; ++edit) EditAtRandom(random);
        // The app is relaunched in rounds 3, 7, 11 and so on. Rounds 3, 15, 27 and 39 skip the
        // push, so there the changes come back from the file; in the others they come from the
        // cloud.
        if (round % 3 != 0) Push();
        if (round % 4 != 3) continue;
        const nlohmann::json before = Snapshot();
        Relaunch();
        Load();
        // Later rounds build on this state, so the test stops at the first difference.
        ASSERT_EQ(Snapshot(), before) << "round " << round;
    }
}

TEST_F(DatabaseManagerTest, ACutOrGarbledFileIsMovedAsideAndTheLoadGoesOn) {
    ExpectError("moved aside");
    Load();
    DB->Get<PlayerData>()->SetLevel(5);
    const std::filesystem::path file = PendingFile();
    const std::string whole = Engine::ReadFile(file).value();
    // Well-formed and properly encrypted, but the entry is not a change record.
    const Json alien = Json::array({{{"$type", "PlayerData"}}});
    // Naming the array root gives a real list, so the first record can be reached by index. Its
    // value is then replaced by text nested far too deep, while the rest of the file stays valid.
    Json deepValue = Framework::Encryption().DecryptObjectFromByteArray(whole, Framework::BsonRoot::Array);
    deepValue[0]["SerialisedObject"] = Testing::DeepJson(100'000);
    std::vector<std::string> damaged{Framework::Encryption().EncryptObjectToByteArray(alien),
                                     Framework::Encryption().EncryptObjectToByteArray(deepValue),
                                     Framework::Encryption().EncryptString(Testing::DeepBson(100'000))};
    // Every eighth byte gives two damaged files, one cut off there and one with that byte garbled.
    // The first cut, at 0, is an empty file.
    for (size_t at = 0; at < whole.size(); at += 8) {
        damaged.push_back(whole.substr(0, at));
        damaged.emplace_back(whole)[at] ^= 0x55;
    }

    // A flip that leaves the file readable but garbles the one record's path drops that record alone.
    const auto garbled = [this] {
        return std::ranges::count_if(Logged(),
                                     [](const std::string& line) { return Engine::Contains(line, "garbled"); });
    };
    // The running app is ended before its file is overwritten, so each load below starts from the
    // damaged bytes alone.
    Relaunch();
    for (const std::string& bytes : damaged) {
        const auto garbledBefore = garbled();
        Engine::WriteFile(file, bytes);
        Load();
        EXPECT_FALSE(exists(file));
        // remove() answers true only if the moved file was there, and also clears it away for the
        // next round. The count is compared with its earlier value because the log keeps growing.
        EXPECT_TRUE(std::filesystem::remove(file.string() + ".damaged") || garbled() > garbledBefore);
    }
    // In no round may a damaged record have reached the cloud.
    EXPECT_EQ(Stored("PlayerData"), "");
}

TEST_F(DatabaseManagerTest, AnUnsentChangeThatDoesNotFitTheSaveIsDroppedAlone) {
    Load();
    DB->Get<PlayerData>()->SetLevel(5);
    const std::filesystem::path file = PendingFile();
    const std::string user = file.filename().string().substr(0, file.filename().string().rfind("_dev"));
    using enum DatabaseVariableChangeType;
    // Of these, the checks find only the _Mithril edit and the two changes to Messages/s4 in the
    // cloud. The others have a value of the wrong kind, an unknown class or member, another
    // player's id, an operation that does not suit the member, or JSON that breaks off.
    const std::vector<RemoteDatabaseChange> changes{
        {"CurrencyData/" + user + "/_Iron/", Edit, R"({"Value":"lots"})"},
        {"CurrencyData/" + user + "/_Mithril/", Edit, R"({"Value":12})"},
        {"CurrencyData/" + user + "/_Scrolls/", Edit, R"("bare")"},
        {"CurrencyData/" + user + "/_NoSuchMember/", Edit, R"({"Value":1})"},
        {"CurrencyData/" + user + "/_SubData/s1/Nothing/", Edit, R"({"Value":1})"},
        {"NoSuchClass/" + user + "/_Level/", Edit, R"({"Value":1})"},
        {"InboxData/" + user + "/Messages/s4/", Add, R"({"Title":{"Value":"Hello"}})"},
        {"InboxData/" + user + "/Messages/s5/", Add, R"({"Title":{"Value":false}})"},
        {"InboxData/" + user + "/Messages/s4/Title/", Edit, R"({"Value":"Hi"})"},
        {"PlayerData/" + user + "/_Level/", Remove, "null"},
        {"PlayerData/someone-else/_Level/", Edit, R"({"Value":50})"},
        {"PlayerData/" + user + "/_Level/", Edit, R"({"Value":)"},
    };
    // Written past the running manager, which knows nothing of it; the load after the relaunch is
    // the first to read it.
    PendingChangesFile(user, Core::OnlineEnvironment::DEV).Save(changes);

    Relaunch();
    Load();
    // Dropping a change must not put the game into its critical error state.
    EXPECT_EQ(CoreManager::Instance()->CriticalError(), std::nullopt);
    EXPECT_EQ(Stored("CurrencyData", "_Mithril"), R"({"Value":12})");
    // The add brings "Hello" and the later edit "Hi", so this also shows that the order was kept
    // around the dropped changes.
    EXPECT_EQ(Stored("InboxData", "Messages/s4"), R"({"Title":{"Value":"Hi"}})");
    EXPECT_EQ(Stored("PlayerData", "_Level"), "");
    for (const char* refused : {"_Iron", "_Scrolls", "_NoSuchMember", "_SubData"})
        EXPECT_EQ(Stored("CurrencyData", refused), "");
    EXPECT_EQ(Stored("InboxData", "Messages/s5"), "");
    EXPECT_EQ(
        std::ranges::count_if(Logged(), [](const std::string& line) { return Engine::Contains(line, "does not fit"); }),
        6);
    EXPECT_EQ(
        std::ranges::count_if(Logged(), [](const std::string& line) { return Engine::Contains(line, "garbled"); }), 2);
    EXPECT_FALSE(exists(file));

    // Nothing is left to drop at the next start.
    Relaunch();
    // The earlier lines are still in the log, so a count that stays at 6 means that this load
    // dropped nothing.
    Load();
    EXPECT_EQ(
        std::ranges::count_if(Logged(), [](const std::string& line) { return Engine::Contains(line, "does not fit"); }),
        6);
}

TEST_F(DatabaseManagerTest, AStoredValueOfTheWrongKindCostsOnlyThatValueAndIsMended) {
    // Written straight into the cloud: text where a number belongs, bare text for an object, a
    // list for a dictionary, and a number too large for an int.
    Store("CurrencyData", R"({"_HardCurrency":{"Value":12},"_Iron":{"Value":"lots"},"_Mithril":"lots",)"
                          R"("_SubData":[1,2],"_Scrolls":{"Value":99999999999}})");
    Store("InboxData", R"({"Messages":{"s1":{"Title":{"Value":"Kept"}},"s2":5,"s3":{"Title":{"Value":[1]}}}})");
    // What all players share cannot be mended from here, and a try would hold up every later change.
    Drive::OpenCloud(*this)->Trees.Write(Platform::Deployment().DatabaseOf(Engine::EnumName(CoreManager::Env())),
                                         Platform::Embedded::NodePath("GlobalInboxData/Messages"),
                                         Json::parse(R"({"s7":{"Title":{"Value":false}}})"));
    const auto unread = [this] {
        return std::ranges::count_if(Logged(),
                                     [](const std::string& line) { return Engine::Contains(line, "cannot be read"); });
    };
    Load();
    EXPECT_EQ(CoreManager::Instance()->CriticalError(), std::nullopt);
    const auto currency = DB->Get<CurrencyData>();
    ASSERT_NE(currency, nullptr);
    // A healthy value beside damaged ones has to keep its content.
    EXPECT_EQ(currency->HardCurrency_.Value(), 12);
    EXPECT_EQ(currency->Iron_.Value(), 0);
    // A number beyond the range of int is held at the largest int and is not counted as
    // unreadable.
    EXPECT_EQ(currency->Scrolls_.Value(), std::numeric_limits<int>::max());
    // s2 is no object at all and goes as a whole. s3 stays, since only its title is unreadable.
    EXPECT_EQ(DB->Get<InboxData>()->Messages.Keys(), (std::vector<std::string>{"s1", "s3"}));
    // Six lines: _Iron, _Mithril, _SubData, the message s2, the title of s3 and the title of the
    // shared s7.
    EXPECT_EQ(unread(), 6);

    // The cloud takes what stands in the damaged values' places, so the next start finds nothing wrong.
    Push();
    EXPECT_EQ(Stored("CurrencyData", "_Iron"), R"({"Value":0})");
    EXPECT_EQ(Stored("CurrencyData", "_HardCurrency"), R"({"Value":12})");
    EXPECT_EQ(Stored("InboxData", "Messages/s2"), "");
    EXPECT_EQ(Stored("InboxData", "Messages/s1/Title"), R"({"Value":"Kept"})");
    EXPECT_EQ(CoreManager::Instance()->CriticalError(), std::nullopt);
    Relaunch();
    Load();
    // One more than before: the shared s7 is still damaged and is reported again, while the
    // player's own values no longer are.
    EXPECT_EQ(unread(), 7);
    EXPECT_EQ(DB->Get<CurrencyData>()->HardCurrency_.Value(), 12);
}

TEST_F(DatabaseManagerTest, AnIdThatCouldLeaveTheDataFolderGetsNoFile) {
    ExpectError("cannot name a file");
    for (const char* id : {"../up", "a/b", "a\\b"}) {
        // An empty path means that no file is used. The backslash counts as well, being a
        // separator on Windows.
        EXPECT_TRUE(PendingChangesFile(id, Core::OnlineEnvironment::LIVE).Path().empty());
    }
}

TEST_F(DatabaseManagerTest, AFailedReadIsRetriedAndNeverCountsAsAnAnswer) {
    ExpectError("Exception");
    Faults().push_back({"database/read/PlayerData", Kind::Fail, 0, 2});
    // A read that failed must not be taken for an empty save. The question is asked again until an
    // answer comes, and only that one counts.
    EXPECT_TRUE(Await(DB->IsNewUser()));

    ExpectError("Awaiting Indefinitely");
    Faults().push_back({"database/read/CurrencyData", Kind::Fail});
    const Engine::Task<> load = DB->LoadDataAsync();
    // This load never completes while the fault lasts, so it cannot be awaited. The test lets time
    // pass and then looks at the handle.
    Wait(10);
    EXPECT_FALSE(DB->LoadDataWaitHandle().IsSet());
    EXPECT_EQ(CoreManager::Instance()->CriticalError(), Core::ErrorType::DatabaseError);
}

TEST_F(DatabaseManagerTest, TheDefaultSaveDropsOldChangesAndNeverReplacesASave) {
    ExpectError("Exception");
    // Editing a record fetched directly still queues a change, so a level of 9 is waiting when the
    // default save is made.
    Await(DB->GetDataDirectWithoutCaching<PlayerData>())->SetLevel(9);
    Faults().push_back({"function/resetUserSaveVersion4", Kind::Fail, 0, 1});
    Await(DB->GenerateDefaultSave());
    Load();
    Push();
    // Level 1 comes from the default save. A 9 here would mean that the old change was sent after
    // it.
    EXPECT_EQ(Stored("PlayerData", "_Level"), R"({"Value":1})");

    DB->Get<PlayerData>()->SetLevel(4);
    // The player has a save by now, so this call must leave it alone, first with the 4 still
    // unsent and again once it is in the cloud.
    Await(DB->GenerateDefaultSave());
    Push();
    Await(DB->GenerateDefaultSave());
    EXPECT_EQ(Stored("PlayerData", "_Level"), R"({"Value":4})");
}

TEST_F(DatabaseManagerTest, AResetLeavesNoQueuedFragments) {
    Store("PlayerData", R"({"_Level":{"Value":3}})");
    Load();
    DB->Get<PlayerData>()->SetLevel(4);
    DB->Get<ProfileData>()->SetName("Ada");
    Await(DB->ResetAll());
    EXPECT_EQ(DB->Get<PlayerData>()->Level(), 0);
    // The level edit must not be left in the queue: sent after the reset, it would put a lone
    // _Level into the emptied save, and the player would no longer count as new.
    EXPECT_EQ(DB->PendingDataChanges().size(), 1u);

    Relaunch();
    Load();
    EXPECT_TRUE(Await(DB->IsNewUser()));
    // The profile name was never pushed before the reset, yet it outlives both the reset and the
    // relaunch.
    EXPECT_EQ(DB->Get<ProfileData>()->GetName(), "Ada");
}

TEST_F(DatabaseManagerTest, ExternalAddsAreHeardUntilUnregistered) {
    std::vector<std::string> keys;
    // Works without a load. The callback holds a reference to keys, so it must be unregistered
    // before that list goes out of scope.
    DB->RegisterForExternalDBAdds<InboxData>([&](const std::string& key, auto&) { keys.push_back(key); }, "/Messages/");
    Store("InboxData", R"({"Messages":{"s1":{"Read":{"Value":false}}}})");
    Wait(3);
    DB->UnregisterForExternalDBAdds<InboxData>();
    // The same wait as for s1 follows, so the silence about s2 comes from unregistering and not
    // from a lack of time.
    Store("InboxData", R"({"Messages":{"s2":{"Read":{"Value":false}}}})");
    Wait(3);
    EXPECT_THAT(keys, testing::ElementsAre("s1"));
}

// A push carries many changes in each call, in order and as one, so that a thousand waiting changes reach the cloud in
// a few frames. A write that the cloud refuses as malformed is left out alone; one that it forbids stops them all.
TEST_F(DatabaseManagerTest, ManyWaitingChangesArePushedInFewFramesAndInOrder) {
    Load();
    Host->Online = false;
    // Being offline keeps the edits on the device, so all thousand are waiting when the push
    // begins.
    for (int level = 1; level <= 1000; ++level) DB->Get<PlayerData>()->SetLevel(level);
    Host->Online = true;
    const Engine::Task<> push = DB->PushDataChangesAsync();
    int frames = 0;
    // The upper bound turns a push that never ends into a failed check and not a hanging test.
    for (; !push.IsCompleted() && frames < 100; ++frames) Step();
    EXPECT_LE(frames, 15);
    EXPECT_EQ(Stored("PlayerData", "_Level"), R"({"Value":1000})");
    EXPECT_FALSE(exists(PendingFile()));

    Platform::IRealtimeDatabase& cloud = Platform::Cloud().DefaultApp().Database(Platform::Deployment().DEVDatabase);
    const std::string own = "PlayerData/" + CoreManager::AccountsManager()->UserID() + "/";
    // The second path and the unfinished JSON of the fourth entry are malformed and are refused by
    // index, 1 and 3. The other two are applied in order: _Level becomes 4, then its Value child
    // becomes 5.
    const auto refusals = Await(cloud.WriteManyAsync(
        {{own + "_Level", R"({"Value":4})"}, {own + "./", "1"}, {own + "_Level/Value", "5"}, {own + "_Gold", "{"}}));
    ASSERT_EQ(refusals.size(), 2u);
    EXPECT_EQ(refusals[0].Index, 1u);
    EXPECT_EQ(refusals[1].Index, 3u);
    EXPECT_EQ(Stored("PlayerData", "_Level"), R"({"Value":5})");

    // Another player's node fails the whole call, and nothing of it is written.
    const Engine::Task<std::vector<Platform::IRealtimeDatabase::Refusal>> refused =
        cloud.WriteManyAsync({{own + "_Level", "6"}, {"PlayerData/someone/_Level", "6"}});
    EXPECT_THROW(Await(refused), Platform::CloudError);
    // The write to the player's own _Level was valid and came first in the list, yet the 5 still
    // stands.
    EXPECT_EQ(Stored("PlayerData", "_Level"), R"({"Value":5})");
}

}  // namespace
}  // namespace Studio::Data::Database
