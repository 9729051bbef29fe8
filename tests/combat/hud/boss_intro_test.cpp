/*
 * Plays a boss intro timeline against the battle HUD, then measures where a boss's health bar sits
 * on the screen. The timeline is built from the text below and stepped until its director stops.
 * Its clips act on what the battle's visualiser holds, a fader for the group of bars and a
 * controller for the boss bar, so a test steers them by what it puts there. The layout test plays
 * no timeline and compares screen rectangles in a loaded room.
 */
#include "combat/hud/boss/boss_healthbar_playables.h"
#include "combat/hud/canvas_health_bar_controller.h"
#include "combat/scene/combat_visualiser.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "engine/animation/timeline/playable_director.h"
#include "engine/application/application.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "presentation/ui/canvas_group_fader.h"
#include "support/battle_fixture.h"

namespace {

using namespace Korvex::Combat;

// The bars fade in over the first second and fill over the next; after two seconds nothing writes to them.
constexpr const char* Intro = R"(
PlayableDirector:
  Timeline:
    Duration: 4
    Tracks:
      Fade: [!BossHealthbarFadeUIAsset {Duration: 1, Keys: {Alpha: {0: 0, 1: 1}}}]
      Fill: [!BossHealthbarFillAsset {Start: 1, Duration: 1, Keys: {Alpha: {0: 0, 1: 0.5}}}]
)";

class BossIntro : public Testing::ShownBattleFixture {
protected:
    Engine::PlayableDirector& PlayIntro() {
        auto& director = *Build(Intro).GetComponent<Engine::PlayableDirector>();
        director.Play();
        return director;
    }
};

// No room is loaded here, so the clips run with nothing to write to; the test passes when the
// director still reaches its end.
TEST_F(BossIntro, WithoutAPresenterTheClipsDoNothing) {
    Engine::PlayableDirector& director = PlayIntro();
    StepUntil("the end of the intro", [&] { return !director.IsPlaying(); });
}

TEST_F(BossIntro, TheClipsFadeTheBossBarsAndFillTheBossBarOnceItExists) {
    LoadRoom("Map: |\n  . . .\n  . . 1", {});
    auto& view = *Engine::Ref(Simulator->CombatVisualiser.As<CombatVisualiser>());
    Studio::Presentation::CanvasGroupFader& bars = *Engine::Ref(view.BossHealthBarsCanvasGroup);
    // A start of 0.3 is neither end of the fade, so the checks in mid-fade fail if the clip leaves
    // the alpha alone or jumps straight to 1.
    bars.SetAlpha(0.3f);
    // No boss has a bar in this room: the fill clip has nothing to write to until the bar is given.
    ASSERT_FALSE(view.BossHealthBarController);

    Engine::PlayableDirector& director = PlayIntro();
    StepUntil("the fade", [&] { return director.Time() > 0.5; });
    EXPECT_GT(bars.Alpha(), 0.3f);
    EXPECT_LT(bars.Alpha(), 1.0f);

    // The bar is handed over soon after 0.5 seconds, before the fill clip starts at 1. It starts
    // full, so the 0.5 read at the end can only come from the clip.
    Engine::SceneObject& bar = Build(R"(
CanvasHealthBarController: {HealthbarRoot: ., HealthbarImage: Fill}
Rect: {}
Children: {Fill: {Rect: {}, Image: {Fill: Horizontal, FillAmount: 1}}}
)");
    view.BossHealthBarController = bar.GetComponent<CanvasHealthBarController>();
    StepUntil("the end of the intro", [&] { return !director.IsPlaying(); });
    EXPECT_FLOAT_EQ(bars.Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(Engine::Ref(view.BossHealthBarController->HealthbarImage)->FillAmount, 0.5f);
}

// A boss's figure brings its large bar into the HUD's boss place, with its name and numbers, where the turn strip, the
// acting one's bar and the battle's buttons leave it room; its small bar no longer hangs over its head.
TEST_F(BossIntro, ABossesBarSitsInTheBossPlaceClearOfTheRestOfTheHud) {
    LoadRoom(R"(
Legend: {B: {Use: Combat/LargeEnemy, With: {Record: Enemies/Arbiter}}}
Map: |
  B + . .
  + + . .
  . . . 1
)");
    auto& view = *Engine::Ref(Simulator->CombatVisualiser.As<CombatVisualiser>());
    ASSERT_TRUE(view.BossHealthBarController);
    CanvasHealthBarController& bar = *view.BossHealthBarController;
    // Comparing addresses shows that the HUD holds the figure's own bar, not a second one beside
    // it.
    EXPECT_EQ(&bar, Enemy().VisualEntity.As<EntityVisualBase>()->HealthbarController.Get());
    EXPECT_EQ(bar.HealthbarRoot->Owner().Parent(), view.BossHealthBarTransform.Get());
    EXPECT_TRUE(Engine::Ref(bar.NameText)->Enabled());
    EXPECT_TRUE(Engine::Ref(bar.HealthText)->Enabled());
    Step();

    const auto rectOf = [](Engine::SceneObject& object) { return Engine::RectTransform::Of(object).ScreenRect(); };
    // The comparisons are strict, so rectangles that only share an edge do not overlap: spans 0 to
    // 10 and 10 to 20 fail on 10 < 10.
    const auto overlap = [](const Engine::Rect& a, const Engine::Rect& b) {
        return a.Min.x < b.Max().x && b.Min.x < a.Max().x && a.Min.y < b.Max().y && b.Min.y < a.Max().y;
    };
    const Engine::Rect boss = rectOf(bar.HealthbarRoot->Owner());
    const Engine::Rect name = rectOf(Engine::Ref(bar.NameText)->Owner());
    const Engine::Rect numbers = rectOf(Engine::Ref(bar.HealthText)->Owner());
    const Engine::Rect icons = rectOf(*bar.Owner().FindChild("Icons"));
    const Engine::Vec2 screen(Engine::App().ScreenSize());
    for (const Engine::Rect& part : {boss, name, numbers, icons}) {
        EXPECT_GE(part.Min.x, 0);
        EXPECT_GE(part.Min.y, 0);
        EXPECT_LE(part.Max().x, screen.x);
        EXPECT_LE(part.Max().y, screen.y);
    }
    for (const Engine::Rect& part : {name, numbers, icons}) EXPECT_FALSE(overlap(part, boss));
    EXPECT_FALSE(overlap(icons, numbers));
    Engine::SceneObject& hud = *Engine::Scenes().FindObject("Hud");
    // Each name must exist under the HUD, since the result is dereferenced; the trace tells which
    // one a failed comparison belongs to.
    for (const char* other : {"TurnOrder", "Mission", "Attack", "Ability", "EndTurn", "Corner"}) {
        SCOPED_TRACE(other);
        const Engine::Rect place = rectOf(*hud.FindDescendant(other));
        for (const Engine::Rect& part : {boss, name, numbers, icons}) EXPECT_FALSE(overlap(part, place));
    }
}

}  // namespace
