#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/generators/korvex_ce_generator.h"
#include "engine/base/files.h"
#include "support/battle_fixture.h"

namespace {

using namespace Korvex::Combat;

/// The YAML blocks of a guide, in their order.
std::string YamlBlocksOf(const std::string& path) {
    const std::optional<std::string> text = Engine::ReadFile(path);
    if (!text) throw std::runtime_error("Cannot read " + path + "; tests run from the top of the repository");
    std::string blocks;
    constexpr std::string_view open = "```yaml\n";
    for (size_t start = text->find(open); start != std::string::npos; start = text->find(open, start)) {
        start += open.size();
        const size_t end = text->find("```", start);
        blocks += text->substr(start, end - start);
        start = end;
    }
    return blocks;
}

// The guide to combat content names a skeleton and a minion that it leaves to the reader: here a skeleton strikes with
// the guide's sword and thinks as its berserker.
constexpr const char* Missing = R"(
Examples/Skeleton: !TestFighter {Health: 12, Strength: 4, Attack: Examples/Sword, BehaviourOverride: Examples/Berserker}
Examples/Minion: {Use: Combat/Summon}
)";

using CombatGuide = Testing::BattleFixture;

TEST_F(CombatGuide, EveryExampleLoadsAndItsEncounterIsFoughtToAnEnd) {
    UseSource("combat/behaviours.yaml");
    const std::string examples = YamlBlocksOf("docs/combat-content.md");
    ASSERT_NE(examples.find("Examples/Barrow"), std::string::npos);
    Define(Missing + examples);
    for (const char* effect : {"Examples/Sword", "Examples/Fireball", "Examples/Burn", "Examples/Brace",
                               "Examples/Embers", "Examples/RaiseDead"})
        EXPECT_TRUE(Engine::Assets().Get<KorvexCEGeneratorData>(effect)) << effect;

    LoadBattle("Examples/Barrow", {"Test/Fighter", "Test/Fighter", "Test/Fighter"});
    EXPECT_EQ(Simulator->Enemies.size(), 3u) << "two skeletons and their king";
    EXPECT_TRUE(PlayToEnd());
    const int least = std::min({Health(Hero(0)), Health(Hero(1)), Health(Hero(2))});
    EXPECT_LT(least, 30) << "the skeletons strike with the guide's sword";
}

}  // namespace
