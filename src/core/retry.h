// The rule that every remote call runs under: wait until the device is online, try, and pause twice as long after each
// failure. After the last attempt the critical error shows and the caller is never resumed, so the game cannot go on
// from a half-finished remote step. The pauses count scaled time.
#pragma once

#include <functional>

#include "core/error_type.h"
#include "engine/async/task.h"

namespace Studio::Core::AsyncExtensions {

inline constexpr int RemoteAttempts = 4;

namespace Detail {
Engine::Task<> Retry(std::function<Engine::Task<>()> attempt, ErrorType errorType, std::string callingFunctionName,
                     int maxAttempts, std::string additionalError);
}

/// Calls `call`, which gives a task, anew for each attempt, and ends with the result of the one that succeeds.
/// `callingFunctionName` starts the log lines; `additionalError` is the detail on the pop-up.
template <class Call>
std::invoke_result_t<Call&> ExponentialFallOff(Call call, ErrorType errorType, std::string callingFunctionName,
                                               int maxAttempts = RemoteAttempts, std::string additionalError = {}) {
    std::optional<std::invoke_result_t<Call&>> latest;
    co_await Detail::Retry([&]() -> Engine::Task<> { return latest.emplace(call()); }, errorType,
                           std::move(callingFunctionName), maxAttempts, std::move(additionalError));
    co_return latest->Result();
}

/// The same for one download; it ends with the bytes. The pauses are twice as long, and failed attempts are not logged.
Engine::Task<std::string> WebRequestExponentialFallOff(std::string webRequestPath, ErrorType errorType,
                                                       std::string callingFunctionName,
                                                       int maxAttempts = RemoteAttempts,
                                                       std::string additionalError = {});

}  // namespace Studio::Core::AsyncExtensions
