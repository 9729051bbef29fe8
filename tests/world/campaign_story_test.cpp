// The campaign's own acts, as the map places them: a region's story goes on straight after each of its victories.
#include "combat/simulation/encounters/encounter.h"
#include "combat/simulation/encounters/encounter_master.h"
#include "data/save/records/map_data.h"
#include "support/save_fixture.h"
#include "world/map/map_system.h"

namespace Korvex::Map {
namespace {

using Combat::EncounterType;

class CampaignStory : public Testing::SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        Load();
        Map = StartMapService("MapSystem: {EncounterMasterRef: Campaign/Encounters, RefreshIntervalHours: 6}");
        Step();
    }

    MapData& Saved() const { return *DB->Get<MapData>(); }

    /// The story missions of the region that stand on the map and are not won yet.
    std::vector<std::string> OpenStory(const MapRegionData& region) const {
        std::vector<std::string> open;
        for (const auto& entry : region.ActiveEncounters) {
            const auto encounter = Map->EncounterMaster->GetEncounter(entry->EncounterID.Value());
            if (encounter && encounter->Type == EncounterType::Progression && !entry->Completed.Value())
                open.push_back(entry->EncounterID.Value());
        }
        return open;
    }

    MapSystem* Map = nullptr;
};

// Within one stretch of the day's missions, with no new missions placed: after each story victory the region still
// shows a story mission to play, until its whole story is won and its master comes.
TEST_F(CampaignStory, EveryActsStoryGoesOnAfterEachVictoryWithoutWaitingForNewMissions) {
    int checked = 0;
    for (const auto& loop : Map->EncounterMaster->Loops) {
        SCOPED_TRACE("act " + std::to_string(loop->Loop + 1));
        Saved().LoopIndex.SetValue(loop->Loop);
        Saved().MapRegions.Clear();
        Await(Map->RefreshMapDataAsyncVoid());
        Map->PendingEncounterSource = EncounterSource::Campaign;
        for (const auto& region : Saved().MapRegions) {
            const auto authored = std::ranges::find(loop->EncounterRegions, region->Region.Value(),
                                                    [](const auto& entry) { return entry->EncounterRegionType; });
            ASSERT_NE(authored, loop->EncounterRegions.end());
            const auto story = std::ranges::count_if((*authored)->Encounters, [&](const std::string& id) {
                const auto encounter = Map->EncounterMaster->GetEncounter(id);
                return encounter && encounter->Type == EncounterType::Progression;
            });
            for (int won = 0; won < story; ++won) {
                const std::vector<std::string> open = OpenStory(*region);
                ASSERT_FALSE(open.empty()) << Engine::EnumName(region->Region.Value())
                                           << " shows no story mission after " << won << " of " << story << " are won";
                Await(Map->CompleteEncounter(open.front(), 3, 4, 5));
                region->PendingCompleteData.reset();
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 10);
}

// An act's regions each tell a story of their own, so none of them fights its story in a room that another region's
// story is fought in.
TEST_F(CampaignStory, EachRegionsStoryIsFoughtInRoomsOfItsOwn) {
    int regions = 0;
    for (const auto& loop : Map->EncounterMaster->Loops) {
        SCOPED_TRACE("act " + std::to_string(loop->Loop + 1));
        std::map<std::string, std::string> storyOf;
        for (const auto& region : loop->EncounterRegions) {
            const std::string name = Engine::EnumName(region->EncounterRegionType);
            ++regions;
            for (const std::string& id : region->Encounters) {
                const auto encounter = Map->EncounterMaster->GetEncounter(id);
                ASSERT_TRUE(encounter) << id;
                if (encounter->Type != EncounterType::Progression) continue;
                for (const auto& set : encounter->RoomInstanceSets) {
                    for (const auto& entry : set.RoomsAssetReferences) {
                        const auto first = storyOf.emplace(entry.AssetReferenceRoom.Address(), name).first;
                        EXPECT_EQ(first->second, name)
                            << id << " fights in " << first->first << ", as " << first->second << "'s story does";
                    }
                }
            }
        }
    }
    EXPECT_GE(regions, 7);
}

// The results of every mission, won or lost, lead back to the war map where it was chosen: none sends the company home
// to the town instead, so that where a battle ends is never a surprise.
TEST_F(CampaignStory, EveryMissionLeadsBackToTheWarMapItWasChosenFrom) {
    std::vector<std::string> home;
    for (const auto& encounter : Map->EncounterMaster->Encounters)
        if (encounter && encounter->ReturnToHub) home.push_back(encounter->ID);
    EXPECT_THAT(home, testing::IsEmpty()) << "these lead to the town";
    EXPECT_GT(Map->EncounterMaster->Encounters.size(), 20u);
}

}  // namespace
}  // namespace Korvex::Map
