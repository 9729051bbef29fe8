#include "core/retry.h"

#include "core/core_manager.h"

namespace Studio::Core::AsyncExtensions {
namespace {

constexpr double InitialWait = 0.25;

Engine::Task<> WaitUntilOnline() {
    CoreManager* root = CoreManager::Instance();
    return root ? root->InternetConnectivityWaitHandle.WaitAsync() : Engine::WaitForever();
}

Engine::Task<> BackOff(int attempt) {
    return Engine::Delay(std::ldexp(InitialWait, attempt));
}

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
            StudioDebug::LogError("{}  Exception: {}", callingFunctionName, failure.what());
        }
        co_await BackOff(number);
    }
    StudioDebug::LogError("{}  Awaiting Indefinitely", callingFunctionName);
    co_await GiveUp(errorType, additionalError);
}

}  // namespace Studio::Core::AsyncExtensions
