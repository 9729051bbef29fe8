// What the player has been shown is recorded by kind and id. Shown before the save has loaded, as in the tutorial, it
// is held on the device, through a sudden end too, and written into the save once that has loaded.
#include "data/save/records/shown_records.h"
#include "data/save/records/player_data.h"
#include "support/save_fixture.h"

namespace Studio::Data::Database {
namespace {

class ShownRecordsTest : public Testing::SaveFixture {};

TEST_F(ShownRecordsTest, WhatIsShownBeforeTheSaveLoadsReachesTheSaveOnceItHas) {
    EXPECT_TRUE(ShownRecords::Record(ShownKind::Note, "COMBAT_NOTE_CRITICAL"));
    EXPECT_FALSE(ShownRecords::Record(ShownKind::Note, "COMBAT_NOTE_CRITICAL")) << "recorded twice";
    EXPECT_TRUE(ShownRecords::Record(ShownKind::Dialogue, "Road"));
    EXPECT_TRUE(ShownRecords::Record(ShownKind::Note, "COMBAT_NOTE_MISS"));
    // A note cut short before it was read is taken back, to be told to the player later.
    ShownRecords::Forget(ShownKind::Note, "COMBAT_NOTE_MISS");
    EXPECT_TRUE(ShownRecords::IsShown(ShownKind::Note, "COMBAT_NOTE_CRITICAL"));
    EXPECT_FALSE(ShownRecords::IsShown(ShownKind::Note, "COMBAT_NOTE_MISS"));
    EXPECT_FALSE(ShownRecords::IsShown(ShownKind::Dialogue, "COMBAT_NOTE_CRITICAL")) << "the kinds are one list";
    EXPECT_FALSE(ShownRecords::WriteHeld()) << "written with no save loaded";

    // A sudden end before the save is made loses none of it.
    Kill();
    Launch();
    EXPECT_TRUE(ShownRecords::IsHeld(ShownKind::Note, "COMBAT_NOTE_CRITICAL"));
    Load();
    EXPECT_TRUE(ShownRecords::WriteHeld());
    const auto data = DB->Get<DialogueData>();
    EXPECT_TRUE(data->ExplainedNotes_.ContainsValue("COMBAT_NOTE_CRITICAL"));
    EXPECT_FALSE(data->ExplainedNotes_.ContainsValue("COMBAT_NOTE_MISS"));
    EXPECT_TRUE(data->CompletedDialogues_.ContainsValue("Road"));
    EXPECT_FALSE(ShownRecords::IsHeld(ShownKind::Note, "COMBAT_NOTE_CRITICAL")) << "still held once written";
    EXPECT_FALSE(ShownRecords::WriteHeld()) << "written twice";

    Push();
    EXPECT_EQ(Stored("DialogueData", "_ExplainedNotes"), R"([{"Value":"COMBAT_NOTE_CRITICAL"}])");
    Kill();
    Launch();
    Load();
    EXPECT_TRUE(ShownRecords::IsShown(ShownKind::Note, "COMBAT_NOTE_CRITICAL")) << "forgotten after a restart";
    EXPECT_TRUE(ShownRecords::IsShown(ShownKind::Dialogue, "Road"));
}

TEST_F(ShownRecordsTest, OnceTheSaveHasLoadedARecordGoesStraightIntoIt) {
    Load();
    const auto data = DB->Get<DialogueData>();
    EXPECT_TRUE(ShownRecords::Record(ShownKind::Cinematic, "PostIntro"));
    EXPECT_FALSE(ShownRecords::IsHeld(ShownKind::Cinematic, "PostIntro"));
    EXPECT_TRUE(data->CompletedCinematics_.ContainsValue("PostIntro"));
    data->ExplainedNotes_.AddAndWrap("COMBAT_NOTE_WEAK");
    EXPECT_TRUE(ShownRecords::IsShown(ShownKind::Note, "COMBAT_NOTE_WEAK"));
    EXPECT_FALSE(ShownRecords::Record(ShownKind::Note, "COMBAT_NOTE_WEAK"));
    ShownRecords::Forget(ShownKind::Note, "COMBAT_NOTE_WEAK");
    EXPECT_FALSE(data->ExplainedNotes_.ContainsValue("COMBAT_NOTE_WEAK"));
}

}  // namespace
}  // namespace Studio::Data::Database
