/*
 * Receives the events of animation clips and passes them on: hits and sound cues to the visual's
 * handlers, effect cues to particle systems. Models without a sound handler turn a cue into a
 * sound name through `AnimationSoundNames`, which is filled once per prefix and then looked up by
 * state hash. Receivers that are not set are skipped, so an event may have no effect.
 */
#include "combat/visuals/animation/animation_routers.h"

#include "combat/simulation/commands/animation_states.h"
#include "combat/visuals/handlers/animation_visualisers.h"
#include "core/core_extensions.h"
#include "core/core_manager.h"
#include "engine/reflect/type.h"
#include "engine/render/renderers/particle_system.h"
#include "presentation/audio/i_audio_manager.h"

namespace Korvex::Combat {

using Studio::Presentation::SoundEvent;

void PlaySound(const std::string& name) {
    const SoundEvent sound = Studio::Core::CoreExtensions::ToEnum(name, SoundEvent::Invalid);
    // A name that matches no sound is dropped silently, which lets cues name variants that have no
    // sound.
    if (sound == SoundEvent::Invalid) return;
    if (auto* audio = Studio::Core::CoreManager::AudioManager()) {
        audio->PlayOneShot(sound, 0, Studio::Presentation::AudioChannel::Invalid);
    }
}

void AnimationRouter::Describe(Engine::Type<AnimationRouter>& type) {
    // `CountHits` compares event receivers with this same string, so the two must change together.
    type.Action("HandleEvent", &AnimationRouter::HandleEvent);
}

void AnimationRouter::HandleEvent(Engine::AnimationEvent animationEvent) {
    if (AnimCommandVisualiser) AnimCommandVisualiser->HandleEvent(animationEvent);
}

void AnimationRouter::OnAnimatorMove(Engine::Animator& animator) {
    if (!animator.ApplyRootMotion || !CombatantVisualTransform) return;
    // The position grows by the frame's step, while the rotation below is replaced outright by the
    // animator's root rotation.
    CombatantVisualTransform->SetPosition(CombatantVisualTransform->Position() + animator.DeltaPosition());
    CombatantVisualTransform->SetRotation(animator.RootRotation());
}

void AnimationSoundEventRouter::Describe(Engine::Type<AnimationSoundEventRouter>& type) {
    type.Action("HandleSoundEvent", &AnimationSoundEventRouter::HandleSoundEvent);
}

void AnimationSoundEventRouter::HandleSoundEvent(Engine::AnimationEvent animationEvent) {
    if (SoundCommandVisualiser) SoundCommandVisualiser->HandleSoundEvent(animationEvent);
}

void AnimationSoundNames::Fill(const std::string& prefix) {
    for (const AnimationStates state : Engine::EnumValues<AnimationStates>()) {
        // The key must equal the hash that `Play` takes of the event's text, so a cue has to carry
        // the state's name.
        Names_[StateHashOf(state)] = fmt::format("{}_{}", prefix, StateName(state));
    }
}

std::optional<std::string> AnimationSoundNames::Find(int stateHash) const {
    const auto found = Names_.find(stateHash);
    return found == Names_.end() ? std::nullopt : std::optional(found->second);
}

void AnimationSoundNames::Play(const Engine::AnimationEvent& animationEvent) const {
    // An unknown state, or a table not yet filled, gives no name and no sound.
    if (const std::optional<std::string> name = Find(Engine::StateHash(animationEvent.Text))) {
        PlaySound(fmt::format("{}_{}", *name, animationEvent.Int));
    }
}

void AudioAnimEventListener::Describe(Engine::Type<AudioAnimEventListener>& type) {
    type.Field("SoundNamePrefix", &AudioAnimEventListener::SoundNamePrefix);
    type.Action("HandleSoundEvent", &AudioAnimEventListener::HandleSoundEvent);
}

void AudioAnimEventListener::HandleSoundEvent(Engine::AnimationEvent animationEvent) {
    // The names are filled in `OnStart`; a cue that arrives earlier plays nothing.
    AnimStateToSoundEvents.Play(animationEvent);
}

void AttackHandler::Describe(Engine::Type<AttackHandler>& type) {
    type.Field("VFXSystems", &AttackHandler::VFXSystems);
    type.Action("HandleAttack", &AttackHandler::HandleAttack);
}

void AttackHandler::HandleAttack(int index) {
    // The index comes from the caller and may not fit the list: with three systems 0 to 2 can
    // play, and other values or empty slots do nothing.
    if (index >= 0 && index < static_cast<int>(VFXSystems.size()) && VFXSystems[index]) {
        VFXSystems[index]->Play(Engine::ParticleSystem::Children::Include);
    }
}

}  // namespace Korvex::Combat
