/*
 * Gives timeline clips their behaviour. The assets hold the authored values and `CreatePlayable`
 * copies them into a fresh behaviour, which the director then drives. A dialogue clip starts its
 * dialogue from `ProcessFrame` and leaves a task waiting for the end; `Finished` tells that task
 * whether the clip ended first.
 */
#include "presentation/cinematics/cinematic_playables.h"

#include <cmath>
#include <limits>

#include "core/core_manager.h"
#include "core/services/i_dialogue_system.h"
#include "engine/animation/timeline/playable_director.h"
#include "engine/async/waits.h"
#include "engine/reflect/type.h"
#include "presentation/audio/i_audio_manager.h"

namespace Studio::Cinematics {

using Core::CoreManager;

bool SimplePlayableBehaviour::Approximately(float a, float b) {
    const float larger = std::max(std::fabs(a), std::fabs(b));
    // The fixed floor matters near zero, where the relative tolerance vanishes and the strict
    // comparison would reject even 0 against 0.
    return std::fabs(b - a) < std::max(1e-6f * larger, std::numeric_limits<float>::min() * 8.0f);
}

void SimplePlayableBehaviour::OnBehaviourPause(const Engine::Playable& playable) {
    const auto time = static_cast<float>(playable.Time);
    const auto duration = static_cast<float>(playable.Duration);
    const bool paused = !playable.Director.IsPlaying();
    // A clip of 3 seconds paused at 2.99 with a frame of 0.016 has ended, as 3.006 is past its
    // length; paused at 1 it has not. While the director plays, only a time practically equal to
    // the length counts.
    if ((paused && time + playable.DeltaTime > duration) || Approximately(time, duration)) OnClipEnd(playable);
}

void AudioPlayableBehaviour::Describe(Engine::Type<AudioPlayableBehaviour>& type) {
    type.Field("Sound", &AudioPlayableBehaviour::Sound);
    type.Field("Loop", &AudioPlayableBehaviour::Loop);
    type.Field("FadeIn", &AudioPlayableBehaviour::FadeIn);
    type.Field("FadeOut", &AudioPlayableBehaviour::FadeOut);
}

void AudioPlayableBehaviour::OnClipStart(const Engine::Playable&) {
    auto* audio = CoreManager::AudioManager();
    if (!audio) return;
    if (Loop) {
        audio->PlayLooping(Sound, FadeIn);
    } else {
        audio->PlayOneShot(Sound, 0, Presentation::AudioChannel::Invalid);
    }
}

void AudioPlayableBehaviour::OnClipEnd(const Engine::Playable&) {
    if (auto* audio = CoreManager::AudioManager()) audio->Stop(Sound, FadeOut);
}

void AudioPlayableAsset::Describe(Engine::Type<AudioPlayableAsset>& type) {
    type.Extends<Engine::PlayableAsset>();
    type.Field("Sound", &AudioPlayableAsset::Sound);
    type.Field("Loop", &AudioPlayableAsset::Loop);
    type.Field("FadeIn", &AudioPlayableAsset::FadeIn);
    type.Field("FadeOut", &AudioPlayableAsset::FadeOut);
}

std::shared_ptr<Engine::PlayableBehaviour> AudioPlayableAsset::CreatePlayable() const {
    auto behaviour = std::make_shared<AudioPlayableBehaviour>();
    behaviour->Sound = Sound;
    behaviour->Loop = Loop;
    behaviour->FadeIn = FadeIn;
    behaviour->FadeOut = FadeOut;
    return behaviour;
}

void DialoguePlayableBehaviour::ProcessFrame(const Engine::Playable& playable) {
    auto* dialogue = CoreManager::Dialogue();
    // `Playing` is not set when the service is absent, so the next frame tries again. Once set,
    // nothing here clears it, which keeps the dialogue to one run per behaviour.
    if (!dialogue || Playing) return;
    Director = &playable.Director;
    Finished = false;
    Playing = true;
    dialogue->RunDialogueManual(DialogueID);
    // Pause before starting the wait: a dialogue that is already over could resume the director at
    // once, and a later pause would then hold it.
    if (PauseDirectorAtStart_) Director->Pause();
    WaitForDialogueAsyncVoid(playable.Duration).Forget();
}

void DialoguePlayableBehaviour::OnClipEnd(const Engine::Playable&) {
    if (!CoreManager::Dialogue()) return;
    // Keeps the waiting task from moving the time again after the clip has ended by itself.
    Finished = true;
    if (PauseDirectorAtStart_ && Director) Director->Resume();
}

/// The director owns this behaviour, and may drop it before the dialogue ends: the task keeps its own share.
Engine::Task<> DialoguePlayableBehaviour::WaitForDialogueAsyncVoid(double clipDuration) {
    co_await Engine::WaitUntil([] {
        auto* dialogue = CoreManager::Dialogue();
        return !dialogue || !dialogue->IsRunning();
    });
    if (Finished || !Director) co_return;
    // The timeline stood still during the dialogue, so the clip is stepped over here: held at 5
    // seconds with a clip of 4, it goes on from 9. The time is set before resuming, so playback
    // continues from the new place.
    Director->SetTime(Director->Time() + clipDuration);
    if (PauseDirectorAtStart_) Director->Resume();
}

void DialoguePlayableAsset::Describe(Engine::Type<DialoguePlayableAsset>& type) {
    type.Extends<Engine::PlayableAsset>();
    type.Field("DialogueID", &DialoguePlayableAsset::DialogueID, Engine::Required);
    type.Field("PauseDirectorAtStart", &DialoguePlayableAsset::PauseDirectorAtStart);
}

std::shared_ptr<Engine::PlayableBehaviour> DialoguePlayableAsset::CreatePlayable() const {
    auto behaviour = std::make_shared<DialoguePlayableBehaviour>();
    behaviour->DialogueID = DialogueID;
    behaviour->PauseDirectorAtStart_ = PauseDirectorAtStart;
    return behaviour;
}

}  // namespace Studio::Cinematics
