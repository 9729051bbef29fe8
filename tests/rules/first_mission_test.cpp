// The first mission of the war map, as the starting company meets it: two heroes at level 1, well above the power
// that its card recommends, played by auto-play or as the mentor's first lesson shows. A first walk made as the lesson
// shows must not draw both cutthroats' blades and their bleeding onto one hero before the team has formed up.
#include <fmt/ranges.h>

#include <map>
#include <numeric>

#include "combat/simulation/arena/korvex_arena_grid.h"
#include "combat/simulation/arena/korvex_grid_cell.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/encounters/encounter.h"
#include "combat/simulation/entities/combatant.h"
#include "engine/base/random.h"
#include "heroes/character_instance_data.h"
#include "rules/rules_fixture.h"

namespace {

using namespace Korvex::Combat;

constexpr const char* Mission = "Encounters/L0_R1_Progression_1_Priestess_Tutorial";

class FirstMission : public Testing::RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        // The mercenary and the gunslinger whom the company starts with, in their first line-up.
        for (const auto& [name, heroClass, ability, perk] :
             {std::tuple("Mercenary", "Class_Mercenary", "Ability_Cleave", "Perk_Bloodlust"),
              {"Gunslinger", "Class_Gunslinger", "Ability_Quickdraw", "Perk_Deadeye"}}) {
            Engine::DataNode hero = Record(
                "ScriptableCharacterInitData",
                {{"Class", heroClass}, {"Ability", ability}, {"Perk", perk}, {"BehaviourOverride", "Behaviours/Hero"}});
            hero.Key = fmt::format("Start/{}", name);
            Team.push_back(hero.Key);
            Define(std::move(hero));
        }
    }

    std::vector<std::string> Team;
};

// The lesson drags the first hero to the cell straight beside the nearer cutthroat (the mentor marks it in gold): only
// that cutthroat can strike him there in the foes' first turn.
TEST_F(FirstMission, TheWalkThatTheMentorShowsEndsWithinReachOfOneFoeOnly) {
    LoadBattle(Mission, Team, 1);
    const KorvexGridCell& gold = *Engine::Ref(Simulator->GridSystem->GetGridCell(2, 3));
    std::vector<std::string> reaching;
    for (const auto& foe : Simulator->Enemies) {
        foe->CacheReachableTiles();
        if (foe->AttackableCellIndices.contains(gold.Index)) reaching.push_back(foe->Name());
    }
    EXPECT_EQ(reaching.size(), 1u) << fmt::format("{}", fmt::join(reaching, ", "));
    UnloadBattle();
}

// On auto-play, over a run of seeds, the company wins; no hero falls in the first three rounds, and the foes' first
// round takes less than half of any hero's health, as the team has not formed up yet.
TEST_F(FirstMission, TheStartingCompanyWinsItOnAutoPlayAndLosesNoHeroInTheFirstRounds) {
    constexpr uint64_t Seeds = 10;
    int won = 0;
    for (uint64_t seed = 1; seed <= Seeds; ++seed) {
        SCOPED_TRACE(fmt::format("seed {}", seed));
        Engine::Rng() = Engine::Random(seed);
        LoadBattle(Mission, Team, 1);
        if (seed == 1) {
            const auto& heroes = Simulator->CharacterInstanceData;
            const int power = std::accumulate(heroes.begin(), heroes.end(), 0,
                                              [](int sum, const auto& hero) { return sum + hero->Rating; }) /
                              static_cast<int>(heroes.size());
            EXPECT_GE(power, Simulator->Encounter->TargetRating) << "the company is at or above the recommended power";
        }
        // What the foes' first round takes from a hero: all that he loses until his second turn has ended, with the
        // bleeding that their blades leave, which he loses as that turn starts.
        std::map<std::string, int> full, turnsDone, firstRound, fellIn;
        for (const auto& hero : Simulator->Players) full[hero->Name()] = Health(*hero);
        const KorvexEntityBase* acting = nullptr;
        won += PlayToEnd([&] {
            for (const auto& hero : Simulator->Players) {
                if (!hero) continue;
                const std::string& name = hero->Name();
                const int health = Health(*hero);
                if (acting == hero.Get() && Simulator->CurrentCombatEntity != hero.Get()) ++turnsDone[name];
                if (turnsDone[name] < 2) firstRound[name] = full[name] - health;
                if (health <= 0) fellIn.try_emplace(name, Simulator->TotalTurnCount + 1);
            }
            acting = Simulator->CurrentCombatEntity.Get();
        });
        UnloadBattle();
        for (const auto& [name, health] : full) {
            EXPECT_LT(2 * firstRound[name], health)
                << name << " loses " << firstRound[name] << " of " << health << " in the first round";
            if (fellIn.contains(name)) EXPECT_GT(fellIn[name], 3) << name << " falls in round " << fellIn[name];
        }
    }
    EXPECT_EQ(won, Seeds);
}

}  // namespace
