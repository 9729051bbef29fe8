// The campaign's bosses, as its battles load them: the master of a region stands at least as high, in level and in
// health, as every foe of the region's other missions, and an act's boss as every foe of the act's missions, its
// regions' masters among them. A room can be met at any of the levels that its encounter lists for it, so a boss is
// taken at the lowest of its own and the other foes at the highest of theirs.
#include <iostream>

#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/encounters/encounter.h"
#include "combat/simulation/encounters/encounter_master.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/rooms/room_conditions.h"
#include "combat/simulation/rooms/room_entity_spawner.h"
#include "combat/simulation/rooms/room_instance.h"
#include "engine/assets/asset_store.h"
#include "heroes/character_instance_data.h"
#include "rules/rules_fixture.h"

namespace {

using namespace Korvex::Combat;
using Engine::DataNode;

struct Strength {
    std::string Who;
    int Level = 0;
    int Health = 0;
};

class CampaignBosses : public Testing::RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        Master = Engine::Assets().Get<EncounterMaster>("Campaign/Encounters");
        ASSERT_TRUE(Master);
    }

    /// Every foe of the room at that level, reinforcements included, and which of them its fall wins the room for.
    const std::vector<std::pair<Strength, bool>>& FoesOf(const RoomInstanceLevelRef& entry) {
        const std::string room = entry.AssetReferenceRoom.Address();
        const std::string key = fmt::format("{}@{}", room, entry.Level);
        if (const auto known = Loaded.find(key); known != Loaded.end()) return known->second;

        DataNode encounter = Record("Encounter", {});
        encounter.Key = "Test/OneRoom";
        encounter.Set("RoomInstanceSets", DataNode::List())
            .Add(Record("", {{"Room", room}, {"Level", std::to_string(entry.Level)}}));
        Define(std::move(encounter));
        LoadBattle("Test/OneRoom", {"Test/Hero"}, 1);
        std::vector<std::pair<Strength, bool>>& foes = Loaded[key];
        const RoomInstance& instance = *Simulator->Rooms.at(0).RoomInstance;
        const auto add = [&](const Combatant* foe) {
            if (!foe || !foe->HasCategory(GridEntityCategory::Enemy) || !foe->CharacterInstanceData) return;
            const auto& record = *foe->CharacterInstanceData;
            const bool leader = instance.VictoryConditions && instance.VictoryConditions->IsLeader(*foe);
            foes.push_back({{fmt::format("{} in {}", foe->Name(), key), record.Level, record.Health}, leader});
        };
        for (const auto& entity : instance.Entities) add(dynamic_cast<const Combatant*>(entity.Get()));
        for (const auto& spawner : instance.EntitySpawners) {
            for (const SpawnerData& reinforcement : spawner->SpawnerData) add(reinforcement.SimulationEntity.Get());
        }
        UnloadBattle();
        return foes;
    }

    /// The strongest of the encounter's foes, each measure on its own.
    void Raise(Strength& strongest, const Encounter& encounter) {
        for (const RoomInstanceSet& set : encounter.RoomInstanceSets) {
            for (const RoomInstanceLevelRef& entry : set.RoomsAssetReferences) {
                for (const auto& [foe, leader] : FoesOf(entry)) {
                    if (foe.Level > strongest.Level) strongest.Who = foe.Who;
                    strongest.Level = std::max(strongest.Level, foe.Level);
                    strongest.Health = std::max(strongest.Health, foe.Health);
                }
            }
        }
    }

    /// The leader of the encounter's last room, at the lowest of the levels at which that room can be met.
    Strength BossOf(const Encounter& encounter) {
        Strength weakest{"", std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
        EXPECT_FALSE(encounter.RoomInstanceSets.empty()) << encounter.ID;
        if (encounter.RoomInstanceSets.empty()) return weakest;
        for (const RoomInstanceLevelRef& entry : encounter.RoomInstanceSets.back().RoomsAssetReferences) {
            int leaders = 0;
            for (const auto& [foe, leader] : FoesOf(entry)) {
                if (!leader) continue;
                ++leaders;
                if (foe.Level < weakest.Level) weakest.Who = foe.Who;
                weakest.Level = std::min(weakest.Level, foe.Level);
                weakest.Health = std::min(weakest.Health, foe.Health);
            }
            EXPECT_EQ(leaders, 1) << encounter.ID << " ends in a room without one leader to slay";
        }
        return weakest;
    }

    void ExpectAbove(const Strength& boss, const Strength& strongest, const std::string& what) {
        EXPECT_GE(boss.Level, strongest.Level) << what << ": " << boss.Who << " at level " << boss.Level << ", "
                                               << strongest.Who << " at level " << strongest.Level;
        EXPECT_GE(boss.Health, strongest.Health) << what << ": " << boss.Who << " with " << boss.Health
                                                 << " health, the strongest foe before with " << strongest.Health;
        Table += fmt::format("{}: boss level {} health {}, strongest before level {} health {}\n", what, boss.Level,
                             boss.Health, strongest.Level, strongest.Health);
    }

    std::shared_ptr<EncounterMaster> Master;
    std::map<std::string, std::vector<std::pair<Strength, bool>>> Loaded;
    std::string Table;
};

TEST_F(CampaignBosses, EveryRegionsMasterAndEveryActsBossStandAboveTheFoesBeforeThem) {
    DataNode hero =
        Record("ScriptableCharacterInitData", {{"Class", "Class_Paladin"}, {"BehaviourOverride", "Behaviours/Hero"}});
    hero.Key = "Test/Hero";
    Define(std::move(hero));

    int bosses = 0;
    for (const auto& loop : Master->Loops) {
        Strength act;
        for (const auto& region : loop->EncounterRegions) {
            Strength before;
            std::shared_ptr<Encounter> master;
            for (const std::string& id : region->Encounters) {
                const auto encounter = Master->GetEncounter(id);
                ASSERT_TRUE(encounter) << id;
                Raise(act, *encounter);
                encounter->Type == EncounterType::Miniboss ? void(master = encounter) : Raise(before, *encounter);
            }
            if (!master) continue;
            ExpectAbove(BossOf(*master), before, master->ID);
            ++bosses;
        }
        if (loop->BossEncounter.empty()) continue;
        const auto boss = Master->GetEncounter(loop->BossEncounter);
        ASSERT_TRUE(boss) << loop->BossEncounter;
        ExpectAbove(BossOf(*boss), act, boss->ID);
        ++bosses;
    }
    EXPECT_GE(bosses, 9) << "every region of the first three acts has its master, and each of those acts its boss";
    RecordProperty("Bosses", Table);
    std::cout << Table;
}

}  // namespace
