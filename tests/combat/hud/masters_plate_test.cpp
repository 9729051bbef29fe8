#include "combat/hud/canvas_health_bar_controller.h"
#include "combat/scene/combat_visualiser.h"
#include "combat/simulation/entities/combatant.h"
#include "core/services/i_localisation_manager.h"
#include "engine/ui/text.h"
#include "heroes/character_factory.h"
#include "heroes/character_instance_data.h"
#include "support/battle_fixture.h"
#include "support/fake_texts.h"

namespace {

using namespace Korvex::Combat;
using Studio::Presentation::Localised;

class MastersPlate : public Testing::ShownBattleFixture {};

// A region's master is a person with a name and a figure of her own: the acting one's plate reads her name and her
// level, as the act's boss's does, and not the kind of foe that her rules borrow ("The Thorn Warden", "Lvl. 4 Crone").
// A hero beside them keeps the class that tells the company apart.
TEST_F(MastersPlate, ANamedMasterIsNamedAndLevelledWithoutAKind) {
    Testing::ProvideTexts({{"LEADER_THORN_WARDEN", "The Thorn Warden"},
                           {"LEADER_DROWNED_KNIGHT", "The Drowned Knight"},
                           {"LEADER_QUARTERMASTER", "The Quartermaster"},
                           {"CLASS_HEXER", "Crone"},
                           {"CLASS_PIKEMAN", "Pikeman"},
                           {"CLASS_BRUTE", "Brute"},
                           {"CLASS_MERCENARY", "Mercenary"},
                           {"HEALTHBAR_LEVEL", "Lvl. {0}"},
                           {"HEALTHBAR_LEVEL_CLASS", "Lvl. {0} {1}"}});
    Define(
        "Test/Hero: !ScriptableCharacterInitData {Class: Class_Mercenary, Name: Test, BehaviourOverride: Test/Wait}");
    LoadRoom(
        "Legend:\n"
        "  w: {Use: Combat/Enemy, With: {Record: Enemies/Leaders/ThornWarden}}\n"
        "  k: {Use: Combat/Enemy, With: {Record: Enemies/Leaders/DrownedKnight}}\n"
        "  q: {Use: Combat/Enemy, With: {Record: Enemies/Leaders/Quartermaster}}\n"
        "Map: |\n  w k q\n  . . .\n  1 . .",
        {"Test/Hero"});
    CanvasHealthBarController& plate =
        *Engine::Ref(Engine::Ref(Simulator->CombatVisualiser.As<CombatVisualiser>())->ActingHealthBar);
    ASSERT_TRUE(plate.NameText && plate.LevelClassText);
    ASSERT_EQ(Simulator->Enemies.size(), 3u);
    for (const char* name : {"LEADER_THORN_WARDEN", "LEADER_DROWNED_KNIGHT", "LEADER_QUARTERMASTER"}) {
        SCOPED_TRACE(name);
        const auto found = std::ranges::find(Simulator->Enemies, Localised(name),
                                             [](const auto& foe) { return foe->CharacterInstanceData->Name; });
        ASSERT_NE(found, Simulator->Enemies.end());
        const Korvex::Characters::CharacterInstanceData& master = *(*found)->CharacterInstanceData;
        ASSERT_NE(Korvex::Characters::ClassNameOf(master), master.Name) << "her rules are a kind's";
        plate.SetComponents(**found, nullptr, nullptr);
        EXPECT_EQ(plate.NameText->GetText(), master.Name);
        EXPECT_EQ(plate.LevelClassText->GetText(), fmt::format("Lvl. {}", master.Level));
    }
    const Korvex::Characters::CharacterInstanceData& hero = *Hero().CharacterInstanceData;
    plate.SetComponents(Hero(), nullptr, nullptr);
    EXPECT_EQ(plate.LevelClassText->GetText(), fmt::format("Lvl. {} Mercenary", hero.Level));
}

}  // namespace
