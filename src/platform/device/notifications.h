// Notifications that the device shows while the game is away. The desktop keeps the schedule, in the data folder, and
// shows nothing.
#pragma once

#include <string>
#include <vector>

namespace Platform::Notifications {

struct Channel {
    std::string Id;
    std::string Name;
    std::string Description;
    int Importance = 3;
};

struct Notification {
    /// Given by `Schedule`.
    int Id = 0;
    std::string ChannelId;
    std::string Title;
    std::string Body;
    std::string SmallIcon;
    std::string LargeIcon;
    /// Seconds since 1970 on the device's clock.
    double FireTime = 0.0;
    std::string IntentData;
};

void RegisterChannel(Channel channel);

/// Gives the notification's id. Throws std::invalid_argument for a channel that was not registered.
int Schedule(Notification notification);
void Cancel(int id);
std::vector<Notification> Scheduled();

/// The intent data of the notification that launched the game; empty when none did.
std::string LaunchIntent();

}  // namespace Platform::Notifications
