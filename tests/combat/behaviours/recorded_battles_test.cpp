#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/encounters/encounter.h"
#include "combat/simulation/stats/korvex_ce_health.h"
#include "engine/base/text.h"
#include "support/autoplay_battles.h"
#include "support/battle_fixture.h"

namespace {

using namespace Korvex::Combat;

constexpr const char* Content = R"(
Test/Open: !Encounter {RoomInstanceSets: Test/Open/Room}
Test/Battery: !Encounter {RoomInstanceSets: [{Room: Rooms/Act3/Battery, Level: 9}]}
)";

/// 64-bit FNV-1a.
uint64_t Digest(const std::string& text) {
    uint64_t hash = 14695981039346656037ull;
    for (const unsigned char character : text) hash = (hash ^ character) * 1099511628211ull;
    return hash;
}

class RecordedBattles : public Testing::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        UseSource("combat/behaviours.yaml");
        Define(Testing::AutoHeroes);
        Define(Content);
        Define("Test/Open/Room: !Room\n  " + Engine::ReplaceAll(Testing::OpenRoomOfEveryFoe(), "\n", "\n  "));
    }

    /// Plays the battle to its end, and tells who stood where with what health whenever anything of that changed.
    std::string Play(const std::string& encounter, uint64_t seed, int level) {
        Engine::Rng() = Engine::Random(seed);
        LoadBattle(encounter, Testing::AutoTeam, level);
        std::string log;
        std::string last;
        const bool won = PlayToEnd([&] {
            std::string now;
            const KorvexEntityBase* acting = Simulator->CurrentCombatEntity.Get();
            now += fmt::format("{} {}:", Simulator->CurrentRoomIndex, acting ? acting->Name() : "-");
            for (const auto& [uid, entity] : Simulator->Entities) {
                if (!entity || !entity->GetCEComponent<KorvexCEHealth>()) continue;
                const KorvexGridCell* cell = entity->OccupiedCell();
                now += fmt::format(" {}@{},{}={}", uid, cell ? cell->Coordinates.x : -1,
                                   cell ? cell->Coordinates.y : -1, Health(*entity));
            }
            if (now != last) log += now + "\n";
            last = std::move(now);
        });
        const std::string story = fmt::format("{} after {} rounds in room {}, {:016x}", won ? "won" : "lost",
                                              Simulator->TotalTurnCount, Simulator->CurrentRoomIndex, Digest(log));
        UnloadBattle();
        return story;
    }
};

// Every step of these battles is what the AI chose with its searches as they were before they were made faster (a
// linear scan of the open list, every cell reset before a search, a search of its own for every goal), on the content
// as it stands: the same seed must give the same walks, strikes, abilities and deaths. A change to the rules or to the
// authored content of these battles means recording them again with the AI as it was, never with the faster one.
TEST_F(RecordedBattles, SeededBattlesGoAsTheyWentBefore) {
    const struct {
        const char* Encounter;
        uint64_t Seed;
        int Level;
        const char* Story;
    } battles[] = {
        {"Encounters/L0_Boss", 1, 8, "won after 10 rounds in room 2, 1e8b927a81ddce8f"},
        {"Encounters/L1_Boss", 7, 8, "lost after 6 rounds in room 1, 9511950f0af1567a"},
        {"Test/Battery", 1234, 10, "lost after 3 rounds in room 0, 004ae02a2ab92d6b"},
        {"Test/Open", 5, 6, "won after 12 rounds in room 1, 419a11227ba6a833"},
    };
    for (const auto& [encounter, seed, level, story] : battles) {
        EXPECT_EQ(Play(encounter, seed, level), story) << encounter;
    }
}

}  // namespace
