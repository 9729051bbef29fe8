#pragma once

#include "presentation/audio/audio_manager_base.h"

namespace Studio::Presentation {

/// The game's audio service, in the first scene. It plays each state's music, loads a state's clips with its data, and
/// gives the interface's controls their sounds.
class AudioManager final : public AudioManagerBase,
                           public StateManagement::IStateHandler<StateManagement::State::All>,
                           public StateManagement::IStateAllHandler {
public:
    struct StateAudioData {
        static void Describe(Engine::Type<StateAudioData>& type);

        StateManagement::StateProperty StateName;
        /// States that follow each other with the same sound do not restart it.
        SoundEvent Sound = SoundEvent::Invalid;
        float FadeInTime = 0;
        float FadeOutTime = 2;
    };

    static void Describe(Engine::Type<AudioManager>& type);

    SoundEvent SystemInputNegativeSoundEvent() const override { return SoundEvent::SfxTapInvalid; }

    /// Spares the interface's sounds.
    void StopAllSound() override { StopAllSoundExcept(SoundGroup::Interface); }

    void OnEnterState(StateManagement::State::All, StateManagement::StateType previousState) override;
    void OnExitState(StateManagement::State::All, StateManagement::StateType nextState) override;
    Engine::Task<> LoadStateData(std::string state) override;
    Engine::Task<> UnloadStateData(std::string state) override;

    /// For authoring: keeps the entries of the states that exist, in their order, and adds a silent one for every
    /// state that has none.
    void CreateAllTypes();

    /// A state with no entry stops the music. Of two entries with one sound the first one's fade-out counts.
    std::vector<StateAudioData> StateSounds;

private:
    void OnListenerAwake() override;
    const StateAudioData* EntryOf(StateManagement::StateType state) const;

    /// What a control's `Sound` stands for, unless it is the name of an event.
    Engine::OrderedMap<std::string, SoundEvent> ControlSounds;
    SoundEvent CurrentStateSound = SoundEvent::Invalid;
};

/// Plays an event that is named by text, for buttons, animations and dialogues. An unknown name plays nothing.
class AudioPlayOneShot final : public Engine::Component {
public:
    static void Describe(Engine::Type<AudioPlayOneShot>& type);

    void PlaySound();

    std::string EnumName = "Invalid";
};

}  // namespace Studio::Presentation
