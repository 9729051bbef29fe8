/*
 * Exercises three development aids: a switch between render pipelines, a figure that takes hits
 * and rises again, and a camera that moves between stops. The tests build a component from a short
 * scene text, call it or let time pass, and read the result from its fields, the global render
 * settings or the scene. Animation and camera movement need frames, so those tests step or wait
 * before they look.
 */
#include "app/dev/graphics_dev_tools.h"
#include "engine/animation/animator.h"
#include "engine/render/drawing.h"
#include "support/game_fixture.h"

namespace {

class GraphicsDevTools : public Testing::GameFixture {};

TEST_F(GraphicsDevTools, ToggleCyclesThroughThePipelinesAndSkipsMissingOnes) {
    auto& controller = *Build("GraphicsPipelineControllerDev: {}").GetComponent<GraphicsPipelineControllerDev>();
    // Three separate objects, so comparing pointers below tells which entry is in use.
    for (int i = 0; i < 3; ++i) controller.RenderPipelineAssets_.push_back(std::make_shared<Engine::RenderQuality>());
    std::vector<int> visited;
    for (int i = 0; i < 4; ++i) {
        controller.Toggle();
        visited.push_back(controller.currentSRPIndex);
        EXPECT_EQ(Engine::Rendering().Quality, controller.RenderPipelineAssets_[static_cast<size_t>(visited.back())]);
    }
    // The index starts at 0, so the first toggle already lands on 1; after 2 it wraps to 0.
    EXPECT_EQ(visited, (std::vector<int>{1, 2, 0, 1}));

    const auto inUse = Engine::Rendering().Quality;
    controller.RenderPipelineAssets_[2] = nullptr;
    // Entry 2 has just been emptied, 3 is past the end and -1 lies before the start. Each request
    // must leave the current pipeline in place.
    for (int index : {2, 3, -1}) {
        controller.SwitchPipeline(index);
        EXPECT_EQ(Engine::Rendering().Quality, inUse) << index;
    }
}

TEST_F(GraphicsDevTools, FourHitsFellTheFigureAndARiseRestoresIt) {
    UseSource("art/parts/bodies.yaml");
    UseSource("art/figures/heroes.yaml");
    Engine::SceneObject& knight =
        Build("{Use: Figures/Paladin, DemoController: {DamageAnimator: ., AttackAnimator: .}}");
    Step(2);
    auto& demo = *knight.GetComponent<DemoController>();
    auto& animator = *knight.GetComponent<Engine::Animator>();
    std::vector<std::string> states;
    for (int hit = 0; hit < 4; ++hit) {
        demo.PlayHit(5);  // No such effect: the hit still counts.
        // The state is read once the hit has had time to play, so the third entry shows where the
        // figure settles with one hit still to spare.
        Wait(1.5);
        states.emplace_back(animator.CurrentState().Name);
    }
    EXPECT_EQ(demo.Health, 0.0f);
    EXPECT_NE(states[2], "corpse");
    EXPECT_EQ(states[3], "corpse") << "the fourth hit plays the death";
    demo.PlayRez(0);
    EXPECT_EQ(demo.Health, 4.0f);
}

TEST_F(GraphicsDevTools, NextTargetWrapsAndStaysBeforeAMissingStop) {
    auto& lerp = *Build("DemoCameraLerp: {}").GetComponent<DemoCameraLerp>();
    Engine::SceneObject& stop = Build("Position: [1, 0, 0]");
    // The last of the three stops is an empty reference. From 0 the camera may go to 1, but from 1
    // it has to stay.
    lerp.Targets = {Engine::Ref<Engine::SceneObject>(&stop), Engine::Ref<Engine::SceneObject>(&stop), {}};
    lerp.NextTarget();
    EXPECT_EQ(lerp.CurrentIndex, 1);
    lerp.NextTarget();
    EXPECT_EQ(lerp.CurrentIndex, 1) << "the next stop is missing";
    // Put on the empty stop by hand, as NextTarget will not go there; the next index, 3, wraps to
    // 0, which has a stop.
    lerp.CurrentIndex = 2;
    lerp.NextTarget();
    EXPECT_EQ(lerp.CurrentIndex, 0);
}

TEST_F(GraphicsDevTools, TheCameraGlidesOntoItsStopAndLandsExactly) {
    Engine::SceneObject& rig = Build("Position: [0, 0, 0]");
    Engine::SceneObject& stop = Build("Position: [4, 1, -2]");
    auto& lerp = *Build("DemoCameraLerp: {SmoothTime: 0.3}").GetComponent<DemoCameraLerp>();
    lerp.CameraRoot = &rig;
    // With a single stop the index of 0 already points at it, so the glide begins without a call
    // to NextTarget.
    lerp.Targets = {Engine::Ref<Engine::SceneObject>(&stop)};
    Wait(0.1);
    const float early = rig.Position().x;
    EXPECT_GT(early, 0.0f);
    EXPECT_LT(early, 4.0f);
    Wait(3);
    // Smoothing by itself only draws nearer to its goal, so the comparison has no tolerance: the
    // camera must end on the stop.
    EXPECT_EQ(rig.Position(), stop.Position());
}

}  // namespace
