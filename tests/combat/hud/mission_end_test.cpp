#include "combat/hud/results/end_of_mission_screen.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/encounters/encounter.h"
#include "combat/simulation/encounters/encounter_master.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/rooms/room_conditions.h"
#include "combat/simulation/rooms/room_instance.h"
#include "combat/simulation/stats/korvex_ce_health.h"
#include "core/services/i_localisation_manager.h"
#include "data/save/records/currency_data.h"
#include "data/save/records/map_data.h"
#include "data/save/rewards/reward_receiver.h"
#include "engine/ui/text.h"
#include "heroes/character_instance_data.h"
#include "heroes/xp_config.h"
#include "support/fake_texts.h"
#include "support/save_fixture.h"
#include "world/map/map_system.h"

namespace {

using namespace Korvex::Combat;
using Studio::Core::CoreManager;
using Studio::Data::Database::CurrencyData;
using Studio::Data::Database::IRewardReceiver;
using Studio::Data::Database::RewardReceiver;

/// A map of one forest node, a loaded save, and the results screen of a battle over that node.
class MissionEnd : public Testing::SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        Define(R"(
            Test/Node: !Encounter {RoomInstanceSets: [Campaign/Clearing], Type: Progression, TargetRating: 10, Rewards: [{SoftCurrency: 40, Source: Encounter}]}
            Test/Forest: !EncounterRegion {EncounterRegionType: Forest, Encounters: [Node], TotalNonMinibossNodeSlots: 1}
            Test/Act: !EncounterLoop {Loop: 0, EncounterRegions: [Test/Forest]}
            Test/Master: !EncounterMaster
              RegionData: [{Region: Forest, NodeCount: 1}]
              Loops: [Test/Act]
              Encounters: [Test/Node]
              EncounterReplaySoftCurrencyModifier: 0.5
            Test/XP: !XPConfig {XPBase: 100, XPRewardRatio: 0.5}
        )");
        Load();
        Map = StartMapService();
        Await(Map->RefreshMapDataAsyncVoid());
        CoreManager::Provide<IRewardReceiver>(Build("RewardReceiver: {}").GetComponent<RewardReceiver>());
        Screen = Build(R"(
            EndOfMissionScreen: {XPConfig: Test/XP, Header: Title, ContentRoot: Content, ReplayButton: Again, ContinueButton: On, DefeatHint: Hint}
            Children: {Title: {Text: {}}, Content: {Active: false}, Again: {}, On: {}, Hint: {Text: {}}}
        )")
                     .GetComponent<EndOfMissionScreen>();
        auto& simulator = Engine::SceneObject::Create("Simulator").AddComponent<CombatSimulator>();
        simulator.Encounter = Map->EncounterMaster->GetEncounter("Node");
        Screen->CombatSimulator = &simulator;
        Simulator = &simulator;
        Step();
    }

    void Finish(bool victory) {
        Screen->Populate(victory);
        StepUntil("the results to show", [this] { return Screen->ContentRoot->ActiveSelf(); });
    }

    int Coins() const { return DB->Get<CurrencyData>()->SC(); }

    Korvex::Map::MapSystem* Map = nullptr;
    EndOfMissionScreen* Screen = nullptr;
    CombatSimulator* Simulator = nullptr;
};

TEST_F(MissionEnd, AFirstWinPaysInFullOnceAndAWinAgainPaysTheReplayShare) {
    const int before = Coins();
    const int baseXP = Screen->XPConfig->CalculateXP(10);
    Finish(true);
    EXPECT_FALSE(Screen->IsReplay());
    ASSERT_EQ(Screen->AppliedRewards.size(), 2u);
    EXPECT_EQ(Screen->AppliedRewards[1].RewardType, Studio::Core::XPGameObjectType::TypeID);
    EXPECT_EQ(Screen->AppliedRewards[1].Quantity, baseXP / 2);
    EXPECT_EQ(Coins(), before + 40);
    EXPECT_FALSE(Screen->ReplayButton->ActiveSelf());
    EXPECT_TRUE(Screen->ContinueButton->ActiveSelf());

    // Showing the results again pays nothing more.
    Wait(1);
    EXPECT_EQ(Coins(), before + 40);

    // Once the map has shown the win, the node is a completed one: winning it again is a replay.
    for (const auto& region : DB->Get<Korvex::Map::MapData>()->MapRegions)
        for (const auto& node : region->ActiveEncounters) node->New = false;
    Finish(true);
    EXPECT_TRUE(Screen->IsReplay());
    ASSERT_EQ(Screen->AppliedRewards.size(), 1u);
    EXPECT_EQ(Screen->AppliedRewards[0].Quantity, 20);
    EXPECT_EQ(Coins(), before + 60);
}

TEST_F(MissionEnd, ADefeatPaysNothingAndOffersAReplay) {
    const int before = Coins();
    Finish(false);
    EXPECT_TRUE(Screen->AppliedRewards.empty());
    EXPECT_EQ(Coins(), before);
    EXPECT_TRUE(Screen->ReplayButton->ActiveSelf());
}

// All three heroes may stand when the round limit loses a room: the words must not say that they fell.
TEST_F(MissionEnd, ADefeatSaysWhatLostIt) {
    Testing::ProvideTexts({{"MISSIONEND_DEFEAT_HINT", "Your heroes fell."},
                           {"MISSIONEND_DEFEAT_ROUNDS_HINT", "Won within {0} rounds."},
                           {"MISSIONEND_DEFEAT_TARGETS_HINT", "Your charge fell."}});
    const auto hint = [this] { return Screen->DefeatHint->GetText(); };
    Simulator->LostBy = DefeatCause::RoundsRanOut;
    Simulator->LostRoomLastRound = 11;
    Finish(false);
    EXPECT_EQ(hint(), "Won within 11 rounds.");

    Simulator->LostBy = DefeatCause::TargetsFell;
    Screen->ContentRoot->SetActive(false);
    Finish(false);
    EXPECT_EQ(hint(), "Your charge fell.");

    Simulator->LostBy = DefeatCause::HeroesFell;
    Screen->ContentRoot->SetActive(false);
    Finish(false);
    EXPECT_EQ(hint(), "Your heroes fell.");
}

/// A foe of the room at `health` of `most`, fallen or standing, and crowned as the room's leader or not.
struct Foe {
    int Health, Most;
    bool Dead = false, Leader = false;
};

// The words of a battle lost as the heroes fell speak of the mission's goal where it is a leader, and of the foes
// still standing otherwise; "close" only where the goal, the last foe or the last room's foes together were left
// with no more than a quarter of their health.
TEST_F(MissionEnd, ADefeatSaysHowCloseItCameOnlyWhereItWasClose) {
    Testing::ProvideTexts({{"MISSIONEND_DEFEAT_HINT", "Your heroes fell."},
                           {"MISSIONEND_DEFEAT_CLOSE_HINT", "Close: {0} at {1}/{2}."},
                           {"MISSIONEND_DEFEAT_LEFT_HINT", "Left: {0} at {1}/{2}."},
                           {"MISSIONEND_DEFEAT_UNREACHED_HINT", "Not reached: {0}."},
                           {"MISSIONEND_DEFEAT_CLOSE_FOES_HINT", "Close: the foes at {0}/{1}."},
                           {"MISSIONEND_DEFEAT_FOES_LEFT_HINT", "One foe stood."},
                           {"MISSIONEND_DEFEAT_FOES_LEFT_HINT_PLURAL", "{0} foes stood."},
                           {"MISSIONEND_LAST_FOE", "the last foe"},
                           {"GOAL_WARDEN", "the Warden"}});
    struct Case {
        const char* Goal;
        int Rooms, Room;
        std::vector<Foe> Foes;
        const char* Said;
    };
    const Case cases[] = {
        // A leader's mission lost before the leader's room, a foe all but beaten there.
        {"GOAL_WARDEN", 3, 0, {{1, 33}, {30, 30}}, "Not reached: the Warden."},
        {"GOAL_WARDEN", 3, 2, {{10, 40, false, true}, {30, 30}}, "Close: the Warden at 10/40."},
        {"GOAL_WARDEN", 3, 2, {{11, 40, false, true}, {1, 33}}, "Left: the Warden at 11/40."},
        {"GOAL_WARDEN", 3, 2, {{0, 40, true, true}, {1, 33}}, "Your heroes fell."},
        // The last foe of the last room, and of a room with more to come.
        {"", 2, 1, {{1, 33}, {0, 30, true}}, "Close: the last foe at 1/33."},
        {"", 2, 1, {{30, 33}, {0, 30, true}}, "Left: the last foe at 30/33."},
        {"", 2, 0, {{1, 33}}, "One foe stood."},
        // The foes of the last room together, the fallen counted in their whole.
        {"", 1, 0, {{5, 40}, {5, 40}, {0, 40, true}}, "Close: the foes at 10/120."},
        {"", 1, 0, {{1, 40}, {30, 40}, {0, 40, true}}, "2 foes stood."},
        {"", 2, 0, {{1, 40}, {1, 40}, {0, 40, true}}, "2 foes stood."},
        {"", 1, 0, {{0, 40, true}}, "Your heroes fell."},
    };
    Simulator->LostBy = DefeatCause::HeroesFell;
    auto& room = Engine::SceneObject::Create("Room").AddComponent<RoomInstance>();
    auto& victory = room.Owner().AddComponent<RoomVictoryConditions>();
    victory.EnableSpecificTargetDeaths = true;
    room.VictoryConditions = &victory;
    Simulator->CurrentRoomInstance = &room;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Said);
        Simulator->Encounter->Leader = c.Goal;
        Simulator->Rooms.assign(static_cast<size_t>(c.Rooms), {});
        Simulator->CurrentRoomIndex = c.Room;
        Simulator->Enemies.clear();
        victory.SpecificTargets.clear();
        for (const Foe& foe : c.Foes) {
            Combatant& combatant = Engine::SceneObject::Create("Foe").AddComponent<Combatant>();
            KorvexCEHealth& health = combatant.GetOrAddCEComponent<KorvexCEHealth>();
            health.Initialise(foe.Health, 0, foe.Most);
            combatant.KorvexCEHealth = &health;
            if (foe.Dead) combatant.EntityFlags = EntityFlag::Dead;
            if (foe.Leader) victory.SpecificTargets.emplace_back(&combatant);
            Simulator->Enemies.push_back(&combatant);
        }
        Screen->ContentRoot->SetActive(false);
        Finish(false);
        EXPECT_EQ(Screen->DefeatHint->GetText(), c.Said);
    }
}

}  // namespace
