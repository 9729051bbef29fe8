/*
 * Plays small timelines written in YAML and compares the lines that their signals, markers and
 * clips leave behind. Signals call Stagehand's Note, markers arrive through its OnNotify, and the
 * behaviour made by a Speech clip reports its start and end there too. Start builds the stage,
 * adds a line for the director's stop and begins playing. As one list takes everything, a missing,
 * repeated or misplaced callback shows up in it.
 */
#include "engine/animation/timeline/playable_director.h"
#include "engine/animation/timeline/signal_receiver.h"
#include "engine/application/application.h"
#include "support/game_fixture.h"

namespace Engine {
namespace {

using testing::ElementsAre;

struct Stagehand : Component, INotificationReceiver {
    static void Describe(Type<Stagehand>& type) { type.Action("Note", &Stagehand::Note); }
    void Note(std::string line) { Lines.push_back(std::move(line)); }
    void OnNotify(const Marker& marker) override { Note(fmt::format("marker {}", marker.Time)); }

    std::vector<std::string> Lines;
};

struct SpeechBehaviour : PlayableBehaviour {
    static void Describe(Type<SpeechBehaviour>& type) { type.Field("Volume", &SpeechBehaviour::Volume); }
    void OnBehaviourPlay(const Playable& playable) override {
        playable.Director.Owner().GetComponent<Stagehand>()->Note("play");
        if (Pauses) playable.Director.Pause();
    }
    void OnBehaviourPause(const Playable& playable) override {
        // A clip that has run out has its time exactly at its duration, so plain equality tells an
        // end from a cut. Volume in the line shows whether the last key was applied before this
        // call.
        const bool isEnd = playable.Time == playable.Duration;
        playable.Director.Owner().GetComponent<Stagehand>()->Note(isEnd ? fmt::format("end {}", Volume) : "cut");
    }

    bool Pauses = false;
    float Volume = 0.0f;
};

struct Speech : PlayableAsset {
    static void Describe(Type<Speech>& type) {
        type.Extends<PlayableAsset>();
        type.Field("Pauses", &Speech::Pauses);
    }
    std::shared_ptr<PlayableBehaviour> CreatePlayable() const override {
        const auto behaviour = std::make_shared<SpeechBehaviour>();
        behaviour->Pauses = Pauses;
        return behaviour;
    }

    bool Pauses = false;
};

class TimelineTest : public Testing::GameFixture {
protected:
    TimelineTest() {
        Types.Add<Stagehand>("Stagehand");
        Types.Add<Speech>("Speech");
        Types.Add<SpeechBehaviour>("SpeechBehaviour");
        Types.Add<Marker>("Marker");
    }

    PlayableDirector& Start(const std::string& timeline, const std::string& children = "") {
        SceneObject& stage = Build("Stagehand:\nPlayableDirector: {Timeline: " + timeline + "}\nChildren: " + children);
        Hand = stage.GetComponent<Stagehand>();
        auto& director = *stage.GetComponent<PlayableDirector>();
        // Subscribed before Play, so that no stop can slip by. The lambda copies the pointer, so a
        // director from an earlier round keeps its own Stagehand when Hand moves on.
        director.Stopped.Subscribe(Hand, [hand = Hand] { hand->Note("stopped"); });
        director.Play();
        return director;
    }

    Stagehand* Hand = nullptr;
};

TEST_F(TimelineTest, EverythingComesOnceAndInOrderAtAnyFrameLengthAndTheTimeIsHeld) {
    // No Duration is given, so the marker at 0.25 sets the end. A frame of 0.33 passes the whole
    // timeline, even the 0.02 second clip, and must still send every line in order.
    for (const double frame : {0.004, 0.05, 0.33}) {
        FrameSeconds = frame;
        const PlayableDirector& director = Start(R"({
            Tracks: {Voice: !Speech {Start: 0.1, Duration: 0.02, Keys: {Volume: {0: 0, 0.02: 3}}}},
            Signals: {0: Note(first), 0.15: Note(second)}, Markers: [!Marker {Time: 0.25}]})");
        Wait(1.0);
        EXPECT_THAT(Hand->Lines, ElementsAre("first", "play", "end 3", "second", "marker 0.25", "stopped")) << frame;
        EXPECT_EQ(director.Time(), 0.25);
    }
}

TEST_F(TimelineTest, AnEmptyTimelineStopsButNotInsidePlay) {
    Start("{}");
    // Play has returned, yet the stop is still to come: it arrives with a later frame.
    EXPECT_THAT(Hand->Lines, ElementsAre());
    Step(3);
    EXPECT_THAT(Hand->Lines, ElementsAre("stopped"));
}

TEST_F(TimelineTest, AJumpNotifiesOnlyTheMarkerItLandsOnAndLeavesTheLastPose) {
    PlayableDirector& director = Start(R"({
        Duration: 9, Signals: {1: Note(skipped)}, Markers: [!Marker {Time: 2}, !Marker {Time: 5}],
        Tracks: {Voice: !Speech {Start: 1, Duration: 1}, Move: !AnimationPlayable {Start: 1, Clip: {Position.x: {0: 0, 1: 4}}}}})");
    Step();
    // The jump passes the signal at 1, the marker at 2 and all of Speech without a line. Move,
    // whose clip ended at 2, still leaves x at its last key, 4.
    director.SetTime(5.0);
    Step(5);
    EXPECT_THAT(Hand->Lines, ElementsAre("marker 5"));
    EXPECT_EQ(director.Owner().Position().x, 4.0f);
}

TEST_F(TimelineTest, AReceiverRunsTheCallsBoundToEachSignalAndIgnoresTheRest) {
    SceneObject& stage = Build(R"(
        Stagehand:
        SignalReceiver: {Bindings: {Cue: [Note(cue), Lamp.SetActive(false)], Bow: Note(bow)}}
        PlayableDirector:
          Timeline:
            Markers: [!SignalEmitter {Time: 0.2, Signal: Cue}, !SignalEmitter {Time: 0.4, Signal: Unbound},
                      !SignalEmitter {Time: 0.6, Signal: Bow}, !Marker {Time: 0.8}]
        Children: {Lamp: }
    )");
    // This stage is built without Start, so nothing subscribes to Stopped and the lists hold no
    // such line.
    Hand = stage.GetComponent<Stagehand>();
    stage.GetComponent<PlayableDirector>()->Play();
    Wait(0.3);
    EXPECT_THAT(Hand->Lines, ElementsAre("marker 0.2", "cue"));
    EXPECT_FALSE(stage.FindChild("Lamp")->ActiveSelf());

    // A switched-off receiver lets its signals pass; the other receivers still hear them.
    stage.GetComponent<SignalReceiver>()->SetEnabled(false);
    Wait(1.0);
    EXPECT_THAT(Hand->Lines, ElementsAre("marker 0.2", "cue", "marker 0.4", "marker 0.6", "marker 0.8"));
}

TEST_F(TimelineTest, AClipThatPausesHoldsTheDirectorAtItsStart) {
    FrameSeconds = 0.3;
    PlayableDirector& director =
        Start("{Tracks: {Voice: !Speech {Start: 0.1, Duration: 0.1, Pauses: true}}, Duration: 9}");
    Step(3);
    // The first frame alone would reach 0.3, but the clip pauses the director as it starts, so
    // time must stand at exactly 0.1.
    EXPECT_EQ(director.Time(), 0.1);
    // Moves to 0.2, the end of the clip, so resuming gives an end and not a cut. No key drives
    // Volume, which is still 0.
    director.SetTime(director.Time() + 0.1);
    director.Resume();
    Step();
    EXPECT_THAT(Hand->Lines, ElementsAre("play", "end 0"));
}

TEST_F(TimelineTest, AControlClipShowsItsObjectAndPlaysItsDirector) {
    PlayableDirector& director = Start("{Tracks: {Inner: !ControlPlayable {Target: Card, Start: 1, Duration: 2}}}", R"(
  Card: {PlayableDirector: {Timeline: {Animation: {Position.x: {0: 0, 2 Linear: 2}}}}})");
    const SceneObject& card = director.Owner().Child(0);
    Step(15);
    EXPECT_FALSE(card.ActiveSelf());
    // At 1.5 seconds the card's own director has run for 0.5 of its 2 seconds, which puts x at
    // 0.5. The wait then passes the clip's end at 3.
    Step(30);
    EXPECT_TRUE(card.ActiveSelf());
    EXPECT_NEAR(card.Position().x, 0.5f, 1e-3f);
    Wait(2.0);
    EXPECT_FALSE(card.ActiveSelf());
}

}  // namespace
}  // namespace Engine
