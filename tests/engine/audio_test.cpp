/*
 * Checks how audio sources keep time without a device and how volumes multiply through mixer
 * groups. Sources advance with the fixture's frames, so Step and Wait decide how far a clip has
 * run.
 */
#include "engine/assets/asset_store.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "support/game_fixture.h"

namespace Engine {
namespace {

using SoundTest = Testing::GameFixture;

TEST_F(SoundTest, WithoutADeviceVoicesRunOutAndOnlyTheirOwnPauseOrTheGlobalOneHoldsThem) {
    const auto clip = Assets().Get<AudioClip>("Assets/Sound/Anvil.wav");
    ASSERT_TRUE(clip);
    const float length = clip->Length();
    ASSERT_GT(length, 0.0f);

    AudioSource paused, heedless, looping;
    heedless.IgnoreListenerPause = true;
    looping.Loop = true;
    for (AudioSource* source : {&paused, &heedless, &looping}) {
        source->Clip = clip;
        source->Play();
    }
    Step();
    EXPECT_EQ(paused.Position(), 0.0f);  // not yet heard for a whole frame
    Step();
    EXPECT_GT(paused.Position(), 0.0f);

    paused.Pause();
    const float held = paused.Position();
    Step(3);
    EXPECT_FALSE(paused.IsPlaying());
    EXPECT_EQ(paused.Position(), held);

    paused.UnPause();
    // The source has been released, but the global pause holds it before it can advance. IsPlaying
    // stays true under this pause, unlike after the source's own Pause.
    Audio().Paused = true;
    const float heedlessBefore = heedless.Position();
    const float loopingBefore = looping.Position();
    Step(2);
    EXPECT_TRUE(paused.IsPlaying());
    EXPECT_EQ(paused.Position(), held);
    EXPECT_EQ(looping.Position(), loopingBefore);
    // Tested for a difference, not an increase, because a voice that runs out goes back to 0.
    EXPECT_NE(heedless.Position(), heedlessBefore);

    Audio().Paused = false;
    Wait(2.0 * length + 0.2);
    EXPECT_FALSE(paused.IsPlaying());
    EXPECT_FALSE(heedless.IsPlaying());
    EXPECT_EQ(paused.Position(), 0.0f);
    EXPECT_TRUE(looping.IsPlaying());
    EXPECT_LT(looping.Position(), length);
}

TEST_F(SoundTest, MixerGroupsMultiplyTheirDecibelsAndMinusEightyIsSilence) {
    Define(R"(
Test/Mixer: !AudioMixer
  Groups: {Music: {Battle: }, Effects: }
)");
    const auto mixer = Assets().Get<AudioMixer>("Test/Mixer");
    ASSERT_TRUE(mixer);
    const auto music = mixer->FindGroup("Music");
    const auto battle = mixer->FindGroup("Battle");
    ASSERT_TRUE(music && battle && mixer->FindGroup("Effects"));
    EXPECT_EQ(battle->Parent, music);

    music->Decibels = -6.0f;
    battle->Decibels = -6.0f;
    // The two groups add up to -12 decibels, and 10^(-12 / 20) = 0.2512; the source's volume of
    // 0.5 then halves it to 0.1256.
    EXPECT_NEAR(battle->Gain(), 0.2512f, 1e-3f);

    AudioSource source;
    source.Output = battle;
    source.Volume = 0.5f;
    EXPECT_NEAR(source.Gain(), 0.1256f, 1e-3f);

    // The sum of -86 decibels alone would leave a gain near 0.00005, but a parent at -80 must
    // silence its children completely, hence the exact comparison.
    music->Decibels = -80.0f;
    EXPECT_EQ(source.Gain(), 0.0f);
}

}  // namespace
}  // namespace Engine
