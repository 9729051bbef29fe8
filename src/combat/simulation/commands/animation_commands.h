// The commands that start animations, wait on them, and set the animator's parameters, facing and sounds.
#pragma once

#include "combat/grid/grid_types.h"
#include "combat/simulation/commands/animation_states.h"
#include "combat/simulation/commands/ce_visual_command_base.h"
#include "engine/base/geometry.h"
#include "presentation/audio/sound_ids.h"

namespace Korvex::Combat {

class CESCPlayAnimation : public VisualCommand<CESCPlayAnimation, CEVisualCommandBase> {
public:
    static void Describe(Engine::Type<CESCPlayAnimation>& type);

    AnimationStates AnimTrigger = AnimationStates::none;
    bool SetAimDirection = false;
    bool PlayAnimationOnChildren = false;
    float AimDirection = 0.0f;

protected:
    void SetExecutorAndSource(KorvexEntityBase* source, KorvexEntityBase* executor, KorvexEntityBase&,
                              KorvexEntityBase&) override;
};

class CESCWaitForAnimation : public VisualCommand<CESCWaitForAnimation, CEVisualCommandBase> {
public:
    static void Describe(Engine::Type<CESCWaitForAnimation>& type);

    AnimationStates AnimTrigger = AnimationStates::none;
    bool SetAimDirection = false;
    /// Only waits for a state that something else starts.
    bool DoNotQueueWait = false;
    float AimDirection = 0.0f;
    bool PlayAnimationOnChildren = false;
    bool SkipIfOutOfSimulation = false;

protected:
    void SetExecutorAndSource(KorvexEntityBase* source, KorvexEntityBase* executor, KorvexEntityBase&,
                              KorvexEntityBase&) override;
};

class CESCWaitForAnimEvent : public VisualCommand<CESCWaitForAnimEvent, CEVisualCommandBase> {
public:
    static void Describe(Engine::Type<CESCWaitForAnimEvent>& type);

    AnimationStates AnimTrigger = AnimationStates::none;
    bool PlayAssociatedAnim = true;
    int AnimationEventIndex = 0;
    bool SetAimDirection = false;
    bool DoNotQueueWait = false;
    bool PlayAnimationOnChildren = false;
    float AimDirection = 0.0f;

    /// A hit waits for the event of its own modifier.
    void SetModInstance(ModInstance& mod) override;

protected:
    void SetExecutorAndSource(KorvexEntityBase* source, KorvexEntityBase* executor, KorvexEntityBase&,
                              KorvexEntityBase&) override;
};

class CESCWaitForAttackAnimation : public VisualCommand<CESCWaitForAttackAnimation, CEVisualCommandBase> {};

/// Waits for the last hit of the executor's current attack.
class CESCWaitForAttackAnimEvent : public VisualCommand<CESCWaitForAttackAnimEvent, CEVisualCommandBase> {
public:
    static void Describe(Engine::Type<CESCWaitForAttackAnimEvent>& type);

    /// Here the flag picks the queue: one waiter for each attack.
    bool DoNotQueueWait = false;
    int AnimationEventIndex = 0;
};

class CESCCancelAnimMatchTarget : public VisualCommand<CESCCancelAnimMatchTarget, CEVisualCommandBase> {};

class CESCSetAnimationBool : public VisualCommand<CESCSetAnimationBool, CEVisualCommandBase> {
public:
    static void Describe(Engine::Type<CESCSetAnimationBool>& type);

    std::string ParamName;
    bool Value = false;
};

class CESCSetAnimationRootMotion : public VisualCommand<CESCSetAnimationRootMotion, CEVisualCommandBase> {
public:
    static void Describe(Engine::Type<CESCSetAnimationRootMotion>& type);

    bool Value = false;
};

class CESCFace : public VisualCommand<CESCFace, CEVisualCommandBase> {
public:
    Engine::Vec2i TargetDirection{0, 0};

protected:
    void SetExecutorAndSource(KorvexEntityBase* source, KorvexEntityBase* executor, KorvexEntityBase&,
                              KorvexEntityBase&) override;
};

/// -1 to 1 for the turn, within 45 degrees either way, from `from`'s forward to the way `towards` points.
float AimDirectionOf(const KorvexEntityBase& from, Engine::Vec3 towards);

class CESCPlaySoundOneShot : public VisualCommand<CESCPlaySoundOneShot, CEVisualCommandBase> {
public:
    static void Describe(Engine::Type<CESCPlaySoundOneShot>& type);

    Studio::Presentation::SoundEvent SoundEvent = Studio::Presentation::SoundEvent::Invalid;
};

}  // namespace Korvex::Combat
