// How the outside world behaves for the platform's calls: delays and failures that tests and scripts choose.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/task.h"

namespace Platform {

/// Something that goes wrong with the calls whose name contains `Match`. The names are:
///
///     database/read/<path>     database/write/<path>     documents/write/<collection>/<id>
///     function/<name>          auth/<sign-in, link, unlink, profile or token>
///     download/<address>       links/shorten             sign-in/<provider id>
///     store/initialise         store/purchase/<product id>
struct Fault {
    enum class Kind { Delay, Fail, Cancel, Silence };

    std::string Match;
    Kind Type = Kind::Fail;
    /// For a delay, in real time.
    double Seconds = 0.0;
    /// How many more calls it strikes; none for all of them.
    std::optional<int> Times;
};

/// How the outside world behaves. The default is a world in which everything works; tests and scripts change it.
struct Scenario {
    /// The first match strikes.
    std::vector<Fault> Faults;

    /// The account that the player picks at a provider's prompt, by provider id. Without an entry the device has no
    /// game-services account, and every other provider gives the account "Player".
    std::map<std::string, std::string, std::less<>> Accounts;

    /// How far the server's clock is ahead of the device's, in seconds.
    double ServerClockLead = 0.0;

    /// The intent data of the notification that was tapped to launch the game.
    std::string LaunchIntent;
};

enum class CallOutcome { Proceed, Fail, Cancel };

/// The way of one call to its service: a frame, or what the scenario makes of it. A silenced call never ends.
Engine::Task<CallOutcome> TravelAsync(std::string callName);

}  // namespace Platform
