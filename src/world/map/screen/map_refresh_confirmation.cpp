/*
 * Keeps the confirm button hidden until a refresh would change the map, and rewrites the countdown
 * through a timer that each update sets anew. OnEnable does not start the countdown; the first
 * call of UpdateRefreshTimer does, and the button can appear only in an update that finds
 * MapContent set.
 */
#include "world/map/screen/map_refresh_confirmation.h"

#include "core/core_manager.h"
#include "core/localised_formats.h"
#include "engine/reflect/type.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "world/map/map_system.h"
#include "world/map/screen/map_content.h"

namespace Studio::Shop {

namespace Timers = Core::TimerManager;

void MapRefreshConfirmation::Describe(Engine::Type<MapRefreshConfirmation>& type) {
    type.Extends<PurchaseConfirmation>();
    type.Field("RefreshTimer", &MapRefreshConfirmation::RefreshTimer);
}

void MapRefreshConfirmation::OnEnable() {
    if (Confirm) Confirm->Owner().SetActive(false);
}

// The timer's callback captures this object, so a timer left running would go on updating a closed
// pop-up.
void MapRefreshConfirmation::OnDisable() {
    Timers::ClearTimer(RefreshHandle);
    RefreshHandle = {};
    MapContent = {};
    if (Confirm) Confirm->Owner().SetActive(true);
}

void MapRefreshConfirmation::UpdateRefreshTimer() {
    const auto* map = Core::CoreManager::Get<Korvex::Map::MapSystem>();
    if (!map) return;
    if (RefreshTimer) {
        const double seconds = std::chrono::duration<double>(map->NextRefreshTime()).count();
        RefreshTimer->SetText(Core::CoreUtilities::GetLocalisedTimeString(seconds, 2, false));
    }
    // Only worth paying for while some finished node could be filled again.
    if (MapContent && Confirm) Confirm->Owner().SetActive(map->CanRefreshMap());
    // Keeps the handle of the newest timer, which is the one OnDisable clears.
    RefreshHandle = Timers::AddTimer(1, 1, this, [this] { UpdateRefreshTimer(); });
}

}  // namespace Studio::Shop
