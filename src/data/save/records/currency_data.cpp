/*
 * Reads and changes the amounts that the player holds, and tracks purchases in the daily store. A
 * call first looks for a counter member through `CounterOf`; a kind without one falls back to an
 * entry of `SubData_`, keyed by `hashID`. Entries come and go with the amount, so
 * `SubDataReceivers_` remembers who listens to which `hashID`, and `AddEntry` links them to the
 * new entry. Amounts change through `SetValue`, which tells the receivers.
 */
#include "data/save/records/currency_data.h"

#include "core/items/game_object_type.h"
#include "core/time/timer_manager.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"

namespace Studio::Data::Database {
namespace {

using namespace Core;

using Counter = DatabaseObjectVariable<int> CurrencyData::*;

/// Null for a kind that has no counter of its own.
Counter CounterOf(int currencyType) {
    // Pointers to members belong to no particular object, so one table serves every
    // `CurrencyData`; the caller applies the result with `this->*`.
    static const Engine::OrderedMap<int, Counter> counters{
        {SoftCurrencyGameObjectType::TypeID, &CurrencyData::SoftCurrency_},
        {HardCurrencyGameObjectType::TypeID, &CurrencyData::HardCurrency_},
        {HeroAshesGameObjectType::TypeID, &CurrencyData::HeroAshes_},
        {SoulStoneGameObjectType::TypeID, &CurrencyData::Soulstones_},
        {IronGameObjectType::TypeID, &CurrencyData::Iron_},
        {MithrilGameObjectType::TypeID, &CurrencyData::Mithril_},
        {ScrollsGameObjectType::TypeID, &CurrencyData::Scrolls_},
        {XPGameObjectType::TypeID, &CurrencyData::XP_},
        {MapRefreshTicketGameObjectType::TypeID, &CurrencyData::MapRefreshTickets_},
    };
    return counters.ValueOr(currencyType);
}

bool IsPriceOnly(int currencyType) {
    return currencyType == FreeGameObjectType::TypeID || currencyType == AdGameObjectType::TypeID;
}

std::string ClassName(int currencyType) {
    return std::string(GameObjectTypeManager::GetTypeFromTypeID(currencyType).Name) + "GameObjectType";
}

bool RequireObjectId(int currencyType, int hashID, const char* operation) {
    if (hashID != 0) return true;
    Engine::Log::Error("Invalid type {} passed to CurrencyData.{}<T>()", ClassName(currencyType), operation);
    return false;
}

std::string EntryKey(int hashID) {
    return "s" + std::to_string(hashID);
}

std::string SlotKey(int index) {
    return "Index" + std::to_string(index);
}

void Raise(DatabaseObjectVariable<int>& amount, int by) {
    // Added in 64 bits, since an `int` sum could overflow: 2147483000 + 1000 is stored as
    // 2147483647.
    amount.SetValue(Engine::Saturate(int64_t{amount.Value()} + by));
}

void Lower(DatabaseObjectVariable<int>& amount, int by) {
    // 5 lowered by 8 gives 0. The change is raised even if the amount was already 0.
    amount.SetValue(std::max(0, Engine::Saturate(int64_t{amount.Value()} - by)));
}

}  // namespace

int CurrencyData::Amount(int currencyType, int hashID, const char* operation) const {
    if (const Counter counter = CounterOf(currencyType)) return (this->*counter).Value();
    if (!RequireObjectId(currencyType, hashID, operation)) return 0;
    const auto entry = SubData_.TryGetValue(EntryKey(hashID));
    return entry ? entry->Count_.Value() : 0;
}

int CurrencyData::GetCurrency(int currencyType, int hashID) const {
    return Amount(currencyType, hashID, "GetCurrency");
}

int CurrencyData::GetCurrencyDecrypted(int currencyType, int hashID) const {
    // Answered before `Amount`, which would log an error for these kinds when no `hashID` is
    // given.
    return IsPriceOnly(currencyType) ? 0 : Amount(currencyType, hashID, "GetCurrencyDecrypted");
}

bool CurrencyData::HasSufficientCurrency(int currencyType, int amount, int hashID) const {
    // For `Free` and `Ad` the amount is 0, so this holds only for a price of 0 or less.
    return GetCurrencyDecrypted(currencyType, hashID) >= amount;
}

void CurrencyData::AddCurrency(int currencyType, int value, int hashID) {
    if (const Counter counter = CounterOf(currencyType)) return Raise(this->*counter, value);
    if (!RequireObjectId(currencyType, hashID, "AddCurrency")) return;
    const auto entry = SubData_.TryGetValue(EntryKey(hashID));
    entry ? Raise(entry->Count_, value) : AddEntry(hashID, value);
}

void CurrencyData::AddEntry(int hashID, int count) {
    const auto entry = std::make_shared<CurrencySubData>();
    // Set before any receiver is linked, so this step is heard by nobody.
    entry->Count_.SetValue(count);
    // The dictionary must be the first receiver, so that a change is saved before anyone reacts to it.
    entry->RegisterChangeReceiver(SubData_);
    // The links are weak: a receiver that has ended reads as null and is skipped.
    for (const Engine::Ref<Receiver>& receiver : SubDataReceivers_[hashID]) {
        if (receiver) entry->RegisterChangeReceiver(*receiver);
    }
    SubData_.Add(EntryKey(hashID), entry);
}

void CurrencyData::RemoveCurrency(int currencyType, int value, int hashID) {
    if (IsPriceOnly(currencyType)) return;
    if (const Counter counter = CounterOf(currencyType)) return Lower(this->*counter, value);
    if (!RequireObjectId(currencyType, hashID, "RemoveCurrency")) return;

    const auto entry = SubData_.TryGetValue(EntryKey(hashID));
    if (!entry) {
        return Engine::Log::Error(
            "Trying to removing currency of type {}  in CurrencyData.RemoveCurrency<T>() when none of that type is "
            "present",
            ClassName(currencyType));
    }
    // Lowering comes before removal, so the entry's receivers hear the 0 from the entry itself.
    // With 3 held, removing 5 sets 0 and then drops the entry, while `SubDataReceivers_` keeps its
    // list for the next one.
    Lower(entry->Count_, value);
    if (entry->Count_.Value() == 0) SubData_.Remove(EntryKey(hashID));
}

void CurrencyData::RegisterCurrencyChangeHandler(int currencyType, Receiver& changeReceiver, int hashID) {
    if (const Counter counter = CounterOf(currencyType)) return (this->*counter).RegisterChangeReceiver(changeReceiver);
    if (!RequireObjectId(currencyType, hashID, "RegisterCurrencyChangeHandler")) return;

    // An entry of 0 gives the receiver something to listen to before the player holds anything.
    if (!SubData_.ContainsKey(EntryKey(hashID))) AddEntry(hashID, 0);
    SubData_[EntryKey(hashID)]->RegisterChangeReceiver(changeReceiver);
    auto& receivers = SubDataReceivers_[hashID];
    // Takes out ended receivers and this one, so that adding it below leaves it in the list once,
    // and last.
    std::erase_if(receivers, [&](const auto& known) { return !known || known.Get() == &changeReceiver; });
    receivers.emplace_back(changeReceiver);
}

void CurrencyData::DeregisterCurrencyChangeHandler(int currencyType, Receiver& changeReceiver, int hashID) {
    if (const Counter counter = CounterOf(currencyType)) {
        return (this->*counter).DeregisterChangeReceiver(changeReceiver);
    }
    if (!RequireObjectId(currencyType, hashID, "DeregisterCurrencyChangeHandler")) return;

    // Without this, the next `AddEntry` for the same `hashID` would link the receiver again.
    std::erase_if(SubDataReceivers_[hashID], [&](const auto& known) { return known.Get() == &changeReceiver; });
    if (const auto entry = SubData_.TryGetValue(EntryKey(hashID))) entry->DeregisterChangeReceiver(changeReceiver);
}

bool CurrencyData::CanPurchaseDailyItem(int index) const {
    const auto purchase = DailyPurchaseTimes_.TryGetValue(SlotKey(index));
    // A purchase at 23:59 lies before the next day's start, so the slot opens again at midnight.
    // One made exactly at the start of a day counts for that day.
    return !purchase || purchase->LastPurchaseTime.Value() < TimerManager::StartOfDay();
}

void CurrencyData::MarkDailyItemPurchased(int index) {
    DailyPurchaseTimes_.GetOrAdd(SlotKey(index))->LastPurchaseTime.SetValue(TimerManager::GetTime());
}

}  // namespace Studio::Data::Database
