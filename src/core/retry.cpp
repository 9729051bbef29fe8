/*
 * Runs remote work in a loop of waiting for the connection, trying, and pausing after a failure.
 * Success leaves the loop at once; when the attempts run out, the critical error shows and the
 * awaiting caller stays suspended for good. `Detail::Retry` learns of failure by exception, the
 * download loop by the result it gets back.
 */
#include "core/retry.h"

#include "core/core_manager.h"
#include "platform/cloud/cloud_types.h"
#include "platform/cloud/downloader.h"

namespace Studio::Core::AsyncExtensions {
namespace {

constexpr double InitialWait = 0.25;

// Without a root object there is no connection to wait for, so the task never ends and no attempt
// is made.
Engine::Task<> WaitUntilOnline() {
    CoreManager* root = CoreManager::Instance();
    return root ? root->InternetConnectivityWaitHandle.WaitAsync() : Engine::WaitForever();
}

// Gives 0.25 * 2^attempt: 0.25, 0.5, 1 and 2 for attempts 0 to 3.
Engine::Task<> BackOff(int attempt) {
    return Engine::Delay(std::ldexp(InitialWait, attempt));
}

std::string Describe(const std::exception& failure) {
    const auto* refusal = dynamic_cast<const Platform::CloudError*>(&failure);
    return refusal ? fmt::format("Function Exception: {} {}", Engine::EnumName(refusal->Code), failure.what())
                   : fmt::format(" Exception: {}", failure.what());
}

// Not a coroutine, so the error is raised on the call itself, before the endless task is awaited.
Engine::Task<> GiveUp(ErrorType errorType, const std::string& additionalError) {
    CoreManager::ShowCriticalError(errorType, additionalError);
    return Engine::WaitForever();
}

}  // namespace

Engine::Task<> Detail::Retry(std::function<Engine::Task<>()> attempt, ErrorType errorType,
                             std::string callingFunctionName, int maxAttempts, std::string additionalError) {
    for (int number = 0; number < maxAttempts; ++number) {
        co_await WaitUntilOnline();
        try {
            co_await attempt();
            co_return;
        } catch (const std::exception& failure) {
            StudioDebug::LogError("{}  Exception Attempt: {}", callingFunctionName, number);
            StudioDebug::LogError("{} {}", callingFunctionName, Describe(failure));
        }
        // The pause stands outside the handler because C++ does not allow `co_await` inside a
        // `catch` block.
        co_await BackOff(number);
    }
    StudioDebug::LogError("{}  Awaiting Indefinitely", callingFunctionName);
    co_await GiveUp(errorType, additionalError);
}

Engine::Task<std::string> WebRequestExponentialFallOff(std::string webRequestPath, ErrorType errorType,
                                                       std::string callingFunctionName, int maxAttempts,
                                                       std::string additionalError) {
    // Counting from 1 makes the pauses 0.5, 1, 2 and 4.
    for (int number = 1; number <= maxAttempts; ++number) {
        co_await WaitUntilOnline();
        Platform::Download download = co_await Platform::DownloadAsync(webRequestPath);
        if (download.Succeeded()) co_return std::move(download.Bytes);
        StudioDebug::LogWarning("{} was not downloaded: {}", webRequestPath, download.Error);
        co_await BackOff(number);
    }
    StudioDebug::LogError("{}  web request: {} Awaiting Indefinitely", callingFunctionName, webRequestPath);
    co_await GiveUp(errorType, additionalError);
    // Never reached, since `GiveUp` does not resume.
    co_return {};
}

}  // namespace Studio::Core::AsyncExtensions
