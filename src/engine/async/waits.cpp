/*
 * Turns each kind of wait into a condition and a token for the current scheduler. The delays fix
 * their end when called and then compare it with the clock at each test.
 */
#include "engine/async/waits.h"

#include "engine/async/scheduler.h"
#include "engine/base/numbers.h"

namespace Engine {
namespace {

Task<> Wait(WaitPhase phase, std::function<bool()> condition, CancellationToken token) {
    Scheduler* scheduler = Scheduler::Current();
    // Thrown from the call itself, since this function is not a coroutine.
    if (!scheduler) throw std::logic_error("Waiting for a frame needs a running application");
    return scheduler->Wait(phase, std::move(condition), std::move(token));
}

/// A little short, so that rounding in the sum of the frame steps does not cost a frame.
double WholeMilliseconds(double seconds) {
    // For example, 0.1004 seconds becomes 100 milliseconds and then 0.099999.
    return Round(seconds * 1000.0) / 1000.0 - 1e-6;
}

}  // namespace

Task<> NextUpdate(CancellationToken token) {
    return Wait(WaitPhase::Update, nullptr, std::move(token));
}

Task<> NextPostLateUpdate(CancellationToken token) {
    return Wait(WaitPhase::PostLate, nullptr, std::move(token));
}

Task<> DelayFrames(int frames, CancellationToken token) {
    // Called in frame 10 with 3, it ends in frame 13. Zero or less still waits for the next
    // update.
    return WaitUntil([end = Time().FrameCount() + frames] { return Time().FrameCount() >= end; }, std::move(token));
}

Task<> Delay(double seconds, CancellationToken token) {
    // While `Scale` is 0 this time stands still, and only the token can end the wait.
    const double end = Time().ScaledTime() + WholeMilliseconds(seconds);
    return WaitUntil([end] { return Time().ScaledTime() >= end; }, std::move(token));
}

Task<> DelayRealTime(double seconds, CancellationToken token) {
    const double end = Time().RealTime() + WholeMilliseconds(seconds);
    return WaitUntil([end] { return Time().RealTime() >= end; }, std::move(token));
}

Task<> WaitUntil(std::function<bool()> condition, CancellationToken token) {
    return Wait(WaitPhase::Update, std::move(condition), std::move(token));
}

Task<> WaitWhile(std::function<bool()> condition, CancellationToken token) {
    // The condition must not be empty: the wrapper would still call it, and the wait would fail
    // with `std::bad_function_call`.
    return WaitUntil([condition = std::move(condition)] { return !condition(); }, std::move(token));
}

}  // namespace Engine
