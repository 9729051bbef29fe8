// The reveal and upgrade effect of a building model: the old model dissolves while the new one rises behind a glow,
// with a burst of particles in the new model's shape. On every building model; the building slot plays it when it
// swaps one model for another.
#pragma once

#include "engine/animation/curve.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/renderers/particle_system.h"

namespace Korvex::Buildings {

ENGINE_ENUM(FadeState, None, FadingIn, FadingOut);

class HubBuildingRevealVFXController : public Engine::Component {
public:
    static void Describe(Engine::Type<HubBuildingRevealVFXController>& type);

    void SetRenderSettings();
    void SetMaterialProperties();
    void EnableVFX(bool enable);
    /// Prepares the model to fade in, hidden.
    void InitUpgradeTo();
    /// Prepares the model to fade out, shown.
    void InitUpgradeFrom();
    void DebugResetReveal();
    /// Starts the fade-out, not awaited.
    void UpgradeFrom();
    /// Completes when the fade-in has finished, or at once while another animation of this model runs.
    Engine::Task<> UpgradeTo();

    Engine::Ref<Engine::MeshRenderer> BuildingMeshRenderer;
    Engine::Ref<Engine::SceneObject> VFXRoot;
    Engine::Ref<Engine::ParticleSystem> RevealParticles;
    Engine::Ref<Engine::SceneObject> GlowCenterTransform;
    /// Seconds into the animation.
    float RevealParticlesPlayTime = 2;
    FadeState CurrentFadeState = FadeState::None;
    float MinGlowHeight = 0, MaxGlowHeight = 6;
    float GlowHeightCompletion = 0;
    float GlowAmount = 0;
    float GlowSoftness = 0.1f;
    float InnerWipe = 0.1f;
    float GlowRange = 36;
    Engine::Color GlowColor{1.0f, 0.75f, 0.35f, 1.0f};
    bool EnableAlphaClip = false;
    float Cutoff = 0;
    /// Seconds.
    float RevealDuration = 2;
    Engine::Curve GlowAmountCurve = Engine::Curve::EaseInOut();
    Engine::Curve GlowHeightCurve = Engine::Curve::EaseInOut();
    Engine::Curve AlphaCutOffCurve{{0, 1}, {1, 0}};
    Engine::Curve InnerWipeCurve{{0, 0.1f}, {1, 4}};
    Engine::Curve GlowAmountFadeOutCurve = Engine::Curve::EaseInOut();
    Engine::Curve GlowHeightFadeOutCurve = Engine::Curve::EaseInOut();
    Engine::Curve AlphaFadeOutCurve{{0, 0}, {0.1f, 1}};
    /// For trying the effect: a lower level's model that fades out as this one fades in.
    Engine::Ref<HubBuildingRevealVFXController> DebugLowerLevelBuildingController;

    bool IsAnimatingReveal() const { return IsAnimatingReveal_; }

private:
    Engine::Task<> AnimateReveal();
    void SetRevealParticleSystemShape();

    bool IsAnimatingReveal_ = false;
};

}  // namespace Korvex::Buildings
