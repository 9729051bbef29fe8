// The kinds of clip that cinematic timelines use: a sound, and a scripted dialogue that can hold the timeline until it
// ends. The director owns each clip's behaviour for one run of its timeline.
#pragma once

#include "engine/animation/timeline/timeline_asset.h"
#include "engine/async/task.h"
#include "presentation/audio/sound_ids.h"

namespace Studio::Cinematics {

/// Turns the director's play and pause of a clip into a start and an end. A pause in the middle is not an end.
class SimplePlayableBehaviour : public Engine::PlayableBehaviour {
public:
    virtual void OnClipStart(const Engine::Playable& /*playable*/) {}
    virtual void OnClipEnd(const Engine::Playable& /*playable*/) {}

    void OnBehaviourPlay(const Engine::Playable& playable) override { OnClipStart(playable); }
    void OnBehaviourPause(const Engine::Playable& playable) override;

    /// Within a millionth of the larger, with a floor near the smallest values; in single precision.
    static bool Approximately(float a, float b);
};

/// Plays a sound for the clip's length. A one-shot is stopped at the end too.
class AudioPlayableBehaviour : public SimplePlayableBehaviour {
public:
    static void Describe(Engine::Type<AudioPlayableBehaviour>& type);

    void OnClipStart(const Engine::Playable& playable) override;
    void OnClipEnd(const Engine::Playable& playable) override;

    Presentation::SoundEvent Sound = Presentation::SoundEvent::Invalid;
    bool Loop = false;
    /// Seconds; only a looping sound fades in.
    float FadeIn = 0.0f;
    float FadeOut = 0.0f;
};

class AudioPlayableAsset : public Engine::PlayableAsset {
public:
    static void Describe(Engine::Type<AudioPlayableAsset>& type);

    std::shared_ptr<Engine::PlayableBehaviour> CreatePlayable() const override;

    Presentation::SoundEvent Sound = Presentation::SoundEvent::Invalid;
    bool Loop = false;
    float FadeIn = 0.0f;
    float FadeOut = 0.0f;
};

/// Runs a dialogue once, when playback first reaches the clip. With `PauseDirectorAtStart` the timeline waits for the
/// dialogue, and then goes on from the clip's length further on, unless the clip has ended first.
class DialoguePlayableBehaviour : public SimplePlayableBehaviour {
public:
    void ProcessFrame(const Engine::Playable& playable) override;
    void OnClipEnd(const Engine::Playable& playable) override;

    bool PauseDirectorAtStart() const { return PauseDirectorAtStart_; }

    std::string DialogueID;
    bool PauseDirectorAtStart_ = false;
    bool Finished = false;
    bool Playing = false;
    Engine::Ref<Engine::PlayableDirector> Director;

private:
    Engine::Task<> WaitForDialogueAsyncVoid(double clipDuration);
};

class DialoguePlayableAsset : public Engine::PlayableAsset {
public:
    static void Describe(Engine::Type<DialoguePlayableAsset>& type);

    std::shared_ptr<Engine::PlayableBehaviour> CreatePlayable() const override;

    std::string DialogueID;
    bool PauseDirectorAtStart = false;
};

}  // namespace Studio::Cinematics
