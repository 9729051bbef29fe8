/*
 * Loops one sound per state and plays single sounds for controls and named events. On a change of
 * state, OnExitState stops the running sound unless the next state has the same one, and
 * OnEnterState then starts the new one. `CurrentStateSound` links the two.
 */
#include "presentation/audio/audio_manager.h"

#include "core/core_extensions.h"
#include "engine/reflect/type.h"
#include "engine/ui/controls/control.h"
#include "state/state_manager.h"

namespace Studio::Presentation {

using namespace StateManagement;

void AudioManager::StateAudioData::Describe(Engine::Type<StateAudioData>& type) {
    type.Field("StateName", &StateAudioData::StateName, Engine::Required);
    type.Field("Sound", &StateAudioData::Sound);
    type.Field("FadeInTime", &StateAudioData::FadeInTime);
    type.Field("FadeOutTime", &StateAudioData::FadeOutTime);
}

void AudioManager::Describe(Engine::Type<AudioManager>& type) {
    type.Extends<AudioManagerBase>();
    type.Field("StateSounds", &AudioManager::StateSounds);
    type.Field("ControlSounds", &AudioManager::ControlSounds);
}

void AudioManager::OnListenerAwake() {
    Engine::Control::Operated().Subscribe(this, [this](const Engine::Control& control) {
        // An entry in `ControlSounds` wins over an event of the same name; text that is neither
        // gives Invalid.
        PlayOneShot(
            ControlSounds.ValueOr(control.Sound, Core::CoreExtensions::ToEnum(control.Sound, SoundEvent::Invalid)));
    });
}

const AudioManager::StateAudioData* AudioManager::EntryOf(StateType state) const {
    // Of two entries for one state, the first is used.
    const auto entry = std::ranges::find(StateSounds, state, &StateAudioData::StateName);
    return entry != StateSounds.end() ? &*entry : nullptr;
}

void AudioManager::CreateAllTypes() {
    std::vector<StateType> states;
    for (const StateType state : StateType::All()) {
        if (!state.Is<State::All>() && !state.Is<State::StartUp>() && !state.Is<State::Previous>() &&
            !state.Is<State::Invalid>())
            states.push_back(state);
    }
    std::erase_if(StateSounds,
                  [&](const StateAudioData& entry) { return std::ranges::count(states, entry.StateName) == 0; });
    for (const StateType state : states) {
        if (!EntryOf(state)) StateSounds.push_back({.StateName = state});
    }
}

void AudioManager::OnEnterState(State::All, StateType) {
    const StateAudioData* entry = EntryOf(StateManager::CurrentState());
    // Exchanged even when the state has no entry: the remembered sound is then cleared, and a
    // later state with that sound starts it again.
    const SoundEvent old = std::exchange(CurrentStateSound, entry ? entry->Sound : SoundEvent::Invalid);
    if (entry && entry->Sound != old) PlayLooping(entry->Sound, entry->FadeInTime);
}

void AudioManager::OnExitState(State::All, StateType nextState) {
    const StateAudioData* next = EntryOf(nextState);
    // `CurrentStateSound` still names the sound of the state being left, so this must run before
    // OnEnterState. A sound that both states share plays on, and OnEnterState does not start it
    // again.
    if (next && next->Sound == CurrentStateSound) return;
    const auto playing = std::ranges::find(StateSounds, CurrentStateSound, &StateAudioData::Sound);
    if (playing != StateSounds.end()) Stop(CurrentStateSound, playing->FadeOutTime);
}

Engine::Task<> AudioManager::LoadStateData(std::string state) {
    // Before Initialise has added the table there is nothing to load, and an empty task is
    // returned.
    return AudioDatabase ? AudioDatabase->LoadObjectsForState(state) : Engine::Task<>();
}

Engine::Task<> AudioManager::UnloadStateData(std::string state) {
    if (AudioDatabase) AudioDatabase->UnloadObjectsForState(state);
    return {};
}

void AudioPlayOneShot::Describe(Engine::Type<AudioPlayOneShot>& type) {
    type.Field("EnumName", &AudioPlayOneShot::EnumName, Engine::NameIn("SoundEvent"));
    type.Action("PlaySound", &AudioPlayOneShot::PlaySound);
}

void AudioPlayOneShot::PlaySound() {
    // Qualified, because the member of the same name hides the free function.
    Presentation::PlaySound(Core::CoreExtensions::ToEnum(EnumName, SoundEvent::Invalid));
}

}  // namespace Studio::Presentation
