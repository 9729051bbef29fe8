// The glow of a prop that lights up when it is activated and burns away when it expires: a glow that spreads from a
// centre point in two colours, an inner wipe and, for expiry, an alpha cut-off, while a lamp of the room's light grid
// brightens and dims with it. Authored animation events of the prop start the phases; in the arena and in the town.
#pragma once

#include "engine/animation/curve.h"
#include "engine/async/task.h"
#include "engine/reflect/enum_table.h"
#include "engine/scene/component.h"

namespace Engine {
class ParticleSystem;
class Renderer;
}  // namespace Engine

namespace Korvex::Combat {

class ProbeLight;

ENGINE_ENUM(AnimState, Stored, Activated, Expired);

/// Writes the glow onto its mesh's own material every frame of a phase. Owned by the prop's visual.
class PropGlowController : public Engine::Component {
public:
    static void Describe(Engine::Type<PropGlowController>& type);

    /// Back to the look of a prop that is put away: hidden, without glow, the light at its usual strength.
    void SetStored();
    /// Each completes when its phase has; while the same phase already runs, at once.
    Engine::Task<> AnimateActivation();
    Engine::Task<> AnimateExpire();
    /// Plays that entry of `ParticleSets`, with its children.
    void PlayParticlesEvent(int index);

    /// The glowing mesh.
    Engine::Ref<Engine::Renderer> RenderMesh;
    std::vector<Engine::Ref<Engine::ParticleSystem>> ParticleSets;
    AnimState State = AnimState::Stored;
    /// The point that the glow spreads from.
    Engine::Ref<Engine::SceneObject> GlowCenterTransform;
    /// Its strength follows the glow; none is fine.
    Engine::Ref<Combat::ProbeLight> ProbeLight;
    float ExpireProgression = 0;
    float ActivationProgression = 0;
    float GlowSoftness = 0.1f;
    /// The glow's radius before the range curve.
    float GlowRange = 2;
    Engine::Color GlowColor{1.0f};
    Engine::Color GlowColor2{1.0f};
    /// Switched on when expiry starts.
    bool EnableAlphaClip = false;
    bool isAnimatingExpire = false;
    bool isAnimatingActivation = false;
    /// Seconds.
    float ExpireDuration = 2;
    float ActivationDuration = 2;
    /// The light's strength while the prop is stored.
    float DefaultLightStrength = 1;
    Engine::Curve ExpireGlowAmountCurve{{0, 0}, {1, 1}};
    Engine::Curve ExpireGlowAmount2Curve{{0, 0}, {1, 1}};
    Engine::Curve ExpireAlphaCutOffCurve{{0, 1}, {1, 0}};
    Engine::Curve ExpireLightBrightnessCurve{{0, 1}, {1, 0}};
    /// A factor on `GlowRange`.
    Engine::Curve ExpireGlowRangeCurve{{0, 1}, {1, 0}};
    Engine::Curve ActivationGlowAmountCurve{{0, 0}, {1, 1}};
    Engine::Curve ActivationLightBrightnessCurve{{0, 0}, {1, 1}};

private:
    void OnStart() override;
    /// One step of the current phase.
    void SetRenderSettings();
    /// What every phase writes: the spread, the second colour and the wipe, by expiry progress.
    void SetMaterialProperties(Engine::Renderer& renderer) const;
    void SetLightStrength(float strength) const;
    void SetAlphaClip(Engine::Renderer& renderer, bool enabled, float cutoff) const;
    Engine::Task<> Animate(AnimState phase);
};

/// Keeps a blend value and a glow origin on a mesh's shared material, so that an animation can drive the value.
class GlowPropertiesSetter : public Engine::Component {
public:
    static void Describe(Engine::Type<GlowPropertiesSetter>& type);

    /// Writes the position of `GlowTransform` as the glow's origin.
    void SetGlowPosition();

    Engine::Ref<Engine::SceneObject> GlowTransform;
    Engine::Ref<Engine::Renderer> MeshRenderer;
    Engine::Ref<Engine::Renderer> SkinnedMeshRenderer;
    bool useSkinnedMesh = false;
    /// Pushed after every frame's updates.
    float BlendValue = -3;
    /// Pushed when the component starts.
    float DefaultBlendValue = -3;

private:
    void OnStart() override;
    void OnLateUpdate() override;
    Engine::Renderer* Target() const;
};

}  // namespace Korvex::Combat
