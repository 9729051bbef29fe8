#include "combat/effects/effect_rules.h"
#include "combat/hud/inspector/combat_inspect_combatant.h"
#include "support/game_fixture.h"

namespace {

using Korvex::Combat::CombatInspectCombatant;
using Category = CombatEffects::ModifierEffectCategory;

TEST(Inspector, AModifiersValueShowsItsSignAndTheColourOfItsKind) {
    const Engine::Color green{0, 1, 0, 1}, red{1, 0, 0, 0.5f};
    struct Case {
        float Value, Applied;
        Category Kind;
        const char* Shown;
    };
    for (const Case& row :
         {Case{3, 2.5f, Category::Neutral, "+2.5"}, Case{-2, -2, Category::Neutral, "-2"},
          Case{3, 3, Category::Positive, "<color=#00FF00>+3</color>"},
          Case{-1, -1.25f, Category::Negative, "<color=#FF0000>-1.25</color>"}, Case{0, 0, Category::Neutral, "0"}}) {
        EXPECT_EQ(
            CombatInspectCombatant::ModifierValueText(row.Value, row.Applied, static_cast<int>(row.Kind), green, red),
            row.Shown);
    }
}

}  // namespace
