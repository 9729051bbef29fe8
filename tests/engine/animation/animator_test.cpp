/*
 * Drives animators, a spline follower, an IK chain and curves, mostly from short YAML scenes or
 * figure templates, and checks what they leave behind. Clip events reach Listener and state exits
 * reach NoteExit; both write to one global Diary, so a single list shows the order across the two.
 * A test sets triggers, lets time pass through Update or whole frames, then calls TakeLines. That
 * call also empties the diary, since lines left in it would turn up in the next comparison.
 */
#include "engine/animation/animator.h"

#include "engine/animation/curve.h"
#include "engine/animation/ik_chain.h"
#include "engine/animation/spline.h"
#include "engine/application/application.h"
#include "engine/assets/template.h"
#include "support/game_fixture.h"

namespace Engine {
namespace {

using testing::ElementsAre;

struct Diary {
    std::vector<std::string> Lines;
};

struct Listener : Component {
    static void Describe(Type<Listener>& type) {
        type.Field("Level", &Listener::Level);
        type.Field("Tint", &Listener::Tint);
        type.Action("HandleEvent", &Listener::HandleEvent);
    }
    void HandleEvent(const AnimationEvent& event) {
        // An event written without arguments carries the name of its state and 0: in the state
        // hit, HandleEvent gives "hit 0" and HandleEvent(last, 2) gives "last 2".
        Global<Diary>().Lines.push_back(fmt::format("{} {}", event.Text, event.Int));
    }

    float Level = 5.0f;
    Color Tint{0.25f};
};

// Listed under the controller it hears the exits of idle and hit alike; listed under one state,
// the exits of that state.
struct NoteExit : StateBehaviour {
    void OnStateExit(Animator&, const AnimatorStateInfo& state) override {
        Global<Diary>().Lines.push_back(fmt::format("left {}", state.Name));
    }
};

class AnimatorTest : public Testing::GameFixture {
protected:
    AnimatorTest() {
        Types.Add<Listener>("Listener");
        Types.Add<NoteExit>("NoteExit");
    }

    Animator& BuildAnimator(const std::string& yaml) { return *Build(yaml).GetComponent<Animator>(); }
    static std::vector<std::string> TakeLines() { return std::exchange(Global<Diary>().Lines, {}); }

    Animator& Figure(const std::string& address) {
        SceneObject& figure = Instantiate(*Assets().Get<Template>(address));
        figure.AddComponent<Listener>();
        return *figure.GetComponent<Animator>();
    }
};

TEST_F(AnimatorTest, EventsAndExitsComeOnceAndInOrderAtAnyFrameLength) {
    // A frame of 0.33 swallows two whole plays of the 0.1 second clip, while one of 0.001 falls
    // between its events; the lines must not differ.
    for (const double frame : {0.001, 1.0 / 60.0, 0.05, 0.1, 0.33}) {
        for (const bool drawn : {false, true}) {
            if (drawn && frame < 0.1) continue;
            Animator& animator = BuildAnimator(R"(
Listener:
Animator:
  Controller:
    QueueTriggers: true
    Behaviours: [!NoteExit {}]
    States:
      idle: {}
      hit: {From: idle, Next: idle, Clip: {Events: {0: HandleEvent, 0.05: HandleEvent(1), 0.1: 'HandleEvent(last, 2)'}}}
)");
            // QueueTriggers keeps both requests, so the second hit starts once the first has
            // returned to idle. The unknown trigger must neither block the queue nor leave a line.
            animator.SetTrigger("hit");
            animator.SetTrigger("hit");
            animator.SetTrigger("unknown");
            for (double time = 0.0; time < 0.33; time += frame) {
                App().Step(frame);
                if (drawn) App().Draw();
            }
            EXPECT_THAT(TakeLines(), ElementsAre("left idle", "hit 0", "hit 1", "last 2", "left hit", "left idle",
                                                 "hit 0", "hit 1", "last 2", "left hit"))
                << frame;
        }
    }
}

TEST_F(AnimatorTest, LoopsSendTheirEventsEveryLapAndAnInterruptionIsAnExit) {
    Animator& animator = BuildAnimator(R"(
Listener:
Animator:
  Controller:
    States:
      spin: {From: Any, Behaviours: [!NoteExit {}], Clip: {Loop: true, Length: 0.1, Events: {0: HandleEvent}}}
)");
    // Laps begin at 0, 0.1 and 0.2, so 0.25 seconds send three events and stop halfway through the
    // third lap: 0.25 / 0.1 = 2.5.
    animator.Update(0.25f);
    EXPECT_THAT(TakeLines(), ElementsAre("spin 0", "spin 0", "spin 0"));
    EXPECT_NEAR(animator.CurrentState().NormalizedTime, 2.5f, 1e-4f);

    // Without QueueTriggers, two requests before one update count as one, with a single exit and
    // restart. From: Any lets spin break into itself.
    animator.SetTrigger("spin");
    animator.SetTrigger("spin");
    animator.Update(0.01f);
    EXPECT_THAT(TakeLines(), ElementsAre("left spin", "spin 0"));
}

TEST_F(AnimatorTest, ClipsDriveFieldsAndLeaveTheirLastValuesBehind) {
    Animator& animator = BuildAnimator(R"(
Animator:
  Controller:
    States:
      Hidden: {Tag: disabled, On: {show: Opening}}
      Opening:
        Next: Shown
        Clip: {Panel/Listener.Level: {0: Rest, 1 Linear: 7}, Panel/Listener.Tint.a: 1, Panel/Active: {0: false, 0.6: true}}
      Shown: {Tag: enabled}
Children:
  Panel: {Listener: }
)");
    Listener& panel = *animator.Owner().GetComponentInChildren<Listener>();
    EXPECT_EQ(animator.CurrentState().Tag, "disabled");
    animator.SetTrigger("show");
    // Rest stands for the field's own value, so halfway Level is 5 + (7 - 5) * 0.5 = 6. The clip
    // names only the alpha of Tint, so the other channels keep 0.25, and Active stays false until
    // 0.6.
    animator.Update(0.5f);
    EXPECT_FLOAT_EQ(panel.Level, 6.0f);
    EXPECT_EQ(panel.Tint, Color(0.25f, 0.25f, 0.25f, 1.0f));
    EXPECT_FALSE(panel.Owner().ActiveSelf());

    animator.Update(5.0f);
    EXPECT_EQ(animator.CurrentState().Tag, "enabled");
    EXPECT_FLOAT_EQ(panel.Level, 7.0f);
    EXPECT_TRUE(panel.Owner().ActiveSelf());

    // Shown has no clip, so a value set from code survives the next frame; an animator still
    // writing the finished clip would put 7 back.
    panel.Level = 1.0f;
    Step();
    EXPECT_FLOAT_EQ(panel.Level, 1.0f);

    animator.Owner().SetActive(false);
    EXPECT_EQ(animator.CurrentState().Name, "Hidden");
}

TEST_F(AnimatorTest, EveryFigureHasOneHitInEachAttackAndFinishesEveryAction) {
    int figures = 0;
    for (const std::string& address : Assets().Addresses()) {
        if (!address.starts_with("Figures/")) continue;
        SCOPED_TRACE(address);
        ++figures;
        Animator& animator = Figure(address);
        // The Blademaster's swing, in each of his looks, cuts with each blade in turn, and each cut is a hit of its
        // own.
        const std::ptrdiff_t cuts = address.starts_with("Figures/Blademaster") ? 2 : 1;
        for (const auto& [ending, expected] :
             {std::pair{"_attack", cuts}, std::pair{"_criticalAttack", std::ptrdiff_t{1}}}) {
            std::ptrdiff_t hits = 0;
            for (const AnimationClip* clip : animator.AnimationClips()) {
                if (!clip->Name().ends_with(ending)) continue;
                hits += std::ranges::count(clip->Events(), "HandleEvent", &AnimationEvent::Receiver);
            }
            EXPECT_EQ(hits, expected) << ending;
        }
        for (const std::string state :
             {"attack", "criticalAttack", "killShot", "ability_1", "ability_2", "ability_3", "kick", "buff", "enraged",
              "defensive", "overwatch", "flair", "endTurn", "damage", "dodge", "dying", "rez", "death", "resurrect"}) {
            animator.SetTrigger(state);
            // Two seconds in one update must carry each action past its end and out of its state,
            // ready for the next trigger.
            animator.Update(2.0f);
            std::vector<std::string> events{state + " 0"};
            if (state == "attack" && cuts == 2) events.push_back("attack 1");
            EXPECT_EQ(TakeLines(), events);
            EXPECT_NE(animator.CurrentState().Name, state);
        }
        EXPECT_EQ(animator.CurrentState().Name, "idle");
    }
    // Without this, a store with no matching address would pass unchecked.
    EXPECT_GT(figures, 0);
}

TEST_F(AnimatorTest, TurnsEndSquareEvenWhenInterrupted) {
    Animator& animator = Figure("Figures/Guard");
    for (const auto& [turn, facing] : {std::pair{"faceRight", Axis::Right}, {"faceReverse", -Axis::Right}}) {
        animator.SetTrigger(turn);
        Wait(1.0);
        EXPECT_LT(glm::distance(animator.Owner().Forward(), facing), 1e-4f) << turn;
    }
    // The figure now looks along -Right, so a left turn ends at -Forward. Death breaks in after
    // three frames, and the rest of the turn must be made up at once.
    animator.SetTrigger("faceLeft");
    Step(3);
    animator.SetTrigger("death");
    Step();
    EXPECT_LT(glm::distance(animator.Owner().Forward(), -Axis::Forward), 1e-4f);
}

TEST_F(AnimatorTest, AMatchedStepLandsOnItsTargetAndTheWalkUsesUpItsTriggers) {
    for (const double frame : {1.0 / 144.0, 0.07, 0.33}) {
        FrameSeconds = frame;
        Animator& animator = Figure("Figures/Guard");
        animator.SetBool("isMoving", true);
        animator.SetTrigger("moveLeft");
        // An update of zero length takes up moveLeft without moving time on, so moveForward and
        // the target arrive while the step is under way.
        animator.Update(0.0f);
        animator.SetTrigger("moveForward");
        animator.MatchTarget({-1, 0, 0}, LookRotation(-Axis::Right));
        Wait(1.0);
        EXPECT_EQ(animator.CurrentState().Name, "walk");
        EXPECT_LT(glm::distance(animator.Owner().Position(), Vec3(-1, 0, 0)), 1e-6f);

        // The walk must use up faceRight without turning. Were the trigger still set on the return
        // to idle, the figure could turn away from -Right and fail the last check.
        animator.SetTrigger("faceRight");
        animator.SetBool("isMoving", false);
        Wait(2.0);
        EXPECT_EQ(animator.CurrentState().Name, "idle");
        EXPECT_LT(glm::distance(animator.Owner().Forward(), -Axis::Right), 1e-5f);
    }
}

TEST_F(AnimatorTest, AHeadlessFigureIsPosedForAPictureAndReturnsToItsStance) {
    Animator& animator = Figure("Figures/Guard");
    const SceneObject& body = *animator.Owner().FindDescendant("Body");
    animator.SetTrigger("death");
    Wait(2.0);
    // The body still stands although death has had two seconds to play: the pose is applied only
    // when BeforeDrawing is raised, and then Up tips over.
    EXPECT_GT(body.Up().y, 0.99f);
    App().BeforeDrawing.Raise();
    EXPECT_LT(body.Up().y, 0.1f);

    animator.SetTrigger("resurrect");
    Wait(2.0);
    App().BeforeDrawing.Raise();
    EXPECT_GT(body.Up().y, 0.99f);
}

TEST_F(AnimatorTest, AFollowerKeepsItsSpeedAndReportsItsEndOnce) {
    SceneObject& walker = Build(R"(
Spline: {Points: [{Position: 0, OutHandle: [0, 0, 1]}, {Position: [0, 0, 2], OutHandle: [0, 0, 1]}, {Position: [2, 0, 3]}]}
SplineFollower: {Spline: ., Speed: 3}
)");
    auto& follower = *walker.GetComponent<SplineFollower>();
    int ends = 0;
    follower.EndReached.Subscribe(&walker, [&] { ++ends; });
    follower.Play();
    Step(15);
    EXPECT_NEAR(walker.Position().z, 1.5f, 1e-3f);
    Wait(3.0);
    EXPECT_EQ(walker.Position(), Vec3(2, 0, 3));
    EXPECT_EQ(ends, 1);

    // With its path cleared, the follower reports the end in a later frame and not inside Play, so
    // a caller is never called back while still starting it.
    follower.Path->Clear();
    follower.Play();
    EXPECT_EQ(ends, 1);
    Step(2);
    EXPECT_EQ(ends, 2);
}

TEST_F(AnimatorTest, AChainReachesItsTarget) {
    SceneObject& rig = Build(R"(
Children:
  Goal: {Position: [1, 1, 0.5]}
  Arm: {IKChain: {Tip: Hand, Target: Goal}, Children: {Elbow: {Position: [0, 1, 0], Children: {Hand: {Position: [0, 1, 0]}}}}}
)");
    // Both bones are 1 long, so the arm reaches 2, and the goal lies sqrt(1 + 1 + 0.25) = 1.5
    // away: the elbow has to bend.
    Step(3);
    EXPECT_LT(glm::distance(rig.FindDescendant("Hand")->Position(), Vec3(1, 1, 0.5f)), 0.01f);
}

TEST(CurveTest, FlatKeysGiveASmoothStepAndTheEndsAreClamped) {
    const Curve glow{{0.5f, 0.0f}, {0.75f, 1.0f}, {1.0f, 0.0f}};
    EXPECT_FLOAT_EQ(glow.Evaluate(0.0f), 0.0f);
    // A quarter of the way between the first two keys, 3 * t^2 - 2 * t^3 gives 0.1875 - 0.03125 =
    // 0.15625.
    EXPECT_FLOAT_EQ(glow.Evaluate(0.5625f), 0.15625f);
    EXPECT_FLOAT_EQ(glow.Evaluate(0.75f), 1.0f);
    EXPECT_FLOAT_EQ(Curve::Linear().Evaluate(0.2f), 0.2f);
    EXPECT_FLOAT_EQ(Curve::Linear().Evaluate(3.0f), 1.0f);
}

}  // namespace
}  // namespace Engine
