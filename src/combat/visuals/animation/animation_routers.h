// Receivers of animation events on an animator's object. The routers are added when the visual's handlers are
// initialised and pass hits and sound cues on to them; the router also moves the visual's root by the clips' root
// motion, so that turns and steps land on the whole visual rather than on the model alone.
#pragma once

#include <unordered_map>

#include "engine/animation/animation_event.h"
#include "engine/animation/animator.h"

namespace Engine {
class ParticleSystem;
}

namespace Korvex::Combat {

class CESCVAnim;
class CESCVSound;

class AnimationRouter : public Engine::Component, public Engine::IRootMotionHandler {
public:
    static void Describe(Engine::Type<AnimationRouter>& type);

    void HandleEvent(Engine::AnimationEvent animationEvent);
    void OnAnimatorMove(Engine::Animator& animator) override;

    Engine::Ref<Engine::SceneObject> CombatantVisualTransform;
    Engine::Ref<CESCVAnim> AnimCommandVisualiser;
    Engine::Ref<Engine::Animator> Animator;
};

class AnimationSoundEventRouter : public Engine::Component {
public:
    static void Describe(Engine::Type<AnimationSoundEventRouter>& type);

    void HandleSoundEvent(Engine::AnimationEvent animationEvent);

    Engine::Ref<CESCVSound> SoundCommandVisualiser;
    Engine::Ref<Engine::Animator> Animator;
};

/// The sound of a state's cue: "sfx_paladin" and the third variant of `attack` give "sfx_paladin_attack_2".
class AnimationSoundNames {
public:
    void Fill(const std::string& prefix);
    /// Plays nothing for a state or variant without a sound.
    void Play(const Engine::AnimationEvent& animationEvent) const;
    /// Without a variant.
    std::optional<std::string> Find(int stateHash) const;
    bool IsEmpty() const { return Names_.empty(); }

private:
    std::unordered_map<int, std::string> Names_;
};

/// Plays the sound cues of an animated model that has no sound handler.
class AudioAnimEventListener : public Engine::Component {
public:
    static void Describe(Engine::Type<AudioAnimEventListener>& type);

    void HandleSoundEvent(Engine::AnimationEvent animationEvent);

    std::string SoundNamePrefix;
    AnimationSoundNames AnimStateToSoundEvents;

private:
    void OnStart() override { AnimStateToSoundEvents.Fill(SoundNamePrefix); }
};

/// Plays one of a list of particle effects at an animation's cue.
class AttackHandler : public Engine::Component {
public:
    static void Describe(Engine::Type<AttackHandler>& type);

    void HandleAttack(int index);

    std::vector<Engine::Ref<Engine::ParticleSystem>> VFXSystems;
};

/// Plays the sound, when there is an audio service.
void PlaySound(const std::string& name);

}  // namespace Korvex::Combat
