// The frame clock with its scaled and real time. The application owns it.
#pragma once

#include <cstdint>

namespace Engine {

/// The frame clock, owned by the application. Scaled time follows `Scale` and stops at 0; real time always runs,
/// includes time spent suspended, and never follows the device's wall clock. Unscaled time is what the frames showed:
/// it ignores `Scale` but counts a stalled frame as `LongestStep`, so that a reading time is not eaten by a frame that
/// the player never saw. A press's length is the player's own, so the fingers measure it in real time.
class Clock {
public:
    /// One long frame counts as no more than this, so that a stall does not skip whole animations.
    static constexpr float LongestStep = 1.0f / 3.0f;

    /// Begins a frame, `realSeconds` after the last.
    void Advance(double realSeconds);

    float DeltaTime() const { return DeltaTime_; }
    float SmoothDeltaTime() const { return SmoothStep_ * FrameScale_; }
    float UnscaledDeltaTime() const { return UnscaledDeltaTime_; }

    /// Seconds since launch, at the start of this frame.
    double ScaledTime() const { return ScaledTime_; }
    double UnscaledTime() const { return UnscaledTime_; }
    double RealTime() const { return RealTime_; }
    int64_t FrameCount() const { return FrameCount_; }

    /// Takes effect from the next frame.
    float Scale = 1.0f;
    float FixedDeltaTime = 0.02f;
    int TargetFrameRate = 60;

private:
    float FrameScale_ = 1.0f;
    float DeltaTime_ = 0.0f;
    float SmoothStep_ = 0.0f;
    float UnscaledDeltaTime_ = 0.0f;
    double ScaledTime_ = 0.0;
    double UnscaledTime_ = 0.0;
    double RealTime_ = 0.0;
    int64_t FrameCount_ = 0;
};

/// The running application's clock.
Clock& Time();

}  // namespace Engine
