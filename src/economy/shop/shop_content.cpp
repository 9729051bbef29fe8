/*
 * Rolls the day's offers and runs the market screen that shows them. The rolling functions are
 * static and keep no state: clock time becomes a day number, the day a seed, and the seed a sorted
 * list of offers. Populate puts that list in DailyItemData_ before setting up the item views, and
 * a timer replaces it when the UTC day changes. Finished purchases come back through the shop's
 * TransactionComplete event, which leads to the sound, the extra counter and the reward pop-up.
 * Depopulate undoes the registration, subscription and timer that Populate made, so the two calls
 * belong in pairs.
 */
#include "economy/shop/shop_content.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "core/core_manager.h"
#include "core/items/game_object_type.h"
#include "core/localised_formats.h"
#include "core/studio_debug.h"
#include "core/time/timer_manager.h"
#include "data/save/rolls/game_rollable_managers.h"
#include "data/save/rolls/rollable_kinds.h"
#include "data/save/rolls/rollable_table.h"
#include "economy/currency/currency_bar.h"
#include "economy/popups/pop_up_handler.h"
#include "economy/popups/purchase_confirmation.h"
#include "economy/shop/i_shop.h"
#include "economy/shop/shop_items.h"
#include "engine/reflect/type.h"
#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/text.h"
#include "presentation/audio/i_audio_manager.h"

namespace Studio::Shop {

using Core::CoreManager;
using Data::Database::RewardData;
using Data::Database::RewardSourceType;
using RollableTables::DailyStoreItemRollableMetaData;
namespace TimerManager = Core::TimerManager;

namespace {

constexpr int32_t MBIG = std::numeric_limits<int32_t>::max();
// Part of the generator's definition: with another value, the same date would roll different
// offers, and installations would no longer agree.
constexpr int32_t MSEED = 161803398;
// Equals 86,400 seconds times 10,000,000, so one tick is 100 nanoseconds.
constexpr int64_t TicksPerDay = 864'000'000'000;
// An upper limit for the offers, not a promise, because RollDailyStoreItems drops rolled items
// that it cannot sell.
constexpr int DailyRollCount = 4;

/// Signed 32-bit arithmetic that wraps around instead of overflowing.
int32_t Sub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

// Entry 0 holds the normal cost and entry 1 the alternative. A missing entry and one of another
// type both give null, so callers need a single test.
const DailyStoreItemRollableMetaData* DailyCost(const RollableTables::RollableObjectBase& item, size_t index) {
    return index < item.MetaDatas.size()
               ? dynamic_cast<const DailyStoreItemRollableMetaData*>(item.MetaDatas[index].get())
               : nullptr;
}

}  // namespace

bool DailyStoreItemData::SameOffer(const DailyStoreItemData& other) const {
    // The reward's tracking fields are left out, as they say nothing about what is sold or for how
    // much.
    return CostType == other.CostType && CostValue == other.CostValue && Reward.ObjectId == other.Reward.ObjectId &&
           Reward.Quantity == other.Reward.Quantity && Reward.RewardType == other.Reward.RewardType;
}

SubtractiveRandom::SubtractiveRandom(int32_t seed) {
    // The absolute value of the lowest int32 does not fit in an int32, so that seed is replaced by
    // MBIG. A seed and its negative give the same sequence.
    const int32_t subtraction = seed == std::numeric_limits<int32_t>::min() ? MBIG : std::abs(seed);
    // Cannot overflow: the largest subtraction gives 161803398 - 2147483647 = -1985680249.
    int32_t mj = MSEED - subtraction;
    SeedArray[55] = mj;
    int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // Since 21 and 55 share no factor, i from 1 to 54 reaches each slot from 1 to 54 exactly
        // once, in the order 21, 42, 8 and so on. Slot 55 was filled above and slot 0 is not used.
        const int ii = (21 * i) % 55;
        SeedArray[ii] = mk;
        mk = Sub(mj, mk);
        // Subtracting -MBIG adds MBIG, which brings a negative value back into range: -5 becomes
        // 2147483642.
        if (mk < 0) mk = Sub(mk, -MBIG);
        mj = SeedArray[ii];
    }
    for (int round = 0; round < 4; ++round) {
        for (int i = 1; i < 56; ++i) {
            // Each slot is mixed with the one 31 places further on, wrapping within 1 to 55: slot
            // 1 uses 32, slot 24 uses 55 and slot 25 uses 1. Slot 1 has already changed in this
            // pass by then, so the loop must run upwards.
            SeedArray[i] = Sub(SeedArray[i], SeedArray[1 + (i + 30) % 55]);
            if (SeedArray[i] < 0) SeedArray[i] = Sub(SeedArray[i], -MBIG);
        }
    }
    // InternalSample steps before it reads, so the first draw uses slots 1 and 22.
    Inext = 0;
    Inextp = 21;
}

int32_t SubtractiveRandom::InternalSample() {
    if (++Inext >= 56) Inext = 1;
    if (++Inextp >= 56) Inextp = 1;
    int32_t result = Sub(SeedArray[Inext], SeedArray[Inextp]);
    // Lowering MBIG by one keeps Sample strictly below 1, and so keeps Range from returning its
    // upper bound.
    if (result == MBIG) --result;
    if (result < 0) result = Sub(result, -MBIG);
    // The result replaces the slot it came from, so every draw alters later ones. An extra or
    // missing draw shifts the rest of the day's roll.
    SeedArray[Inext] = result;
    return result;
}

double SubtractiveRandom::Sample() {
    return InternalSample() * (1.0 / MBIG);
}

int SubtractiveRandom::Range(int low, int high) {
    // The span is taken in 64 bits because high - low may not fit in an int. The upper bound is
    // excluded: Range(3, 7) with a sample of 0.5 gives 3 + 2 = 5, and equal bounds give low.
    const int64_t span = int64_t{high} - low;
    return static_cast<int>(low + static_cast<int64_t>(Sample() * static_cast<double>(span)));
}

int32_t ShopContent::DailySeed(double time, int dayAdjustment) {
    // The cast drops the part of the day already gone, so every moment of one date gives the same
    // seed.
    const auto days = static_cast<int64_t>(time / Core::TimerManager::SecondsPerDay) + dayAdjustment;
    const auto ticks = static_cast<uint64_t>(days * TicksPerDay);
    // Folds the high half into the low half. For day 1 the ticks are 864000000000, with high half
    // 201 and low half 711573504, and the seed is 711573705.
    return static_cast<int32_t>(static_cast<uint32_t>(ticks) ^ static_cast<uint32_t>(ticks >> 32));
}

std::vector<DailyStoreItemData> ShopContent::RollDailyStoreItems(RollableTables::RollableTable& table, int32_t seed) {
    std::vector<DailyStoreItemData> offers;
    bool freeTaken = false;
    bool adTaken = false;
    const auto rolled = table.Roll(DailyRollCount, std::make_shared<SubtractiveRandom>(seed), false);
    for (const auto& item : rolled) {
        const auto* converter = dynamic_cast<const RollableTables::IRewardConverter*>(item.get());
        if (!converter) continue;
        const RewardData reward = converter->ToReward(RewardSourceType::Shop, {});
        // Skipped items are not rolled again, so the day may have fewer offers.
        if (reward.RewardType == 0 || reward.RewardType == Core::InvalidGameObjectType::TypeID) continue;

        const DailyStoreItemRollableMetaData* cost = DailyCost(*item, 0);
        if (!cost) {
            Core::StudioDebug::Log("Missing DailyStoreItemRollableMetaData on item: {} with object id: {}",
                                   Core::GameObjectTypeManager::GetTypeNameFromTypeID(reward.RewardType),
                                   reward.ObjectId);
            continue;
        }
        const DailyStoreItemRollableMetaData* alternative = DailyCost(*item, 1);
        // Limits repeated free and ad offers. If two items have a free first cost, the earlier one
        // stays free and the later one takes its second cost; without a second cost it stays free
        // as well.
        if (alternative && ((freeTaken && cost->CostType == Core::FreeGameObjectType::TypeID) ||
                            (adTaken && cost->CostType == Core::AdGameObjectType::TypeID)))
            cost = alternative;
        // The flags follow the cost finally chosen, so an alternative that is itself an ad counts
        // as the ad offer for later items.
        freeTaken = freeTaken || cost->CostType == Core::FreeGameObjectType::TypeID;
        adTaken = adTaken || cost->CostType == Core::AdGameObjectType::TypeID;
        offers.push_back({reward, cost->CostType, cost->CostValue});
    }

    // Free first, then ads, soft and hard currency; anything else last, each group in roll order.
    const auto rank = [](const DailyStoreItemData& offer) {
        constexpr int order[] = {Core::FreeGameObjectType::TypeID, Core::AdGameObjectType::TypeID,
                                 Core::SoftCurrencyGameObjectType::TypeID, Core::HardCurrencyGameObjectType::TypeID};
        // A type not in the list gives the end position, 4, which sorts it behind the four named
        // types.
        return std::ranges::find(order, offer.CostType) - std::begin(order);
    };
    // The sort must be stable: a plain sort may order equal ranks differently between library
    // implementations, and the position in this list is the offer's slot.
    std::ranges::stable_sort(offers, {}, rank);
    return offers;
}

std::vector<DailyStoreItemData> ShopContent::GetDailyStoreItems(int dayAdjustment) {
    auto* manager = Korvex::ShopDailyItemsRollableManager::Instance();
    RollableTables::RollableTable* table = manager ? manager->GetTable("DailyItemsRoot") : nullptr;
    if (!table) return {};
    return RollDailyStoreItems(*table, DailySeed(Core::TimerManager::GetTime(), dayAdjustment));
}

double ShopContent::TimeToNextDailyStoreRefresh() {
    // At 18:00 this gives 21600 seconds, and exactly at midnight a full day rather than zero.
    return Core::TimerManager::StartOfDay() + Core::TimerManager::SecondsPerDay - Core::TimerManager::GetTime();
}

void ShopContent::Describe(Engine::Type<ShopContent>& type) {
    type.Extends<StateManagement::StateContentComponent>();
    type.Field("ContentScroll", &ShopContent::ContentScroll);
    type.Field("DailyStoreRefreshTimerText", &ShopContent::DailyStoreRefreshTimerText);
}

std::vector<ShopItemBase*> ShopContent::ShopItems() const {
    std::vector<ShopItemBase*> items;
    for (const auto& item : ShopItems_)
        if (item) items.push_back(item.Get());
    return items;
}

unsigned ShopContent::UtcDayOfWeek() {
    // Sunday is 0 and Saturday 6. The value serves only to notice that the date has changed.
    return std::chrono::weekday(std::chrono::floor<std::chrono::days>(TimerManager::UtcNow())).c_encoding();
}

void ShopContent::Populate() {
    IShop& shop = CoreManager::Require<IShop>();
    shop.RegisterShopUI(*this);
    if (ContentScroll) ContentScroll->ScrollToTop();
    // Rolled before the item views are set up, because they can read the offers through
    // DailyItemData().
    DailyItemData_ = GetDailyStoreItems(0);

    ShopItems_.clear();
    for (ShopItemBase* item : Owner().GetComponentsInChildren<ShopItemBase>(Engine::Inactive::Include))
        ShopItems_.emplace_back(item);
    // Two passes, so that every item has its data before the first one is set up.
    for (ShopItemBase* item : ShopItems()) item->GetShopItemData();
    for (ShopItemBase* item : ShopItems()) item->Setup();

    // Recorded before the first timer update, which would otherwise take the day as changed and
    // roll the offers again.
    LastDailyRefreshDay = UtcDayOfWeek();
    UpdateDailyStoreTimer();
    // A timer left from an earlier Populate is cleared first, so that two never run together.
    if (DailyStoreRefreshTimer) TimerManager::ClearTimer(*DailyStoreRefreshTimer);
    DailyStoreRefreshTimer = TimerManager::AddTimer(1.0, 0, this, [this] { UpdateDailyStoreTimer(); });
    shop.TransactionComplete().Subscribe(this, &ShopContent::OnTransactionComplete);
}

void ShopContent::Depopulate() {
    for (ShopItemBase* item : Owner().GetComponentsInChildren<ShopItemBase>(Engine::Inactive::Include)) item->Cleanup();
    ShopItems_.clear();
    if (IShop* shop = CoreManager::Shop()) {
        shop->TransactionComplete().Unsubscribe(this, &ShopContent::OnTransactionComplete);
        // Another screen may have registered in the meantime, and its registration must stay.
        if (shop->ShopUI() == this) shop->DeregisterShopUI();
    }
    if (DailyStoreRefreshTimer) TimerManager::ClearTimer(*DailyStoreRefreshTimer);
    DailyStoreRefreshTimer.reset();
    // The exchange reads and resets the flag in one step, so the bar is cleared only if this
    // screen had asked for counters.
    if (std::exchange(CountsWhatWasBought_, false) && CoreManager::Instance())
        if (auto* bar = CoreManager::Get<CurrencyBarController>()) bar->ClearScreenTypes();
}

void ShopContent::UpdateDailyStoreTimer() {
    if (DailyStoreRefreshTimerText)
        DailyStoreRefreshTimerText->SetText(
            Core::CoreUtilities::GetLocalisedTimeString(TimeToNextDailyStoreRefresh(), 2));
    const unsigned today = UtcDayOfWeek();
    // Most ticks end here with only the countdown redrawn.
    if (today == LastDailyRefreshDay) return;
    DailyItemData_ = GetDailyStoreItems(0);
    LastDailyRefreshDay = today;
    for (ShopItemBase* item : ShopItems())
        if (auto* daily = dynamic_cast<DailyShopItem*>(item)) daily->Setup();
}

void ShopContent::OnTransactionComplete(const TransactionEventArgs& args) {
    if (!args.Success || !args.Results || args.NEC) return;
    std::vector<RewardData> gains;
    // Costs are in the same list as negative quantities. A purchase of 100 material for 50 gold
    // arrives as -50 and +100, and only the +100 is shown.
    for (const RewardData& result : *args.Results)
        if (result.Quantity > 0) gains.push_back(result);
    if (gains.empty()) return;
    Presentation::PlaySound(Presentation::SoundEvent::SfxPurchase);
    CountWhatWasBought(gains);
    if (auto* popUps = CoreManager::Get<PopUpHandler>()) popUps->ShowRewards(gains);
}

void ShopContent::CountWhatWasBought(const std::vector<RewardData>& gains) {
    auto* bar = CoreManager::Get<CurrencyBarController>();
    if (!bar) return;
    const int gold = Core::SoftCurrencyGameObjectType::TypeID, gems = Core::HardCurrencyGameObjectType::TypeID;
    for (const RewardData& gain : gains) {
        // The gold and gems show already; a kind counted by record, as essence is, has no one counter to show.
        if (gain.RewardType == gold || gain.RewardType == gems || gain.ObjectId != 0) continue;
        if (!bar->HasCounter(gain.RewardType)) continue;
        bar->SetScreenTypes({gold, gems, gain.RewardType});
        // Remembered so that Depopulate knows it has to give the bar back.
        CountsWhatWasBought_ = true;
    }
}

void ShopContent::ShowPurchaseConfirmation(std::shared_ptr<Engine::Sprite> icon, const std::string& itemName,
                                           const std::string& itemDesc, const Engine::Text& purchaseCost,
                                           const std::string& quantity, int costType) {
    auto* popUps = CoreManager::Get<PopUpHandler>();
    PurchaseConfirmation* confirmation =
        popUps ? popUps->RequestPopUp(Core::ProjectSpecific::PopUpType::ShopPurchaseConfirmation, "", "",
                                      purchaseCost.GetText(), costType)
               : nullptr;
    // Stored even when null, so that PurchaseConfirmationPopUp() does not go on returning an
    // earlier pop-up.
    PurchaseConfirmationPopUp_ = confirmation;
    if (!confirmation) return;
    // A pop-up of another class is still shown with its cost, but has no place for the item's
    // details.
    if (auto* details = dynamic_cast<ShopPurchaseConfirmation*>(confirmation)) {
        if (details->Cost) details->Cost->Color = purchaseCost.Color;
        details->SetShopItemDetails(std::move(icon), itemName, itemDesc, quantity);
    }
}

void ShopContent::HidePurchaseConfirmation() {
    if (auto* popUps = CoreManager::Get<PopUpHandler>()) popUps->RemovePopUp();
}

}  // namespace Studio::Shop
