/*
 * Checks the test bed that reads out a chosen figure's animation: the clip's name, the frame it is
 * at and the figure's short name. The frame and name rules are tried directly on static functions,
 * and once through a built figure whose handler is given to the readout while its looping clip
 * runs.
 */
#include "combat/scene/combat_audio_test_bed.h"
#include "combat/visuals/animation/animation_accessor.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "combat/visuals/handlers/animation_visualisers.h"
#include "engine/ui/text.h"
#include "support/game_fixture.h"

namespace {

using namespace Korvex::Combat;

using AudioTestBed = Testing::GameFixture;

TEST_F(AudioTestBed, TheFrameIsCountedWithinTheCurrentLapOfTheClip) {
    // Time counts laps of the clip, not seconds, and a lap has 30 frames for each second of
    // Length. At 3.5 laps of a 2 s clip, half of its 60 frames have passed, which gives 30; the
    // last part of a frame is cut off, so 7.5 gives 7.
    const struct {
        float Length, Time;
        int Frame;
    } cases[] = {{1.0f, 2.25f, 7}, {1.0f, 0.0f, 0}, {0.5f, 0.999f, 14}, {2.0f, 3.5f, 30}};
    for (const auto& c : cases) {
        EXPECT_EQ(CombatAudioTestBed::FrameAt(c.Length, c.Time), c.Frame) << c.Length << " s at " << c.Time;
    }
}

TEST_F(AudioTestBed, ItReadsTheChosenFiguresClipFrameAndName) {
    Define(R"(
Test/Swing: !AnimationClip {Length: 1, Loop: true, Body/Scale: {0: 1, 1: 1}}
Test/Figure:
  CombatantVisual: {}
  AnimationAccessor: {Animator: Model}
  CESCVAnim: {AnimationAccessor: .}
  Children:
    Model:
      Animator: {Controller: {States: {Swing: {Clip: Test/Swing}}}}
      Children: {Body: {}}
)");
    Engine::SceneObject& readout = Build(R"(
CombatAudioTestBed: {Animation: Animation, Frame: Frame, Character: Character}
Children: {Animation: {Text: {}}, Frame: {Text: {}}, Character: {Text: {}}})");
    auto& bed = *readout.GetComponent<CombatAudioTestBed>();
    Engine::SceneObject& figure = Build("{Use: Test/Figure, Name: Brute_CombatWrapper_enemy__vis_7}");
    auto& handler = *figure.GetComponent<CESCVAnim>();
    handler.OwningVisualEntity = figure.GetComponent<EntityVisualBase>();

    Play("wait 0.1");
    EXPECT_EQ(readout.Child(1).GetComponent<Engine::Text>()->GetText(), "") << "nothing is chosen";

    bed.SetSelectedAnimVisualiser(&handler);
    // With the 0.1 before it, the one-second clip has run about 2.25 laps, which is frame 7.
    Play("wait 2.15");
    const std::string frame = readout.Child(1).GetComponent<Engine::Text>()->GetText();
    // An empty text would make std::stoi throw.
    ASSERT_FALSE(frame.empty());
    // Two laps and about a quarter of the third, give or take a frame of the stepped clock.
    EXPECT_GE(std::stoi(frame), 6);
    EXPECT_LE(std::stoi(frame), 9);
    EXPECT_EQ(readout.Child(0).GetComponent<Engine::Text>()->GetText(), "Swing");
    EXPECT_EQ(readout.Child(2).GetComponent<Engine::Text>()->GetText(), "Brute");
}

// A name with nothing added comes back whole.
TEST_F(AudioTestBed, AFiguresNameLosesWhatTheBattleAddsToIt) {
    EXPECT_EQ(CombatAudioTestBed::CharacterName("Brute_CombatWrapper(Clone)"), "Brute");
    EXPECT_EQ(CombatAudioTestBed::CharacterName("Knight_player__vis_12"), "Knight");
    EXPECT_EQ(CombatAudioTestBed::CharacterName("Rat_vis_3"), "Rat");
    EXPECT_EQ(CombatAudioTestBed::CharacterName("Statue"), "Statue");
}

}  // namespace
