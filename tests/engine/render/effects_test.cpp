/*
 * Plays particle systems on the game's clock and checks how many particles live, where they are
 * and when a system ends; a last test simplifies a line without a running game. Systems are built
 * from text, then Step or Wait moves time on, and counts and bounds are read only after that.
 */
#include "engine/render/renderers/line_renderer.h"
#include "engine/render/renderers/particle_system.h"
#include "support/game_fixture.h"

namespace Engine {
namespace {

using EffectsTest = Testing::GameFixture;

TEST_F(EffectsTest, ABurstPlaysOnceWithItsChildrenWhereItWasLastPlaced) {
    SceneObject& effect = Build(R"(
        ParticleSystem: {PlayOnEnable: false, Burst: 5, Speed: 0, Lifetime: 0.5}
        Children: {Late: {ParticleSystem: {PlayOnEnable: false, Burst: 500, MaxParticles: 7, Delay: 0.2}}})");
    const auto systems = effect.GetComponentsInChildren<ParticleSystem>();
    Step();
    EXPECT_FALSE(systems[0]->IsPlaying());

    systems[0]->Play();
    // Moved after Play but before the first step, so the burst must appear at the new place. With
    // a speed of 0 the bounds stay centred there.
    effect.SetPosition({9, 0, 0});
    Step();
    EXPECT_EQ(systems[0]->ParticleCount(), 5);
    EXPECT_FLOAT_EQ(systems[0]->WorldBounds().Center().x, 9);
    EXPECT_EQ(systems[1]->ParticleCount(), 0);

    // The first system's particles live 0.5 seconds and are gone by now. The child began after its
    // delay of 0.2, and its burst of 500 was cut to MaxParticles.
    Wait(0.6);
    EXPECT_FALSE(systems[0]->IsPlaying());
    EXPECT_EQ(systems[1]->ParticleCount(), 7);
    // Clearing the parent reaches the child too, whose seven particles were still alive.
    systems[0]->Clear();
    EXPECT_FALSE(systems[1]->IsPlaying());
}

TEST_F(EffectsTest, AMeshEmitterBearsItsParticlesOffTheSurfaceByTheOffset) {
    for (const float offset : {0.0f, 0.2f}) {
        auto& system = *Build(fmt::format("ParticleSystem: {{PlayOnEnable: false, Burst: 40, Speed: 0, Size: 0.01, "
                                          "Shape: Mesh, Mesh: Primitives/Plane, NormalOffset: {}}}",
                                          offset))
                            .GetComponent<ParticleSystem>();
        system.Play();
        Step();
        ASSERT_EQ(system.ParticleCount(), 40);
        // The plane lies level, facing up.
        EXPECT_NEAR(system.WorldBounds().Min.y, offset, 0.02f) << offset;
        // Checking both ends of the bounds shows that no particle strays; the tolerance leaves
        // room for the particles' own size of 0.01.
        EXPECT_NEAR(system.WorldBounds().Max.y, offset, 0.02f) << offset;
    }
}

TEST_F(EffectsTest, ARateEmitsTheSameWhateverTheFrameAndLeavesTheGamesRandomSourceAlone) {
    // A copy, so it stays where the game's source stood; if the particles drew from that source,
    // the two would differ at the end.
    Random untouched = Rng();
    for (const double frame : {0.01, 0.3}) {
        FrameSeconds = frame;
        auto& system =
            *Build("ParticleSystem: {Rate: 10.5, Duration: 1, Delay: 0.1, Lifetime: 9}").GetComponent<ParticleSystem>();
        Wait(2);
        // One second at 10.5 a second gives 10 whole particles, and a lifetime of 9 keeps them all
        // alive. With frames of 0.3, emission starts and ends in the middle of a frame, so only
        // the part inside the duration may count.
        EXPECT_EQ(system.ParticleCount(), 10) << frame;
        EXPECT_FALSE(system.IsEmitting());
    }
    EXPECT_EQ(Rng().Next(), untouched.Next());
}

TEST_F(EffectsTest, StoppingLetsLiveParticlesFinish) {
    auto& system = *Build("ParticleSystem: {Rate: 30, Prewarm: true}").GetComponent<ParticleSystem>();
    Step();
    // Prewarm makes the system start as if it had long been running, with a full second's worth of
    // particles after one step.
    EXPECT_NEAR(system.ParticleCount(), 30, 2);
    system.Stop();
    Wait(0.5);
    // Nothing new is emitted, so half a second later about half are left; after 1.1 seconds the
    // last have gone and the system ends.
    EXPECT_NEAR(system.ParticleCount(), 15, 2);
    Wait(0.6);
    EXPECT_FALSE(system.IsPlaying());
}

TEST(LineRendererTest, SimplifyingKeepsEndsAndCorners) {
    LineRenderer line;
    // The second point is 0.005 off the line between its neighbours, under the tolerance of 0.01,
    // and the fourth lies exactly on its line, so both go. The line ends where it starts, and both
    // ends must still be kept.
    line.Points = {{0, 0, 0}, {1, 0.005f, 0}, {2, 0, 0}, {2, 0, 1}, {2, 0, 2}, {0, 0, 0}};
    line.Simplify(0.01f);
    EXPECT_EQ(line.Points, (std::vector<Vec3>{{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 0}}));
}

}  // namespace
}  // namespace Engine
