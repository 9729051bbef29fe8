#include "combat/hud/canvas_health_bar_controller.h"
#include "combat/scene/combat_visualiser.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "support/battle_fixture.h"

namespace {

using namespace Korvex::Combat;
using DisplayType = CanvasHealthBarController::HealthBarDisplayType;

/// A real battle on the combat scene: two heroes and two foes who walk up and strike until one side is down.
class ActingPlate : public Testing::BattleFixture {
protected:
    void SetUp() override {
        SceneName = "Combat";
        Theme = "Themes/Forest";
        BattleFixture::SetUp();
        Define(R"(
            Test/Hero: !TestFighter {Health: 40, Strength: 6, Look: Visuals/Paladin}
            Test/Foe: !TestFighter {Health: 14, Strength: 3, Look: Visuals/Fighter}
        )");
        LoadRoom(R"(Legend: {f: Test/Foe}
Map: |
  . f . f .
  . . . . .
  . . . . .
  . 1 . 2 .)",
                 {"Test/Hero", "Test/Hero"});
    }

    CombatVisualiser& View() const { return *Engine::Ref(Simulator->CombatVisualiser.As<CombatVisualiser>()); }

    /// How much of it shows, through every canvas group above it.
    static float Shown(const Engine::SceneObject& object) {
        float alpha = 1;
        for (const Engine::SceneObject* at = &object; at; at = at->Parent())
            if (const auto* group = at->GetComponent<Engine::CanvasGroup>()) alpha *= group->Alpha;
        return alpha;
    }
};

// The acting one's place names who acts from the first moment of each turn; only the portrait beside it fades from one
// to the next. Meanwhile the one who acts keeps a bar over its figure, with the same health.
TEST_F(ActingPlate, TheActingOneIsNamedAllThroughEachTurnChangeAndKeepsItsBarOnTheField) {
    const Engine::SceneObject& place = *Engine::Ref(View().CurrentHealthBarTransform);
    const Engine::SceneObject& strip = *Engine::Ref(Engine::Scenes().FindObject("Hud/SafeArea/Parts/TurnOrder"));
    const CanvasHealthBarController& echo = *Engine::Ref(View().ActingHealthBar);
    int seen = 0, unnamed = 0, turns = 0;
    const Combatant* last = nullptr;
    std::string first;
    PlayToEnd([&] {
        if (Shown(strip) < 1) return;
        // Who is shown as acting: none while the turn passes on, unless the one who acted has fallen.
        const CanvasHealthBarController* bar = nullptr;
        bool fallen = false;
        for (const auto* list : {&Simulator->Players, &Simulator->Enemies}) {
            for (const auto& combatant : *list) {
                const auto* visual = combatant->VisualEntity.As<EntityVisualBase>();
                const CanvasHealthBarController* own = visual ? visual->HealthbarController.Get() : nullptr;
                if (!own || own->HealthBarType != DisplayType::Current) continue;
                bar = own;
                fallen = fallen || !combatant->InSimulation();
            }
        }
        if (fallen) {
            EXPECT_FALSE(echo.Owner().ActiveInHierarchy()) << "a fallen one's bar stays on the field";
            return;
        }
        ++seen;
        // The test's fighters have no names of their own; the name's label stands for the name.
        const bool named = bar && bar->Owner().Parent() == &place && bar->NameText &&
                           bar->NameText->IsActiveAndEnabled() && Shown(bar->NameText->Owner()) == 1;
        if (!named && unnamed++ == 0) first = fmt::format("after {} turn changes", turns);
        if (Simulator->CurrentCombatEntity.Get() != last) {
            last = dynamic_cast<const Combatant*>(Simulator->CurrentCombatEntity.Get());
            ++turns;
        }
        if (bar) {
            EXPECT_TRUE(echo.Owner().ActiveInHierarchy()) << "the acting one's figure shows no bar";
            EXPECT_EQ(echo.EchoOf(), bar);
            EXPECT_EQ(echo.Health, bar->Health);
            EXPECT_EQ(echo.MaxHealth, bar->MaxHealth);
        }
    });
    EXPECT_GT(turns, 4);
    EXPECT_GT(seen, 100);
    EXPECT_EQ(unnamed, 0) << "frames with the strip in sight but nobody named, the first " << first;
}

}  // namespace
