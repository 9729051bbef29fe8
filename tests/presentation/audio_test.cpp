/*
 * Runs the game's real audio manager in the hub and judges it by its playing voices: how many an
 * event has, their gain and their position. The tests cover the sound entry of each state,
 * one-shots and loops, fades that are stopped or resumed, full channels and the volume of a group.
 * Timing matters throughout, since fades and positions move on only as the tests step or wait.
 */
#include "presentation/audio/audio_manager.h"
#include "support/hub_fixture.h"

namespace {

using namespace Studio::Presentation;

TEST(SoundIds, FollowTheChecksumOfTheirNames) {
    EXPECT_EQ(static_cast<uint32_t>(SoundGroup::Music), 0x8C930D4E);
    EXPECT_EQ(static_cast<int>(SoundEvent::SfxTapInvalid), 1178982724);
    EXPECT_EQ(static_cast<int>(SoundEvent::Count), 0x18FFCC62);
    EXPECT_EQ(Engine::EnumValues<SoundEvent>().size(), 558u);
}

class Sound : public Testing::HubFixture {
protected:
    // Looked up anew at each call, so no test holds on to a manager from before a relaunch.
    AudioManager& Audio() { return *Engine::Scenes().FindComponent<AudioManager>(); }
    size_t Playing(SoundEvent ev) { return Audio().PlayingVoicesOf(ev).size(); }
    // Needs a playing voice of the event, as at(0) throws on an empty list.
    float Gain(SoundEvent ev) { return Audio().PlayingVoicesOf(ev).at(0)->Source.Gain(); }
};

TEST_F(Sound, EveryStateHasItsOwnEntryForItsMusic) {
    auto& sounds = Audio().StateSounds;
    const auto names = [&] {
        std::vector<std::string> list;
        for (const auto& entry : sounds) list.push_back(entry.StateName.Name());
        return list;
    };
    const std::vector<std::string> authored = names();
    Audio().CreateAllTypes();
    EXPECT_EQ(names(), authored);
    EXPECT_EQ(authored.size(), 28u);

    // Entries of no state go, and a state without one gets a silent one at the end.
    sounds.erase(sounds.begin() + 1);
    sounds.push_back({});
    Audio().CreateAllTypes();
    // One entry was erased and one without a state was added. The second is dropped and the erased
    // state returns at the end, so the count is 28 again.
    ASSERT_EQ(sounds.size(), 28u);
    EXPECT_EQ(sounds.back().StateName.Name(), authored[1]);
    EXPECT_EQ(sounds.back().Sound, SoundEvent::Invalid);
    EXPECT_EQ(sounds.back().FadeOutTime, 2);
}

TEST_F(Sound, EveryEventButTheVoiceLinesPlaysAndEnds) {
    Audio().ForceLoadAudioObjectsForState("Combat");
    Step(3);
    for (const SoundEvent ev : Engine::EnumValues<SoundEvent>()) {
        const std::string name = Engine::EnumName(ev);
        // Silences the event before, so that each one starts with its channels free.
        Audio().StopAllSound();
        Audio().PlayOneShot(ev);
        EXPECT_EQ(Playing(ev) > 0, !name.starts_with("VO_") && name != "Invalid" && name != "Count") << name;
    }
    Audio().PlayOneShot(SoundEvent::SfxPurchase);
    Wait(3);
    EXPECT_EQ(Playing(SoundEvent::SfxPurchase), 0u);
}

TEST_F(Sound, AStopOvertakesAFadeInAndAResumeTakesItBack) {
    Audio().PlayLooping(SoundEvent::MusEncBossAmb, 4);
    Wait(0.2);
    Audio().Stop(SoundEvent::MusEncBossAmb, 1);
    Wait(1.2);
    EXPECT_EQ(Playing(SoundEvent::MusEncBossAmb), 0u);

    Audio().PlayLooping(SoundEvent::MusEncBossAmb);
    const float full = Gain(SoundEvent::MusEncBossAmb);
    Audio().Stop(SoundEvent::MusEncBossAmb, 2);
    Wait(1);
    // One second into a fade of two leaves half the gain; the tolerance allows for whole frames.
    EXPECT_NEAR(Gain(SoundEvent::MusEncBossAmb), full / 2, 0.01f);
    Audio().Resume(SoundEvent::MusEncBossAmb);
    Wait(2);
    EXPECT_EQ(Gain(SoundEvent::MusEncBossAmb), full);
}

TEST_F(Sound, AFullChannelIgnoresOrOverwritesAsItsRowSays) {
    for (const auto& [ev, restarts] :
         {std::pair{SoundEvent::SfxTapInvalid, false}, {SoundEvent::SfxBossBanner, true}}) {
        for (int voice = 0; voice < 2; ++voice) Audio().PlayOneShot(ev);
        // Moves both voices past position 0, so that a position of 0 after the third call can only
        // mean a restart.
        Step(3);
        Audio().PlayOneShot(ev);
        EXPECT_EQ(Audio().PlayingVoicesOf(ev).back()->Source.Position() == 0, restarts);
    }
}

TEST_F(Sound, TheTownsMusicFollowsItsGroupsVolumeThroughMutingAndFocus) {
    Wait(3);
    EXPECT_EQ(Playing(SoundEvent::MusLoading), 0u);
    const float full = Gain(SoundEvent::MusTownAmb);
    EXPECT_TRUE(Audio().MuteGroup(SoundGroup::Music));
    Audio().SetGroupVolume(SoundGroup::Music, 0.5f);
    // The volume was changed while the group was muted. Neither that nor regaining focus may make
    // it audible; the new volume shows after unmuting.
    Play("pause\nresume");
    EXPECT_EQ(Gain(SoundEvent::MusTownAmb), 0);
    EXPECT_TRUE(Audio().UnmuteGroup(SoundGroup::Music));
    EXPECT_NEAR(Gain(SoundEvent::MusTownAmb), full / 2, 1e-4f);
    Play("relaunch\nwait state Hub");
    EXPECT_EQ(Audio().GetGroupVolume(SoundGroup::Music), 0.5f);
}

}  // namespace
