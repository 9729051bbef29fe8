/*
 * Checks the effects that draw a line between two points: single, two-way and staggered multi-line
 * effects, a dampened line, and the arcs used for aiming. A play starts at once and is left
 * running, while the test waits on two separate signals, one for the arrival of the line's head
 * and one for the completion of the whole effect. Both must come even when a play is cancelled or
 * runs out of time, since callers may be waiting on either. The remaining tests set end points
 * directly and read the computed points back from the renderer.
 */
#include "combat/visuals/effects/arc_indicators.h"
#include "combat/visuals/effects/line_vfx.h"
#include "engine/render/renderers/line_renderer.h"
#include "engine/ui/text.h"
#include "support/game_fixture.h"

namespace {

using namespace Korvex::Combat;
using Engine::Task;
using Engine::Vec3;

// The count is the rounded number of steps plus one, and never below the two points that a line
// needs: 2.6 by 1 rounds to 3 steps and 4 points, while 0.1 rounds to none and still gives 2. A
// very fine resolution is not taken as it stands: 1 by 0.05 would be 20 steps, but gives 6 points,
// as steps of 0.2 would.
TEST(LinePath, PointCountsRoundTheDistanceInStepsOfTheResolution) {
    struct Case {
        float Distance, Resolution;
        int Points;
    };
    for (const Case& one : {Case{10, 1, 11}, Case{2.6f, 1, 4}, Case{2.4f, 1, 3}, Case{0.1f, 1, 2}, Case{0, 1, 2},
                            Case{1, 0.05f, 6}, Case{4.8f, 1, 6}, Case{3, 0.5f, 7}}) {
        EXPECT_EQ(LinePointCount(one.Distance, one.Resolution), one.Points) << one.Distance << " by " << one.Resolution;
    }
}

/// A line effect with its renderer and end points, from the origin to ten units along +x.
class Lines : public Testing::GameFixture {
protected:
    // The given fields are pasted into the component's own braces, so they are written as "Name:
    // value" pairs. Doubled braces come out of the formatting as single ones. The main line starts
    // disabled, so that a test can see the play turn it on. The Back children serve the two-way
    // kind and lie idle for the others.
    Engine::SceneObject& Make(const std::string& fields, const char* kind = "LineVFXController") {
        auto& object = Build(fmt::format(R"(
            {}: {{Line: Line, StartPoint: Start, EndPoint: End, {}}}
            Children: {{Line: {{LineRenderer: {{Enabled: false}}}}, Start: , End: , Back: {{LineRenderer: {{}}}},
                        BackStart: , BackEnd: }}
        )",
                                         kind, fields));
        return object;
    }

    void SetUp() override {
        GameFixture::SetUp();
        From = &Engine::SceneObject::Create("From");
        To = &Engine::SceneObject::Create("To");
        // The timings worked out in the tests below rest on this length of ten units, except where
        // a test moves the target.
        To->SetPosition({10, 0, 0});
    }

    Engine::SceneObject* From = nullptr;
    Engine::SceneObject* To = nullptr;
};

TEST_F(Lines, AShortLineIsStraightAndALongOneTakesItsWholeCurve) {
    auto* line = Make("OffsetCurve: [[0, 0], [0.5, 2], [1, 0]], Tolerance: 0").GetComponent<LineVFXController>();
    line->EndPoint->SetPosition({1.5f, 0, 0});
    line->Init();
    for (const Vec3& point : line->Line->Points) EXPECT_FLOAT_EQ(point.y, 0.0f);
    // The factor grows as the line gets shorter, here 10 / 1.5, or about 6.67.
    EXPECT_FLOAT_EQ(line->DistanceDependance, 10.0f / 1.5f);

    line->EndPoint->SetPosition({14, 0, 0});
    line->Init();
    // Fourteen units in steps of one make 15 points, so index 7 lies exactly halfway, where the
    // authored curve peaks at 2.
    ASSERT_EQ(line->Line->Points.size(), 15u);
    EXPECT_FLOAT_EQ(line->Line->Points[7].y, 2.0f) << "the full height at the middle";
    EXPECT_FLOAT_EQ(line->CompletionFactorsPerPoint.back(), 1.0f);

    // Sideways only with a scale, and to the left of a line along +z.
    line->HorizontalOffsetCurve = Engine::Curve({{0, 1}, {1, 1}});
    line->EndPoint->SetPosition({0, 0, 14});
    line->Init();
    EXPECT_FLOAT_EQ(line->Line->Points[3].x, 0.0f);
    line->HorizontalOffsetScale = 1;
    line->Init();
    // The curve is a constant 1, so each unit of scale moves the points one unit aside. Seen along
    // +z, left is -x, hence -1.
    EXPECT_FLOAT_EQ(line->Line->Points[3].x, -1.0f);
}

TEST_F(Lines, ALineArrivesWhenItsHeadDoesAndCompletesWhenItsClockRunsOut) {
    auto* line = Make("Speed: 1, TransitionCompletionFactor: 0.5").GetComponent<LineVFXController>();
    const double start = Engine::Time().ScaledTime();
    line->PlayVFXAsync(*From, *To, {}).Forget();
    // Both waits are taken before a frame has passed, so neither signal can go by unnoticed. The
    // play has already run its first part inside the call, which is why the line is enabled on the
    // next check.
    Task<> arrived = line->WaitHandle.WaitAsync();
    Task<> completed = line->CompleteHandle.WaitAsync();
    EXPECT_TRUE(line->Line->Enabled());
    Await(arrived);
    // Half of ten units at ten a unit of time, after the initial tenth of a second; one frame may be added.
    EXPECT_NEAR(Engine::Time().ScaledTime() - start, 0.6, 0.07);
    // Arrival is tied to the authored completion factor of 0.5, not to the head reaching the far
    // end, and the shader property holds that same value at that moment.
    EXPECT_NEAR(line->Line->Properties.Find("_Completion")->Numbers.x, 0.5f, 0.05f);
    Await(completed);
    // Completion follows the effect's clock, not the head: three seconds after the initial tenth,
    // 0.1 + 3 = 3.1.
    EXPECT_NEAR(Engine::Time().ScaledTime() - start, 3.1, 0.1);
    EXPECT_FALSE(line->Line->Enabled());
}

TEST_F(Lines, ALineThatCannotArriveInTimeStillArrivesBeforeItEnds) {
    // Thirty units a second, a hundred units away: the clock ends before the head is home.
    auto* line = Make("Speed: 0.5").GetComponent<LineVFXController>();
    To->SetPosition({400, 0, 0});
    line->PlayVFXAsync(*From, *To, {}).Forget();
    Task<> arrived = line->WaitHandle.WaitAsync();
    Task<> completed = line->CompleteHandle.WaitAsync();
    Await(completed, 10);
    // Looked at only after completion, so this shows that the arrival was signalled by then. Code
    // waiting for the hit would otherwise hang on a target that is too far away.
    EXPECT_TRUE(arrived.IsCompleted());
    EXPECT_TRUE(line->PlayedEndVFX);
}

TEST_F(Lines, ACancelledLineSignalsBoth) {
    // The late start keeps the head from arriving within the few frames stepped here, so both
    // signals can come only from the cancellation.
    auto* line = Make("TransitionStartTime: 1").GetComponent<LineVFXController>();
    Engine::CancellationSource cancel;
    line->PlayVFXAsync(*From, *To, cancel.Token()).Forget();
    Task<> arrived = line->WaitHandle.WaitAsync();
    Task<> completed = line->CompleteHandle.WaitAsync();
    Step(2);
    cancel.Cancel();
    Step(2);
    EXPECT_TRUE(arrived.IsCompleted() && completed.IsCompleted());
    EXPECT_FALSE(line->IsPlayingVFX);
}

TEST_F(Lines, ATwoWayLineCompletesOnlyWhenItHasComeBack) {
    auto* line = Make("ReturnLine: Back, StartPointReturn: BackStart, EndPointReturn: BackEnd, SimEndTime: 1",
                      "TwoWayLineVFXController")
                     .GetComponent<TwoWayLineVFXController>();
    line->PlayVFXAsync(*From, *To, {}).Forget();
    Task<> arrived = line->WaitHandle.WaitAsync();
    Task<> completed = line->CompleteHandle.WaitAsync();
    Await(arrived);
    // Longer than the SimEndTime of 1, so the outgoing trip has surely run out and hidden its line
    // by the checks below.
    Wait(2);
    EXPECT_FALSE(completed.IsCompleted()) << "the outgoing trip alone never completes";
    EXPECT_FALSE(line->Line->Enabled());
    // Takes no end points: it goes back between those of the outgoing play, swapped, so that play
    // has to come first.
    line->PlayReturnVFXAsync({}).Forget();
    EXPECT_TRUE(line->ReturnLine->Enabled());
    EXPECT_EQ(line->StartPointReturn->Position(), To->Position());
    EXPECT_EQ(line->EndPointReturn->Position(), From->Position());
    Await(completed);
    EXPECT_FALSE(line->ReturnLine->Enabled());
}

// Counts the calls that the multi-line controller makes, so the test can tell a single arrival
// from the end of them all.
class Receiver : public Engine::Component, public IMultilineVFXReceiver {
public:
    void SingleTargetArrived() override { ++Arrivals; }
    void AllTargetsArrived() override { ++Ends; }
    int Arrivals = 0;
    int Ends = 0;
};

TEST_F(Lines, AMultiLineStaggersItsLinesAndTellsOfEachArrivalThenOfAll) {
    auto& multi = Build(R"(
        MultiLineVFXController:
          {StartPoint: Start, EndPoint: End, LineControllers: [A, B, C], StartTimes: [0, 0.3, 0.6], HorizontalSpread: [0, 1, -1]}
        Children:
          Start:
          End:
          A: {LineVFXController: {}}
          B: {LineVFXController: {}}
          C: {LineVFXController: {}}
    )");
    auto* controller = multi.GetComponent<MultiLineVFXController>();
    auto& receiver = multi.AddComponent<Receiver>();
    controller->Receiver = &receiver;
    Task<> played = controller->PlayVFXAsync(*From, *To, {});
    Task<> completed = controller->CompleteHandle.WaitAsync();
    EXPECT_TRUE(controller->hasPlayed[0]);
    EXPECT_FALSE(controller->hasPlayed[1]);
    // The spread of a line is passed on as its sideways scale: the second entry of
    // HorizontalSpread, 1, lands on line B.
    EXPECT_FLOAT_EQ(controller->LineControllers[1]->HorizontalOffsetScale, 1.0f);
    // Just past the second start time of 0.3 and well before the third of 0.6, so exactly two
    // lines are under way.
    Wait(0.32);
    EXPECT_TRUE(controller->hasPlayed[1]);
    EXPECT_FALSE(controller->hasPlayed[2]);
    Await(completed);
    EXPECT_EQ(receiver.Arrivals, 3);
    // The completion signal comes before the receiver is told that all have arrived. That call has
    // been made once the play's own task ends, so code that needs it must await the play.
    EXPECT_EQ(receiver.Ends, 0);
    Await(played);
    EXPECT_EQ(receiver.Ends, 1);

    // A cancelled play leaves the controller ready for the next, which plays its lines again.
    Engine::CancellationSource cancel;
    Task<> cancelled = controller->PlayVFXAsync(*From, *To, cancel.Token());
    Step(2);
    cancel.Cancel();
    Step(2);
    EXPECT_FALSE(controller->IsPlayingVFX);
    // Lets anything left over from the cancelled play run out before the count is reset, so the
    // three arrivals below belong to the new play alone.
    Wait(4);
    receiver.Arrivals = 0;
    Await(controller->PlayVFXAsync(*From, *To, {}), 10);
    EXPECT_EQ(receiver.Arrivals, 3);
}

TEST_F(Lines, ADampenedPointLagsByItsWeightAndSnapsWhenItFallsFarBehind) {
    auto& rope = Build(R"(
        LineRenderer: {Points: [[0, 0, 0], [1, 0, 0]], UseWorldSpace: true}
        LineDampener: {useDampening: true, maxDampeningDistance: 5}
    )");
    // Gives the dampener frames at rest, so that the move below starts from settled points.
    Step(2);
    auto* line = rope.GetComponent<Engine::LineRenderer>();
    rope.SetPosition({1, 0, 0});
    Step();
    EXPECT_EQ(line->Points[0], Vec3(1, 0, 0)) << "weight 0 follows rigidly";
    // Followed rigidly, the far point would go from 1 to 2 with the rope. The two bounds show that
    // it has set off but not yet got there.
    EXPECT_LT(line->Points[1].x, 2.0f) << "weight 1 lags";
    EXPECT_GT(line->Points[1].x, 1.0f);
    rope.SetPosition({20, 0, 0});
    Step();
    // The far point belongs at 20 + 1 = 21 and is some 19 units behind, far over the allowed 5, so
    // it jumps all the way instead of easing.
    EXPECT_EQ(line->Points[1], Vec3(21, 0, 0));
}

TEST_F(Lines, AnAttackArcStopsShortOfItsTargetAndShowsTheChanceAboveItsMiddle) {
    auto& piece = Build(R"(
        AttackArcController:
          {StartPoint: Start, EndPoint: End, Line: Line, HitChanceTransform: Label, HitChanceText: Label,
           EndMarker: Marker, OffsetCurve: [[0, 0], [0.5, 1], [1, 0]], Tolerance: 0}
        Children:
          Start:
          End:
          Line: {LineRenderer: {}}
          Marker: {MeshRenderer: {Mesh: Primitives/Cube}}
          Label: {Rect: {}, Text: {}}
    )");
    auto* arc = piece.GetComponent<AttackArcController>();
    arc->DrawArc({0, 0, 0}, {5, 0, 0});
    // The target is 5 away and the arc ends 0.2 short of it. Steps of about one unit over 4.8
    // round to 5, which gives the 6 points.
    EXPECT_FLOAT_EQ(arc->LineDistance, 4.8f);
    ASSERT_EQ(arc->Line->Points.size(), 6u);
    EXPECT_FLOAT_EQ(arc->Line->Points.back().x, 4.8f);
    EXPECT_FLOAT_EQ(arc->Line->Points.front().y, 1.0f) << "the ground offset";
    EXPECT_NEAR(arc->HitChanceTransform->Position().y, 1.0f + 0.7f + 1.0f, 1e-5f);
    // The label is centred on the full distance of 5, not on the shortened line, whose middle
    // would be 2.4.
    EXPECT_FLOAT_EQ(arc->HitChanceTransform->Position().x, 2.5f);
    arc->UpdateHitChance(75);
    EXPECT_EQ(arc->HitChanceText->GetText(), "75%");
    EXPECT_TRUE(arc->HitChanceTransform->ActiveSelf());
    arc->DisableArc();
    EXPECT_FALSE(arc->Line->Enabled() || arc->EndMarker->Enabled() || arc->HitChanceTransform->ActiveSelf());

    arc->DrawArc({0, 0, 0}, {1, 0, 0});
    for (const Vec3& point : arc->Line->Points) EXPECT_FLOAT_EQ(point.y, 1.0f) << "short: straight and raised";

    auto& plain = Build(
        "ArcIndicator: {StartPoint: Start, EndPoint: End, Line: Line, YOffset: 0.5}\n"
        "Children: {Start: , End: , Line: {LineRenderer: {}}}");
    auto* indicator = plain.GetComponent<ArcIndicator>();
    // Start and end coincide, so the line has no length and no direction. The points must still be
    // usable numbers, all at the given place and raised by the YOffset of 0.5.
    indicator->DrawArc({3, 0, 3}, {3, 0, 3});
    for (const Vec3& point : indicator->Line->Points) EXPECT_EQ(point, Vec3(3, 0.5f, 3));
    indicator->HideArc();
    EXPECT_FALSE(indicator->Line->Enabled());
}

}  // namespace
