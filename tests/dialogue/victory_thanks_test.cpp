// The priestess, found at the end of the first mission, thanks the company for the fight that it has just won: the foes
// whom she blames for hunting her are those that it fought, in each language.
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/entities/combatant.h"
#include "core/services/i_localisation_manager.h"
#include "dialogue/game_dialogue_fixture.h"
#include "engine/base/text.h"
#include "heroes/scriptable_character_init_data.h"

namespace {

class VictoryThanks : public Testing::GameDialogueFixture, public testing::WithParamInterface<const char*> {};

TEST_P(VictoryThanks, ThePriestessBlamesTheFoesThatWereFought) {
    Play(fmt::format("language {}\n", GetParam()) + Testing::ToTheFirstBlow);
    // The foes' names as their bars and the inspector show them, taken while they all still stand.
    std::vector<std::string> fought;
    const auto* battle = Engine::Scenes().FindComponent<Korvex::Combat::CombatSimulator>();
    ASSERT_TRUE(battle);
    for (const auto& foe : battle->Enemies) {
        if (foe && foe->ScriptableCharacterInitData)
            fought.push_back(Engine::ToLower(Studio::Presentation::Localised(foe->ScriptableCharacterInitData->Name)));
    }
    ASSERT_FALSE(fought.empty());
    Play(
        "wait object Dialogue/Box/Content within 10\nread line within 30\nwait no object Dialogue/Box within 5\n"
        "tap AutoPlay\nwait state PostBattle within 300\nwait object Dialogue/Box/Content within 20\n");
    const std::string thanks = Engine::ToLower(Studio::Presentation::Localised("BATTLE_VICTORY_PRIESTESS"));
    const bool named =
        std::ranges::any_of(fought, [&](const std::string& foe) { return thanks.find(foe) != std::string::npos; });
    EXPECT_TRUE(named) << "\"" << thanks << "\" names none of the foes fought: " << fought.front();
    // Nor does she blame the road's deserters, whom the company meets only later.
    const std::string deserter = Engine::ToLower(Studio::Presentation::Localised("CLASS_DESERTER"));
    if (std::ranges::find(fought, deserter) == fought.end())
        EXPECT_EQ(thanks.find(deserter), std::string::npos)
            << "\"" << thanks << "\" blames the deserters, who were not there";
}

INSTANTIATE_TEST_SUITE_P(Languages, VictoryThanks, testing::Values("English", "German", "Spanish"));

}  // namespace
