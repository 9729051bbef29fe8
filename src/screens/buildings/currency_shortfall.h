// The step that the building, forge and guild purchases share once their materials are held: the not-enough-currency
// pop-up for the first currency that is short, soft before hard, whose successful conversion runs the purchase again.
#pragma once

#include "core/core_manager.h"
#include "core/items/game_object_type.h"
#include "economy/popups/pop_up_handler.h"
#include "world/hub/buildings/upgrade_purchase.h"

namespace Korvex::BuildingScreens {

/// True when a currency is short and its pop-up was asked for; false when the purchase can go on.
template <class Owner>
bool AskForMissingCurrency(const Buildings::UpgradeAffordability& weighed, Owner* owner, void (Owner::*retry)()) {
    const bool soft = weighed.SoftDeficit >= 1;
    if (!soft && weighed.HardDeficit < 1) return false;
    if (auto* popups = Studio::Core::CoreManager::Get<Studio::Shop::PopUpHandler>()) {
        popups->OnCurrencyConversionSuccessEvent.Subscribe(owner, retry);
        popups->ShowNEC(
            soft ? Studio::Core::SoftCurrencyGameObjectType::TypeID : Studio::Core::HardCurrencyGameObjectType::TypeID,
            soft ? weighed.SoftDeficit : weighed.HardDeficit);
    }
    return true;
}

}  // namespace Korvex::BuildingScreens
