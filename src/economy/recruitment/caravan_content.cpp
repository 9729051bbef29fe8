/*
 * Runs the recruitment screen: it prices the offers, shows the odds and starts a recruit. Populate
 * prices each offer and registers for currency changes, and a change prices them all again. A
 * click goes from GachaItem to CaravanContent::TryDoGacha, which checks for room and funds, keeps
 * the offer in PendingGachaItem_ and then either changes state or opens the not-enough-currency
 * pop-up, whose success event leads to DoGacha. A held contract replaces an offer's own price, so
 * Cost, CostType and ContractID belong together, and RefreshPrice sets all three.
 */
#include "economy/recruitment/caravan_content.h"

#include <fmt/format.h>

#include <charconv>
#include "economy/shop/price_look.h"

#include "core/core_manager.h"
#include "core/items/game_object_type.h"
#include "core/services/i_localisation_manager.h"
#include "core/time/timer_manager.h"
#include "data/content/records/record_kinds.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/currency_data.h"
#include "data/save/rolls/game_rollable_managers.h"
#include "data/save/rolls/rollable_table.h"
#include "economy/currency/currency_bar.h"
#include "economy/currency/currency_icon_table.h"
#include "economy/i_town_badges.h"
#include "economy/popups/mv_pop_up_handler.h"
#include "economy/shop/i_shop.h"
#include "engine/async/waits.h"
#include "engine/base/numbers.h"
#include "engine/base/text.h"
#include "engine/reflect/type.h"
#include "engine/render/resources/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "heroes/character_collection.h"
#include "heroes/data/character_quality_data.h"
#include "heroes/rolls/character_rollables.h"
#include "presentation/localisation/text_localiser.h"
#include "state/state_manager.h"

namespace Korvex::Economy {

using Studio::Core::CoreManager;

using Content::ContentGachaData;
using Studio::Data::Database::CurrencyData;

namespace {

// Null without a database, and callers differ in what they make of that: no contracts are held, a
// price counts as affordable, and a recruit does not start.
std::shared_ptr<CurrencyData> Currency() {
    auto* database = CoreManager::DB();
    return database ? database->Get<CurrencyData>() : nullptr;
}

std::string Hex(const Engine::Color& colour) {
    // Adding 0.5 before the cut rounds to the nearest step: 0.5 becomes 127.5, then 128, written
    // as 80. The clamp keeps a channel within two digits.
    const auto byte = [](float value) { return static_cast<int>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return fmt::format("{:02X}{:02X}{:02X}", byte(colour.r), byte(colour.g), byte(colour.b));
}

}  // namespace

bool IsFreeKind(int kind) {
    return kind == Studio::Core::FreeGameObjectType::TypeID;
}

bool IsAdKind(int kind) {
    return kind == Studio::Core::AdGameObjectType::TypeID;
}

bool IsContractKind(int kind) {
    return kind == Studio::Core::GachaContractGameObjectType::TypeID;
}

// All contracts share one currency kind and are told apart by the hash of their id. An offer with
// an empty id takes no contract, so it reports none held.
int HeldContracts(const std::string& contractID) {
    const auto currency = Currency();
    if (!currency || contractID.empty()) return 0;
    return currency->GetCurrency(Studio::Core::GachaContractGameObjectType::TypeID,
                                 Studio::Core::CoreUtilities::To32BitFnv1aHash(contractID));
}

/// The offer's ribbon says what it stands for: how many contracts wait to pay for this offer, or that it is free.
void ShowRibbon(const Engine::Ref<Engine::SceneObject>& ribbon, const char* key, std::optional<int> count) {
    if (!ribbon) return;
    ribbon->SetActive(true);
    // Inactive children are searched too, so the words are found even if their own object is
    // switched off.
    auto* words = ribbon->GetComponentInChildren<Studio::Presentation::TextLocaliser>(Engine::Inactive::Include);
    if (!words) return;
    words->LocID = key;
    // The test is on the optional and not on its value, so a count of 0 is still passed on as a
    // count.
    count ? words->InitFromCode(*count) : words->InitFromCode();
}

// The record's own cost comes first, so the list is never empty. With a cost of 50 and the
// additional text "100|150" the result is 50, 100, 150.
std::vector<int> RecruitPrices(const ContentGachaData& record) {
    std::vector<int> prices{record.CostValue};
    for (const std::string& piece : Engine::Split(record.AdditionalCostPerRecruit, '|')) {
        int value = 0;
        const auto* end = piece.data() + piece.size();
        // The whole piece has to be a number that fits an int. One such as "12x" is left out, and
        // the prices after it move up one place.
        if (const auto [at, error] = std::from_chars(piece.data(), end, value); error == std::errc() && at == end)
            prices.push_back(value);
    }
    return prices;
}

void GachaItem::Describe(Engine::Type<GachaItem>& type) {
    type.Field("ContentID", &GachaItem::ContentID, Engine::Required);
    type.Field("CaravanContent", &GachaItem::CaravanContent_);
    type.Field("CurrencyIcon", &GachaItem::CurrencyIcon);
    type.Field("CostText", &GachaItem::CostText, Engine::Required);
    type.Field("FreeOrContractNotification", &GachaItem::FreeOrContractNotification);
    type.Field("UsualPrice", &GachaItem::UsualPrice);
    type.Field("UsualPriceText", &GachaItem::UsualPriceText);
    type.Field("UsualPriceIcon", &GachaItem::UsualPriceIcon);
    type.Action("Click", &GachaItem::Click);
}

// Null both when Init found no reference and when the reference yields no record, so callers need
// one test only.
std::shared_ptr<ContentGachaData> GachaItem::Record() const {
    return DataRef ? DataRef->Get() : nullptr;
}

void GachaItem::Init() {
    // Hidden first and shown only at the end, so an offer without content stays off the screen.
    Owner().SetActive(false);
    DataRef.reset();
    const auto* content = CoreManager::ContentLayer();
    if (!content) return;
    DataRef = content->GetDataRef<ContentGachaData>(ContentID);
    if (!DataRef) return;
    RefreshPrice();
    Owner().SetActive(true);
}

void GachaItem::RefreshPrice() {
    // This runs many times on one item, so what an earlier pass changed is undone first: the
    // ribbon goes off and the icon, which the free and advert cases hide, comes back.
    if (FreeOrContractNotification) FreeOrContractNotification->SetActive(false);
    if (CurrencyIcon) CurrencyIcon->Owner().SetActive(true);
    const auto record = Record();
    if (!record) return;
    Cost = record->GetCostValue();
    CostType = record->GetCostType();
    ContractID = 0;
    const int held = HeldContracts(record->ContractID);
    // One contract pays for the whole recruit, whatever the usual cost. An offer of 300 with 2
    // contracts held costs 1 contract, and the ribbon shows 2.
    if (held > 0) {
        Cost = 1;
        CostType = Studio::Core::GachaContractGameObjectType::TypeID;
        ContractID = Studio::Core::CoreUtilities::To32BitFnv1aHash(record->ContractID);
        ShowRibbon(FreeOrContractNotification, "GACHA_CONTRACT_PAYS", held);
    }
    // Takes the record, because Cost and CostType may already describe the contract instead of the
    // usual price.
    ShowUsualPrice(*record, held > 0);

    // Stays true for free, advert and contract offers; only an ordinary currency is compared with
    // what the player holds.
    bool affordable = true;
    const auto* shop = CoreManager::Shop();
    const auto* icons = shop ? shop->IconTable() : nullptr;
    if (IsFreeKind(CostType)) {
        CostText->SetText(Studio::Presentation::Localised("SHOP_ITEM_FREE"));
        if (CurrencyIcon) CurrencyIcon->Owner().SetActive(false);
        ShowRibbon(FreeOrContractNotification, "SHOP_ITEM_FREE", std::nullopt);
    } else if (IsAdKind(CostType)) {
        CostText->SetText(Studio::Presentation::Localised("SHOP_ITEM_WATCH_AD_TITLE"));
        if (CurrencyIcon) CurrencyIcon->Owner().SetActive(false);
    } else if (IsContractKind(CostType)) {
        CostText->SetText(std::to_string(Cost));
        // Without a held contract ContractID is 0, so the icon is asked for by kind alone.
        if (CurrencyIcon && icons)
            CurrencyIcon->Sprite = icons->GetCurrencyIcon(CostType, 0, held >= 1 ? ContractID : 0);
    } else {
        CostText->SetText(std::to_string(Cost));
        const auto currency = Currency();
        // Until the save data is there the price is shown as affordable.
        affordable = !currency || currency->HasSufficientCurrency(CostType, Cost);
        if (CurrencyIcon && icons) CurrencyIcon->Sprite = icons->GetCurrencyIcon(CostType, 0, 0);
    }
    Studio::Shop::PriceLook::ShowPrice(*CostText, affordable);
}

void GachaItem::ShowUsualPrice(const ContentGachaData& record, bool contractPays) const {
    const int kind = record.GetCostType();
    // The usual price appears only beside a contract that replaces it, and only if it is an amount
    // of ordinary currency: a free, advert or contract offer has no such amount to show.
    const bool shown = contractPays && !IsFreeKind(kind) && !IsAdKind(kind) && !IsContractKind(kind);
    if (UsualPrice) UsualPrice->SetActive(shown);
    if (!shown) return;
    if (UsualPriceText) UsualPriceText->SetText(std::to_string(record.GetCostValue()));
    const auto* shop = CoreManager::Shop();
    const auto* icons = shop ? shop->IconTable() : nullptr;
    if (UsualPriceIcon && icons) UsualPriceIcon->Sprite = icons->GetCurrencyIcon(kind, 0, 0);
}

void GachaItem::Click() {
    // Prices the offer afresh, so that TryDoGacha judges by what the player holds now and not by
    // what the screen last showed.
    RefreshPrice();
    // An item with no screen assigned looks for it among its parents once and keeps the result.
    if (!CaravanContent_) CaravanContent_ = Owner().GetComponentInParent<CaravanContent>();
    if (CaravanContent_) CaravanContent_->TryDoGacha(*this);
}

void CaravanContent::Describe(Engine::Type<CaravanContent>& type) {
    type.Extends<Studio::StateManagement::StateContentComponent>();
    type.Field("GachaItems", &CaravanContent::GachaItems);
    type.Field("FreeFolkRates", &CaravanContent::FreeFolkRates);
    type.Field("LivingLegendsRates", &CaravanContent::LivingLegendsRates);
    type.Field("UpgradePanel", &CaravanContent::UpgradePanel);
    type.Field("QualityData", &CaravanContent::QualityData);
}

// The offers are priced before the watch begins, so the first currency event finds them set up.
// The currency bar is not waited for, as its controller may appear later.
void CaravanContent::Populate() {
    PendingGachaItem_ = nullptr;
    for (const auto& item : GachaItems)
        if (item) item->Init();
    SetupCurrencyBar().Forget();
    PopulateRateInfo();
    Watch(true);
    if (auto* town = CoreManager::Get<ITownBadges>()) town->CaravanChanged();
    if (UpgradePanel) UpgradePanel->Init();
}

void CaravanContent::Depopulate() {
    // When the game shuts down the core may be gone before this screen, and then there is nothing
    // left to restore or deregister from.
    if (!CoreManager::Instance()) return;
    if (auto* bar = CoreManager::Get<Studio::Shop::CurrencyBarController>()) bar->RestoreDefault();
    Watch(false);
}

void CaravanContent::Watch(bool watch) {
    const auto currency = Currency();
    // The flag keeps registering and deregistering in pairs, even if Populate runs twice. Without
    // currency data it stays unchanged, so a later call can still register.
    if (!currency || Watching == watch) return;
    const int contract = Studio::Core::GachaContractGameObjectType::TypeID;
    // Pairs of currency kind and hash, where 0 stands for a kind that has no separate ids. Both
    // directions use this one list, so what was registered is exactly what gets deregistered.
    const std::pair<int, int> watched[] = {
        {contract, Studio::Core::CoreUtilities::To32BitFnv1aHash("GachaContractBasic")},
        {contract, Studio::Core::CoreUtilities::To32BitFnv1aHash("GachaContractPremium")},
        {Studio::Core::HardCurrencyGameObjectType::TypeID, 0},
    };
    for (const auto& [kind, hashID] : watched) {
        if (watch)
            currency->RegisterCurrencyChangeHandler(kind, *this, hashID);
        else
            currency->DeregisterCurrencyChangeHandler(kind, *this, hashID);
    }
    Watching = watch;
}

// Looks once per update until the bar's controller is registered, then replaces the shown
// currencies with the four this screen deals in. Depopulate puts the default back.
Engine::Task<> CaravanContent::SetupCurrencyBar() {
    while (!CoreManager::Get<Studio::Shop::CurrencyBarController>()) co_await Engine::NextUpdate();
    const int contract = Studio::Core::GachaContractGameObjectType::TypeID;
    CoreManager::Get<Studio::Shop::CurrencyBarController>()->ShowTypes(std::vector<std::pair<int, int>>{
        {Studio::Core::SoftCurrencyGameObjectType::TypeID, 0},
        {Studio::Core::HardCurrencyGameObjectType::TypeID, 0},
        {contract, Studio::Core::CoreUtilities::To32BitFnv1aHash("GachaContractBasic")},
        {contract, Studio::Core::CoreUtilities::To32BitFnv1aHash("GachaContractPremium")},
    });
}

// The arguments are ignored: any watched change refreshes every offer, since one contract or
// balance may affect several of them.
void CaravanContent::HandleVariableChangedEvent(Studio::Data::Database::INotifyDatabaseVariableChanged&,
                                                Studio::Data::Database::DatabaseVariableChangeEventArgs&) {
    if (auto* town = CoreManager::Get<ITownBadges>()) town->CaravanChanged();
    for (const auto& item : GachaItems)
        if (item) item->RefreshPrice();
}

void CaravanContent::PopulateRateInfo() {
    const auto* content = CoreManager::ContentLayer();
    if (!content) return;
    const std::pair<const char*, Engine::Text*> texts[] = {{"GachaBasic", FreeFolkRates.Get()},
                                                           {"GachaPremium", LivingLegendsRates.Get()}};
    for (const auto& [id, text] : texts) {
        const auto record = content->GetDataRef<ContentGachaData>(id);
        // An offer without a record, or a text that the layout lacks, is passed over without
        // holding up the other.
        if (record && text) PopulateRateForGacha(*record->Get(), *text);
    }
}

void CaravanContent::PopulateRateForGacha(const ContentGachaData& record, Engine::Text& text) const {
    text.SetText(RatesText(record, Qualities()));
}

const Characters::CharacterQualityData* CaravanContent::Qualities() const {
    // Data assigned to the screen wins over the roster's. With neither the result is null, which
    // RatesText accepts.
    if (QualityData) return QualityData.get();
    const auto* roster = CoreManager::Get<Characters::CharacterCollection>();
    return roster ? roster->QualityData.get() : nullptr;
}

double CaravanContent::TimeUntilDailyRefresh() {
    return Studio::Core::TimerManager::StartOfNextDay() - Studio::Core::TimerManager::GetTime();
}

// Each share is rounded on its own: weights 6, 3, 1 give 60, 30, 10, while three equal weights
// give 33 each and so total 99. Weights that sum to 0 give all zeros and no division.
std::vector<int> CaravanContent::Percentages(const std::vector<float>& weights) {
    float sum = 0;
    for (const float weight : weights) sum += weight;
    std::vector<int> shares;
    for (const float weight : weights)
        shares.push_back(sum > 0 ? static_cast<int>(Engine::Round(weight / sum * 100.0f)) : 0);
    return shares;
}

std::string CaravanContent::RatesText(const ContentGachaData& record,
                                      const Characters::CharacterQualityData* qualities) {
    auto* manager = GachaRollableManager::Instance();
    const auto* table = manager ? manager->GetTable(record.QualityTable) : nullptr;
    // Without a rollable manager or the record's table the text is empty.
    if (!table) return {};
    std::vector<std::shared_ptr<Characters::QualityRollableObject>> rows;
    // Entries of other types are dropped before the weights are summed, so the shares are relative
    // to the quality rows alone.
    for (const auto& entry : table->DropAll())
        if (auto row = std::dynamic_pointer_cast<Characters::QualityRollableObject>(entry)) rows.push_back(row);
    // The rows are sorted before the weights are taken from them, because shares and rows are
    // matched by index below.
    std::ranges::stable_sort(rows, {}, [](const auto& row) { return static_cast<int>(row->Quality); });
    std::vector<float> weights;
    for (const auto& row : rows) weights.push_back(row->DropWeight);
    const std::vector<int> shares = Percentages(weights);

    std::string lines;
    for (size_t index = 0; index < rows.size(); ++index) {
        const Quality quality = rows[index]->Quality;
        const Engine::Color colour = qualities ? qualities->GetTextColourByQuality(quality) : Engine::Color(1);
        // The keys count from 1 and the enum's values from 0, so the value 0 reads QUALITY_1.
        const std::string name = Studio::Presentation::TitleCased(
            Studio::Presentation::Localised("QUALITY_" + std::to_string(static_cast<int>(quality) + 1)));
        // The break goes before each row but the first, which leaves no empty line at the end.
        if (index > 0) lines += "\n";
        lines += Studio::Presentation::Localised("GACHA_LOOT", fmt::format("<color=#{}>{}</color>", Hex(colour), name),
                                                 shares[index]);
    }
    return lines;
}

// The checks go from room to funds, so a player with a full roster is never asked to convert or
// buy currency first.
void CaravanContent::TryDoGacha(GachaItem& offer) {
    if (const auto* roster = CoreManager::Get<Characters::CharacterCollection>();
        roster && roster->CharacterCapacity() - roster->CharacterCount() < 1) {
        if (auto* popUps = CoreManager::Get<MvPopUpHandler>()) popUps->ShowBarracksFull();
        return;
    }
    if (!offer.Record()) return;
    // Kept before the funds are checked, because DoGacha takes no argument and may run much later,
    // from the pop-up's event. The pointer does not own the item.
    PendingGachaItem_ = &offer;
    const auto currency = Currency();
    if (!currency) return;
    // Contracts cannot be converted or bought through the pop-up, so a shortage here is an error
    // and not an offer.
    if (IsContractKind(offer.CostType)) {
        if (!currency->HasSufficientCurrency(offer.CostType, offer.Cost, offer.ContractID))
            return CoreManager::ShowCriticalError(Studio::Core::ErrorType::InsufficientCurrency);
        return DoGacha();
    }
    const int held = currency->GetCurrencyDecrypted(offer.CostType);
    if (held < offer.Cost) {
        auto& popUps = CoreManager::Require<Studio::Shop::PopUpHandler>();
        // Subscribed before the pop-up opens. Closing the pop-up empties the event, so a cancelled
        // attempt does not leave DoGacha behind to run on a later success.
        popUps.OnCurrencyConversionSuccessEvent.Subscribe(this, &CaravanContent::DoGacha);
        // Passes only the missing part: with a cost of 100 and 70 held, 30.
        popUps.ShowNEC(offer.CostType, offer.Cost - held);
        return;
    }
    DoGacha();
}

// Changes the state and takes no payment itself. It is reached directly when the funds suffice, or
// through the success event once they do.
void CaravanContent::DoGacha() {
    Studio::StateManagement::StateManager::ChangeState<State::Gacha>();
}

}  // namespace Korvex::Economy
