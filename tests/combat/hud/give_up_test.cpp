// A battle given up from the pause, as a player does it: the pause's button asks first, the question can be left for
// the pause again, and once confirmed the battle ends on the defeat screen of a lost battle, which says why, pays
// nothing and counts the attempt on the map; from there it is tried again from its first room, or left for the map.
#include "combat/hud/combat_ui_input_system.h"
#include "combat/hud/controls/pause_button.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/stats/korvex_ce_health.h"
#include "core/core_manager.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/currency_data.h"
#include "data/save/records/map_data.h"
#include "engine/async/clock.h"
#include "engine/scene/world.h"
#include "heroes/character_instance_data.h"
#include "state/state_manager.h"
#include "support/first_mission.h"
#include "support/hub_fixture.h"

namespace {

using namespace Korvex::Combat;
using Studio::Core::CoreManager;

// The story's first mission, chosen on the war map, as the map then counts its attempts.
constexpr const char* Mission = "L0_R1_Progression_1_Priestess_Tutorial";

class GiveUp : public Testing::HubFixture {
protected:
    CombatSimulator& Battle() const {
        CombatSimulator* simulator = Engine::Scenes().FindComponent<CombatSimulator>();
        if (!simulator) throw std::runtime_error("no battle");
        return *simulator;
    }

    /// Until the pause button pauses and the battle can be given up, as at a hero's turn.
    void WaitForThePause() {
        StepUntil("a pause", [&] {
            const auto* button = Engine::Scenes().FindComponent<PauseButton>();
            const auto* simulator = Engine::Scenes().FindComponent<CombatSimulator>();
            return button && button->CanPause() && simulator && simulator->CanGiveUp();
        });
    }

    /// The mission's attempts, as the map keeps them.
    static int Attempts() {
        const auto data = CoreManager::DB()->Get<Korvex::Map::MapData>();
        for (const auto& region : data->MapRegions.ToVector()) {
            for (const auto& record : region->ActiveEncounters.ToVector())
                if (record->EncounterID.Value() == Mission) return record->AttemptedCount.Value();
        }
        throw std::runtime_error("the mission is not on the map");
    }

    static int Coins() { return CoreManager::DB()->Get<Studio::Data::Database::CurrencyData>()->SC(); }

    std::vector<int> Experience() const {
        std::vector<int> experience;
        for (const auto& hero : Battle().Players) experience.push_back(hero->CharacterInstanceData->XP);
        return experience;
    }

    void GiveUpFromThePause() {
        WaitForThePause();
        Play(R"(tap Pause
wait object PauseModal within 3
tap PauseModal/Window/Buttons/GiveUp
wait text "Give up the battle?" within 2
tap PauseModal/GiveUpQuestion/Window/Buttons/Confirm
wait state PostBattle within 60
wait text Defeat within 10
wait 2)");
    }
};

TEST_F(GiveUp, AMissionGivenUpIsLostAndIsTriedAgainOrLeft) {
    Play(R"(start from known_town
wait state Hub
wait no object LoadingScreen within 30)");
    const int attempts = Attempts(), coins = Coins();
    Testing::ChooseTheFirstMissionsTeam(*this);
    Play("tap EmbarkButton\nwait state Combat within 60");
    WaitForThePause();
    const std::vector<int> experience = Experience();

    // The question says what follows; leaving it, by its button or the back key, goes back to the pause, and resuming
    // gives the battle back.
    Play(R"(tap Pause
wait object PauseModal within 3
expect text "\"Give up\" ends it as lost"
tap PauseModal/Window/Buttons/GiveUp
wait text "Give up the battle?" within 2
expect text "The battle counts as lost"
expect no object PauseModal/Window
tap PauseModal/GiveUpQuestion/Window/Buttons/KeepFighting
wait object PauseModal/Window within 2
expect no object PauseModal/GiveUpQuestion
tap PauseModal/Window/Buttons/GiveUp
wait object PauseModal/GiveUpQuestion within 2
back
wait object PauseModal/Window within 2
tap PauseModal/Window/Buttons/Resume
wait no object PauseModal within 2)");
    EXPECT_TRUE(Battle().IsRunning());
    EXPECT_TRUE(Battle().CanGiveUp());

    GiveUpFromThePause();
    Play(R"(expect text "You gave up, and your heroes left the field"
expect no text "Your heroes fell"
expect object Results/Window/Buttons/Replay
expect object Results/Window/Buttons/Continue
expect no object Results/Window/Rewards)");
    EXPECT_FALSE(Battle().PendingVictory);
    EXPECT_EQ(Attempts(), attempts + 1);
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(Experience(), experience);
    for (const auto& hero : Battle().Players) EXPECT_TRUE(hero->InSimulation()) << hero->Name() << " fell";

    // Tried again, it starts anew from its first room, with every hero at full health, and can be given up again.
    Play(R"(tap Results/Window/Buttons/Replay
wait state Combat within 60
wait no object Results within 10)");
    WaitForThePause();
    EXPECT_EQ(Battle().CurrentRoomIndex, 0);
    EXPECT_EQ(Battle().LostBy, DefeatCause::None);
    for (const auto& hero : Battle().Players) {
        const auto& health = *Engine::Ref(hero->GetCEComponent<KorvexCEHealth>());
        EXPECT_EQ(health.Value(), health.MaxValue) << hero->Name();
    }

    GiveUpFromThePause();
    EXPECT_EQ(Attempts(), attempts + 2);
    Play(R"(tap Results/Window/Buttons/Continue
wait state Campaign within 60)");
    EXPECT_EQ(Coins(), coins);
}

// While the heroes fight alone, faster than the player would: the pause holds that time, the give-up ends the battle
// there, and trying again gives the heroes back to the player at the usual pace.
TEST_F(GiveUp, ABattleOnAutoPlayIsGivenUpAndTriedAgainByHand) {
    Play(R"(start from known_town
wait state Hub
wait no object LoadingScreen within 30
fight Encounters/L0_R1_Filler_3 Themes/Forest)");
    ASSERT_TRUE(Battle().CombatInput && Battle().CombatInput->AutoPlay);
    const float pace = Engine::Time().Scale;
    ASSERT_GT(pace, 1.0f);
    WaitForThePause();
    Play("tap Pause\nwait object PauseModal within 3");
    EXPECT_EQ(Engine::Time().Scale, 0.0f);
    Play(R"(tap PauseModal/Window/Buttons/GiveUp
tap PauseModal/GiveUpQuestion/Window/Buttons/Confirm)");
    EXPECT_EQ(Engine::Time().Scale, pace) << "the pause kept the time it held";
    Play(R"(wait state PostBattle within 60
wait text Defeat within 10
expect text "You gave up"
tap Results/Window/Buttons/Replay
wait state Combat within 60
wait no object Results within 10)");
    WaitForThePause();
    EXPECT_FALSE(Battle().CombatInput->AutoPlay);
    EXPECT_EQ(Engine::Time().Scale, 1.0f);
}

// Once the heroes have fallen the battle is lost, though its last blow and its end still play out: from then on the
// back key pauses nothing, so nothing offers to start the battle again in place of its defeat, and the results of
// the defeat follow as they would have.
TEST_F(GiveUp, TheBackKeyPausesNothingOnceTheHeroesHaveFallen) {
    Play(R"(start from known_town
wait state Hub
wait no object LoadingScreen within 30)");
    const int attempts = Attempts();
    Testing::ChooseTheFirstMissionsTeam(*this);
    Play("tap EmbarkButton\nwait state Combat within 60");
    WaitForThePause();
    Play(R"(tap Cheats/Open
wait object Cheats/Menu
tap Cheats/Menu/Window/Body/Commands/SkipEncounterDefeat)");
    // The key is pressed at every frame, as by a player who keeps pressing it while the last blow plays out; the pause
    // button, where it still shows, says that it cannot pause either.
    const Engine::Ref<PauseButton> button(Engine::Scenes().FindComponent<PauseButton>());
    ASSERT_TRUE(button);
    int pauses = 0, lit = 0;
    using Studio::StateManagement::StateManager;
    for (int frame = 0; frame < 3600 && !StateManager::CurrentState().Is<Korvex::State::PostBattle>(); ++frame) {
        Play("back");
        if (Engine::Scenes().FindObject("PauseModal")) ++pauses;
        if (button && button->CanPause()) ++lit;
    }
    ASSERT_TRUE(StateManager::CurrentState().Is<Korvex::State::PostBattle>()) << "no results came";
    EXPECT_EQ(pauses, 0) << "the back key paused a battle already lost";
    EXPECT_EQ(lit, 0) << "the pause button offered to pause a battle already lost";
    Play("wait text Defeat within 10\nexpect text \"Your heroes fell\"");
    EXPECT_EQ(Attempts(), attempts + 1);
}

}  // namespace
