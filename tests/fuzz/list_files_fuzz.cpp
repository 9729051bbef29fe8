// Two small list files: the bucket's table of player cohorts, and the reminders' schedule in the data folder. Each
// throws std::exception on what it cannot read, or gives nothing; nothing else may happen.
#include <fstream>

#include "data/save/cohorts/cohort_system.h"
#include "engine/application/application.h"
#include "fuzz/fuzz_game.h"
#include "platform/device/notifications.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::LaunchGame();
    const std::string_view text = Fuzz::Text(data, size);
    try {
        for (const auto& cohort : Studio::Data::Database::CohortSystem::GetCohortData(text)) {
            if (cohort.Groups.empty()) __builtin_trap();
        }
    } catch (const std::exception&) {
    }
    std::ofstream(Engine::App().DataFolder() / "notifications.json", std::ios::binary | std::ios::trunc) << text;
    (void)Platform::Notifications::Scheduled();
    return 0;
}
