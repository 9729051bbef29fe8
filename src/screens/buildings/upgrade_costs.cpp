/*
 * Carries out the shared steps of a building purchase: showing the price, refusing missing
 * materials and guarding the payment. FillCostSlots and HeldCurrency read the balance from the
 * saved currency record at each call, so a price on show must be filled again after the balance
 * changes. PaymentUnderWay is held across the payment and undoes its effects when it ends.
 */
#include "screens/buildings/upgrade_costs.h"

#include "core/items/item_titles.h"
#include "core/localised_formats.h"
#include "core/services/i_information_banner.h"
#include "core/services/i_localisation_manager.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/currency_data.h"
#include "economy/currency/currency_icon_table.h"
#include "economy/shop/i_shop.h"
#include "engine/render/resources/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "presentation/ui/server_wait.h"

namespace Korvex::BuildingScreens {

using Studio::Core::CoreManager;
using Studio::Presentation::Localised;
namespace Db = Studio::Data::Database;

// Sets the flag without testing it, so the caller checks it first; with two guards on one flag,
// the first to end would clear it for both. The flag must outlive the guard, which keeps a
// reference.
PaymentUnderWay::PaymentUnderWay(bool& purchasing) : Purchasing_(purchasing) {
    Purchasing_ = true;
    Studio::Presentation::ServerWait::Show();
}

PaymentUnderWay::~PaymentUnderWay() {
    Studio::Presentation::ServerWait::Hide();
    Purchasing_ = false;
}

int HeldCurrency(int rewardType, int objectId) {
    auto* database = CoreManager::DB();
    const auto currencies = database ? database->Get<Db::CurrencyData>() : nullptr;
    return currencies ? currencies->GetCurrency(rewardType, objectId) : 0;
}

void FillCostSlots(std::span<const Db::ItemData> costs, const std::vector<Engine::Ref<Engine::Image>>& icons,
                   const std::vector<Engine::Ref<Engine::Text>>& texts) {
    // All slots are hidden first, so a shorter price leaves none of the previous one's slots on
    // show.
    for (const auto& icon : icons) {
        if (icon) icon->Owner().SetActive(false);
    }
    for (const auto& text : texts) {
        if (text) text->Owner().SetActive(false);
    }
    const auto* shop = CoreManager::Shop();
    for (size_t i = 0; i < costs.size() && i < icons.size() && i < texts.size(); ++i) {
        const Db::ItemData& cost = costs[i];
        if (icons[i]) {
            icons[i]->Owner().SetActive(true);
            if (shop && shop->IconTable())
                icons[i]->Sprite = shop->IconTable()->GetCurrencyIcon(cost.RewardType, 0, cost.ObjectId);
        }
        if (texts[i]) {
            texts[i]->Owner().SetActive(true);
            texts[i]->SetText(Studio::Core::CoreUtilities::GetLocalisedNumberAbbreviation(cost.Quantity));
            // Resets the label before the test, as it may still carry the short colour from an
            // earlier fill. Holding exactly the price is enough: 50 held for a cost of 50 keeps
            // the plain colour.
            texts[i]->Color = Engine::Color(1);
            if (shop && HeldCurrency(cost.RewardType, cost.ObjectId) < cost.Quantity)
                texts[i]->Color = shop->InsufficientCurrencyColor();
        }
    }
}

void RefuseShortMaterials(const std::string& title, const std::string& fallbackMessage,
                          const Buildings::UpgradeAffordability& weighed, float displayTime) {
    auto* banner = CoreManager::InfoBanner();
    if (!banner) return;
    const auto* titles = CoreManager::Get<Studio::Core::IItemTitles>();
    std::string missing;
    for (const Db::ItemData& shortfall : weighed.MissingMaterials) {
        const std::string amount =
            titles ? titles->GetAmountInText(shortfall.RewardType, shortfall.Quantity, shortfall.ObjectId) : "";
        // Skipped before the joining word is added, so a material without a text leaves no stray
        // joiner. If none has a text, the fallback message is used.
        if (amount.empty()) continue;
        if (!missing.empty()) missing += Localised("BUILDING_UPGRADE_CONFIRM_AND");
        missing += amount;
    }
    const std::string message = missing.empty() ? Localised(fallbackMessage) : Localised("NOTENOUGH_MISSING", missing);
    banner->ShowInfoPopUp(title, message, Studio::Presentation::InformationType::Negative,
                          displayTime < 0 ? Studio::Presentation::IInformationBanner::DefaultDisplayTime : displayTime);
}

}  // namespace Korvex::BuildingScreens
