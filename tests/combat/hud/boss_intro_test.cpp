#include "combat/hud/boss/boss_healthbar_playables.h"
#include "combat/hud/canvas_health_bar_controller.h"
#include "combat/scene/combat_visualiser.h"
#include "engine/animation/timeline/playable_director.h"
#include "engine/ui/image.h"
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

class BossIntro : public Testing::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        SceneName = "Combat";
        Theme = "Themes/Forest";
    }

    Engine::PlayableDirector& PlayIntro() {
        auto& director = *Build(Intro).GetComponent<Engine::PlayableDirector>();
        director.Play();
        return director;
    }
};

TEST_F(BossIntro, WithoutAPresenterTheClipsDoNothing) {
    Engine::PlayableDirector& director = PlayIntro();
    StepUntil("the end of the intro", [&] { return !director.IsPlaying(); });
}

TEST_F(BossIntro, TheClipsFadeTheBossBarsAndFillTheBossBarOnceItExists) {
    LoadRoom("Map: |\n  . . .\n  . . 1", {});
    auto& view = *Engine::Ref(Simulator->CombatVisualiser.As<CombatVisualiser>());
    Studio::Presentation::CanvasGroupFader& bars = *Engine::Ref(view.BossHealthBarsCanvasGroup);
    bars.SetAlpha(0.3f);
    // No boss has a bar in this room: the fill clip has nothing to write to until the bar is given.
    ASSERT_FALSE(view.BossHealthBarController);

    Engine::PlayableDirector& director = PlayIntro();
    StepUntil("the fade", [&] { return director.Time() > 0.5; });
    EXPECT_GT(bars.Alpha(), 0.3f);
    EXPECT_LT(bars.Alpha(), 1.0f);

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

}  // namespace
