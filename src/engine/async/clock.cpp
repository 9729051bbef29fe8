/*
 * Turns each measured frame length into a capped, scaled and smoothed step and adds it to the
 * running times.
 */
#include "engine/async/clock.h"

#include "engine/base/numbers.h"

namespace Engine {

void Clock::Advance(double realSeconds) {
    constexpr float smoothing = 0.2f;
    UnscaledDeltaTime_ = std::min(static_cast<float>(realSeconds), LongestStep);
    // The first frame seeds the average, which would otherwise climb from 0.
    SmoothStep_ = FrameCount_ == 0 ? UnscaledDeltaTime_ : Lerp(SmoothStep_, UnscaledDeltaTime_, smoothing);
    FrameScale_ = std::max(Scale, 0.0f);
    DeltaTime_ = UnscaledDeltaTime_ * FrameScale_;
    ScaledTime_ += DeltaTime_;
    UnscaledTime_ += UnscaledDeltaTime_;
    RealTime_ += realSeconds;
    ++FrameCount_;
}

}  // namespace Engine
