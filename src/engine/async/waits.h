// Waiting on the frame loop. Every wait here yields at least once, and waits that come due together resume in the
// order in which they began. A cancelled token ends the wait, at its next test, with `OperationCancelled`.
#pragma once

#include <functional>

#include "engine/async/clock.h"
#include "engine/async/task.h"

namespace Engine {

/// Resumes in the next frame, after the components' updates.
Task<> NextUpdate(CancellationToken token = {});

/// Resumes after the late updates: those of this frame, if they have not run yet.
Task<> NextPostLateUpdate(CancellationToken token = {});

Task<> DelayFrames(int frames, CancellationToken token = {});

/// Scaled time, rounded to whole milliseconds.
Task<> Delay(double seconds, CancellationToken token = {});
Task<> DelayRealTime(double seconds, CancellationToken token = {});

/// Tests once a frame, first at the next update.
Task<> WaitUntil(std::function<bool()> condition, CancellationToken token = {});
Task<> WaitWhile(std::function<bool()> condition, CancellationToken token = {});

}  // namespace Engine
