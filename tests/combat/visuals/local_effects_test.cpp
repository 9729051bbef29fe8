/*
 * Checks the effects that hazards, tiles and figures carry as their own children: bursts started
 * by animation events, and the erosion that fades their renderers in and out. An event's text
 * names a list of effects and its number picks both the entry and the slot where it is placed.
 * Erosion moves a clip value between 1, wholly cut away, and 0, whole, and lasting effects start
 * and stop along with it. Each test builds a small scene and steps a few frames so that the
 * components have started, then calls them directly.
 */
#include "combat/visuals/effects/character_local_vfx.h"
#include "combat/visuals/effects/local_vfx.h"
#include "combat/visuals/effects/vfx_controllers.h"
#include "engine/render/renderers/line_renderer.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/renderers/particle_system.h"
#include "support/game_fixture.h"

namespace {

using namespace Korvex::Combat;

class LocalEffects : public Testing::GameFixture {
protected:
    // The fields mean different things to different handlers. The number is a slot and list index
    // for bursts but a renderer index for the fades of one part, and the decimal is a delay for
    // DeathFade.
    static Engine::AnimationEvent Event(std::string text, int number, float decimal = 0.0f) {
        Engine::AnimationEvent event;
        event.Text = std::move(text);
        event.Int = number;
        event.Float = decimal;
        return event;
    }

    // Asks whether the system is emitting now, not whether particles are still in the air. The
    // object must have a particle system, as the result is used without a check.
    static bool Playing(const Engine::SceneObject& effect) {
        return effect.GetComponent<Engine::ParticleSystem>()->IsEmitting();
    }
};

// Does not play by itself, so an effect found emitting was started by the code under test. It is
// pasted in as a formatting argument, which is why its braces are single where those of the
// surrounding text are doubled.
constexpr const char* Burst = "{ParticleSystem: {PlayOnEnable: false, Rate: 5}}";

TEST_F(LocalEffects, AHazardPlacesTheEffectOfTheNamedMomentAtTheEventsSlot) {
    auto& hazard = Build(fmt::format(R"(
        HazardLocalVFX: {{ExpireVFX: [A, B], StoreVFX: [C], VFXSlots: [S0, S1, S2, S3, S4, S5], RandomizedObjects: [V1, V2, V3]}}
        Children: {{A: {0}, B: {0}, C: {0}, S0: , S1: , S2: , S3: , S4: , S5: {{Position: [4, 0, 2]}}, V1: , V2: , V3: }}
    )",
                                     Burst));
    // One of the three looks is picked as the component starts, so the count below needs these
    // frames.
    Step(2);
    auto* local = hazard.GetComponent<HazardLocalVFX>();
    int active = 0;
    for (const char* variant : {"V1", "V2", "V3"}) active += hazard.FindChild(variant)->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(active, 1) << "one look is kept";

    // The one number does two jobs. As a slot, 5 is S5 at (4, 0, 2); as an index into the two
    // Expire effects it is out of range and falls back to A.
    local->PlayLocalVFX(Event("Expire", 5));
    EXPECT_TRUE(Playing(*hazard.FindChild("A"))) << "past the end of the list, the first";
    EXPECT_EQ(hazard.FindChild("A")->Position(), Engine::Vec3(4, 0, 2));
    EXPECT_FALSE(Playing(*hazard.FindChild("B")));
    local->PlayLocalVFX(Event("Explode", 0));
    // Playing at the root has no such fallback: index 3 in a list of one plays nothing.
    local->PlayLocalVFXAtRoot(Event("Store", 3));
    EXPECT_FALSE(Playing(*hazard.FindChild("C"))) << "an unknown moment, or an index past the list at the root";
    // Index 2 is also past the one Store effect, so C is taken, but this time it becomes a child
    // of S2 and will move with it. It is therefore looked up by its new path, at no offset from
    // the slot.
    local->PlayLocalVFXParented(Event("Store", 2));
    ASSERT_TRUE(hazard.FindChild("S2/C")) << "riding on the slot";
    EXPECT_EQ(hazard.FindChild("S2/C")->LocalPosition(), Engine::Vec3(0.0f));
    EXPECT_TRUE(Playing(*hazard.FindChild("S2/C")));
}

TEST_F(LocalEffects, AHazardFadesInAndOutAndIgnoresAFadeInWhileOneRuns) {
    auto& hazard = Build(fmt::format(R"(
        HazardLocalVFX: {{ErosionRenderables: [Body], PersistentHazardVFX: [Flames]}}
        Children: {{Body: {{MeshRenderer: {{Mesh: Primitives/Cube, Material: Materials/Figure}}}}, Flames: {0}}}
    )",
                                     Burst));
    Step(2);
    auto* local = hazard.GetComponent<HazardLocalVFX>();
    auto* body = hazard.FindChild("Body")->GetComponent<Engine::MeshRenderer>();
    EXPECT_FLOAT_EQ(local->CurrentAlphaClip, 1.0f) << "hidden at the start";

    // The fade has nowhere to go from 1, so it must end at once and not leave the eroding flag
    // set, which would hold back the fade-in that follows.
    local->AlphaClipFadeOut(0.5f);
    EXPECT_FALSE(local->IsAlphaEroding()) << "already hidden: done within the call";
    EXPECT_FALSE(body->Enabled());

    local->AlphaClipFadeIn(0.5f);
    EXPECT_TRUE(local->IsAlphaEroding());
    Step(3);
    const float partway = local->CurrentAlphaClip;
    EXPECT_LT(partway, 1.0f);
    // A fade-in of zero length would finish within the call if it were accepted, so the flag still
    // being set shows that it was turned away.
    local->AlphaClipFadeIn(0.0f);
    EXPECT_TRUE(local->IsAlphaEroding()) << "no second fade-in";
    Wait(3);
    EXPECT_FALSE(local->IsAlphaEroding());
    EXPECT_FLOAT_EQ(local->CurrentAlphaClip, 0.0f);
    EXPECT_TRUE(body->Enabled());
    // Once the body is whole again the clipping is switched off in the material, not merely set to
    // a cutoff of zero.
    EXPECT_FALSE(body->SharedMaterial()->IsKeywordEnabled("_ALPHATEST_ON"));
    EXPECT_TRUE(Playing(*hazard.FindChild("Flames")));

    local->DeathFade(Event("", 0, 0.5f));
    // 0.3 is short of the event's delay of 0.5, so the body must still be whole. The longer wait
    // after it covers the rest of the delay and the dissolve.
    Wait(0.3);
    EXPECT_FLOAT_EQ(local->CurrentAlphaClip, 0.0f) << "the dissolve waits for its delay";
    Wait(4);
    EXPECT_FLOAT_EQ(local->CurrentAlphaClip, 1.0f);
    EXPECT_FALSE(body->Enabled());
    EXPECT_FALSE(Playing(*hazard.FindChild("Flames")));

    // Renderer 0 is only cut away by a per-part fade.
    local->AlphaClipFadeInEvent(Event("", 0, 2.0f));
    EXPECT_FALSE(local->IsAlphaEroding());
    // The cutoff is still at the 1 that the death fade left, so the event neither started an
    // erosion nor changed the material.
    EXPECT_FLOAT_EQ(body->SharedMaterial()->GetFloat("_Cutoff"), 1.0f);
}

TEST_F(LocalEffects, OnePartErodesAwayAndBackOnTheMaterialOfItsLook) {
    // A hazard's parts clip the material that they share; a figure's parts clip their own, so that the other figures
    // of its side, which share its materials, stay whole.
    for (const bool figure : {false, true}) {
        SCOPED_TRACE(figure ? "a figure" : "a hazard");
        auto& look = Build(fmt::format(R"(
            {0}: {{ErosionRenderables: [Base, Arm], {1}: [Glow]}}
            Children: {{Base: {{MeshRenderer: {{Mesh: Primitives/Cube, Material: Materials/Figure}}}}, Arm: {{MeshRenderer: {{Mesh: Primitives/Cube, Material: Materials/Figure}}}}, Glow: {2}}}
        )",
                                       figure ? "CharacterLocalVFX" : "HazardLocalVFX",
                                       figure ? "PersistentCharacterVFX" : "PersistentHazardVFX", Burst));
        Step(2);
        // Fetched through the type that both looks have in common, so the same steps can run on a
        // hazard and on a figure.
        auto* erosion = look.GetComponent<RendererErosion>();
        auto* base = look.FindChild("Base")->GetComponent<Engine::MeshRenderer>();
        auto* arm = look.FindChild("Arm")->GetComponent<Engine::MeshRenderer>();
        // Both must begin with one material, or finding them different later would say nothing
        // about who split them.
        ASSERT_EQ(base->SharedMaterial(), arm->SharedMaterial());

        // Number 1 is the Arm, second in ErosionRenderables. The 4 is not a length of time, as the
        // fade is over within the wait of 3.
        erosion->AlphaClipFadeOutEvent(Event("", 1, 4.0f));
        EXPECT_TRUE(erosion->IsAlphaEroding());
        Wait(3);
        EXPECT_FALSE(erosion->IsAlphaEroding());
        EXPECT_FALSE(arm->Enabled());
        EXPECT_FLOAT_EQ(arm->SharedMaterial()->GetFloat("_Cutoff"), 1.0f);
        // The hazard's two parts still share the clipped material, while the figure's arm now has
        // one to itself, leaving the base and its material alone.
        EXPECT_EQ(base->SharedMaterial() == arm->SharedMaterial(), !figure);

        erosion->AlphaClipFadeInEvent(Event("", 1, 4.0f));
        EXPECT_TRUE(arm->Enabled()) << "shown as the erosion begins";
        Wait(3);
        EXPECT_FALSE(erosion->IsAlphaEroding());
        EXPECT_FLOAT_EQ(arm->SharedMaterial()->GetFloat("_Cutoff"), 0.0f);
        EXPECT_FALSE(arm->SharedMaterial()->IsKeywordEnabled("_ALPHATEST_ON"));
        // For a hazard a single part coming back does not start the lasting effects.
        EXPECT_EQ(Playing(*look.FindChild("Glow")), figure) << "a figure's lasting effects follow its parts";
        EXPECT_EQ(arm->Owner().Layer() == "Dynamic", figure);
    }
}

TEST_F(LocalEffects, ATileSwitchStopsAtAnEmptyEntry) {
    auto& tile = Build(fmt::format(R"(
        StaticTileLocalVFX: {{ToggleableVFX: [A, B], ActivatedVFX: [C]}}
        Children: {{A: {0}, B: {0}, C: {0}}}
    )",
                                   Burst));
    Step(2);
    auto& toggled = tile.GetComponent<StaticTileLocalVFX>()->ToggleableVFX;
    // The reference is to the component's own list, which now reads A, nothing, B. The switch
    // walks it in order and ends at the gap, so A plays and B is never reached.
    toggled.insert(toggled.begin() + 1, nullptr);
    tile.GetComponent<StaticTileLocalVFX>()->ToggleVFX(true);
    EXPECT_TRUE(Playing(*tile.FindChild("A")));
    EXPECT_FALSE(Playing(*tile.FindChild("B")));
    // C is in the second list, which is used when the first is empty, as the check after clearing
    // it shows. A first list cut short by a gap does not count as empty.
    EXPECT_FALSE(Playing(*tile.FindChild("C")));

    tile.GetComponent<StaticTileLocalVFX>()->ToggleableVFX = {};
    tile.GetComponent<StaticTileLocalVFX>()->ToggleVFX(true);
    EXPECT_TRUE(Playing(*tile.FindChild("C")));
}

TEST_F(LocalEffects, ACharactersStrikeEventPlacesOneEffectOfTheNamedSetAtItsSlot) {
    auto& figure = Build(fmt::format(R"(
        CharacterLocalVFX: {{AttackVFX: [A, B], Ability1VFX: [C], VFXSlots: [S0, S1, S2, S3], AttackImpactVFX: [Hit]}}
        Children: {{A: {0}, B: {0}, C: {0}, Hit: {0}, S0: , S1: , S2: , S3: {{Position: [0, 1, 3]}}}}
    )",
                                     Burst));
    Step(2);
    auto* local = figure.GetComponent<CharacterLocalVFX>();
    local->PlayLocalVFX(Event("Attack", 3));
    EXPECT_TRUE(Playing(*figure.FindChild("A"))) << "the first, for an index past the set";
    EXPECT_EQ(figure.FindChild("A")->Position(), Engine::Vec3(0, 1, 3)) << "at the event's slot";
    EXPECT_FALSE(Playing(*figure.FindChild("B")));
    // None of these three may start B or C: an index past the set at the root, a name with no set
    // authored here, and a negative index, which unlike one that is too large gets no fallback.
    local->PlayLocalVFXAtRoot(Event("Attack", 3));
    local->PlayLocalVFX(Event("Ability4", 0));
    local->PlayLocalVFX(Event("Ability1", -1));
    EXPECT_FALSE(Playing(*figure.FindChild("B")) || Playing(*figure.FindChild("C")));

    // A critical hit without an impact of its own takes the attack set's first effect, not the normal impact.
    auto& at = Engine::SceneObject::Create("At");
    at.SetPosition({5, 1, 5});
    local->PlayImpactVFX(true, {}, at, nullptr, true).Forget();
    // A was last placed at slot S3, so finding it at the target proves that it was chosen for this
    // hit. No frame is stepped in between, so the placing happens within the call.
    EXPECT_EQ(figure.FindChild("A")->Position(), Engine::Vec3(5, 1, 5));
    EXPECT_FALSE(Playing(*figure.FindChild("Hit")));
}

TEST_F(LocalEffects, EnrageStepsThroughItsStagesAndAFadeInEndsIt) {
    auto& figure = Build(fmt::format(R"(
        CharacterLocalVFX: {{EnrageVFX: [One, Two], ErosionRenderables: [Body]}}
        Children: {{One: {0}, Two: {0}, Body: {{MeshRenderer: {{Mesh: Primitives/Cube}}}}}}
    )",
                                     Burst));
    Step(2);
    auto* local = figure.GetComponent<CharacterLocalVFX>();
    // One call more than there are stages: the counter goes 1, 2 and then stays at 2 instead of
    // running past the list. Only the latest stage keeps playing.
    for (int step = 0; step < 3; ++step) local->SetEnrageVFX({});
    EXPECT_EQ(local->EnrageCounter, 2);
    EXPECT_TRUE(Playing(*figure.FindChild("Two")));
    EXPECT_FALSE(Playing(*figure.FindChild("One")));
    // With no length the fade is over within the call, so its effects can be checked without
    // stepping a frame. Bringing the body back also clears the enrage, so a figure used again
    // starts from its first stage.
    local->AlphaClipFadeIn(0.0f);
    EXPECT_EQ(local->EnrageCounter, 0);
    EXPECT_FALSE(Playing(*figure.FindChild("Two")));
    EXPECT_FLOAT_EQ(local->CurrentAlphaClip, 0.0f);

    // A death waits for the event's delay before the body starts to go.
    local->DeathFade(Event("", 0, 0.5f));
    Wait(0.3);
    EXPECT_FLOAT_EQ(local->CurrentAlphaClip, 0.0f);
    Wait(2);
    EXPECT_FLOAT_EQ(local->CurrentAlphaClip, 1.0f);
    EXPECT_FALSE(figure.FindChild("Body")->GetComponent<Engine::MeshRenderer>()->Enabled());
}

TEST_F(LocalEffects, AnInspectorSwitchTurnsOnlyForItsOwnId) {
    auto& piece = Build(fmt::format(R"(
        InspectorVFXController: {{ParticleSystems: [Glow], Lines: [Line], m_EffectID: 1}}
        Children: {{Glow: {0}, Line: {{LineRenderer: {{}}}}}}
    )",
                                    Burst));
    Step(2);
    auto* glow = piece.FindChild("Glow")->GetComponent<Engine::ParticleSystem>();
    auto* line = piece.FindChild("Line")->GetComponent<Engine::LineRenderer>();
    // Nothing in the text above turns the line off, so the controller itself must have done it at
    // its start.
    EXPECT_FALSE(glow->EmissionEnabled || line->Enabled()) << "off at the start";
    // The controller's own id is 1, so a call meant for 2 must pass it by. Several controllers can
    // thus be sent the same call and only those with that id answer.
    piece.GetComponent<InspectorVFXController>()->ActivateVFX(2);
    EXPECT_FALSE(glow->EmissionEnabled);
    piece.GetComponent<InspectorVFXController>()->ActivateVFX(1);
    EXPECT_TRUE(glow->EmissionEnabled && line->Enabled());
}

}  // namespace
