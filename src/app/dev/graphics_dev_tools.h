// Small tools of the development scenes: switch the render quality, toggle the fog, glide a camera between marked
// stops, and play hits, a rise and attacks on a test figure. Buttons of those scenes call them; the game's own flow
// never does.
#pragma once

#include "engine/scene/component.h"

namespace Engine {
class Animator;
class ParticleSystem;
class RenderQuality;
}  // namespace Engine

/// Makes one of its qualities the engine's own.
class GraphicsPipelineControllerDev : public Engine::Component {
public:
    static void Describe(Engine::Type<GraphicsPipelineControllerDev>& type);

    /// An index outside the list, or of an empty entry, changes nothing.
    void SwitchPipeline(int index);
    /// The next quality, back to the first after the last.
    void Toggle();

    std::vector<std::shared_ptr<Engine::RenderQuality>> RenderPipelineAssets_;
    bool LoadOnStart = false;
    int currentSRPIndex = 0;

private:
    void OnStart() override;
};

class FogControllerDev : public Engine::Component {
public:
    static void Describe(Engine::Type<FogControllerDev>& type);

    void ToggleFog();
};

/// Glides `CameraRoot` to the current stop by a critically damped spring, and lands exactly on it.
class DemoCameraLerp : public Engine::Component {
public:
    static void Describe(Engine::Type<DemoCameraLerp>& type);

    void NextTarget();

    std::vector<Engine::Ref<Engine::SceneObject>> Targets;
    Engine::Ref<Engine::SceneObject> CameraRoot;
    float SmoothTime = 2.0f;
    int CurrentIndex = 0;
    Engine::Vec3 velocity{0.0f};

private:
    void OnStart() override { CurrentIndex = 0; }
    void OnUpdate() override;
};

/// A test figure that takes hits until it falls, rises again, and attacks.
class DemoController : public Engine::Component {
public:
    static void Describe(Engine::Type<DemoController>& type);

    void PlayHit(int index);
    void PlayRez(int index);
    void PlayAttack(int attackIndex);

    Engine::Ref<Engine::Animator> DamageAnimator;
    Engine::Ref<Engine::Animator> AttackAnimator;
    std::vector<Engine::Ref<Engine::ParticleSystem>> HitParticles;
    float Health = 4.0f;
};
