// A building's model dissolving away and materialising in its place.
#include "engine/render/renderers/mesh_renderer.h"
#include "support/game_fixture.h"
#include "world/hub/hub_building_reveal_vfx_controller.h"

namespace Korvex::Buildings {
namespace {

class BuildingReveal : public Testing::GameFixture {
protected:
    HubBuildingRevealVFXController& Model() {
        return *Build(R"(
                    HubBuildingRevealVFXController:
                      {BuildingMeshRenderer: Mesh, VFXRoot: Extras, RevealParticles: Burst, GlowCenterTransform: .,
                       RevealParticlesPlayTime: 1}
                    Children:
                      Mesh: {MeshRenderer: {Mesh: Primitives/Plane}}
                      Extras: {Active: false}
                      Burst: {ParticleSystem: {PlayOnEnable: false, Burst: 5, Lifetime: 9}})")
                    .GetComponent<HubBuildingRevealVFXController>();
    }
};

TEST_F(BuildingReveal, TheOldModelGoesWithItsExtrasAndTheNewOneStaysDrawnPlainly) {
    HubBuildingRevealVFXController& old = Model();
    HubBuildingRevealVFXController& fresh = Model();
    old.UpgradeFrom();
    const Engine::Task<> arrival = fresh.UpgradeTo();
    EXPECT_EQ(fresh.BuildingMeshRenderer->Owner().Layer(), "Highlighted");
    EXPECT_EQ(old.BuildingMeshRenderer->Owner().Layer(), "Highlighted2");
    Await(arrival, 4);

    EXPECT_FALSE(old.BuildingMeshRenderer->Enabled());
    EXPECT_FALSE(old.VFXRoot->ActiveSelf());
    EXPECT_TRUE(fresh.BuildingMeshRenderer->Enabled());
    // The burst, and the extras that hold it, come in once the model is in place.
    EXPECT_TRUE(fresh.VFXRoot->ActiveSelf());
    EXPECT_TRUE(fresh.RevealParticles->IsPlaying());
    EXPECT_FALSE(fresh.EnableAlphaClip);
    EXPECT_EQ(fresh.CurrentFadeState, FadeState::None);
    EXPECT_EQ(fresh.BuildingMeshRenderer->Owner().Layer(), "Default");
    EXPECT_FALSE(fresh.BuildingMeshRenderer->OwnMaterial().IsKeywordEnabled("_ALPHATEST_ON"));

    // A second arrival while one plays does not wait for it, and starts no second animation.
    const Engine::Task<> first = fresh.UpgradeTo();
    ASSERT_TRUE(fresh.IsAnimatingReveal());
    EXPECT_TRUE(fresh.UpgradeTo().IsCompleted());
    Await(first, 4);
    EXPECT_FALSE(fresh.IsAnimatingReveal());
}

}  // namespace
}  // namespace Korvex::Buildings
