#include "combat/hud/results/end_of_mission_screen.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/encounters/encounter.h"
#include "combat/simulation/encounters/encounter_master.h"
#include "combat/simulation/entities/combatant.h"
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

// A battle lost with a foe all but beaten says how close it came, naming the foe with the least health left; dead
// foes and foes with more than a quarter of their health left do not count.
TEST_F(MissionEnd, ADefeatByAHairSaysHowCloseItCame) {
    Testing::ProvideTexts({{"MISSIONEND_DEFEAT_HINT", "Your heroes fell."},
                           {"MISSIONEND_DEFEAT_CLOSE_HINT", "Fell with {0} at {1}/{2}."}});
    const auto foe = [this](const char* name, int health, int most, bool dead) {
        Combatant& combatant = Engine::SceneObject::Create(name).AddComponent<Combatant>();
        combatant.CharacterInstanceData = std::make_shared<Korvex::Characters::CharacterInstanceData>();
        combatant.CharacterInstanceData->Name = name;
        KorvexCEHealth& shown = combatant.GetOrAddCEComponent<KorvexCEHealth>();
        shown.Initialise(health, 0, most);
        combatant.KorvexCEHealth = &shown;
        if (dead) combatant.EntityFlags = EntityFlag::Dead;
        Simulator->Enemies.push_back(&combatant);
    };
    struct Case {
        const char* Foe;
        int Health, Most;
        bool Dead;
        const char* Said;
    };
    const Case cases[] = {
        {"Cutthroat", 20, 30, false, "Your heroes fell."},
        {"Deserter", 1, 30, true, "Your heroes fell."},
        {"Bandit chief", 10, 40, false, "Fell with Bandit chief at 10/40."},
        {"Pikeman", 3, 40, false, "Fell with Pikeman at 3/40."},
        {"Archer", 8, 30, false, "Fell with Pikeman at 3/40."},
    };
    Simulator->LostBy = DefeatCause::HeroesFell;
    for (const Case& c : cases) {
        foe(c.Foe, c.Health, c.Most, c.Dead);
        Screen->ContentRoot->SetActive(false);
        Finish(false);
        EXPECT_EQ(Screen->DefeatHint->GetText(), c.Said) << "after " << c.Foe;
    }
}

}  // namespace
