/*
 * Keeps the schedule as a JSON file in the data folder. Schedule and Cancel read the whole list,
 * change it and write it back, so none of it stays in memory between calls. Channels live in
 * memory alone and must be registered in each run before Schedule accepts them.
 */
#include "platform/device/notifications.h"

#include <nlohmann/json.hpp>

#include "engine/application/application.h"
#include "engine/base/files.h"
#include "platform/json_file.h"
#include "platform/scenario.h"
#include "platform/services.h"

namespace Platform::Notifications {

// Reading needs all of these fields, so one entry that lacks a field makes Scheduled give an empty
// list.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Notification, Id, ChannelId, Title, Body, SmallIcon, LargeIcon, FireTime, IntentData)

namespace {

struct Channels {
    std::map<std::string, Channel> ById;
};

std::filesystem::path ScheduleFile() {
    return Engine::App().DataFolder() / "notifications.json";
}

// A std::system_error is logged and goes no further, so Schedule gives an id even when the write
// failed.
void Save(const std::vector<Notification>& schedule) try {
    Engine::WriteFile(ScheduleFile(), ToText(nlohmann::json(schedule)));
} catch (const std::system_error& error) {
    Engine::Log::Error("The notifications were not saved. {}", error.what());
}

}  // namespace

void RegisterChannel(Channel channel) {
    Channel& entry = Engine::Global<Channels>().ById[channel.Id];
    entry = std::move(channel);
}

int Schedule(Notification notification) {
    if (!Engine::Global<Channels>().ById.contains(notification.ChannelId)) {
        throw std::invalid_argument("There is no notification channel " + notification.ChannelId);
    }
    std::vector<Notification> schedule = Scheduled();
    // New entries go last, so the last id is the highest: after 1, 2 and 5 comes 6. If 6 is
    // cancelled, the next is 6 again.
    notification.Id = schedule.empty() ? 1 : schedule.back().Id + 1;
    schedule.push_back(std::move(notification));
    Save(schedule);
    return schedule.back().Id;
}

void Cancel(int id) {
    std::vector<Notification> schedule = Scheduled();
    if (std::erase_if(schedule, [id](const Notification& entry) { return entry.Id == id; })) Save(schedule);
}

std::vector<Notification> Scheduled() try {
    return nlohmann::json::parse(Engine::ReadFile(ScheduleFile()).value_or("[]"));
} catch (const nlohmann::json::exception&) {
    // The next pause makes the schedule anew.
    return {};
}

std::string LaunchIntent() {
    return CurrentOptions().Scenario->LaunchIntent;
}

}  // namespace Platform::Notifications
