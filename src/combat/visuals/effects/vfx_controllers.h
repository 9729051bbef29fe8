// Effect controllers sit at the root of authored effect objects that the command pool hands out. A one-shot controller
// plays its effect between two placements and raises two signals: arrival, when the effect reaches its target (the
// moment a hit is shown), and completion, when the object may go back to the pool. A persistent controller stays on an
// entity while an effect is stored there.
//
// A raise with nobody waiting is lost: a driver starts the play without awaiting it and registers its arrival wait at
// once. Arrival always comes before the completion of the same play.
#pragma once

#include "combat/simulation/conditions/fail_conditions.h"
#include "engine/animation/curve.h"
#include "engine/async/signals.h"
#include "engine/scene/component.h"

namespace Engine {
class Animator;
class LineRenderer;
class ParticleSystem;
}  // namespace Engine

namespace Korvex::Combat {

class VFXControllerBase : public Engine::Component {
public:
    /// Completes when the play's own work is over; drivers wait on the signals instead.
    virtual Engine::Task<> PlayVFXAsync(Engine::Ref<Engine::SceneObject> source,
                                        Engine::Ref<Engine::SceneObject> target,
                                        Engine::CancellationToken cancellationToken) = 0;
    virtual void Reset() = 0;

    Engine::AsyncAutoResetEventQueue WaitHandle;
    Engine::AsyncAutoResetEventQueue CompleteHandle;
};

/// A particle effect at the target.
class SimpleVFXController : public VFXControllerBase {
public:
    static void Describe(Engine::Type<SimpleVFXController>& type);

    Engine::Task<> PlayVFXAsync(Engine::Ref<Engine::SceneObject> source, Engine::Ref<Engine::SceneObject> target,
                                Engine::CancellationToken cancellationToken) override;
    void Reset() override {}

    /// Its parent is what is placed at the target.
    Engine::Ref<Engine::ParticleSystem> ParticleSystem;
    /// Seconds from the play to both signals; 0 or less means the next frame.
    float WaitHandleDelay = 0.0f;
};

class PersistentVisualEffectControllerBase : public Engine::Component {
public:
    virtual Engine::Task<> StoreAsync(Engine::CancellationToken cancellationToken) = 0;
    virtual Engine::Task<> ExpireAsync(Engine::CancellationToken cancellationToken) = 0;
    virtual Engine::Task<> ActivateAsync(Engine::CancellationToken cancellationToken) = 0;
    virtual void ResetController() = 0;
};

/// Fires its animator's "store", "activate" and "expire".
class SimplePersistentVisualEffectController : public PersistentVisualEffectControllerBase {
public:
    static void Describe(Engine::Type<SimplePersistentVisualEffectController>& type);

    Engine::Task<> StoreAsync(Engine::CancellationToken) override { return Fire("store"); }
    Engine::Task<> ExpireAsync(Engine::CancellationToken) override { return Fire("expire"); }
    Engine::Task<> ActivateAsync(Engine::CancellationToken) override { return Fire("activate"); }
    void ResetController() override { static_cast<void>(Fire("expire")); }

    Engine::Ref<Engine::Animator> Animator;

private:
    Engine::Task<> Fire(const char* trigger);
};

/// A delivery that ends when its effect next arrives. It does not play the effect: whoever does must start it after
/// this wait is registered, or the delivery waits for a later arrival.
class CEDeliveryVFX : public CEDeliveryBase {
public:
    static void Describe(Engine::Type<CEDeliveryVFX>& type);

    Engine::Task<> Deliver(Engine::Ref<KorvexEntityBase> source, Engine::Ref<KorvexEntityBase> destination) override;

    Engine::Ref<Combat::VFXControllerBase> VFXControllerBase;
};

}  // namespace Korvex::Combat

/// Switches the emission and lines of an authored scene piece on, for animation and interface events.
class InspectorVFXController : public Engine::Component {
public:
    static void Describe(Engine::Type<InspectorVFXController>& type);

    /// Turns everything on when `id` is this switch's; it never turns anything off.
    void ActivateVFX(int id);

    std::vector<Engine::Ref<Engine::ParticleSystem>> ParticleSystems;
    std::vector<Engine::Ref<Engine::LineRenderer>> Lines;
    bool m_StartEnabled = false;
    int m_EffectID = 1;

private:
    void OnStart() override;
    void SetAll(bool enabled);
};
