/*
 * Decides how a call to the outside world turns out: the first fault that matches the call's name
 * and has strikes left is counted down, and takes effect after a frame.
 */
#include "platform/scenario.h"

#include "engine/async/waits.h"
#include "engine/base/text.h"
#include "platform/services.h"

namespace Platform {
namespace {

std::optional<Fault> TakeFault(std::string_view callName) {
    for (Fault& fault : CurrentOptions().Scenario->Faults) {
        // An empty `Times` is not equal to 0, so such a fault keeps striking. With 2, two calls
        // are struck and the third goes on to the later faults.
        if (fault.Times == 0 || !Engine::Contains(callName, fault.Match)) continue;
        if (fault.Times) --*fault.Times;
        return fault;
    }
    return std::nullopt;
}

}  // namespace

Engine::Task<CallOutcome> TravelAsync(std::string callName) {
    // Taken before the first wait, so faults are used up in the order in which the calls are made.
    const std::optional<Fault> fault = TakeFault(callName);
    co_await Engine::NextUpdate();
    if (!fault) co_return CallOutcome::Proceed;
    switch (fault->Type) {
        case Fault::Kind::Fail:
            co_return CallOutcome::Fail;
        case Fault::Kind::Cancel:
            co_return CallOutcome::Cancel;
        case Fault::Kind::Delay:
            co_await Engine::DelayRealTime(fault->Seconds);
            break;
        case Fault::Kind::Silence:
            co_await Engine::WaitForever();
            break;
    }
    co_return CallOutcome::Proceed;
}

}  // namespace Platform
