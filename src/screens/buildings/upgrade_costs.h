// What the building, forge and guild purchases share: the cost slots that show a price against what the player holds,
// the player's balance of a kind, and the not-enough-currency pop-up for the first currency that is short, soft
// before hard, whose successful conversion runs the purchase again.
#pragma once

#include <span>
#include <string>

#include "buildings/upgrade_purchase.h"
#include "core/core_manager.h"
#include "core/items/game_object_type.h"
#include "economy/popups/pop_up_handler.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Korvex::BuildingScreens {

/// What the player holds of a kind, under its own record.
int HeldCurrency(int rewardType, int objectId);

/// Shows each cost in its slot, in red where the player holds too little, while both lists of slots last; the other
/// slots are hidden.
void FillCostSlots(std::span<const Studio::Data::Database::ItemData> costs,
                   const std::vector<Engine::Ref<Engine::Image>>& icons,
                   const std::vector<Engine::Ref<Engine::Text>>& texts);

/// Refuses a purchase whose materials fall short, in the banner: the message names each missing material with how
/// much of it is still needed, or says `fallbackMessage` when none is known to be short. A `displayTime` below 0 keeps
/// the banner's own time.
void RefuseShortMaterials(const std::string& title, const std::string& fallbackMessage,
                          const Buildings::UpgradeAffordability& weighed, float displayTime);

/// While it lives, the server-wait overlay blocks every tap and the owner's flag says that a payment is under way. Both
/// end with it, however the payment ends, so that a failed step cannot leave the player stuck behind the overlay.
class PaymentUnderWay {
public:
    explicit PaymentUnderWay(bool& purchasing);
    ~PaymentUnderWay();
    PaymentUnderWay(const PaymentUnderWay&) = delete;
    PaymentUnderWay& operator=(const PaymentUnderWay&) = delete;

private:
    bool& Purchasing_;
};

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
