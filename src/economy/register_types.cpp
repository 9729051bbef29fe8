/*
 * Enters the economy's types in the engine's type registry, each under a fixed text name. The list
 * covers scene components, popups, shop cards, the daily login and inbox types, the draw screens,
 * a save record and a roll condition. The name is passed apart from the C++ type, so renaming a
 * class leaves its registered name as it was, and changing the string is a separate decision. A
 * new type of this module needs its own line here, also when its base class is already listed.
 */
#include "economy/register_types.h"

#include "economy/currency/currency_bar.h"
#include "economy/currency/currency_icon_table.h"
#include "economy/daily_login/daily_login_content.h"
#include "economy/daily_login/daily_login_data.h"
#include "economy/daily_login/daily_login_system.h"
#include "economy/inbox/inbox.h"
#include "economy/popups/mv_pop_up_handler.h"
#include "economy/popups/nec_popups.h"
#include "economy/popups/purchase_confirmation.h"
#include "economy/popups/quit_handler.h"
#include "economy/recruitment/caravan_content.h"
#include "economy/recruitment/gacha_card.h"
#include "economy/recruitment/gacha_content.h"
#include "economy/shop/building_open_condition.h"
#include "economy/shop/bundle_modal.h"
#include "economy/shop/pending_transaction_data.h"
#include "economy/shop/price_look.h"
#include "economy/shop/shop.h"
#include "economy/shop/shop_content.h"
#include "economy/shop/shop_items.h"
#include "economy/shop/store_sheet.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/resources/texture.h"

namespace Korvex::Economy {

void RegisterTypes(Engine::TypeRegistry& registry) {
    using namespace Studio::Shop;
    // This is the game's own Shop from this namespace: names of Korvex::Economy are found before
    // those that the using directive brings in from Studio::Shop. Its base, ShopBase, has no line
    // here and is named by Shop::Describe through Extends.
    registry.Add<Shop>("Shop");
    registry.Add<PriceLook>("PriceLook");
    registry.Add<PendingTransactionData>("PendingTransactionData");
    registry.Add<CurrencyIconTable>("CurrencyIconTable");
    registry.Add<CurrencyBar>("CurrencyBar");
    registry.Add<CurrencyBarController>("CurrencyBarController");
    registry.Add<ShopItemBase>("ShopItemBase");
    registry.Add<PremiumShopItem>("PremiumShopItem");
    registry.Add<DailyShopItem>("DailyShopItem");
    registry.Add<BundleShopItem>("BundleShopItem");
    registry.Add<BundleInfo>("BundleInfo");
    registry.Add<BundleItemPreview>("BundleItemPreview");
    // Registered beside BundleShopItem although it derives from it, since the modal's ShopItem
    // field refers to this type and its different Refresh.
    registry.Add<BundleModalItem>("BundleModalItem");
    registry.Add<BundleModal>("BundleModal");
    registry.Add<BundleModalController>("BundleModalController");
    registry.Add<ShopContent>("ShopContent");
    registry.Add<RollableConditionalBuildingOpen>("RollableConditionalBuildingOpen");
    registry.Add<StoreSheet>("StoreSheet");
    registry.Add<ShopPurchaseConfirmation>("ShopPurchaseConfirmation");
    registry.Add<DailyLoginSystem>("DailyLoginSystem");
    registry.Add<DailyLoginData>("DailyLoginData");
    registry.Add<DailyLoginMonth>("DailyLoginMonth");
    registry.Add<DailyLoginMaster>("DailyLoginMaster");
    registry.Add<DailyLoginContent>("DailyLoginContent");
    registry.Add<DailyLoginDay>("DailyLoginDay");
    registry.Add<DailyLoginHeroItem>("DailyLoginHeroItem");
    registry.Add<InboxListener>("InboxListener");
    registry.Add<InboxPopup>("InboxPopup");
    registry.Add<InboxMessage>("InboxMessage");
    registry.Add<GachaItem>("GachaItem");
    registry.Add<CaravanContent>("CaravanContent");
    registry.Add<GachaContent>("GachaContent");
    registry.Add<GachaCardController>("GachaCardController");
    registry.Add<GachaRevealButton>("GachaRevealButton");
    registry.Add<GachaCardInspectable>("GachaCardInspectable");
    registry.Add<MvPopUpHandler>("MvPopUpHandler");
    registry.Add<PurchaseConfirmation>("PurchaseConfirmation");
    registry.Add<ConfirmationPopupEx>("ConfirmationPopupEx");
    registry.Add<NECPopupConvert>("NECPopupConvert");
    registry.Add<NECPopupPurchasePremium>("NECPopupPurchasePremium");
    registry.Add<GenericRewardsPopup>("GenericRewardsPopup");
    registry.Add<HeroRewardsPopup>("HeroRewardsPopup");
    registry.Add<BarracksFullPopup>("BarracksFullPopup");
    // Written with its full namespace because the using directive covers Studio::Shop and not
    // Studio::Core. The registered name carries no namespace, so it has to differ from the other
    // names in the list.
    registry.Add<Studio::Core::QuitHandler>("QuitHandler");
}

}  // namespace Korvex::Economy
