/*
 * Pins exact results of the core helpers: type hashes, text and number conversions, the version
 * table and the device score. The tests call the helpers directly with literal input. Where a
 * lookup is meant to fail with a logged error, the test announces the message to the fixture
 * before making the call.
 */
#include "core/core_extensions.h"
#include "core/device/device_performance_evaluator.h"
#include "core/items/game_object_type.h"
#include "core/startup/version_to_server.h"
#include "support/game_fixture.h"

namespace {

using namespace Studio::Core;
using testing::ElementsAre;
using testing::Pair;

using CoreRules = Testing::GameFixture;

TEST_F(CoreRules, StoredTypeIdsAreHashesOfOneBytePerCharacter) {
    EXPECT_EQ(SoftCurrencyGameObjectType::TypeID, 1897928387);
    EXPECT_EQ(GameObjectTypeManager::GetTypeIDFromTypeName("SoftCurrency"), 1897928387);
    // é counts as the single value 0xE9, though UTF-8 stores it in two bytes, so one xor and one
    // multiply give its hash. The euro sign, U+20AC, does not fit in a byte and throws.
    EXPECT_EQ(CoreUtilities::To32BitFnv1aHash("é"), static_cast<int>((0x811C9DC5u ^ 0xE9u) * 0x01000193u));
    EXPECT_THROW(CoreUtilities::To32BitFnv1aHash("€"), std::overflow_error);

    ExpectError("GetTypeIDFromTypeName: softcurrency");
    EXPECT_EQ(GameObjectTypeManager::GetTypeIDFromTypeName("softcurrency"), InvalidGameObjectType::TypeID);
    ExpectError("GetTypeNameFromTypeID: 0");
    EXPECT_EQ(GameObjectTypeManager::GetTypeNameFromTypeID(0), "Invalid");
}

TEST_F(CoreRules, TextAndNumberConversions) {
    // Each run of three characters is reversed, and so is a shorter tail: abc, de becomes cba, ed.
    EXPECT_EQ(CoreUtilities::EncryptID("abcdef"), "cbafed");
    EXPECT_EQ(CoreUtilities::EncryptID("abcde"), "cbaed");
    // 7.5 lies midway between 5 and 10 and goes down.
    EXPECT_EQ(CoreUtilities::ToNearestMultipleOf(7.5f, 5), 5);
    EXPECT_EQ(CoreUtilities::ToNearestMultipleOf(8.0f, 5), 10);
    EXPECT_THAT(CoreExtensions::SplitToInts("1,x,,-2", ','), ElementsAre(1, -2));
    EXPECT_EQ(CoreExtensions::ToTitleCase("the KING's half-moon"), "The King's Half-Moon");
    // The path's a=b is ignored, the fragment is cut off, and values stay percent-encoded and
    // split at the first equals sign only.
    EXPECT_THAT(CoreExtensions::ParseQueryString("https://x.example/a=b?invitedby=a%20b&empty=&.bad=1&t.s=1=2#end"),
                ElementsAre(Pair("invitedby", "a%20b"), Pair("t.s", "1=2")));
}

TEST_F(CoreRules, TheFirstEntryForAVersionWinsAndAnUnknownEnvironmentIsLive) {
    const auto record = VersionToServerInfo::Parse(R"({"VersionToServerData": [
        {"Version": "1", "Environment": "QA"}, {"Version": "1", "Environment": "DEV"},
        {"Version": "2", "Environment": "qa"}, {"Version": "3"}]})");
    EXPECT_EQ(record.GetServerAddressFromVersion("1")->Env, OnlineEnvironment::QA);
    // Environment names are case-sensitive, so qa falls back to LIVE just as a missing name does.
    EXPECT_EQ(record.GetServerAddressFromVersion("2")->Env, OnlineEnvironment::LIVE);
    EXPECT_EQ(record.GetServerAddressFromVersion("3")->Env, OnlineEnvironment::LIVE);
    EXPECT_FALSE(record.GetServerAddressFromVersion("4"));
    EXPECT_THROW(VersionToServerInfo::Parse(R"({"VersionToServerData": 7})"), std::exception);
}

TEST_F(CoreRules, TheDeviceScoreWeighsItsFiveParts) {
    DevicePerformanceEvaluator evaluator;
    EXPECT_FLOAT_EQ(evaluator.ProcessFinalScore(true), 3.3f);
    // Only the processor's count and frequency change, so these two account for the whole drop of
    // 1.2.
    evaluator.SimulatedProcessorCount = 1;
    evaluator.SimulatedProcessorFrequency = 1300;
    EXPECT_FLOAT_EQ(evaluator.ProcessFinalScore(true), 2.1f);
    EXPECT_EQ(DevicePerformanceEvaluator::LevelForScore(1.6f), DeviceGraphicsLevel::Low);
    EXPECT_EQ(DevicePerformanceEvaluator::LevelForScore(3.2f), DeviceGraphicsLevel::Medium);
}

}  // namespace
