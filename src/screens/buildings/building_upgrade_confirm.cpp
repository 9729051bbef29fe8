/*
 * Sells the next level of one upgrade track. Setup picks the track and fills the view; a tap then
 * runs Upgrade, which asks first when the level can be paid for, and UpgradeInternal, which weighs
 * the costs again and refuses, deals with a missing currency or starts DoUpgradeAsync. Upgrade,
 * UpgradeInternal and DoUpgradeAsync each look the purchase up afresh and do nothing when it
 * cannot be found. They share UpgradeType, which names the track, and Purchasing_, which holds off
 * a second purchase until the first has been shown.
 */
#include "screens/buildings/building_upgrade_confirm.h"
#include "screens/buildings/upgrade_costs.h"

#include "buildings/building_collection.h"
#include "buildings/building_data.h"
#include "buildings/upgrade_purchase.h"
#include "core/back_button/system_button_events.h"
#include "core/core_manager.h"
#include "core/events/events.h"
#include "core/input_gate.h"
#include "core/items/game_object_type.h"
#include "core/items/item_titles.h"
#include "core/localised_formats.h"
#include "core/services/i_information_banner.h"
#include "core/services/i_localisation_manager.h"
#include "core/time/timer_manager.h"
#include "data/save/i_database_manager.h"
#include "data/save/i_reward_receiver.h"
#include "data/save/records/currency_data.h"
#include "data/save/records/map_data.h"
#include "data/save/records/player_data.h"
#include "economy/currency/currency_bar.h"
#include "economy/currency/currency_icon_table.h"
#include "economy/popups/pop_up_handler.h"
#include "economy/popups/purchase_confirmation.h"
#include "economy/shop/i_shop.h"
#include "economy/shop/price_look.h"
#include "engine/reflect/type.h"
#include "engine/render/resources/texture.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "heroes/character_collection.h"
#include "online/analytics/mv_analytics_system.h"
#include "presentation/audio/i_audio_manager.h"
#include "screens/buildings/building_upgrade_panel.h"
#include "state/state_manager.h"
#include "world/hub/building_controller.h"

namespace Korvex::BuildingScreens {

using Studio::Core::CoreManager;
using Studio::Presentation::Localised;
using Studio::StateManagement::StateManager;
namespace Db = Studio::Data::Database;
namespace Items = Studio::Core;

namespace {

// The enum's name is upper-cased to form the text key, so Invalid gives
// BUILDING_UPGRADE_TYPE_INVALID. Setup adds _DESC to the same key for the description.
std::string TrackKey(Buildings::BuildingUpgradeType type) {
    return "BUILDING_UPGRADE_TYPE_" + Engine::ToUpper(Engine::EnumName(type));
}

// What one purchase works on. Record and Entry are shared, so they stay alive while a coroutine
// waits; Next is a bare pointer and keeps nothing alive.
struct Purchase {
    std::shared_ptr<Buildings::BuildingInitData> Record;
    std::shared_ptr<Buildings::BuildingUpgradeData> Entry;
    const Buildings::UpgradeData* Next = nullptr;
};

/// The current building's track and its next level; empty when anything is missing or the track is complete.
std::optional<Purchase> FindPurchase(const BuildingUpgradePanel* panel, Buildings::BuildingUpgradeType type) {
    if (!panel) return std::nullopt;
    const auto record = panel->CurrentRecord();
    const Buildings::BuildingConfig* config = panel->CurrentConfig();
    if (!record || !config) return std::nullopt;
    const auto entry = record->Upgrades.TryGetValue(Engine::EnumName(type));
    const Buildings::UpgradeData* next = Buildings::NextUpgradeLevel(*config, *record, type);
    if (!entry || !next) return std::nullopt;
    return Purchase{record, entry, next};
}

}  // namespace

void BuildingUpgradeConfirm::Describe(Engine::Type<BuildingUpgradeConfirm>& type) {
    type.Field("Parent", &BuildingUpgradeConfirm::Parent, Engine::Required);
    type.Field("Icon", &BuildingUpgradeConfirm::Icon);
    type.Field("Title", &BuildingUpgradeConfirm::Title);
    type.Field("Level", &BuildingUpgradeConfirm::Level);
    type.Field("Description", &BuildingUpgradeConfirm::Description);
    type.Field("UpgradeButton", &BuildingUpgradeConfirm::UpgradeButton);
    type.Field("Costs", &BuildingUpgradeConfirm::Costs);
    type.Field("CurrencyIcons", &BuildingUpgradeConfirm::CurrencyIcons);
    type.Field("CurrencyTexts", &BuildingUpgradeConfirm::CurrencyTexts);
    type.Field("RefusalDisplayTime", &BuildingUpgradeConfirm::RefusalDisplayTime);
    type.Action("Upgrade", &BuildingUpgradeConfirm::Upgrade);
}

// Gives back the currency bar that Setup changed, however the view comes to be hidden. The manager
// is tested first because Get cannot be relied on once it is gone.
void BuildingUpgradeConfirm::OnDisable() {
    if (!CoreManager::Instance()) return;
    if (auto* bar = CoreManager::Get<Studio::Shop::CurrencyBarController>()) bar->RestoreDefault();
}

void BuildingUpgradeConfirm::Setup(Buildings::BuildingUpgradeType type) {
    UpgradeType = type;
    const std::optional<Purchase> purchase = FindPurchase(Parent.Get(), type);
    // UpgradeType has already changed here, but the texts, the costs and the visibility stay as
    // they were.
    if (!purchase) return;
    const Buildings::UpgradeData& next = *purchase->Next;
    const int index = purchase->Entry->UpgradeIndex.Value();

    if (Icon && Parent->IconTable) Icon->Sprite = Parent->IconTable->Get(type);
    if (Title) Title->SetText(Localised(TrackKey(type)));
    // UpgradeIndex counts the levels bought, so the level on offer is one above it: at index 2 the
    // view offers level 3.
    if (Level) Level->SetText(Localised("UPGRADE_TOLEVEL", index + 1));
    if (Description) Description->SetText(Localised(TrackKey(type) + "_DESC", next.IntValue));

    FillCostSlots(next.Costs, CurrencyIcons, CurrencyTexts);
    std::vector<int> barTypes{Items::SoftCurrencyGameObjectType::TypeID, Items::HardCurrencyGameObjectType::TypeID};
    // Adds each kind of cost that has a slot to the soft and hard currency, once only. Costs of
    // soft currency, iron and iron again give a bar of soft, hard and iron.
    for (size_t i = 0; i < next.Costs.size() && i < CurrencyIcons.size() && i < CurrencyTexts.size(); ++i) {
        if (std::ranges::find(barTypes, next.Costs[i].RewardType) == barTypes.end())
            barTypes.push_back(next.Costs[i].RewardType);
    }
    // Every cost is weighed, also those beyond the slots, and costs of one kind together.
    const Buildings::UpgradeAffordability weighed = Buildings::WeighUpgradeCosts(next.Costs, HeldCurrency);
    // Kept for the tap: Upgrade and UpgradeInternal require this value as well as their own fresh
    // weighing.
    CanAffordMaterials = weighed.CanAffordMaterials;
    ShowAffordable(weighed.Affordable());

    if (Costs) Costs->SetActive(!next.Costs.empty());
    if (auto* bar = CoreManager::Get<Studio::Shop::CurrencyBarController>()) {
        // The default comes back first, so a level without costs does not keep the types shown for
        // the track before it.
        bar->RestoreDefault();
        if (!next.Costs.empty()) bar->ShowTypes(barTypes);
    }
    // Shown last, once every field holds the new track's values.
    Owner().SetActive(true);
}

void BuildingUpgradeConfirm::ShowAffordable(bool affordable) const {
    // A level that cannot be paid for shows on the plain plate, as a price does: the tap still says what is missing.
    const auto* look = UpgradeButton ? UpgradeButton->Owner().GetComponent<Studio::Shop::PriceLook>() : nullptr;
    if (look) look->SetAffordable(affordable);
}

void BuildingUpgradeConfirm::Upgrade() {
    if (Purchasing_) return;
    const std::optional<Purchase> purchase = FindPurchase(Parent.Get(), UpgradeType);
    if (!purchase) return;
    const Buildings::UpgradeAffordability weighed = Buildings::WeighUpgradeCosts(purchase->Next->Costs, HeldCurrency);
    // Nothing to spend, or not enough of it: the purchase goes on at once, and says what is missing.
    const bool payable = CanAffordMaterials && weighed.CanAffordMaterials && weighed.Affordable();
    // The order of the tests matters: the player is asked only when there is a cost and it can be
    // paid. AskToSpend returns true once the question stands, and the purchase then waits for the
    // answer; false means nobody could be asked, so the purchase runs directly.
    if (purchase->Next->Costs.empty() || !payable ||
        !AskToSpend(*purchase->Next, purchase->Entry->UpgradeIndex.Value() + 1))
        UpgradeInternal();
}

// Builds the question from the level's costs and wires the pop-up's buttons. It returns before the
// player answers, so true means only that the pop-up is up; the purchase itself starts from the
// Confirm handler.
bool BuildingUpgradeConfirm::AskToSpend(const Buildings::UpgradeData& next, int toLevel) {
    auto* popUps = CoreManager::Get<Studio::Shop::PopUpHandler>();
    if (!popUps) return false;
    const auto* titles = CoreManager::Get<Items::IItemTitles>();
    std::string costs;
    for (const auto& cost : next.Costs) {
        // The joining word goes before every cost but the first, so three costs read as the first,
        // and the second, and the third.
        if (!costs.empty()) costs += Localised("BUILDING_UPGRADE_CONFIRM_AND");
        costs += titles ? titles->GetAmountInText(cost.RewardType, cost.Quantity, cost.ObjectId)
                        : Studio::Core::CoreUtilities::GetLocalisedNumber(cost.Quantity);
    }
    const std::string body =
        Localised("BUILDING_UPGRADE_CONFIRM_BODY", Localised(TrackKey(UpgradeType)), toLevel, costs);
    auto* prompt = popUps->RequestPopUp(Studio::Core::ProjectSpecific::PopUpType::ConfirmationPopupEx,
                                        "BUILDING_UPGRADE_CONFIRM_TITLE", body, "BUILDING_UPGRADE");
    if (!prompt) return false;
    // Only this kind of pop-up takes the icon and the track's name; any other still asks the
    // question without them.
    if (auto* details = dynamic_cast<Studio::Shop::ConfirmationPopupEx*>(prompt))
        details->SetExtraDetails(Parent && Parent->IconTable ? Parent->IconTable->Get(UpgradeType) : nullptr,
                                 Localised(TrackKey(UpgradeType)));
    // Shared by all four ways out of the pop-up. It captures nothing and fetches the handler at
    // the tap, so it holds no pointer that could outlive its object.
    const auto close = [] {
        if (auto* handler = CoreManager::Get<Studio::Shop::PopUpHandler>()) handler->RemovePopUp();
    };
    // A yes buys the track that was asked about, and only while the panel still shows it.
    const Buildings::BuildingUpgradeType asked = UpgradeType;
    if (prompt->Confirm)
        prompt->Confirm->Clicked.Subscribe(this, [this, close, asked] {
            // Closed before the purchase, because UpgradeInternal may raise a pop-up of its own
            // for a missing currency, and a removal after that could take away the wrong one.
            close();
            if (UpgradeType == asked) UpgradeInternal();
        });
    if (prompt->Cancel) prompt->Cancel->Clicked.Subscribe(this, close);
    if (prompt->BGButton) prompt->BGButton->Clicked.Subscribe(this, close);
    if (prompt->SystemButtonHandler) prompt->SystemButtonHandler->BackButtonPressed.Subscribe(this, close);
    return true;
}

// Weighs everything again instead of relying on Setup or Upgrade, since the holdings may have
// changed while the question stood or through a currency conversion that leads back here.
void BuildingUpgradeConfirm::UpgradeInternal() {
    // A second tap while a level is being paid for would buy the level after it.
    if (Purchasing_) return;
    const std::optional<Purchase> purchase = FindPurchase(Parent.Get(), UpgradeType);
    if (!purchase) return;
    const Buildings::UpgradeAffordability weighed = Buildings::WeighUpgradeCosts(purchase->Next->Costs, HeldCurrency);
    ShowAffordable(weighed.Affordable());
    // Materials come before currency: a shortage of them ends the purchase here, so the player is
    // not led to convert currency for a level that would still be refused.
    if (!CanAffordMaterials || !weighed.CanAffordMaterials) {
        RefuseShortMaterials("NOTENOUGH_BUILDING_TITLE", "NOTENOUGH_BUILDING_MESSAGE", weighed, RefusalDisplayTime);
        return;
    }
    // True means a currency is short and the matter has been taken over, with this method handed
    // on to run again afterwards. False means nothing is missing, and the payment starts.
    if (!AskForMissingCurrency(weighed, this, &BuildingUpgradeConfirm::UpgradeInternal)) DoUpgradeAsyncVoid();
}

void BuildingUpgradeConfirm::DoUpgradeAsyncVoid() {
    DoUpgradeAsync().Forget();
}

// Carries out a purchase whose costs have already been weighed; it does not check them itself. The
// steps run in order: count the level, report it, pay, update the building in the world, then show
// the result on the panel.
Engine::Task<> BuildingUpgradeConfirm::DoUpgradeAsync() {
    const std::optional<Purchase> purchase = FindPurchase(Parent.Get(), UpgradeType);
    if (!purchase || Purchasing_) co_return;
    // Set before the first wait, so a tap that arrives while the payment runs is turned away.
    Purchasing_ = true;
    // Copied now because the current state may change during the waits, and the building updated
    // later must be the one that was bought for.
    const std::string state = StateManager::CurrentState().Name();
    std::vector<Db::RewardData> payment = Buildings::UpgradePayment(purchase->Next->Costs);
    // Raised before the payment is awaited, so whatever runs during the payment already sees the
    // new level. The payment was taken from Next, which was found at the old index, so it is still
    // the bought level's price.
    purchase->Entry->UpgradeIndex.SetValue(purchase->Entry->UpgradeIndex.Value() + 1);

    if (auto* analytics = CoreManager::Get<Studio::Analytics::MvAnalyticsSystem>()) {
        auto* database = CoreManager::DB();
        const auto map = database ? database->Get<Map::MapData>() : nullptr;
        const auto player = database ? database->Get<Db::PlayerData>() : nullptr;
        const auto* roster = CoreManager::Get<Characters::CharacterCollection>();
        // A missing map, roster or player is reported as 0 and does not stop the purchase.
        analytics->TrackBuildingUpgraded(state, Engine::EnumName(UpgradeType), map ? map->LoopIndex.Value() : 0,
                                         roster ? roster->GetTop3RatingSummed() : 0,
                                         Studio::Core::TimerManager::SessionTimeMinutes(),
                                         player ? player->MinutesSinceFirstSession() : 0);
    }
    if (auto* rewards = CoreManager::Rewards()) co_await rewards->ApplyRewards(std::move(payment), true);
    Studio::Core::EventsBase::LogEvent(Studio::Core::EventType::BuildingUpgraded, 1);

    // Input is shut while the building is updated and opened again right after. Nothing between
    // the two returns early, and the gate is fetched anew after the wait.
    if (auto* gate = Studio::Core::EventSystemSingleton::Instance()) gate->Disable();
    if (auto* controller = CoreManager::Get<Buildings::BuildingController>())
        co_await controller->UpdateBuilding(state);
    if (auto* gate = Studio::Core::EventSystemSingleton::Instance()) gate->Enable();

    if (auto* audio = CoreManager::AudioManager())
        audio->PlayOneShot(Studio::Presentation::SoundEvent::SfxBuildingUpgrade);
    // The panel may have gone during the waits; the flag has to be cleared on this way out too.
    if (!Parent) {
        Purchasing_ = false;
        co_return;
    }
    // Has to come before MoveToOpenTrack: the refresh runs each row's Setup with the new index,
    // and the move relies on the rows knowing whether their track is complete.
    Parent->Refresh(UpgradeType);
    MoveToOpenTrack();
    // A tap that follows the first at once is a double tap, not a second purchase: the pop-up takes taps again once
    // the bought level has been shown.
    co_await Engine::WaitWhile([panel = Parent] {
        // The panel is captured by value and tested on each check, so the wait also ends if the
        // panel goes away.
        return panel && std::ranges::any_of(panel->Upgrades, [](const auto& row) { return row && row->Animating(); });
    });
    Purchasing_ = false;
}

// Tries the current track first, then the others in the record's order. If the first track has
// just been completed, the second was complete already and the third is open, the view ends on the
// third.
void BuildingUpgradeConfirm::MoveToOpenTrack() {
    const auto record = Parent->CurrentRecord();
    if (!record) return;
    std::vector<std::string> names = RecordTrackNames(*record);
    // The current track is tried on its own just below, so it is taken out of the list. The names
    // are a copy, and the record keeps its entry.
    std::erase(names, Engine::EnumName(UpgradeType));
    if (Parent->ShowUpgrades(UpgradeType)) return;
    for (const std::string& name : names) {
        UpgradeType =
            Engine::ParseEnum<Buildings::BuildingUpgradeType>(name).value_or(Buildings::BuildingUpgradeType::Invalid);
        if (Parent->ShowUpgrades(UpgradeType)) return;
    }
    // Reached only when every track was turned down as complete.
    Parent->ShowSmallPanel();
}

}  // namespace Korvex::BuildingScreens
