// What the player allows the attribution and social services. The application holds the switches.
#pragma once

namespace Platform {

/// What the game has allowed the attribution and social services to do. The desktop has neither, so nothing is sent.
struct TrackingSwitches {
    bool AttributionStarted = false;
    bool SocialAppEvents = false;
    bool AdvertiserIdCollection = false;
};

/// The running application's switches.
TrackingSwitches& Tracking();

}  // namespace Platform
