#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/encounters/encounter.h"
#include "combat/simulation/stats/korvex_ce_health.h"
#include "engine/base/text.h"
#include "support/battle_fixture.h"

namespace {

using namespace Korvex::Combat;

/// Heroes of three classes under auto-play, and an open room of 32 by 32 cells with one foe of each authored kind
/// that keeps to its own behaviour in any room.
constexpr const char* Content = R"(
Test/_AutoHero: !ScriptableCharacterInitData
  {Takes: {Class: , Ability: }, Class: $Class, Ability: $Ability, BehaviourOverride: Behaviours/Hero}
Test/Paladin: {Use: Test/_AutoHero, With: {Class: Class_Paladin, Ability: Ability_Taunt}}
Test/Sorcerer: {Use: Test/_AutoHero, With: {Class: Class_Sorcerer, Ability: Ability_Hellfire}}
Test/Gunslinger: {Use: Test/_AutoHero, With: {Class: Class_Gunslinger, Ability: Ability_Quickdraw}}
Test/Open: !Encounter {RoomInstanceSets: Test/Open/Room}
Test/Battery: !Encounter {RoomInstanceSets: [{Room: Rooms/Act3/Battery, Level: 9}]}
)";

std::string OpenRoom() {
    std::string map = "Legend:\n";
    for (const auto& [letter, record] : {std::pair('r', "Brute"),
                                         {'g', "Gunner"},
                                         {'m', "Mender"},
                                         {'s', "Sentry"},
                                         {'w', "Bonewalker"},
                                         {'M', "Matron"}}) {
        map += fmt::format("  {}: {{Use: Combat/Enemy, With: {{Record: Enemies/{}}}}}\n", letter, record);
    }
    map += "Map: |\n";
    for (int row = 0; row < 32; ++row) {
        std::string line(63, ' ');
        for (int column = 0; column < 32; ++column) line[2 * column] = '.';
        if (row == 2) {
            for (const auto& [column, foe] : {std::pair(4, 'r'), {9, 'g'}, {14, 'm'}, {19, 's'}, {24, 'w'}, {28, 'M'}})
                line[2 * column] = foe;
        }
        if (row == 29) {
            for (const auto& [column, hero] : {std::pair(12, '1'), {16, '2'}, {20, '3'}}) line[2 * column] = hero;
        }
        map += "  " + line + "\n";
    }
    return map;
}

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
        Define(Content);
        Define("Test/Open/Room: !Room\n  " + Engine::ReplaceAll(OpenRoom(), "\n", "\n  "));
    }

    /// Plays the battle to its end, and tells who stood where with what health whenever anything of that changed.
    std::string Play(const std::string& encounter, uint64_t seed, int level) {
        Engine::Rng() = Engine::Random(seed);
        const std::vector<std::string> team{"Test/Paladin", "Test/Sorcerer", "Test/Gunslinger"};
        LoadBattle(encounter, team, level);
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

// Every step of these battles is what the AI chose before its searches were made faster: the same seed must give the
// same walks, strikes, abilities and deaths.
TEST_F(RecordedBattles, SeededBattlesGoAsTheyWentBefore) {
    const struct {
        const char* Encounter;
        uint64_t Seed;
        int Level;
        const char* Story;
    } battles[] = {
        {"Encounters/L0_Boss", 1, 8, "won after 10 rounds in room 2, 1e8b927a81ddce8f"},
        {"Encounters/L1_Boss", 7, 8, "won after 7 rounds in room 2, 482419d5e6359189"},
        {"Test/Battery", 1234, 10, "lost after 4 rounds in room 0, 18543d27c9d687c5"},
        {"Test/Open", 5, 6, "won after 12 rounds in room 1, 419a11227ba6a833"},
    };
    for (const auto& [encounter, seed, level, story] : battles) {
        EXPECT_EQ(Play(encounter, seed, level), story) << encounter;
    }
}

}  // namespace
