/*
 * Draws line effects that fly from one point to another: a one-way line, a line that also comes
 * back and pulls a rope, and a bundle of lines with staggered starts, plus a rope that lags behind
 * its object. A play lays the path, works out each point's share of its length, then advances
 * SimulationTime frame by frame; Completion follows from that clock and the line's length, and
 * places the proxy on the path. Arrival is raised through WaitHandle and the end through
 * CompleteHandle. The path has to be laid first, as SetPath also writes the factors that later
 * steps read.
 */
#include "combat/visuals/effects/line_vfx.h"

#include "engine/base/numbers.h"
#include "engine/reflect/type.h"
#include "engine/render/renderers/line_renderer.h"
#include "engine/render/renderers/particle_system.h"

namespace Korvex::Combat {

using Engine::CancellationToken;
using Engine::Ref;
using Engine::SceneObject;
using Engine::Task;
using Engine::Vec3;

namespace {

float Dt() {
    return Engine::Time().DeltaTime();
}

// Turns clock into completion so that the head covers 10 units per unit of clock: a distance of 5
// gives 2, and the head is home at clock 0.5. Up to 0.5 units the value stays at 20, which 10 /
// 0.5 also gives, so there is no jump and no division by zero.
float DependenceOn(float distance) {
    return distance > 0.5f ? 10.0f / distance : 20.0f;
}

void Play(const Ref<Engine::ParticleSystem>& effect) {
    if (effect) effect->Play(Engine::ParticleSystem::Children::Include);
}

void Show(const Ref<Engine::LineRenderer>& line, bool shown) {
    if (line) line->SetEnabled(shown);
}

// A point cannot look at its own position, as that has no direction; it then keeps its rotation.
void Aim(SceneObject& point, Vec3 at) {
    if (at != point.Position()) point.LookAt(at);
}

}  // namespace

// Rounds the distance to a whole number of steps and counts the points that bound them. With a
// step of 0.5, 1.7 rounds to 1.5 and gives 4 points, while 1.8 rounds to 2.0 and gives 5. The step
// is at least 0.2 and the count at least 2, on which the division by count - 1 in LayLinePath
// rests.
int LinePointCount(float distance, float resolution) {
    const float step = std::max(resolution, 0.2f);
    const float remainder = std::fmod(distance, step);
    const float rounded = remainder / step < 0.5f ? distance - remainder : step + distance - remainder;
    // The quotient of a whole number of steps can land a hair below it.
    return static_cast<int>(std::floor(std::max(rounded / step + 1.0f, 2.0f) + 1e-4f));
}

// Walks from start to end in even steps, lifting each point by one curve and shifting it sideways
// by the other, both read at t from 0 to 1. HeightOffset lifts the two ends as well. A null curve
// counts as zero.
void LayLinePath(Engine::LineRenderer& line, Vec3 start, Vec3 end, Vec3 up, const LinePathShape& shape) {
    const float distance = glm::distance(start, end);
    const int count = LinePointCount(distance, shape.Resolution);
    const Vec3 direction = distance > 0.0f ? (end - start) / distance : Vec3(0.0f);
    Vec3 side(0.0f);
    if (shape.SideScale != 0.0f) {
        // A line straight along `up` has no side: the cross product is zero, and normalizing it
        // would give NaN points.
        const Vec3 crossed = glm::cross(direction, up);
        if (glm::length(crossed) > 0.0f) side = glm::normalize(crossed);
    }
    line.UseWorldSpace = true;
    line.Points.clear();
    for (int index = 0; index < count; ++index) {
        const float t = static_cast<float>(index) / static_cast<float>(count - 1);
        const float height = (shape.OffsetCurve ? shape.OffsetCurve->Evaluate(t) : 0.0f) * shape.HeightScale;
        const float sideways =
            (shape.HorizontalOffsetCurve ? shape.HorizontalOffsetCurve->Evaluate(t) : 0.0f) * shape.SideScale;
        line.Points.push_back(start +
                              direction * (distance / static_cast<float>(count - 1) * static_cast<float>(index)) +
                              up * (height + shape.HeightOffset) + side * sideways);
    }
    // The number of points may differ from `count` after this, so callers go by the size of
    // line.Points.
    line.Simplify(shape.Tolerance);
}

// One-way line

void LineVFXController::Describe(Engine::Type<LineVFXController>& type) {
    type.Field("UseUpdateLoop", &LineVFXController::UseUpdateLoop);
    type.Field("StartPoint", &LineVFXController::StartPoint);
    type.Field("EndPoint", &LineVFXController::EndPoint);
    type.Field("AlignStartVFXDownLine", &LineVFXController::AlignStartVFXDownLine);
    type.Field("AlignEndVFXDownLine", &LineVFXController::AlignEndVFXDownLine);
    type.Field("StartVFX", &LineVFXController::StartVFX);
    type.Field("EndVFX", &LineVFXController::EndVFX);
    type.Field("Line", &LineVFXController::Line);
    type.Field("Resolution", &LineVFXController::Resolution);
    type.Field("Tolerance", &LineVFXController::Tolerance);
    type.Field("Speed", &LineVFXController::Speed);
    type.Field("UseWorldYForHeight", &LineVFXController::UseWorldYForHeight);
    type.Field("OffsetCurve", &LineVFXController::OffsetCurve);
    type.Field("HorizontalOffsetCurve", &LineVFXController::HorizontalOffsetCurve);
    type.Field("HorizontalOffsetScale", &LineVFXController::HorizontalOffsetScale);
    type.Field("MainStretchCurve", &LineVFXController::MainStretchCurve);
    type.Field("DistortionStretchCurve", &LineVFXController::DistortionStretchCurve);
    type.Field("DistortionSpeedCurve", &LineVFXController::DistortionSpeedCurve);
    type.Field("PropAlphaCurve", &LineVFXController::PropAlphaCurve);
    type.Field("TransitionStartTime", &LineVFXController::TransitionStartTime);
    type.Field("TransitionCompletionFactor", &LineVFXController::TransitionCompletionFactor);
    type.Field("MainScalePerUnit", &LineVFXController::MainScalePerUnit);
    type.Field("DistortionScalePerUnit", &LineVFXController::DistortionScalePerUnit);
    type.Field("ProxyTransform", &LineVFXController::ProxyTransform);
    type.Field("ProxyOffset", &LineVFXController::ProxyOffset);
    type.Field("ProxyOffsetShort", &LineVFXController::ProxyOffsetShort);
    type.Field("LowerLineLengthThreshold", &LineVFXController::LowerLineLengthThreshold);
    type.Field("UpperLineLengthThreshold", &LineVFXController::UpperLineLengthThreshold);
    type.Field("LineHeightMultiplier", &LineVFXController::LineHeightMultiplier);
}

void LineVFXController::OnStart() {
    if (Line) Line->UseWorldSpace = true;
    // Only a line that follows its ends has work to do from frame to frame.
    if (UseUpdateLoop) FollowEndsAsync().Forget();
}

// Lays the path anew each frame, since its ends may move. Clearing UseUpdateLoop ends the loop,
// but setting it after OnStart does not start one.
Task<> LineVFXController::FollowEndsAsync() {
    const CancellationToken token = DestroyToken();
    while (!token.IsCancellationRequested() && UseUpdateLoop) {
        Init();
        co_await Engine::NextUpdate(token);
    }
}

Vec3 LineVFXController::HeightDirection() const {
    return UseWorldYForHeight ? Engine::Axis::Up : Owner().Up();
}

// Lays the path and, besides returning the straight distance, writes LineLengthLerpFactor and
// DistanceDependance and may turn the two end points. A negative lengthFactor means the distance
// itself. With thresholds of 2 and 10, a distance of 6 gives a factor of 0.5, so the line rises to
// half its curve times LineHeightMultiplier.
float LineVFXController::SetPath(Engine::LineRenderer& line, SceneObject& start, SceneObject& end,
                                 const Engine::Curve& offsetCurve, float lengthFactor) {
    const float distance = glm::distance(start.Position(), end.Position());
    LineLengthLerpFactor = Engine::InverseLerp(LowerLineLengthThreshold, UpperLineLengthThreshold,
                                               lengthFactor < 0.0f ? distance : lengthFactor);
    LinePathShape shape;
    shape.Resolution = Resolution;
    shape.Tolerance = Tolerance;
    shape.OffsetCurve = &offsetCurve;
    shape.HorizontalOffsetCurve = &HorizontalOffsetCurve;
    shape.HeightScale = LineLengthLerpFactor * LineHeightMultiplier;
    shape.SideScale = HorizontalOffsetScale == 0.0f ? 0.0f : LineLengthLerpFactor * HorizontalOffsetScale;
    LayLinePath(line, start.Position(), end.Position(), HeightDirection(), shape);
    DistanceDependance = DependenceOn(distance);
    const std::vector<Vec3>& points = line.Points;
    const size_t count = points.size();
    if (count >= 2) {
        // Each end looks at the middle between the second and third points counted from it, or at
        // the opposite end when the line has only two points.
        const Vec3 startAim = count >= 3 ? (points[1] + points[2]) * 0.5f : points[1];
        const Vec3 endAim = count >= 3 ? (points[count - 2] + points[count - 3]) * 0.5f : points[count - 2];
        if (AlignEndVFXDownLine) Aim(end, endAim);
        if (AlignStartVFXDownLine) Aim(start, startAim);
    }
    return distance;
}

// Gives each point's share of the length up to it, from 0 at the first to 1 at the last: segments
// of 1 and 3 units give 0, 0.25 and 1. It has to be worked out again whenever the line is laid.
std::vector<float> LineVFXController::CalculateCompletionFactors(const Engine::LineRenderer& line) {
    std::vector<float> factors(line.Points.size(), 0.0f);
    for (size_t index = 1; index < factors.size(); ++index)
        factors[index] = factors[index - 1] + glm::distance(line.Points[index - 1], line.Points[index]);
    // A line of no length keeps its head at the start.
    const float total = factors.empty() ? 0.0f : factors.back();
    if (total > 0.0f) {
        for (float& factor : factors) factor /= total;
    }
    return factors;
}

void LineVFXController::RecomputeCompletion() {
    Completion = Engine::Clamp01(SimulationTime * DistanceDependance);
}

// Sends the clock and the curves sampled at it to the line's shader, and shows or hides the proxy
// by the alpha curve at Completion. Values that depend on the path are written only with isInit
// and stay in the block for later steps, so each direction keeps its own block. LineDistance and
// DistanceDependance must be set before such a call.
void LineVFXController::SetRenderProperties(bool isInit, Engine::LineRenderer* line, Engine::PropertyBlock& block,
                                            const Engine::Curve& propAlphaCurve) {
    if (isInit) {
        block.SetFloat("_DistanceDependance", DistanceDependance);
        block.SetFloat("_MainScalePerUnit", MainScalePerUnit * LineDistance);
        block.SetFloat("_DistortionScalePerUnit", DistortionScalePerUnit * LineDistance);
    }
    // _Completion carries the raw clock, not the member Completion, which already has the distance
    // worked in.
    block.SetFloat("_Completion", SimulationTime);
    block.SetFloat("_MainScaleX", MainStretchCurve.Evaluate(SimulationTime));
    block.SetFloat("_DistortionScaleX", DistortionStretchCurve.Evaluate(SimulationTime));
    block.SetFloat("_DistortionSpeedX", DistortionSpeedCurve.Evaluate(SimulationTime));
    if (line) line->Properties = block;
    if (ProxyTransform) {
        // The proxy is either on or off, so the curve is cut at one half, and SetActive is called
        // only on a change.
        const bool shown = propAlphaCurve.Evaluate(Completion) > 0.5f;
        if (shown != ProxyTransform->ActiveSelf()) ProxyTransform->SetActive(shown);
    }
}

// Places the proxy at the head of the line. The factors never fall along the line, so the last one
// not above c opens the segment: with 0, 0.25, 1 and c = 0.7 that is segment 1, and u = 0.45 /
// 0.75 = 0.6 of the way along it. The final point cannot open a segment, which keeps segment + 1
// valid. Factors that do not match the line's point count are refused.
void LineVFXController::AlignTransformFromCompletionFactor(const Engine::LineRenderer* line,
                                                           const std::vector<float>& factors, bool turn) {
    if (!ProxyTransform || !line || line->Points.size() < 2 || factors.size() != line->Points.size()) return;
    // The offset shifts the proxy along the path by a share of its length, blended from
    // ProxyOffsetShort on short lines to ProxyOffset on long ones.
    const float c = Engine::Clamp01(DistanceDependance * SimulationTime +
                                    Engine::LerpUnclamped(ProxyOffsetShort, ProxyOffset, LineLengthLerpFactor));
    size_t segment = 0;
    for (size_t index = 0; index + 1 < factors.size(); ++index) {
        if (factors[index] <= c) segment = index;
    }
    const float span = factors[segment + 1] - factors[segment];
    const float u = span > 0.0f ? (c - factors[segment]) / span : 0.0f;
    const Vec3 from = line->Points[segment];
    const Vec3 to = line->Points[segment + 1];
    const Vec3 position = glm::mix(from, to, u);
    ProxyTransform->SetPosition(position);
    if (turn && to != from) ProxyTransform->LookAt(position + (to - from));
}

// SetPath comes first because everything after it reads its points, its distance or its factors.
// Without the line or one of its ends nothing happens, and the values of the last path stay.
void LineVFXController::Init() {
    if (!Line || !StartPoint || !EndPoint) return;
    LineDistance = SetPath(*Line, *StartPoint, *EndPoint, OffsetCurve, -1.0f);
    CompletionFactorsPerPoint = CalculateCompletionFactors(*Line);
    SetRenderProperties(true, Line.Get(), CurvePropertyBlock, PropAlphaCurve);
    RecomputeCompletion();
    AlignTransformFromCompletionFactor(Line.Get(), CompletionFactorsPerPoint, true);
}

void LineVFXController::Step() {
    RecomputeCompletion();
    SetRenderProperties(false, Line.Get(), CurvePropertyBlock, PropAlphaCurve);
    AlignTransformFromCompletionFactor(Line.Get(), CompletionFactorsPerPoint, true);
}

void LineVFXController::Stop(const Ref<Engine::ParticleSystem>& effect) {
    if (effect) effect->Stop(Engine::ParticleSystem::Children::Include);
}

// Releases whoever awaits WaitHandle. PlayedEndVFX keeps the loops from raising the arrival twice
// in one trip.
void LineVFXController::Arrive() {
    Play(EndVFX);
    PlayedEndVFX = true;
    WaitHandle.Set();
}

// Ends a cancelled play at once, clearing the effects' particles too, where a normal end only
// stops them. Both handles are raised so that nobody waiting for the arrival or the end hangs;
// from the handle alone a waiter cannot tell this from a real arrival.
void LineVFXController::Reset() {
    SimulationTime = 0.0f;
    Completion = 0.0f;
    IsPlayingVFX = false;
    Show(Line, false);
    if (ProxyTransform) ProxyTransform->SetActive(false);
    for (const Ref<Engine::ParticleSystem>& effect : {StartVFX, EndVFX}) {
        if (!effect) continue;
        effect->Stop(Engine::ParticleSystem::Children::Include);
        effect->Clear(Engine::ParticleSystem::Children::Include);
    }
    WaitHandle.Set();
    CompleteHandle.Set();
}

// A call during a running play lays the path to the new points, sets the clock back and returns at
// once; the first loop goes on under its own token, and the new token is not used. Clearing
// PlayedEndVFX lets the arrival be raised again. A missing source or target leaves that end where
// it is.
Task<> LineVFXController::PlayVFXAsync(Ref<SceneObject> source, Ref<SceneObject> target, CancellationToken token) {
    if (StartPoint && source) StartPoint->SetPosition(source->Position());
    if (EndPoint && target) EndPoint->SetPosition(target->Position());
    Init();
    Show(Line, true);
    SimulationTime = 0.0f;
    Completion = 0.0f;
    PlayedEndVFX = false;
    Play(StartVFX);
    // The running loop goes on with the clock set back.
    if (IsPlayingVFX) co_return;
    co_await VFXLoopAsync(std::move(token));
}

Task<> LineVFXController::VFXLoopAsync(CancellationToken token) {
    IsPlayingVFX = true;
    // Each frame of the wait counts its own time step, that of the play's frame first.
    for (float waited = 0.0f; waited < TransitionStartTime;) {
        if (token.IsCancellationRequested()) {
            Reset();
            co_return;
        }
        waited += Dt();
        co_await Engine::NextUpdate();
    }
    // Three units of clock, not seconds: at a Speed of 2 they last 1.5 seconds. A line of 40 units
    // has a dependence of 0.25, so its Completion has only come to 0.75 by then.
    while (SimulationTime < 3.0f) {
        if (token.IsCancellationRequested()) {
            Reset();
            co_return;
        }
        Step();
        if (Completion >= TransitionCompletionFactor && !PlayedEndVFX) Arrive();
        SimulationTime += Dt() * Speed;
        co_await Engine::NextUpdate();
    }
    // A long line, or one long frame at a high speed, runs the clock out before the head is home: it arrives all the
    // same, or its waiter would wait for ever.
    if (!PlayedEndVFX) Arrive();
    Stop(StartVFX);
    Stop(EndVFX);
    IsPlayingVFX = false;
    Show(Line, false);
    CompleteHandle.Set();
}

// Two-way line

void TwoWayLineVFXController::Describe(Engine::Type<TwoWayLineVFXController>& type) {
    type.Extends<LineVFXController>();
    type.Field("StartPointReturn", &TwoWayLineVFXController::StartPointReturn);
    type.Field("EndPointReturn", &TwoWayLineVFXController::EndPointReturn);
    type.Field("ReturnStartVFX", &TwoWayLineVFXController::ReturnStartVFX);
    type.Field("ReturnEndVFX", &TwoWayLineVFXController::ReturnEndVFX);
    type.Field("ReturnLine", &TwoWayLineVFXController::ReturnLine);
    type.Field("RopeLine", &TwoWayLineVFXController::RopeLine);
    type.Field("RopeAttachmentPointEnd", &TwoWayLineVFXController::RopeAttachmentPointEnd);
    type.Field("ReturnSpeedNear", &TwoWayLineVFXController::ReturnSpeedNear);
    type.Field("ReturnSpeedFar", &TwoWayLineVFXController::ReturnSpeedFar);
    type.Field("ReturnOffsetCurve", &TwoWayLineVFXController::ReturnOffsetCurve);
    type.Field("ReturnPropAlphaCurve", &TwoWayLineVFXController::ReturnPropAlphaCurve);
    type.Field("SimEndTime", &TwoWayLineVFXController::SimEndTime);
}

void TwoWayLineVFXController::UpdateRope() {
    // The rope goes with the proxy that it pulls; without one it is left as authored.
    if (!RopeLine || !ProxyTransform) return;
    // Goes by the visibility that SetRenderProperties has just decided, so in a step it runs last.
    // The points are read afresh each time, as both attachments may move.
    const bool shown = ProxyTransform->ActiveSelf();
    RopeLine->SetEnabled(shown);
    if (shown && RopeAttachmentPointStart && RopeAttachmentPointEnd) {
        RopeLine->UseWorldSpace = true;
        RopeLine->Points = {RopeAttachmentPointStart->Position(), RopeAttachmentPointEnd->Position()};
    }
}

// The proxy is turned along the line only on the way out. On the return this step moves it without
// turning it.
void TwoWayLineVFXController::TwoWayStep(bool returning) {
    RecomputeCompletion();
    if (returning) {
        AlignTransformFromCompletionFactor(ReturnLine.Get(), ReturnCompletionFactorsPerPoint, false);
        SetRenderProperties(false, ReturnLine.Get(), ReturnCurvePropertyBlock, ReturnPropAlphaCurve);
    } else {
        AlignTransformFromCompletionFactor(Line.Get(), CompletionFactorsPerPoint, true);
        SetRenderProperties(false, Line.Get(), CurvePropertyBlock, PropAlphaCurve);
    }
    UpdateRope();
}

// Unlike the one-way play, a second call starts a loop of its own: Trip_ is compared after each
// wait, and an older loop leaves without touching the state that now belongs to the newer one.
Task<> TwoWayLineVFXController::PlayVFXAsync(Ref<SceneObject> source, Ref<SceneObject> target,
                                             CancellationToken token) {
    if (StartPoint && source) StartPoint->SetPosition(source->Position());
    if (EndPoint && target) EndPoint->SetPosition(target->Position());
    // The source object itself is kept, so the rope goes on following it, while StartPoint only
    // took its position at the start.
    RopeAttachmentPointStart = source;
    if (Line && StartPoint && EndPoint) {
        LineDistance = SetPath(*Line, *StartPoint, *EndPoint, OffsetCurve, -1.0f);
        CompletionFactorsPerPoint = CalculateCompletionFactors(*Line);
        SetRenderProperties(true, Line.Get(), CurvePropertyBlock, PropAlphaCurve);
    }
    RecomputeCompletion();
    // A new trip ends the loops of an earlier one instead of sharing its clock.
    const int trip = ++Trip_;
    IsPlayingVFX = false;
    IsPlayingReturnVFX = false;
    Show(ReturnLine, false);
    Show(Line, true);
    SimulationTime = 0.0f;
    Completion = 0.0f;
    PlayedEndVFX = false;
    Play(StartVFX);

    IsPlayingVFX = true;
    for (float waited = 0.0f; waited < TransitionStartTime;) {
        if (token.IsCancellationRequested()) co_return;
        waited += Dt();
        co_await Engine::NextUpdate();
        if (trip != Trip_) co_return;
    }
    // The return takes the clock over: the outgoing trip ends when it starts.
    while (SimulationTime < SimEndTime && !IsPlayingReturnVFX) {
        if (token.IsCancellationRequested()) co_return;
        TwoWayStep(false);
        if (Completion >= TransitionCompletionFactor && !PlayedEndVFX) Arrive();
        SimulationTime += Dt() * Speed;
        co_await Engine::NextUpdate();
        if (trip != Trip_) co_return;
    }
    // A return that starts before the arrival also leads here, so the waiter is still released.
    // CompleteHandle is not raised at this point; the end of the return does that.
    if (!PlayedEndVFX) Arrive();
    Stop(StartVFX);
    Stop(EndVFX);
    IsPlayingVFX = false;
    Show(Line, false);
}

void TwoWayLineVFXController::SetReturnPath() {
    if (!ReturnLine || !StartPointReturn || !EndPointReturn || !StartPoint || !EndPoint) return;
    StartPointReturn->SetPosition(EndPoint->Position());
    EndPointReturn->SetPosition(StartPoint->Position());
    // Passing the outgoing length gives the return the same height factor as the way out.
    ReturnLineDistance = SetPath(*ReturnLine, *StartPointReturn, *EndPointReturn, ReturnOffsetCurve, LineDistance);
    DistanceDependance = DependenceOn(ReturnLineDistance);
}

Task<> TwoWayLineVFXController::PlayReturnVFXAsync(CancellationToken token) {
    const int trip = ++ReturnTrip_;
    SimulationTime = 0.0f;
    Completion = 0.0f;
    SetReturnPath();
    if (ReturnLine) {
        ReturnCompletionFactorsPerPoint = CalculateCompletionFactors(*ReturnLine);
        // Measured along the laid points, so a high arc counts as longer than its straight
        // distance. With speeds of 1 near and 3 far, a length halfway between the thresholds gives
        // 2.
        float length = 0.0f;
        for (size_t index = 1; index < ReturnLine->Points.size(); ++index)
            length += glm::distance(ReturnLine->Points[index - 1], ReturnLine->Points[index]);
        ReturnSpeed =
            Engine::LerpUnclamped(ReturnSpeedNear, ReturnSpeedFar,
                                  Engine::InverseLerp(LowerLineLengthThreshold, UpperLineLengthThreshold, length));
        // Both directions are sized by the outgoing line, which `LineDistance` still holds.
        SetRenderProperties(true, ReturnLine.Get(), ReturnCurvePropertyBlock, ReturnPropAlphaCurve);
    }
    RecomputeCompletion();
    Show(Line, false);
    Show(ReturnLine, true);
    Play(ReturnStartVFX);
    // The return has an arrival of its own, so its end effect plays whatever the outgoing trip did.
    ReturnArrived_ = false;
    // The outgoing loop sees this and ends: the two trips do not share the clock.
    IsPlayingReturnVFX = true;
    for (float waited = 0.0f; waited < TransitionStartTime;) {
        if (token.IsCancellationRequested()) co_return;
        waited += Dt();
        co_await Engine::NextUpdate();
        // A newer return owns the clock and the flags by now, so the older loop leaves them as
        // they are.
        if (trip != ReturnTrip_) co_return;
    }
    while (SimulationTime < SimEndTime) {
        if (token.IsCancellationRequested()) co_return;
        TwoWayStep(true);
        if (Completion >= TransitionCompletionFactor && !ReturnArrived_) {
            ReturnArrived_ = true;
            Play(ReturnEndVFX);
        }
        SimulationTime += Dt() * ReturnSpeed;
        co_await Engine::NextUpdate();
        if (trip != ReturnTrip_) co_return;
    }
    Stop(ReturnStartVFX);
    Stop(ReturnEndVFX);
    IsPlayingReturnVFX = false;
    Show(ReturnLine, false);
    // No further step will update the rope, so it is hidden here.
    if (RopeLine) RopeLine->SetEnabled(false);
    CompleteHandle.Set();
}

// Multi-line

void MultiLineVFXController::Describe(Engine::Type<MultiLineVFXController>& type) {
    type.Field("StartPoint", &MultiLineVFXController::StartPoint);
    type.Field("EndPoint", &MultiLineVFXController::EndPoint);
    type.Field("StartVFX", &MultiLineVFXController::StartVFX);
    type.Field("EndVFX", &MultiLineVFXController::EndVFX);
    type.Field("LineControllers", &MultiLineVFXController::LineControllers);
    type.Field("StartTimes", &MultiLineVFXController::StartTimes);
    type.Field("HorizontalSpread", &MultiLineVFXController::HorizontalSpread);
    type.Field("DelayAfterAllArrivals", &MultiLineVFXController::DelayAfterAllArrivals);
}

// Runs once for each line that arrives, so the shared end effect is played again each time.
void MultiLineVFXController::TargetArrived() {
    if (Receiver) Receiver->SingleTargetArrived();
    Play(EndVFX);
}

Task<> MultiLineVFXController::PlayVFXAsync(Ref<SceneObject> source, Ref<SceneObject> target, CancellationToken token) {
    if (StartPoint && source) StartPoint->SetPosition(source->Position());
    if (EndPoint && target) EndPoint->SetPosition(target->Position());
    const size_t count = LineControllers.size();
    hasPlayed.assign(count, false);
    for (size_t index = 0; index < count; ++index) {
        const Ref<LineVFXController>& line = LineControllers[index];
        if (!line) continue;
        // The lines share one start effect and lose their own end effect, because TargetArrived
        // plays the shared one. This overwrites what was set on each line controller.
        line->StartVFX = StartVFX;
        line->EndVFX = nullptr;
        if (index < HorizontalSpread.size()) line->HorizontalOffsetScale = HorizontalSpread[index];
    }
    if (!IsPlayingVFX) {
        IsPlayingVFX = true;
        std::vector<Task<>> arrivals;
        // Lines are started within about one second, so an entry well beyond that does not come
        // due, and a line without an entry in StartTimes is not started. The time step is added
        // before the test, so a start time of 0 is met on the first frame.
        for (float elapsed = 0.0f; elapsed <= 1.0f;) {
            if (token.IsCancellationRequested()) {
                // A cancelled play leaves nothing behind that a later play would skip.
                IsPlayingVFX = false;
                co_return;
            }
            elapsed += Dt();
            for (size_t index = 0; index < count; ++index) {
                const Ref<LineVFXController> line = LineControllers[index];
                if (hasPlayed[index] || !line || index >= StartTimes.size() || StartTimes[index] > elapsed) continue;
                line->PlayVFXAsync(StartPoint, EndPoint, token).Forget();
                // Registered at once: a raise that nobody waits for is lost.
                arrivals.push_back([](Task<> arrival, Ref<MultiLineVFXController> self) -> Task<> {
                    // The lambda captures nothing and takes both values as parameters: parameters
                    // live in the coroutine's frame, while captures would go with the temporary
                    // lambda before the arrival comes.
                    co_await arrival;
                    if (self) self->TargetArrived();
                }(line->WaitHandle.WaitAsync(), Ref<MultiLineVFXController>(this)));
                hasPlayed[index] = true;
            }
            co_await Engine::NextUpdate();
        }
        IsPlayingVFX = false;
        // A one-way line cancelled in flight raises WaitHandle in Reset, so it does not hold this
        // up.
        co_await Engine::WhenAll(std::move(arrivals));
        CompleteHandle.Set();
    }
    co_await Engine::Delay(std::nearbyint(DelayAfterAllArrivals * 1000.0f) / 1000.0);
    if (Receiver) Receiver->AllTargetsArrived();
}

// Dampener

void LineDampener::Describe(Engine::Type<LineDampener>& type) {
    type.Field("Line", &LineDampener::Line);
    type.Field("UseDefinedOriginalPositions", &LineDampener::UseDefinedOriginalPositions);
    type.Field("OriginalPositions", &LineDampener::OriginalPositions);
    type.Field("DampeningFactor", &LineDampener::DampeningFactor);
    type.Field("DampeningWeightCurve", &LineDampener::DampeningWeightCurve);
    type.Field("useDampening", &LineDampener::useDampening);
    type.Field("constantUpForce", &LineDampener::constantUpForce);
    type.Field("maxDampeningDistance", &LineDampener::maxDampeningDistance);
}

void LineDampener::OnStart() {
    if (!Line) Line = Owner().GetComponent<Engine::LineRenderer>();
    // The points count as local to this object, whichever way they come. With no line or an empty
    // one, two points at the origin stand in, the fewest that Dampen works on.
    if (!UseDefinedOriginalPositions) {
        OriginalPositions = Line && !Line->Points.empty() ? Line->Points : std::vector<Vec3>(2, Vec3(0.0f));
    }
    OriginalPositionsWS.clear();
    for (const Vec3& point : OriginalPositions) OriginalPositionsWS.push_back(Owner().TransformPoint(point));
    // Starting at rest keeps the rope from flying in from the world origin.
    DampenedPositionsWS = OriginalPositionsWS;
    // Runs once even without useDampening, so that the line gets its points. The flag is read only
    // at the start, and setting it later starts nothing.
    Dampen();
    // After every update of the frame, so that the rope follows where its object has just gone.
    if (useDampening) AfterEveryLateUpdate([this] { Dampen(); });
}

void LineDampener::Dampen() {
    const size_t count = OriginalPositions.size();
    // A single point would make the division by count - 1 below a division by zero.
    if (count < 2) return;
    OriginalPositionsWS.resize(count);
    DampenedPositionsWS.resize(count, Vec3(0.0f));
    if (Line && Line->Points.size() < count) Line->Points.resize(count);
    const float follow = Engine::Clamp01(Dt() * DampeningFactor);
    for (size_t index = 0; index < count; ++index) {
        const Vec3 rest = Owner().TransformPoint(OriginalPositions[index]);
        OriginalPositionsWS[index] = rest;
        const float weight = DampeningWeightCurve.Evaluate(static_cast<float>(index) / static_cast<float>(count - 1));
        Vec3& dampened = DampenedPositionsWS[index];
        const Vec3 away = rest - dampened;
        // A point left too far behind, as after a jump of its object, is put in its place at once
        // instead of trailing across the room.
        if (glm::dot(away, away) > maxDampeningDistance * maxDampeningDistance) {
            dampened = rest;
        } else {
            const Vec3 goal = rest + Engine::Axis::Up * (weight * constantUpForce);
            // Weight 0 gives a share of 1, so the point sticks to its place; weight 1 gives
            // `follow`, the slowest. With a time step of 0.02 and a factor of 5, follow is 0.1,
            // and a weight of 0.5 moves the point 0.55 of the way.
            dampened = glm::mix(dampened, goal, Engine::LerpUnclamped(1.0f, follow, weight));
        }
        if (Line) {
            // The line may sit on another object, so the way back into local space goes through
            // its owner, not this one.
            Line->Points[index] = Line->UseWorldSpace ? dampened : Line->Owner().InverseTransformPoint(dampened);
        }
    }
}

}  // namespace Korvex::Combat
