// The pop-up that sells a refresh of the campaign map. It keeps its countdown to the next free refresh current, and
// offers its confirm button only while a refresh would change the map. The map screen opens it.
#pragma once

#include "core/time/timer_manager.h"
#include "economy/popups/purchase_confirmation.h"

namespace Korvex::Map {
class MapContent;
}

namespace Studio::Shop {

class MapRefreshConfirmation : public PurchaseConfirmation {
public:
    static void Describe(Engine::Type<MapRefreshConfirmation>& type);

    void UpdateRefreshTimer();

    Engine::Ref<Engine::Text> RefreshTimer;
    /// Set by the map screen that opened it; without it the confirm button stays hidden.
    Engine::Ref<Korvex::Map::MapContent> MapContent;
    Core::TimerHandle RefreshHandle;

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Studio::Shop
