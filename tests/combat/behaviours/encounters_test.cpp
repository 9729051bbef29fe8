/*
 * Plays the authored encounters from start to finish with heroes under AI control, and compares
 * the outcomes of two battles that share a seed. Each battle is boiled down to a line of text with
 * the result, rounds, room and remaining health, so a difference in any of these fails the
 * comparison. Winning is not required, only reaching an end and repeating it.
 */
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/encounters/encounter.h"
#include "combat/simulation/stats/korvex_ce_health.h"
#include "engine/assets/asset_store.h"
#include "support/battle_fixture.h"

namespace {

using namespace Korvex::Combat;

/// Heroes that the standard AI plays, as auto-play would.
constexpr const char* Content = R"(
Test/AutoKnight: !TestFighter {Health: 60, Strength: 12, Defence: 2, BehaviourOverride: Behaviours/Hero}
Test/AutoArcher: !TestFighter {Health: 45, Strength: 9, Movement: 4, BehaviourOverride: Behaviours/Hero}
Test/AutoBrute: !TestFighter {Health: 80, Strength: 14, Movement: 2, BehaviourOverride: Behaviours/Hero}
)";

class SlowEncounters : public Testing::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        UseSource("combat/behaviours.yaml");
        Define(Content);
    }

    /// Plays the encounter to its end, and describes how it went.
    std::string Play(const std::string& encounter, uint64_t seed) {
        // Seeded before the battle loads, so that random draws made during loading repeat as well.
        // Without it the second run would carry on from where the first left the generator.
        Engine::Rng() = Engine::Random(seed);
        Events.clear();
        // As many as the encounter takes: a hero with no starting cell would never fall.
        std::vector<std::string> team{"Test/AutoKnight", "Test/AutoArcher", "Test/AutoBrute"};
        // With a CharacterCount of 2 the brute is left out; with 5 the team stays at three.
        team.resize(std::min<size_t>(team.size(), Engine::Assets().Get<Encounter>(encounter)->CharacterCount));
        LoadBattle(encounter, team);
        const bool won = PlayToEnd();
        // The story must be complete before UnloadBattle, since it reads the simulator and its
        // entities.
        std::string story = fmt::format("{} after {} rounds in room {}:", won ? "won" : "lost",
                                        Simulator->TotalTurnCount, Simulator->CurrentRoomIndex);
        for (const auto& [uid, entity] : Simulator->Entities) {
            if (entity->GetCEComponent<KorvexCEHealth>())
                story += fmt::format(" {}={}", entity->Name(), Health(*entity));
        }
        UnloadBattle();
        return story;
    }
};

TEST_F(SlowEncounters, EveryAuthoredEncounterEndsAndASeedGivesTheSameBattle) {
    std::vector<std::string> encounters;
    for (const std::string& address : Engine::Assets().Addresses()) {
        // Definitions under Test/ belong to the tests and are left out.
        if (Engine::Assets().ClassAt(address) == "Encounter" && !address.starts_with("Test/")) {
            encounters.push_back(address);
        }
    }
    ASSERT_FALSE(encounters.empty());
    for (const std::string& encounter : encounters) {
        // Three seeds, each played twice, make six battles per encounter.
        for (const uint64_t seed : {1u, 7u, 1234u}) {
            SCOPED_TRACE(encounter);
            const std::string first = Play(encounter, seed);
            EXPECT_EQ(Play(encounter, seed), first) << encounter << " with seed " << seed;
        }
    }
}

}  // namespace
