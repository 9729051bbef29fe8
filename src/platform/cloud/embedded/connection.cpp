/*
 * Makes client calls travel before they reach the server, and polls the cloud's file for changes
 * on behalf of listeners. A watch is a detached coroutine that holds its look function weakly,
 * while the returned Listener takes the strong reference, so the watch ends once that is released.
 * The file is held by plain pointer and must outlive the watch.
 */
#include "platform/cloud/embedded/connection.h"

#include "engine/application/application.h"
#include "engine/async/waits.h"
#include "platform/scenario.h"

namespace Platform::Embedded {
namespace {

using Look = std::function<Reports()>;

bool IsOnline() {
    return Engine::App().Host().Online;
}

/// Nothing is reported while the file is out of reach or the listener has lost its access; it catches up afterwards.
Reports LookIfChanged(CloudFile& file, const Look& look, std::string& seenRevision) try {
    // The revision is read before the look, so a change that lands during it is seen again at the
    // next update. If the look throws, the old revision stays and the look is tried again.
    const std::string revision = file.Revision();
    if (revision == seenRevision) return {};
    Reports reports = look();
    seenRevision = revision;
    return reports;
} catch (const CloudError&) {
    return {};
}

Engine::Task<> WatchAsync(CloudFile* file, std::weak_ptr<Look> look) {
    std::string seenRevision;
    while (true) {
        co_await Engine::NextUpdate();
        if (look.expired()) co_return;
        if (!IsOnline()) continue;
        for (const auto& report : LookIfChanged(*file, *look.lock(), seenRevision)) try {
                // An earlier report may have dropped the listener, so this is asked anew before
                // each one.
                if (!look.expired()) report();
            } catch (const std::exception& error) {
                Engine::Log::Error("A cloud listener failed: {}", error.what());
            }
    }
}

}  // namespace

Engine::Task<> ReachServerAsync(std::string callName, WhenOffline offline) {
    const CallOutcome outcome = co_await TravelAsync(callName);
    if (outcome == CallOutcome::Cancel) throw CloudError(CloudErrorCode::Cancelled, callName + " was cancelled");
    if (outcome == CallOutcome::Fail) throw CloudError(CloudErrorCode::Unavailable, callName + " got no answer");
    if (IsOnline()) co_return;
    if (offline == WhenOffline::Fail) throw CloudError(CloudErrorCode::Unavailable, "The device is offline");
    co_await Engine::WaitUntil(IsOnline);
}

Listener WatchFile(CloudFile& file, Look look) {
    auto registration = std::make_shared<Look>(std::move(look));
    WatchAsync(&file, registration).Forget();
    return Listener(std::move(registration));
}

}  // namespace Platform::Embedded
