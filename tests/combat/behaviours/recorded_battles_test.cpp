#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/encounters/encounter.h"
#include "engine/base/text.h"
#include "support/autoplay_battles.h"
#include "support/battle_fixture.h"
#include "support/battle_story.h"

namespace {

using namespace Korvex::Combat;

constexpr const char* Content = R"(
Test/Open: !Encounter {RoomInstanceSets: Test/Open/Room}
)";

// The heroes as they played when the battle was recorded: every one as a fighter, before a support hero, such as the
// sorcerer, kept behind the fighters.
constexpr const char* HeroAsRecorded = R"(
Test/HeroAsRecorded: !BehaviourSimple
  Phases: [{Use: Behaviours/_Phase, ActionQuota: Behaviours/HeroQuota, MissionTargetingAssetRef: Targeting/Objective}]
)";

// The matron as she was when the battle was recorded: with no more health than her level gives.
constexpr const char* MatronAsRecorded = R"(
Enemies/Matron: !ScriptableCharacterInitData
  {Class: Class_Matron, Name: CLASS_MATRON, Quality: ThreeStar, RoomStartingLevelOffset: 2, Ability: Ability_AshenBrand,
   Perk: Perk_BornOfAsh, BehaviourOverride: Behaviours/Boss}
)";

class RecordedBattles : public Testing::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        UseSource("combat/behaviours.yaml");
        Define(HeroAsRecorded);
        Define(Engine::ReplaceAll(Testing::AutoHeroes, "Behaviours/Hero", "Test/HeroAsRecorded"));
        Define(Content);
        Define(MatronAsRecorded);
        Define("Test/Open/Room: !Room\n  " + Engine::ReplaceAll(Testing::OpenRoomOfEveryFoe(), "\n", "\n  "));
    }

    /// Plays the battle to its end, and tells who stood where with what health whenever anything of that changed.
    std::string Play(const std::string& encounter, uint64_t seed, int level) {
        Engine::Rng() = Engine::Random(seed);
        LoadBattle(encounter, Testing::AutoTeam, level);
        Testing::BattleStory story;
        const bool won = PlayToEnd([&] { story.Note(*Simulator); });
        std::string told = story.End(*Simulator, won);
        UnloadBattle();
        return told;
    }
};

// Every step of this battle is what the AI chose with its searches as they were before they were made faster (a linear
// scan of the open list, every cell reset before a search, a search of its own for every goal): the same seed must give
// the same walks, strikes, abilities and deaths. Its room is drawn here, so it needs the content build's room reader;
// the campaign's recorded battles are played on the rules alone, in the rules' own tests. A change to the rules means
// recording it again with the AI as it was, never with the faster one.
TEST_F(RecordedBattles, ASeededBattleOfEveryFoeGoesAsItWentBefore) {
    EXPECT_EQ(Play("Test/Open", 5, 6), "won after 12 rounds in room 1, 419a11227ba6a833");
}

}  // namespace
