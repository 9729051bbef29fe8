#include "app/cheats/combat_cheat_menu.h"
#include "combat/simulation/rooms/room_conditions.h"
#include "combat/simulation/rooms/room_instance.h"
#include "core/device/kernel.h"
#include "engine/async/clock.h"
#include "support/battle_fixture.h"

namespace {

using namespace Studio::Core;
using Korvex::Cheats::CombatCheatMenu;
using testing::Contains;

// Rooms whose foes stand out of reach, so that only the menu decides them. The heroes either pass or, as a player
// does, wait for an input that never comes.
constexpr const char* FarRooms = R"(
Test/Sleeper: !TestFighter {BehaviourOverride: Test/Idle, Movement: 0}
Test/Player: !TestFighter {BehaviourOverride: Behaviours/Player}
Test/Far: !Room {Legend: {s: Test/Sleeper}, Map: "1 2 . . . . s s"}
Test/Three: !Encounter {RoomInstanceSets: [Test/Far, Test/Far, Test/Far]}
Test/Gate: !Room
  Legend: {s: Test/Sleeper, e: }
  Map: "1 2 . . . . s e"
  Victory: {Exit: e, KillAll: false}
  Defeat: {Round: 3}
Test/Vigil: !Room {Legend: {s: Test/Sleeper}, Map: "1 2 . . . . s s", Victory: {Round: 4, KillAll: false}}
Test/GateThenFar: !Encounter {RoomInstanceSets: [Test/Gate, Test/Far]}
Test/VigilThenFar: !Encounter {RoomInstanceSets: [Test/Vigil, Test/Far]}
)";

class CombatCheats : public Testing::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        Define(FarRooms);
    }

    void Load(const std::string& hero, const std::string& encounter = "Test/Three") {
        LoadBattle(encounter, {hero, hero});
        Menu = Build("CombatCheatMenu: {}").GetComponent<CombatCheatMenu>();
        Menu->CombatSimulator = Simulator;
        PlayToTurnOf(Hero(0));
    }

    int Count(EventType type) const { return static_cast<int>(std::ranges::count(Events, type)); }
    int Rooms() const { return Count(EventType::EnterRoom); }
    bool AllFallen(const Korvex::Combat::CombatantList& side) const {
        return std::ranges::none_of(side, [](const auto& fighter) { return fighter->InSimulation(); });
    }

    Engine::Ref<CombatCheatMenu> Menu;
};

// The heroes that pass end their own turns; the one who waits for the player has it ended for him.
TEST_F(CombatCheats, ARoomSkippedIsWonAndTheNextBegins) {
    for (const char* hero : {"Test/Dummy", "Test/Player"}) {
        SCOPED_TRACE(hero);
        Events.clear();
        Load(hero);
        Menu->SkipRoom();
        EXPECT_TRUE(AllFallen(Simulator->Enemies));
        StepUntil("the second room", [&] { return Simulator->CurrentRoomIndex == 1; }, 60);
        EXPECT_TRUE(Simulator->PendingVictory);
        EXPECT_THAT(Events, Contains(EventType::DefeatRoom));
        // The second room has its foes, alive.
        StepUntil("its first turn", [&] { return Rooms() == 2; }, 60);
        EXPECT_FALSE(AllFallen(Simulator->Enemies));
        UnloadBattle();
    }
}

TEST_F(CombatCheats, AnEncounterSkippedEndsWonOrLostFromItsFirstRoom) {
    for (const bool victory : {true, false}) {
        SCOPED_TRACE(victory);
        Events.clear();
        Load("Test/Player");
        victory ? Menu->SkipEncounterVictory() : Menu->SkipEncounterDefeat();
        EXPECT_EQ(PlayToEnd(), victory);
        EXPECT_EQ(Rooms(), 1) << "no room follows";
        EXPECT_EQ(Count(EventType::DefeatBattle), victory ? 1 : 0);
        EXPECT_EQ(Count(EventType::LoseBattle), victory ? 0 : 1);
        EXPECT_TRUE(AllFallen(victory ? Simulator->Enemies : Simulator->Players));
        UnloadBattle();
    }
}

// A room that only its exit or its rounds win is not won by its foes' fall, and one whose rounds run out is lost: the
// skip wins it all the same, and the room asks for its own goal again when it is fought anew.
TEST_F(CombatCheats, ARoomWonAtItsExitOrAfterItsRoundsIsWonBySkippingItToo) {
    for (const char* encounter : {"Test/GateThenFar", "Test/VigilThenFar"}) {
        SCOPED_TRACE(encounter);
        Events.clear();
        Load("Test/Player", encounter);
        Menu->SkipRoom();
        StepUntil("the second room", [&] { return Simulator->CurrentRoomIndex == 1; }, 60);
        EXPECT_TRUE(Simulator->PendingVictory);
        EXPECT_EQ(Count(EventType::LoseBattle), 0);
        EXPECT_TRUE(Simulator->Rooms[0].RoomInstance->VictoryConditions->DisableDefaultCondition);
        UnloadBattle();
    }
    // The first act's region boss opens in the Thorn Warden's tower, which its exit wins and its twelfth round loses.
    Events.clear();
    Load("Test/Player", "Encounters/L0_R1_Miniboss");
    Menu->SkipEncounterVictory();
    EXPECT_TRUE(PlayToEnd());
    EXPECT_EQ(Rooms(), 1);
    EXPECT_EQ(Count(EventType::DefeatBattle), 1);
    EXPECT_EQ(Count(EventType::LoseBattle), 0);
    UnloadBattle();
}

TEST_F(CombatCheats, OutsideARunningBattleTheSkipsDoNothing) {
    LoadBattle("Test/Three", {"Test/Dummy"});
    Menu = Build("CombatCheatMenu: {}").GetComponent<CombatCheatMenu>();
    Menu->SkipRoom();
    Menu->SkipEncounterDefeat();
    Menu->CombatSimulator = Simulator;
    Menu->SkipEncounterVictory();
    Menu->SkipEncounterDefeat();
    EXPECT_EQ(Simulator->CurrentRoomIndex, 0);
    EXPECT_FALSE(AllFallen(Simulator->Players));
    EXPECT_FALSE(AllFallen(Simulator->Enemies));
    UnloadBattle();
}

TEST_F(CombatCheats, TheFrameRateDropsAndComesBackToTheDevices) {
    Kernel::UpdateTargetFramerate();
    const int usual = Engine::Time().TargetFrameRate;
    Menu = Build("CombatCheatMenu: {}").GetComponent<CombatCheatMenu>();
    Menu->LowFPS();
    EXPECT_EQ(Engine::Time().TargetFrameRate, CombatCheatMenu::LowFrameRate);
    EXPECT_NE(usual, CombatCheatMenu::LowFrameRate);
    Menu->ResetFPS();
    EXPECT_EQ(Engine::Time().TargetFrameRate, usual);
}

}  // namespace
