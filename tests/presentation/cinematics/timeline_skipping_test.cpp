#include "engine/animation/timeline/playable_director.h"
#include "engine/animation/timeline/playables.h"
#include "presentation/cinematics/timeline_skipper.h"
#include "presentation/cinematics/variable_playable.h"
#include "support/game_fixture.h"

namespace {

using Studio::Cinematics::TimelineSkipper;
using Studio::Cinematics::VariablePlayable;
using Studio::Cinematics::VariablePlayableSequencer;

// Ten seconds with skip points at 4 and 8; the director is held still so that only skips move it.
constexpr const char* Skippable = R"(
PlayableDirector: {Timeline: {Duration: 10, Markers: [!TimelineSkipMarker {Time: 8}, !TimelineSkipMarker {Time: 4}]}}
TimelineSkipper: {TapToSkipObjectAlphaFader: Prompt, NoSkipObjectAlphaFader: Done, AlphaTweenTime: 2, NoInputResetTime: 2, EnableOneTapSkipping: %s}
Children:
  Prompt: {AlphaFader: {}}
  Done: {AlphaFader: {}}
)";

class TimelineSkipping : public Testing::GameFixture {
protected:
    TimelineSkipper& Make(bool oneTap) {
        std::string yaml = Skippable;
        yaml.replace(yaml.find("%s"), 2, oneTap ? "true" : "false");
        Engine::SceneObject& object = Build(yaml);
        Step();
        Director = object.GetComponent<Engine::PlayableDirector>();
        return *object.GetComponent<TimelineSkipper>();
    }

    bool Shown(const char* prompt) const { return Director->Owner().FindChild(prompt)->ActiveSelf(); }

    Engine::Ref<Engine::PlayableDirector> Director;
};

TEST_F(TimelineSkipping, AFirstTapOnlyPromptsAndASecondWithinThePromptsTimeJumps) {
    TimelineSkipper& skipper = Make(false);
    EXPECT_EQ(skipper.SkipMarkers.front()->Time, 4.0);
    skipper.Skip();
    EXPECT_TRUE(Shown("Prompt"));
    EXPECT_DOUBLE_EQ(Director->Time(), 0.0);
    Wait(1);
    skipper.Skip();
    EXPECT_DOUBLE_EQ(Director->Time(), 4.0);

    // The marker leaves the queue only once the director has passed it: a skip before that lands on it again.
    skipper.Skip();
    EXPECT_DOUBLE_EQ(Director->Time(), 4.0);
    Director->Play();
    StepUntil("the first marker to pass", [&] { return skipper.SkipMarkers.size() == 1; });
    Director->Pause();
    skipper.Skip();
    EXPECT_DOUBLE_EQ(Director->Time(), 8.0);

    // Left alone, the skipping mode ends and the prompt with it; the next tap prompts again.
    Wait(2.5);
    EXPECT_FALSE(skipper.UserDidSkip);
    EXPECT_FALSE(Shown("Prompt"));
}

TEST_F(TimelineSkipping, WithOneTapSkippingTheFirstTapJumpsAndNoMarkerLeftShowsTheNoSkipPrompt) {
    TimelineSkipper& skipper = Make(true);
    skipper.Skip();
    EXPECT_DOUBLE_EQ(Director->Time(), 4.0);
    EXPECT_TRUE(skipper.UserDidSkip);

    TimelineSkipper& late = Make(false);
    late.SkipMarkers.clear();
    late.Skip();
    EXPECT_TRUE(Shown("Done"));
    EXPECT_FALSE(Shown("Prompt"));
    // A tap while the prompt shows hides it.
    late.Skip();
    EXPECT_FALSE(Shown("Done"));
}

// Three slots of 2, 3 and 1 seconds, the second of which starts with the third.
TEST_F(TimelineSkipping, TheSequencerLaysOutItsSlotsAndEveryClipEndsAtTheTotal) {
    Define(R"(
Test/Two: !Timeline {Duration: 2}
Test/Three: !Timeline {Duration: 3}
Test/One: !Timeline {Duration: 1}
)");
    Engine::SceneObject& root = Build(R"(
VariablePlayableSequencer: {Director: ., VariablePlayables: [A, B, C], StartOffset: 0.5}
PlayableDirector: {}
Children:
  A: {VariablePlayable: {ClipName: A, Director: ., Timelines: [Test/Two], ClipDuration: 2}, PlayableDirector: {}}
  B: {VariablePlayable: {ClipName: B, Director: ., Timelines: [Test/Three], NonSequenced: true, ClipDuration: 3}, PlayableDirector: {}}
  C: {VariablePlayable: {ClipName: C, Director: ., Timelines: [Test/One], StartOffset: 0.25, ClipDuration: 1}, PlayableDirector: {}}
)");
    auto& sequencer = *root.GetComponent<VariablePlayableSequencer>();
    sequencer.BuildSequence();
    const auto& tracks = sequencer.AssembledTimeline->Tracks;
    const auto start = [&](const char* name) { return tracks.ValueOr(name).front()->Start; };
    const auto end = [&](const char* name) { return tracks.ValueOr(name).front()->End(); };
    EXPECT_DOUBLE_EQ(start("A"), 0.5);
    EXPECT_DOUBLE_EQ(start("B"), 2.5);
    EXPECT_DOUBLE_EQ(start("C"), 2.75);
    // The total: B runs past the sequenced slots, to 2.5 + 3.
    for (const char* name : {"A", "B", "C"}) EXPECT_DOUBLE_EQ(end(name), 5.5) << name;
    EXPECT_DOUBLE_EQ(sequencer.EndSkipTime, 3.75);
    sequencer.SkipSequence();
    EXPECT_DOUBLE_EQ(sequencer.Director->Time(), 3.75);

    // An index past the list keeps the slot's timeline, and still refreshes its length from it.
    VariablePlayable& slot = *root.FindChild("A")->GetComponent<VariablePlayable>();
    slot.ClipDuration = 9;
    slot.SetTimelineAsset(5);
    EXPECT_DOUBLE_EQ(slot.ClipDuration, 2.0);
}

}  // namespace
