#include "combat/hud/field_health_bars.h"
#include "combat/hud/canvas_health_bar_controller.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "support/game_fixture.h"

namespace {

using namespace Korvex::Combat;

/// Bars on a canvas that follow points in front of a camera, as the battle's bars follow its figures.
class FieldBarsArrange : public Testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Define(R"(
            Test/Bar:
              Rect: {Size: [120, 16]}
              CanvasHealthBarController: {HealthbarRoot: ., HealthbarBaseRect: ., HealthbarRect: ., PreviewDeltaRect: ., TempHealthbarRect: ., TempHealthPreviewRect: .}
        )");
        Camera = Build("{Position: [0, 10, -10], Rotation: [45, 0, 0], Camera: {FieldOfView: 40}}")
                     .GetComponent<Engine::Camera>();
        Engine::SceneObject& canvas = Build("Rect: {}\nCanvas: {}");
        Field = Build("Rect: {}\nFieldHealthBars: {Gap: 6}", &canvas).GetComponent<FieldHealthBars>();
        Step();
    }

    /// A bar that follows a point at that place in the world; the first made is drawn first.
    CanvasHealthBarController& Add(Engine::Vec3 where) {
        Engine::SceneObject& anchor = Build(fmt::format("Position: [{}, {}, {}]", where.x, where.y, where.z));
        auto& bar = *Build("Use: Test/Bar", &Field->Owner()).GetComponent<CanvasHealthBarController>();
        bar.WorldSpaceAnchor = anchor;
        bar.Camera = Camera;
        return bar;
    }

    static Engine::Rect On(const CanvasHealthBarController& bar) { return bar.HealthbarRoot->ScreenRect(); }
    int Drawn(const CanvasHealthBarController& bar) const {
        const auto& children = Field->Owner().Children();
        return static_cast<int>(
            std::ranges::find_if(children, [&](const auto& child) { return child.get() == &bar.Owner(); }) -
            children.begin());
    }

    Engine::Ref<Engine::Camera> Camera;
    Engine::Ref<FieldHealthBars> Field;
};

TEST_F(FieldBarsArrange, TheNearerBarIsDrawnLastAndTheFartherRisesClearOfIt) {
    // One figure just behind the other: their bars would lie on top of one another.
    CanvasHealthBarController& near = Add({0, 2, 0});
    CanvasHealthBarController& behind = Add({0.3f, 2, 0.1f});
    CanvasHealthBarController& aside = Add({-9, 2, 0});
    Step(2);
    EXPECT_GT(Drawn(near), Drawn(behind));
    const float gap = 6 * Field->Owner().WorldScale().y;
    EXPECT_NEAR(On(behind).Min.y, On(near).Max().y + gap, 0.01f) << "lifted just clear";
    EXPECT_NEAR(On(near).Min.y, Camera->WorldToScreenPoint({0, 2, 0}).y - 8, 0.01f) << "the nearer stays put";
    EXPECT_NEAR(On(aside).Center().y, Camera->WorldToScreenPoint({-9, 2, 0}).y, 0.01f)
        << "one far from the others stays put";

    // The order follows the figures as they move: the one behind walks to the front.
    behind.WorldSpaceAnchor->SetPosition({0.3f, 2, -0.1f});
    Step(2);
    EXPECT_GT(Drawn(behind), Drawn(near));
    EXPECT_NEAR(On(near).Min.y, On(behind).Max().y + gap, 0.01f);
}

TEST_F(FieldBarsArrange, ABarLiftedPastOneMeetsTheNextAndRisesAgain) {
    CanvasHealthBarController& front = Add({0, 2, 0});
    CanvasHealthBarController& middle = Add({0, 2, 0.1f});
    CanvasHealthBarController& back = Add({0, 2, 0.2f});
    Step(2);
    const float gap = 6 * Field->Owner().WorldScale().y;
    EXPECT_NEAR(On(middle).Min.y, On(front).Max().y + gap, 0.01f);
    EXPECT_NEAR(On(back).Min.y, On(middle).Max().y + gap, 0.01f);
}

}  // namespace
