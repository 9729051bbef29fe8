// What the player holds. Features read amounts here, and change them through `IRewardReceiver`.
//
// A kind is named by its type id. Currencies and materials have a counter each. Kinds whose items are content records
// (contracts, shards, essences) are counted under the record's `hashID`, and using one without it logs an error.
#pragma once

#include "data/save/database_object.h"

namespace Studio::Data::Database {

class CurrencySubData : public DatabaseObjectVariableGeneric<CurrencySubData> {
public:
    DatabaseObjectVariable<int> Count_{this, "_Count"};
};

class DailyStorePurchaseData : public DatabaseObjectVariableGeneric<DailyStorePurchaseData> {
public:
    DatabaseObjectVariable<double> LastPurchaseTime{this, "LastPurchaseTime"};
};

/// The shop's current bundle offer.
class ActiveBundleData : public DatabaseObjectVariableGeneric<ActiveBundleData> {
public:
    using DatabaseObjectVariableGeneric::DatabaseObjectVariableGeneric;

    DatabaseObjectVariable<int> LoopIndex{this, "LoopIndex"};
    /// In clock seconds; 0 when there is no offer.
    DatabaseObjectVariable<double> Expiry{this, "Expiry"};
    DatabaseObjectVariable<bool> Purchased{this, "Purchased"};
    DatabaseObjectVariable<bool> ShowInitialPopup{this, "ShowInitialPopup"};
    DatabaseObjectVariable<bool> ShownLastChancePopup{this, "ShownLastChancePopup"};
};

class CurrencyData : public DatabaseObjectBase {
public:
    using Receiver = INotifyDatabaseVariableChangedReceiver;

    int HC() const { return HardCurrency_.Value(); }
    int SC() const { return SoftCurrency_.Value(); }

    int GetCurrency(int currencyType, int hashID = 0) const;

    /// The same amount, but the price kinds `Free` and `Ad` give 0 with no error.
    int GetCurrencyDecrypted(int currencyType, int hashID = 0) const;
    bool HasSufficientCurrency(int currencyType, int amount, int hashID = 0) const;

    void AddCurrency(int currencyType, int value, int hashID = 0);
    /// Stops at 0.
    void RemoveCurrency(int currencyType, int value, int hashID = 0);

    /// The receiver hears every change of that amount, also after it has been down to 0.
    void RegisterCurrencyChangeHandler(int currencyType, Receiver& changeReceiver, int hashID = 0);
    void DeregisterCurrencyChangeHandler(int currencyType, Receiver& changeReceiver, int hashID = 0);

    /// A slot of the daily store can be bought once in each UTC day.
    bool CanPurchaseDailyItem(int index) const;
    void MarkDailyItemPurchased(int index);

    DatabaseObjectVariable<bool> IsPayingUser_{this, "_IsPayingUser"};
    DatabaseObjectVariable<int> HardCurrency_{this, "_HardCurrency"};
    DatabaseObjectVariable<int> SoftCurrency_{this, "_SoftCurrency"};
    DatabaseObjectVariable<int> HeroAshes_{this, "_HeroAshes"};
    DatabaseObjectVariable<int> Soulstones_{this, "_Soulstones"};
    DatabaseObjectVariable<int> Iron_{this, "_Iron"};
    DatabaseObjectVariable<int> Mithril_{this, "_Mithril"};
    DatabaseObjectVariable<int> Scrolls_{this, "_Scrolls"};
    DatabaseObjectVariable<int> XP_{this, "_XP"};
    DatabaseObjectVariable<int> MapRefreshTickets_{this, "_MapRefreshTickets"};
    DatabaseObjectVariableDictionary<CurrencySubData> SubData_{this, "_SubData"};
    DatabaseObjectVariableDictionary<DailyStorePurchaseData> DailyPurchaseTimes_{this, "_DailyPurchaseTimes"};
    ActiveBundleData ActiveBundle{this, "ActiveBundle"};

private:
    int Amount(int currencyType, int hashID, const char* operation) const;
    void AddEntry(int hashID, int count);

    /// By `hashID`. An entry is removed at 0, and these are linked to the one that takes its place.
    std::unordered_map<int, std::vector<Engine::Ref<Receiver>>> SubDataReceivers_;
};

}  // namespace Studio::Data::Database
