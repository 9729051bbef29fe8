/*
 * Follows a glowing prop through its stored, activated and expired states and checks the shader
 * values, the clipping keyword, the renderer and the lamp at each. The fixture builds a prop whose
 * controller drives a mesh and a lamp, and the tests start a phase, let time pass and compare
 * values midway and at the end. Further tests cover the particle event and a separate setter that
 * writes to a shared material. The last one loads the authored runestones and lets them wake by
 * themselves.
 */
#include "combat/visuals/entities/prop_glow.h"
#include "combat/scene/probe_texture.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/renderers/particle_system.h"
#include "engine/render/resources/material.h"
#include "support/game_fixture.h"

namespace {

using Korvex::Combat::AnimState;
using Korvex::Combat::GlowPropertiesSetter;
using Korvex::Combat::PropGlowController;

/// A prop with the default curves: a mesh, the glow's centre, a lamp and a burst of particles.
class PropGlow : public Testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The tests lean on two of these numbers: the glow range of 3, and the lamp strength of
        // 0.5 that a stored prop returns to.
        Prop = &Build(R"(
            PropGlowController: {RenderMesh: Mesh, GlowCenterTransform: Centre, ProbeLight: Lamp, GlowRange: 3, DefaultLightStrength: 0.5}
            Children:
              Mesh: {MeshRenderer: {Mesh: Primitives/Cube}}
              Centre: {Position: [1, 2, 3]}
              Lamp: {ProbeLight: {}}
        )");
        Glow = Prop->GetComponent<PropGlowController>();
        Mesh = Prop->FindChild("Mesh")->GetComponent<Engine::MeshRenderer>();
        Lamp = Prop->FindChild("Lamp")->GetComponent<Korvex::Combat::ProbeLight>();
        // One frame runs before any test reads a value, so the tests start from a prop that has
        // been updated once.
        Step();
    }

    // Shader values come back as vectors; a single number sits in x.
    float Value(const char* name) const { return Mesh->ShaderValue(name).x; }
    // The keyword is read from the material, unlike the values above, which are read through the
    // renderer.
    bool Clipped() const { return Mesh->SharedMaterial()->IsKeywordEnabled("_ALPHATEST_ON"); }

    Engine::SceneObject* Prop = nullptr;
    Engine::Ref<PropGlowController> Glow;
    Engine::Ref<Engine::MeshRenderer> Mesh;
    Engine::Ref<Korvex::Combat::ProbeLight> Lamp;
};

TEST_F(PropGlow, AStoredPropIsHiddenOnItsLayerWithTheLampAtItsUsualStrength) {
    EXPECT_EQ(Glow->State, AnimState::Stored);
    EXPECT_FALSE(Mesh->Enabled());
    EXPECT_EQ(Mesh->Owner().Layer(), "Highlighted2");
    EXPECT_FLOAT_EQ(Value("_GlowAmount"), 0);
    EXPECT_FLOAT_EQ(Value("_Cutoff"), 1);
    EXPECT_FLOAT_EQ(Value("_GlowRange"), 3);
    // The centre's position fills x, y and z, and w stays 0.
    EXPECT_EQ(Mesh->ShaderValue("_GlowOriginWS"), Engine::Vec4(1, 2, 3, 0));
    EXPECT_FALSE(Clipped());
    EXPECT_FLOAT_EQ(Lamp->LightStrength, 0.5f);
}

TEST_F(PropGlow, ActivationRaisesTheGlowAndTheLightOverTwoSeconds) {
    Engine::Task<> activation = Glow->AnimateActivation();
    // No frame has passed yet: the renderer is switched on within the call itself, before the
    // first wait.
    EXPECT_TRUE(Mesh->Enabled());
    Wait(1);
    EXPECT_FALSE(activation.IsCompleted());
    // Halfway through the two seconds the glow should be well under way but not finished; the wide
    // band avoids tying the test to the exact shape of the curve.
    EXPECT_GT(Value("_GlowAmount"), 0.2f);
    EXPECT_LT(Value("_GlowAmount"), 0.8f);
    EXPECT_FLOAT_EQ(Lamp->LightStrength, Value("_GlowAmount")) << "both follow the same default curve";

    // Asked again while it runs, it only says so again.
    Engine::Task<> again = Glow->AnimateActivation();
    // The second call hands back a finished task while the first still runs, so awaiting it does
    // not mean the prop is activated. Only the first task tells that.
    EXPECT_TRUE(again.IsCompleted());
    EXPECT_TRUE(Glow->isAnimatingActivation);

    // About one of the two seconds is left, so 1.5 is enough with some margin.
    Await(std::move(activation), 1.5);
    EXPECT_EQ(Glow->State, AnimState::Activated);
    EXPECT_FLOAT_EQ(Glow->ActivationProgression, 1);
    EXPECT_FLOAT_EQ(Value("_GlowAmount"), 1);
    EXPECT_FLOAT_EQ(Lamp->LightStrength, 1);
    EXPECT_FALSE(Glow->isAnimatingActivation);
    EXPECT_FALSE(Clipped());
}

TEST_F(PropGlow, ExpiryBurnsThePropAwayAndLeavesItAtTheEndsOfItsCurves) {
    Await(Glow->AnimateActivation());
    Engine::Task<> expiry = Glow->AnimateExpire();
    Step();
    EXPECT_TRUE(Clipped());
    EXPECT_FLOAT_EQ(Value("_AlphaClip"), 1);
    // Read after the first frame of the expiry, so the checks a second later compare against
    // values this phase has itself written.
    const float cutoff = Value("_Cutoff");
    const float range = Value("_GlowRange");
    Wait(1);
    EXPECT_LT(Value("_Cutoff"), cutoff);
    EXPECT_LT(Value("_GlowRange"), range);
    EXPECT_GT(Value("_InnerWipe"), 0.2f);
    Await(std::move(expiry), 1.5);
    EXPECT_EQ(Glow->State, AnimState::Expired);
    // At the end the cutoff has gone from 1 to 0 and the range from 3 to 0, while the wipe has
    // reached 1 and the lamp is out.
    EXPECT_FLOAT_EQ(Value("_Cutoff"), 0);
    EXPECT_FLOAT_EQ(Value("_GlowRange"), 0);
    EXPECT_FLOAT_EQ(Value("_InnerWipe"), 1);
    EXPECT_FLOAT_EQ(Lamp->LightStrength, 0);
    EXPECT_TRUE(Mesh->Enabled()) << "an expired prop keeps its renderer on";

    // Storing the prop has to undo what expiry left: the renderer still on, clipping enabled and
    // the lamp at 0.
    Glow->SetStored();
    EXPECT_FALSE(Mesh->Enabled());
    EXPECT_FALSE(Clipped());
    EXPECT_FLOAT_EQ(Lamp->LightStrength, 0.5f);
}

TEST_F(PropGlow, APhaseOfNoLengthEndsInOneStep) {
    Glow->ExpireDuration = 0;
    Engine::Task<> expiry = Glow->AnimateExpire();
    // Checked without stepping a frame: a length of 0 leaves nothing to divide the elapsed time
    // by, so the phase goes straight to progression 1 and still writes its end values.
    EXPECT_TRUE(expiry.IsCompleted());
    EXPECT_FLOAT_EQ(Glow->ExpireProgression, 1);
    EXPECT_FLOAT_EQ(Value("_Cutoff"), 0);
}

TEST_F(PropGlow, WithoutACentreNoStepWritesTheGlow) {
    Glow->GlowCenterTransform = nullptr;
    Glow->ActivationDuration = 0.5f;
    Await(Glow->AnimateActivation());
    // The phase still runs its course and completes; it is the writing that is left out, so the
    // glow stays at 0 and the lamp at its stored 0.5.
    EXPECT_FLOAT_EQ(Glow->ActivationProgression, 1);
    EXPECT_FLOAT_EQ(Value("_GlowAmount"), 0);
    EXPECT_FLOAT_EQ(Lamp->LightStrength, 0.5f);
}

TEST_F(PropGlow, TheParticleEventPlaysOnlyAnEntryThatIsThere) {
    // It must not play on being enabled, or the checks on IsPlaying could not tell the event's
    // work from its own start.
    auto& sparks = Build("ParticleSystem: {PlayOnEnable: false, Burst: 5}", Prop);
    auto* system = sparks.GetComponent<Engine::ParticleSystem>();
    // Entry 1 is there but null, while -1 and 2 lie outside the list. None of them may start the
    // system in entry 0.
    Glow->ParticleSets = {system, nullptr};
    Glow->PlayParticlesEvent(1);
    Glow->PlayParticlesEvent(-1);
    Glow->PlayParticlesEvent(2);
    EXPECT_FALSE(system->IsPlaying());
    Glow->PlayParticlesEvent(0);
    EXPECT_TRUE(system->IsPlaying());
}

TEST_F(PropGlow, TheBlendSetterPushesItsValueOntoTheChosenRenderersSharedMaterial) {
    Define("Test/Blend: !Material {Shader: Shaders/Unlit}");
    auto& setter = Build(R"(
        GlowPropertiesSetter: {MeshRenderer: Plain, SkinnedMeshRenderer: Plain, GlowTransform: Origin, DefaultBlendValue: 2, BlendValue: 5}
        Children:
          Plain: {MeshRenderer: {Mesh: Primitives/Cube, Material: Test/Blend}}
          Origin: {Position: [4, 0, 1]}
    )");
    const auto& material = *setter.FindChild("Plain")->GetComponent<Engine::MeshRenderer>()->SharedMaterial();
    auto* blend = setter.GetComponent<GlowPropertiesSetter>();
    Step();
    // The blend value of 5 is what arrives, not the default of 2.
    EXPECT_FLOAT_EQ(material.GetVector("_BaseBlend").x, 5);
    blend->SetGlowPosition();
    EXPECT_EQ(material.GetVector("_GlowOriginWS"), Engine::Vec4(4, 0, 1, 0));

    // The setter now aims at the skinned renderer, which is missing. The new value of 7 must not
    // fall back to the plain mesh, whose material keeps 5.
    blend->useSkinnedMesh = true;
    blend->SkinnedMeshRenderer = nullptr;
    blend->BlendValue = 7;
    Step();
    EXPECT_FLOAT_EQ(material.GetVector("_BaseBlend").x, 5) << "without its target it writes nothing";
}

/// The runestones of the town and of the battles, as authored: their animations drive the glow, the runes and the lamp.
TEST_F(PropGlow, TheAuthoredRunestonesKindleTheirRunesAndLightTheirLampAsTheyWake) {
    for (const char* file : {"effects/stock.yaml", "combat/visuals/runestone.yaml"}) UseSource(file);
    Engine::SceneObject& town = Build("Use: Hub/Runestone");
    const Engine::MeshRenderer& model = *town.FindChild("Model")->GetComponent<Engine::MeshRenderer>();
    const auto& townGlow = *town.GetComponent<PropGlowController>();
    // The material is fetched anew on each call, so the reading stays current even if the renderer
    // is given another one.
    const auto runes = [&model] { return model.SharedMaterial()->GetVector("_BaseBlend").x; };
    Step();
    EXPECT_LT(runes(), 0) << "dark before the stone wakes";
    // The test starts no phase itself; the authored animation has to wake the stone within this
    // time.
    Wait(2.8);
    EXPECT_EQ(townGlow.State, AnimState::Activated);
    EXPECT_GT(runes(), 1) << "both bands alight";
    // By the well it stays a calm light: it never burns away in flakes, nor leaves a gap before it wakes again.
    for (int second = 0; second < 20; ++second) {
        // Sampled once a second for twenty seconds, long enough to catch a stone that burns out or
        // goes dark some time after waking. The assertion on the state ends the test at the first
        // failure.
        Wait(1);
        ASSERT_EQ(townGlow.State, AnimState::Activated) << second << " s after waking";
        EXPECT_TRUE(model.Enabled());
        EXPECT_FALSE(model.SharedMaterial()->IsKeywordEnabled("_ALPHATEST_ON"));
        EXPECT_GT(runes(), 0.5f) << "its runes dim but stay alight";
    }

    Engine::SceneObject& arena = Build("Use: Visuals/Runestone");
    const auto& lamp = *arena.FindChild("Lamp")->GetComponent<Korvex::Combat::ProbeLight>();
    Step();
    EXPECT_FLOAT_EQ(lamp.LightStrength, 0);
    // A little more than the two seconds an activation takes by default, after which the lamp has
    // risen from 0 to its full 1.
    Wait(2.2);
    EXPECT_EQ(arena.GetComponent<PropGlowController>()->State, AnimState::Activated);
    EXPECT_FLOAT_EQ(lamp.LightStrength, 1);
}

}  // namespace
