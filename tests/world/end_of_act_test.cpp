/*
 * Checks the screen shown at the end of an act: which pages it makes for newly opened regions and
 * buildings, and how it steps from the rewards through those pages. Each test sets the loop
 * reached in the save and has the screen populate itself from that and the catalogue. It then
 * reads back the unlocks, the page markers and the two buttons. Next moves one page at a time, and
 * on the last page the Continue button takes its place.
 */
#include "core/services/i_localisation_manager.h"
#include "data/save/records/map_data.h"
#include "support/save_fixture.h"
#include "world/map/acts/end_of_act_content.h"
#include "world/map/map_system.h"

namespace Korvex::Map {
namespace {

// Two regions open with the second act and one building with the third; the desert has no picture of its own.
constexpr const char* Catalogue = R"(
Test/F1: !Encounter {RoomInstanceSets: [Campaign/Clearing], Type: Filler}
Test/Forest: !EncounterRegion {EncounterRegionType: Forest, Encounters: [F1], TotalNonMinibossNodeSlots: 2}
Test/Act0: !EncounterLoop {Loop: 0, EncounterRegions: [Test/Forest], CohortLoopRewards: {RewardsHigh: [{SoftCurrency: 10}, {HardCurrency: 2}, {Iron: 3}]}}
Test/Act1: !EncounterLoop {Loop: 1, EncounterRegions: [Test/Forest]}
Test/Master: !EncounterMaster
  RegionData:
    - {Region: Forest, RegionName: REGION_FOREST}
    - {Region: Undercity, RegionName: REGION_UNDERCITY, LoopUnlocked: 1}
    - {Region: Village, RegionName: REGION_VILLAGE, LoopUnlocked: 1}
    - {Region: Desert, RegionName: REGION_DESERT, LoopUnlocked: 1}
  Loops: [Test/Act0, Test/Act1]
  Encounters: [Test/F1]
Test/Buildings: !BuildingMaster {BuildingConfigs: [{State: Forge, LevelUnlocked: 1}, {State: Guild, LevelUnlocked: 2}]}
)";

class EndOfActTest : public Testing::SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        Define(Catalogue);
        Load();
        Map = StartMapService();
        // The pictures are listed with Village before Undercity, the reverse of the catalogue, so
        // a test can tell which order the pages follow. Desert is left out on purpose. Five
        // markers are one more than the fullest act here needs, which leaves one that has to be
        // hidden.
        Screen = Build(R"(
            EndOfActContent:
              BuildingMaster: Test/Buildings
              Heading: Heading
              UnlockObject: Unlock
              UnlockedHeading: Unlock/Heading
              UnlockedBody: Unlock/Body
              RewardsObject: Rewards
              RewardsTransform: Rewards
              NextButton: Next
              ContinueButton: Continue
              Configs: [{Region: Village}, {Region: Undercity}, {State: Forge}, {State: Guild}]
            Children:
              Heading: {Text: {}}
              Unlock: {Children: {Heading: {Text: {}}, Body: {Text: {}}}}
              Rewards:
                Children:
                  R0: {ItemThumbnail: {Icon: Art, Quantity: Amount}, Children: {Art: {Image: {}}, Amount: {Text: {}}}}
                  R1: {ItemThumbnail: {Icon: Art, Quantity: Amount}, Children: {Art: {Image: {}}, Amount: {Text: {}}}}
              Next: {}
              Continue: {}
              B0: {EndOfActBlip: {Active: B0/Lit}, Children: {Lit: }}
              B1: {EndOfActBlip: {Active: B1/Lit}, Children: {Lit: }}
              B2: {EndOfActBlip: {Active: B2/Lit}, Children: {Lit: }}
              B3: {EndOfActBlip: {Active: B3/Lit}, Children: {Lit: }}
              B4: {EndOfActBlip: {Active: B4/Lit}, Children: {Lit: }}
        )")
                     .GetComponent<EndOfActContent>();
    }

    // The loop has to be written before Populate, which works from the saved value.
    void Reach(int loop) const {
        DB->Get<MapData>()->LoopIndex.SetValue(loop);
        Screen->Populate();
    }

    // Reads the object's own active flag. The path must exist in the tree built above, because the
    // result of the search is used without a check.
    bool Shown(const char* path) const { return Screen->Owner().FindChild(path)->ActiveSelf(); }
    std::vector<bool> Blips() const {
        std::vector<bool> shown;
        for (const char* blip : {"B0", "B1", "B2", "B3", "B4"}) shown.push_back(Shown(blip));
        return shown;
    }

    MapSystem* Map = nullptr;
    EndOfActContent* Screen = nullptr;
};

TEST_F(EndOfActTest, RegionsComeBeforeBuildingsAndOnlyThoseWithAPictureHaveAPage) {
    Reach(1);
    // Catalogue order, not the order of the pictures; the desert has none.
    ASSERT_EQ(Screen->Unlocks().size(), 3u);
    EXPECT_EQ(Screen->Unlocks()[0].Body, Studio::Presentation::Localised("ENDOFACT_BODY_UNDERCITY"));
    EXPECT_EQ(Screen->Unlocks()[1].Body, Studio::Presentation::Localised("ENDOFACT_BODY_VILLAGE"));
    EXPECT_EQ(Screen->Unlocks()[2].Body, Studio::Presentation::Localised("ENDOFACT_BODY_FORGE"));
    // One marker for the rewards page and one for each of the three unlocks make four.
    EXPECT_EQ(Blips(), (std::vector<bool>{true, true, true, true, false}));
    EXPECT_TRUE(Shown("Rewards"));
    EXPECT_TRUE(Shown("Rewards/R1"));
    EXPECT_TRUE(Shown("Next"));
    EXPECT_FALSE(Shown("Continue"));

    // Page 0 is the rewards, so the unlock pages are 1 to 3, and the marker of the page just
    // reached must be lit.
    for (int page = 1; page <= 3; ++page) {
        Screen->Next();
        EXPECT_EQ(Screen->CurrentBlipIndex(), page);
        EXPECT_TRUE(Shown(("B" + std::to_string(page) + "/Lit").c_str()));
    }
    EXPECT_FALSE(Shown("Rewards"));
    EXPECT_FALSE(Shown("Next"));
    EXPECT_TRUE(Shown("Continue"));
    // Going on from the last page must leave the index at 3 and not run past the unlocks.
    Screen->Next();
    EXPECT_EQ(Screen->CurrentBlipIndex(), 3);
}

TEST_F(EndOfActTest, AnActThatOpensNothingShowsOnlyItsRewardsAndContinue) {
    // The catalogue unlocks things only at 1 and 2, so loop 3 has none.
    Reach(3);
    EXPECT_TRUE(Screen->Unlocks().empty());
    // With a single page there is nothing to step through, so even the first marker is hidden.
    EXPECT_EQ(Blips(), (std::vector<bool>{false, false, false, false, false}));
    EXPECT_FALSE(Shown("Next"));
    EXPECT_TRUE(Shown("Continue"));
}

}  // namespace
}  // namespace Korvex::Map
