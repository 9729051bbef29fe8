// The animation viewer, a development scene: step through the character models under the viewer's object, fire their
// triggers, flip their bools, hear their sound cues and turn the camera around them. The scene's buttons call the
// operations; no game code refers to these classes.
#pragma once

#include "combat/visuals/animation/animation_routers.h"

namespace Engine {
class Text;
}

namespace Korvex::Combat {
class CharacterLocalVFX;
}

/// Shows one model at a time, and gives the controls its animator.
class AnimationViewerCharacterDev : public Engine::Component {
public:
    static void Describe(Engine::Type<AnimationViewerCharacterDev>& type);

    void NextCharacter();
    void PreviousCharacter();
    /// Fades the current model in, so that one left dissolved comes back.
    void ResetErrosionRenderables();
    void TriggerAnimation(std::string TriggerName);
    void ToggleBool(std::string BoolName);

    Engine::Ref<Engine::Animator> m_Anim;
    std::vector<Engine::Ref<Engine::Animator>> m_AllAnimators;
    Engine::Ref<Korvex::Combat::CharacterLocalVFX> m_VFX;
    int NumCharacters = 0;
    int CurrentCharacter = 0;

private:
    void OnStart() override;
    void ShowCurrent();
    void Step(int by);
};

/// Plays a model's sound cues, and says in the log which sound each cue asked for.
class AnimationViewerAudioListenerDev : public Engine::Component {
public:
    static void Describe(Engine::Type<AnimationViewerAudioListenerDev>& type);

    void HandleSoundEvent(Engine::AnimationEvent animationEvent);
    /// Fills the table again from `SoundNamePrefix`, replacing what it held.
    void ReInitialize();

    std::string SoundNamePrefix;
    Korvex::Combat::AnimationSoundNames AnimStateToSoundEvents;

private:
    void OnStart() override { AnimStateToSoundEvents.Fill(SoundNamePrefix); }
};

/// Turns its own object about its up axis, and shows the speed on a label.
class AnimationViewerCameraDev : public Engine::Component {
public:
    static void Describe(Engine::Type<AnimationViewerCameraDev>& type);

    void AdjustCameraSpeed(float Speed) { m_CameraSpeed = Speed; }

    /// Degrees per second.
    float m_CameraSpeed = 1.0f;
    Engine::Ref<Engine::Text> m_Text;

private:
    void OnUpdate() override;
};

/// Lays the aiming layer over the model's attacks, as far as the animator's float "Aim" says.
class Dev_Aim : public Engine::Component {
public:
    static void Describe(Engine::Type<Dev_Aim>&) {}

    Engine::Ref<Engine::Animator> animator;
    int AimLayer = -1;

private:
    void OnStart() override;
    void OnUpdate() override;
};
