// The market: the screen of the state `Market`, a scrolling page of the day's offers, the hard-currency packs, the
// current bundle and the wares sold for currency. While it is shown it is the shop's store screen, so the shop can
// reach its item views and its confirmation.
//
// It also holds the daily store: a handful of offers each UTC day, rolled from "DailyItemsRoot" with a generator seeded
// by the date of the synchronised clock. Every installation rolls the same offers on the same date, so nothing stores
// them: the market, the shop when it performs a purchase and the hub's badge all roll them again.
#pragma once

#include "core/time/timer_manager.h"
#include "economy/shop/daily_store.h"
#include "economy/shop/i_shop_ui.h"
#include "state/components/state_content_component.h"

namespace Engine {
class ScrollRect;
}

namespace Studio::RollableTables {
class RollableTable;
}

namespace Studio::Shop {

struct TransactionEventArgs;

class ShopContent : public StateManagement::StateContentComponent, public IShopUI {
public:
    static void Describe(Engine::Type<ShopContent>& type);

    void Populate() override;
    void Depopulate() override;

    PurchaseConfirmation* PurchaseConfirmationPopUp() const override { return PurchaseConfirmationPopUp_.Get(); }
    std::vector<ShopItemBase*> ShopItems() const override;
    /// The market shows no "new" marks.
    bool HasSeenContent(int) const override { return true; }
    const std::vector<DailyStoreItemData>& DailyItemData() const override { return DailyItemData_; }
    void ShowPurchaseConfirmation(std::shared_ptr<Engine::Sprite> icon, const std::string& itemName,
                                  const std::string& itemDesc, const Engine::Text& purchaseCost,
                                  const std::string& quantity, int costType) override;
    void HidePurchaseConfirmation() override;

    /// The offers of the synchronised date shifted by `dayAdjustment` days, in slot order.
    static std::vector<DailyStoreItemData> GetDailyStoreItems(int dayAdjustment);
    /// Seconds until the next UTC midnight of the synchronised clock.
    static double TimeToNextDailyStoreRefresh();

    /// The seed of the date that holds `time` (clock seconds), shifted by `dayAdjustment` days.
    static int32_t DailySeed(double time, int dayAdjustment);
    /// The offers that `table` gives for that seed.
    static std::vector<DailyStoreItemData> RollDailyStoreItems(RollableTables::RollableTable& table, int32_t seed);

private:
    /// The countdown, and new offers once the UTC day has changed.
    void UpdateDailyStoreTimer();
    void OnTransactionComplete(const TransactionEventArgs& args);
    /// A material bought that the currency bar counts stands there beside the gold and gems while the market is open,
    /// so that the player sees the whole stock of what was just taken.
    void CountWhatWasBought(const std::vector<Data::Database::RewardData>& gains);
    static unsigned UtcDayOfWeek();

    Engine::Ref<PurchaseConfirmation> PurchaseConfirmationPopUp_;
    std::vector<DailyStoreItemData> DailyItemData_;
    std::vector<Engine::Ref<ShopItemBase>> ShopItems_;
    /// The market asked the bar for counters of its own.
    bool CountsWhatWasBought_ = false;
    Engine::Ref<Engine::ScrollRect> ContentScroll;
    std::optional<Core::TimerHandle> DailyStoreRefreshTimer;
    Engine::Ref<Engine::Text> DailyStoreRefreshTimerText;
    unsigned LastDailyRefreshDay = 0;
};

}  // namespace Studio::Shop
