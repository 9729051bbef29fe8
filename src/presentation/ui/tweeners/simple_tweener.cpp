/*
 * Animates an interface object along a curve, either its opacity or its position, rotation, scale
 * and size. A run starts through `BeginRun`, writes one sample per frame, sets its end state and
 * hands over to `ContinueLoop`, which may start a run in the opposite direction. Runs share the
 * cancellation source and the loop count. Cancelling only raises a signal: a run notices it when
 * it next resumes, and leaves the object as it is.
 */
#include "presentation/ui/tweeners/simple_tweener.h"

#include "engine/async/waits.h"
#include "engine/reflect/type.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Studio::Presentation {

using Engine::Color;
using Engine::Vec2;

void SimpleTweener::Describe(Engine::Type<SimpleTweener>& type) {
    type.Field("TweenTime", &SimpleTweener::TweenTime);
    type.Field("TweenOnEnabled", &SimpleTweener::TweenOnEnabled);
    type.Field("Loop", &SimpleTweener::Loop);
    type.Field("LoopCount", &SimpleTweener::LoopCount);
    type.Field("Curve", &SimpleTweener::Curve);
    type.Action("Tween", &SimpleTweener::Tween);
    type.Action("ReverseTween", &SimpleTweener::ReverseTween);
    type.Action("Stop", &SimpleTweener::Stop);
}

// Raising `Stops_` lets a restart that is still waiting see that it was withdrawn. Clearing the
// loop count keeps a finite loop from continuing.
void SimpleTweener::Stop() {
    ++Stops_;
    if (CancellationSource) CancellationSource->Cancel();
    CurrentLoopCount = 0;
}

void SimpleTweener::OnEnable() {
    if (TweenOnEnabled) Tween();
}

void SimpleTweener::OnDisable() {
    // The cancel comes before the reset because the runs watch different things: a fade holds a
    // token of this source, while a transform run looks at the source itself and also ends when it
    // is gone.
    if (CancellationSource) CancellationSource->Cancel();
    CancellationSource.reset();
}

SimpleTweener::Run SimpleTweener::BeginRun(bool reverse) {
    // The count is loaded on a forward run that finds it used up. A reverse run must not reload
    // it, or the last leg back would start the loop again. A `LoopCount` of -1 means endless.
    if (CurrentLoopCount == 0 && !reverse && LoopCount != -1) CurrentLoopCount = LoopCount;
    if (!CancellationSource) CancellationSource.emplace();
    return Run(*this);
}

// One loop is a run forward and a run back, and the count drops after the forward one. With a
// `LoopCount` of 2 it goes 2, 1 after the first forward run, 0 after the second; the reverse run
// that follows finds 0 and ends the loop.
void SimpleTweener::ContinueLoop(bool reverse) {
    if (!Loop || (CurrentLoopCount <= 0 && LoopCount != -1)) return;
    // An endless ping-pong of runs that take no time would never yield to the frame loop.
    if (TweenTime <= 0 && LoopCount == -1) return;
    if (!reverse && LoopCount != -1) --CurrentLoopCount;
    // Not awaited, so whoever awaits the first run gets control back after that leg while the loop
    // goes on.
    static_cast<void>(TweenAsync(!reverse, std::nullopt, -1));
}

void AlphaFader::Describe(Engine::Type<AlphaFader>& type) {
    type.Extends<SimpleTweener>();
    type.Action("Clear", &AlphaFader::Clear);
    type.Action("Restart", &AlphaFader::Restart);
}

// Keeps the authored colours and derives both end colours from the curve. With an authored alpha
// of 0.8 and a curve from 0 to 1, the image starts at alpha 0 and ends at 0.8.
void AlphaFader::OnStart() {
    CanvasGroup = Owner().GetComponent<Engine::CanvasGroup>();
    Image = Owner().GetComponent<Engine::Image>();
    Text = Owner().GetComponent<Engine::Text>();
    const float from = Curve.Evaluate(0), to = Curve.Evaluate(1);
    if (Image) {
        StartColor = Image->Color;
        InitialColor = {StartColor.r, StartColor.g, StartColor.b, from * Image->Color.a};
        FinalColor = {StartColor.r, StartColor.g, StartColor.b, to * Image->Color.a};
        Image->Color = InitialColor;
    }
    if (Text) {
        StartTextColor = Text->Color;
        InitialTextColor = {StartTextColor.r, StartTextColor.g, StartTextColor.b, from * Text->Color.a};
        FinalTextColor = {StartTextColor.r, StartTextColor.g, StartTextColor.b, to * Text->Color.a};
        Text->Color = InitialTextColor;
    }
}

// Images and texts are scaled by their authored alpha, so a value of 0.5 on an authored 0.8 gives
// 0.4. The group takes the value as it is.
void AlphaFader::Apply(float value) {
    if (CanvasGroup) CanvasGroup->Alpha = value;
    if (Image) Image->Color.a = value * StartColor.a;
    if (Text) Text->Color.a = value * StartTextColor.a;
}

Engine::Task<> AlphaFader::TweenAsync(bool reverse, std::optional<Engine::CancellationSource>, float valueThreshold) {
    const Run run = BeginRun(reverse);
    // The token is taken once, so the run stays tied to the source it began with even if that is
    // replaced or cleared during a wait.
    const Engine::CancellationToken token = CancellationSource->Token();
    // Stays false for a tween time of 0 or less; such a run goes straight to its end state without
    // looking at the token.
    bool ran = false;
    // `TweenTime` is read again on every pass, so a change takes effect in the middle of a run. At
    // 0.5 seconds and frames of 0.25, the curve is sampled at 0 and 0.5 before the end state is
    // set.
    for (float elapsed = 0; elapsed < TweenTime; ran = true) {
        if (token.IsCancellationRequested()) {
            // A fresh source keeps the next run from finding the old cancel. After a disable there
            // is none to renew, and `BeginRun` creates it.
            if (CancellationSource) CancellationSource.emplace();
            co_return;
        }
        const float progress = elapsed / TweenTime;
        float value = Curve.Evaluate(reverse ? 1 - progress : progress);
        // Lets a fade begin at a given level instead of jumping. With a threshold of 0.4, a
        // forward sample of 0.1 becomes 0.4 and 0.7 stays; in reverse, 0.9 becomes 0.4 and 0.2
        // stays. A negative threshold switches this off.
        if (valueThreshold >= 0) value = reverse ? std::min(value, valueThreshold) : std::max(value, valueThreshold);
        Apply(value);
        elapsed += Engine::Time().SmoothDeltaTime();
        co_await Engine::NextUpdate();
    }
    // Stopped on its last frame, or cut short by a new time that the next run set, it leaves the end to that run: a
    // note's fade-out ended on the next note's fade-in curve and showed that note at full before it faded in.
    if (ran && token.IsCancellationRequested()) {
        // Only a cancelled source is replaced; one that is still live may already belong to the
        // next run.
        if (CancellationSource && CancellationSource->IsCancellationRequested()) CancellationSource.emplace();
        co_return;
    }
    // The run ends where its curve does: a fade that comes back down, as a passing note's does, must not show the
    // group again at full. A group faded out stays just above 0, as callers that test for an exact 0 expect it.
    if (CanvasGroup) {
        const float end = Curve.Evaluate(reverse ? 0.0f : 1.0f);
        CanvasGroup->Alpha = end > 0.00000001f ? end : 0.00000001f;
    }
    if (Image) Image->Color = reverse ? InitialColor : FinalColor;
    if (Text) Text->Color = reverse ? InitialTextColor : FinalTextColor;
    ContinueLoop(reverse);
}

void AlphaFader::Clear() {
    if (Image) Image->Color = StartColor;
    // Exactly 0, unlike the end of a fade-out, which rests just above it.
    if (CanvasGroup) CanvasGroup->Alpha = 0;
}

void AlphaFader::Restart() {
    static_cast<void>(RestartAsync());
}

Engine::Task<> AlphaFader::RestartAsync() {
    Stop();
    Clear();
    // Read after the restart's own `Stop`, so that only later stops count. If two restarts come
    // close together, the first finds the number raised by the second and gives up, and one tween
    // starts.
    const int stops = Stops_;
    co_await Engine::DelayFrames(5);
    // Taken back before it began, as a text withdrawn at once: it stays cleared.
    if (Stops_ != stops) co_return;
    // If no run has replaced the source that `Stop` cancelled, the new tween would end on its
    // first pass. Without one, `BeginRun` makes a fresh source.
    CancellationSource.reset();
    Tween();
}

void RectTransformTweener::Describe(Engine::Type<RectTransformTweener>& type) {
    type.Extends<SimpleTweener>();
    type.Field("StartPos", &RectTransformTweener::StartPos);
    type.Field("EndPos", &RectTransformTweener::EndPos);
    type.Field("StartRot", &RectTransformTweener::StartRot);
    type.Field("EndRot", &RectTransformTweener::EndRot);
    type.Field("StartScale", &RectTransformTweener::StartScale);
    type.Field("EndScale", &RectTransformTweener::EndScale);
    type.Field("StartSizeDelta", &RectTransformTweener::StartSizeDelta);
    type.Field("EndSizeDelta", &RectTransformTweener::EndSizeDelta);
    type.Field("StartWorldPosition", &RectTransformTweener::StartWorldPosition);
    type.Field("EndWorldPosition", &RectTransformTweener::EndWorldPosition);
    type.Field("CanvasTransform", &RectTransformTweener::CanvasTransform);
    type.Field("StartInWorldPosition", &RectTransformTweener::StartInWorldPosition);
    type.Field("EndInWorldPosition", &RectTransformTweener::EndInWorldPosition);
    type.Action("SetBegin", &RectTransformTweener::SetBegin);
    type.Action("SetEnd", &RectTransformTweener::SetEnd);
    type.Action("ShowBegin", &RectTransformTweener::ShowBegin);
    type.Action("ShowEnd", &RectTransformTweener::ShowEnd);
}

// Records the place both as an anchored and as a world position, so either can be chosen later
// through `StartInWorldPosition`.
void RectTransformTweener::SetBegin() {
    Engine::RectTransform& rect = Engine::RectTransform::Of(Owner());
    StartWorldPosition = Owner().Position();
    StartPos = rect.AnchoredPosition();
    StartRot = Owner().LocalRotation();
    StartScale = Owner().LocalScale();
    StartSizeDelta = rect.SizeDelta();
}

void RectTransformTweener::SetEnd() {
    Engine::RectTransform& rect = Engine::RectTransform::Of(Owner());
    EndWorldPosition = Owner().Position();
    EndPos = rect.AnchoredPosition();
    EndRot = Owner().LocalRotation();
    EndScale = Owner().LocalScale();
    EndSizeDelta = rect.SizeDelta();
}

// Converts a world point to an anchored position by moving the object there and reading the result
// back. The object is left at that place, so the caller has to pose it afterwards.
Vec2 RectTransformTweener::PlaceAt(Vec2 anchored, bool inWorld, Engine::Vec3 world) {
    Engine::RectTransform& rect = Engine::RectTransform::Of(Owner());
    rect.SetAnchoredPosition(anchored);
    if (inWorld) {
        // World points are multiplied by the canvas's local scale; without a canvas they are used
        // unchanged.
        const Engine::Vec3 scale = CanvasTransform ? CanvasTransform->Owner().LocalScale() : Engine::Vec3(1);
        Owner().SetPosition(world * scale);
    }
    return rect.AnchoredPosition();
}

Vec2 RectTransformTweener::GetStartPosition() {
    return PlaceAt(StartPos, StartInWorldPosition, StartWorldPosition);
}

Vec2 RectTransformTweener::GetEndPosition() {
    return PlaceAt(EndPos, EndInWorldPosition, EndWorldPosition);
}

void RectTransformTweener::Pose(Vec2 position, Engine::Quat rotation, Engine::Vec3 scale, Vec2 size) {
    Engine::RectTransform& rect = Engine::RectTransform::Of(Owner());
    rect.SetAnchoredPosition(position);
    Owner().SetLocalRotation(rotation);
    Owner().SetLocalScale(scale);
    rect.SetSizeDelta(size);
}

void RectTransformTweener::ShowBegin() {
    Pose(GetStartPosition(), StartRot, StartScale, StartSizeDelta);
    // Stays set until a run begins or the component is disabled.
    Posed_ = true;
}

void RectTransformTweener::OnDisable() {
    SimpleTweener::OnDisable();
    Posed_ = false;
}

void RectTransformTweener::ShowEnd() {
    Pose(GetEndPosition(), EndRot, EndScale, EndSizeDelta);
}

Engine::Task<> RectTransformTweener::TweenAsync(bool reverse, std::optional<Engine::CancellationSource> cancellation,
                                                float) {
    const Run run = BeginRun(reverse);
    Posed_ = false;
    // Finding the two ends moves the object to each in turn; the pose below follows before the
    // first wait. Both positions are fixed for the whole run, whereas rotation, scale and size are
    // read from the fields on every frame.
    const Vec2 start = GetStartPosition(), end = GetEndPosition();
    for (float elapsed = 0; elapsed < TweenTime;) {
        if (CancellationSource && CancellationSource->IsCancellationRequested()) {
            CancellationSource.emplace();
            co_return;
        }
        // The caller's own cancellation, or a source cleared by disabling, ends the run without
        // renewing anything.
        if ((cancellation && cancellation->IsCancellationRequested()) || !CancellationSource) co_return;
        const float progress = elapsed / TweenTime;
        const float c = Curve.Evaluate(reverse ? 1 - progress : progress);
        // Unclamped, so that a curve beyond 0 and 1 overshoots.
        Pose(start + (end - start) * c, glm::slerp(StartRot, EndRot, c), StartScale + (EndScale - StartScale) * c,
             StartSizeDelta + (EndSizeDelta - StartSizeDelta) * c);
        elapsed += Engine::Time().DeltaTime();
        co_await Engine::NextUpdate();
    }
    // The end is the stored pose rather than the curve's last value: a curve that finishes at 0.9
    // still lands exactly on the end pose.
    if (reverse) {
        Pose(start, StartRot, StartScale, StartSizeDelta);
    } else {
        Pose(end, EndRot, EndScale, EndSizeDelta);
    }
    ContinueLoop(reverse);
}

}  // namespace Studio::Presentation
