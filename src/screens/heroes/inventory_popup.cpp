/*
 * Lists the player's holdings by tab, shows the chosen one in a detail panel and turns hero shards
 * into heroes. A tab change rebuilds the item list and hands it to the populator and the grid; a
 * tap copies the item into SelectedItem, from which the panel is drawn, since the tapped view may
 * be reused. For shards the panel adds a stepper, and NumberToSummon is brought back into range at
 * each redraw. A summon checks balance and roster space, then runs as a coroutine with input off:
 * it rolls, pays, adds the heroes, and waits for the animator to signal the end of its effect.
 */
#include "screens/heroes/inventory_popup.h"

#include "core/core_manager.h"
#include "core/input_gate.h"
#include "core/services/i_localisation_manager.h"
#include "data/content/i_content_layer.h"
#include "data/content/records/record_kinds.h"
#include "data/save/i_reward_receiver.h"
#include "economy/currency/currency_bar.h"
#include "economy/currency/currency_icon_table.h"
#include "economy/popups/mv_pop_up_handler.h"
#include "economy/shop/i_shop.h"
#include "economy/shop/price_look.h"
#include "engine/animation/animator.h"
#include "engine/reflect/type.h"
#include "engine/render/renderers/particle_system.h"
#include "engine/render/resources/texture.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "heroes/character_collection.h"
#include "heroes/character_data.h"
#include "heroes/character_factory.h"
#include "heroes/character_instance_data.h"
#include "heroes/data/character_quality_data.h"
#include "heroes/hero_shards.h"
#include "heroes/rolls/character_rollables.h"
#include "presentation/audio/i_audio_manager.h"
#include "presentation/ui/controls/hold_button.h"
#include "presentation/ui/lists/conveyor_grid.h"
#include "screens/heroes/balances.h"
#include "screens/heroes/new_hero_content.h"
#include "state/state_manager.h"
#include "world/hub/hub_camera_drag.h"
#include "world/hub/hub_controller.h"

namespace Korvex::HeroScreens {

using Studio::Core::CoreManager;
using Studio::Data::Database::ItemData;
using Studio::Presentation::Localised;
using Studio::StateManagement::StateManager;
namespace State = Korvex::StateManagement::State;
namespace Kinds = Studio::Core;

namespace {

// Null when there is no content layer or no shard record under that id, so callers test the result
// before they read its quality.
std::shared_ptr<Content::ContentHeroShardData> ShardRecord(int hashID) {
    const auto* content = CoreManager::ContentLayer();
    const auto ref = content ? content->GetDataRef<Content::ContentHeroShardData>(hashID) : std::nullopt;
    return ref ? ref->Get() : nullptr;
}

// The pointer leads into the config's own SummonCost list and holds only while that list is alive
// and unchanged. Null means no config or no row for that quality, which callers take as "cannot be
// summoned".
const Characters::QualityToShards* CostRow(const Characters::SummonConfig* config, Quality quality) {
    if (!config) return nullptr;
    const auto row = std::ranges::find(config->SummonCost, quality, &Characters::QualityToShards::Quality);
    return row == config->SummonCost.end() ? nullptr : &*row;
}

/// Heroes of that row that the balance pays for; a row that costs nothing summons none.
int Affordable(int balance, const Characters::QualityToShards& row) {
    // The division rounds down: 250 shards at 100 each pay for 2 heroes, and 99 pay for none. The
    // test also keeps a zero cost from being divided by.
    return row.Shards > 0 ? balance / row.Shards : 0;
}

// The most heroes one summon may make, however many the balance would pay for.
constexpr int MaximumBatch = 10;

}  // namespace

void InventoryItemThumbnail::Describe(Engine::Type<InventoryItemThumbnail>& type) {
    type.Extends<Widgets::ItemThumbnail>();
    type.Field("SummonConfig", &InventoryItemThumbnail::SummonConfig, Engine::Required);
    type.Field("Breadcrumb", &InventoryItemThumbnail::Breadcrumb);
}

// The mark is switched off first, so a view that showed a summonable shard before does not keep it
// for an item of another kind. CanSummon is asked for shards only, because it looks up ObjectId as
// a shard record.
void InventoryItemThumbnail::Refresh() {
    Widgets::ItemThumbnail::Refresh();
    SetActive(Breadcrumb, false);
    if (Item && Item->RewardType == Kinds::HeroShardGameObjectType::TypeID) SetActive(Breadcrumb, CanSummon());
}

// The balance is read afresh and not taken from Item->Quantity, which dates from when the list was
// built. Roster space plays no part here: a full roster still leaves the mark on.
bool InventoryItemThumbnail::CanSummon() const {
    if (!Item) return false;
    const auto shard = ShardRecord(Item->ObjectId);
    const auto* row = shard ? CostRow(SummonConfig.get(), shard->Quality) : nullptr;
    return row && Affordable(HeldItems(Kinds::HeroShardGameObjectType::TypeID, shard->HashID), *row) > 0;
}

// RefreshItems uses Populator and Grid without a null test, so they must stay Required. References
// without that flag are tested before use or go through SetActive, and a layout may leave them
// out.
void InventoryPopup::Describe(Engine::Type<InventoryPopup>& type) {
    type.Field("Tabs", &InventoryPopup::Tabs, Engine::Required);
    type.Field("Populator", &InventoryPopup::Populator, Engine::Required);
    type.Field("Grid", &InventoryPopup::Grid, Engine::Required);
    type.Field("NoShards", &InventoryPopup::NoShards);
    type.Field("ItemInfo", &InventoryPopup::ItemInfo, Engine::Required);
    type.Field("Hint", &InventoryPopup::Hint);
    type.Field("SelectedItemImage", &InventoryPopup::SelectedItemImage);
    type.Field("SelectedItemImageBG", &InventoryPopup::SelectedItemImageBG);
    type.Field("SelectedItemName", &InventoryPopup::SelectedItemName);
    type.Field("SelectedItemQuantity", &InventoryPopup::SelectedItemQuantity);
    type.Field("SelectedItemDescription", &InventoryPopup::SelectedItemDescription);
    type.Field("HubCamera", &InventoryPopup::HubCamera);
    type.Field("RecruitButton", &InventoryPopup::RecruitButton);
    type.Field("Config", &InventoryPopup::Config, Engine::Required);
    type.Field("SummonButton", &InventoryPopup::SummonButton);
    type.Field("IncrementButton", &InventoryPopup::IncrementButton);
    type.Field("DecrementButton", &InventoryPopup::DecrementButton);
    type.Field("SummonStepper", &InventoryPopup::SummonStepper);
    type.Field("SummonCount", &InventoryPopup::SummonCount);
    type.Field("SummonCost", &InventoryPopup::SummonCost);
    type.Field("SummonBarracksCapacity", &InventoryPopup::SummonBarracksCapacity);
    type.Field("SummonCostIcon", &InventoryPopup::SummonCostIcon);
    type.Field("SummonShard", &InventoryPopup::SummonShard);
    type.Field("SummonPicture", &InventoryPopup::SummonPicture);
    type.Field("SummonShardBG", &InventoryPopup::SummonShardBG);
    type.Field("SummonAnimator", &InventoryPopup::SummonAnimator);
    type.Field("ColorQualityImages", &InventoryPopup::ColorQualityImages);
    type.Field("ColorQualityParticleSystems", &InventoryPopup::ColorQualityParticleSystems);
    type.Field("VFXColorMultiply", &InventoryPopup::VFXColorMultiply);
    type.Action("RecruitClicked", &InventoryPopup::RecruitClicked);
    type.Action("SummonClicked", &InventoryPopup::SummonClicked);
    type.Action("Increment", &InventoryPopup::Increment);
    type.Action("Decrement", &InventoryPopup::Decrement);
    type.Action("AnimFinished", &InventoryPopup::AnimFinished);
    type.Action("Close", &InventoryPopup::Close);
}

// Each opening starts on the first tab with no details shown. What is switched off here, the
// camera drag and the currency bar, is given back in OnDisable.
void InventoryPopup::OnEnable() {
    if (HubCamera) HubCamera->SetEnabled(false);
    // The pop-up lists every balance itself, and its title stands where the bar would.
    if (auto* bar = CoreManager::Get<Studio::Shop::CurrencyBarController>()) bar->Hide(true);
    CurrentSection = InventorySection::All;
    if (Tabs) {
        std::vector<std::string> names;
        // The tab names are the enum's own member names, which lets TabClicked parse a name
        // straight back into a section. A new section gets its tab here, but also needs a case in
        // RefreshItems.
        for (const auto& member : EnumTableOf(InventorySection{}).Members) names.push_back(member.Name);
        Tabs->Setup(names, "All");
        Tabs->TabClickedAction.Subscribe(this, &InventoryPopup::TabClicked);
    }
    ShowItemInfo(false);
    RefreshItems();
}

// Details and hint take turns in the same place, so both are switched together.
void InventoryPopup::ShowItemInfo(bool shown) {
    SetActive(ItemInfo, shown);
    SetActive(Hint, !shown);
}

// The camera drag comes first because it does not need the core manager, which may already be gone
// when the object is disabled. The currency bar returns only while the hub is the current state.
void InventoryPopup::OnDisable() {
    if (HubCamera) HubCamera->SetEnabled(true);
    if (!CoreManager::Instance()) return;
    if (auto* bar = CoreManager::Get<Studio::Shop::CurrencyBarController>(); bar && StateManager::IsState<State::Hub>())
        bar->Show(true);
    if (Tabs) Tabs->TabClickedAction.Unsubscribe(this, &InventoryPopup::TabClicked);
}

void InventoryPopup::OnExitState(State::Hub, Studio::StateManagement::StateType) {
    Owner().SetActive(false);
}

// The details are closed because the chosen item may not be in the new section. A name that
// matches no section falls back to All.
void InventoryPopup::TabClicked(const std::string& section) {
    ShowItemInfo(false);
    CurrentSection = Engine::ParseEnum<InventorySection>(section).value_or(InventorySection::All);
    RefreshItems();
}

// Rebuilds the whole list from current balances, so it has to run again after anything that spends
// or grants items. The empty notice is hidden first and comes back only on the shards tab when no
// shards are held.
void InventoryPopup::RefreshItems() {
    Items items;
    SetActive(NoShards, false);
    switch (CurrentSection) {
        case InventorySection::All:
            items = GetShardItems();
            std::ranges::move(GetMiscItems(), std::back_inserter(items));
            break;
        case InventorySection::Shards:
            items = GetShardItems();
            SetActive(NoShards, items.empty());
            break;
        case InventorySection::Misc:
            items = GetMiscItems();
            break;
    }
    // The count is taken before the move below, which leaves the list with nothing reliable to
    // count.
    const int count = static_cast<int>(items.size());
    Populator->SetMasterItems(std::move(items));
    // The populator already holds the new items at this point, so the grid can ask for them as it
    // builds its views. The first call sets the grid up; later ones only change the total and
    // reset it.
    if (!Grid->Initialised()) {
        Grid->Initialise(count);
    } else {
        Grid->TotalItems = count;
        Grid->ResetConveyor();
    }
}

InventoryPopup::Items InventoryPopup::GetShardItems() const {
    Items items;
    GetShardItems(items);
    return items;
}

void InventoryPopup::GetShardItems(Items& items) {
    for (const auto& shard : Characters::HeldHeroShards())
        items.push_back({Kinds::HeroShardGameObjectType::TypeID, shard.Record->HashID, shard.Balance});
}

InventoryPopup::Items InventoryPopup::GetMiscItems() const {
    Items items;
    // Items are appended kind by kind, so the order of this list is the order in which they are
    // handed to the grid.
    for (const int kind :
         {Kinds::GachaContractGameObjectType::TypeID, Kinds::IronGameObjectType::TypeID,
          Kinds::MithrilGameObjectType::TypeID, Kinds::XPGameObjectType::TypeID, Kinds::EssenceGameObjectType::TypeID,
          Kinds::HeroAshesGameObjectType::TypeID, Kinds::SoulStoneGameObjectType::TypeID,
          Kinds::ScrollsGameObjectType::TypeID, Kinds::MapRefreshTicketGameObjectType::TypeID})
        AddItemsForTypeWithNonZeroQuantity(kind, items);
    return items;
}

void InventoryPopup::AddItemsForTypeWithNonZeroQuantity(int typeID, Items& items) {
    const auto* content = CoreManager::ContentLayer();
    const auto table = content ? content->GetContentTypeFromGameObjectType(typeID) : std::nullopt;
    // A kind without a content table is a single balance, kept under object id 0. Kinds with a
    // table are counted record by record instead, giving one entry for each record of which at
    // least 1 is held.
    if (!table) {
        if (const int balance = HeldItems(typeID, 0); balance >= 1) items.push_back({typeID, 0, balance});
        return;
    }
    for (const auto& record : content->GetBaseDataList(*table)) {
        if (const int balance = HeldItems(typeID, record.HashID()); balance >= 1)
            items.push_back({typeID, record.HashID(), balance});
    }
}

// The item is copied, so the choice outlives the view it was tapped on. SelectedThumb is kept
// beside it and OnSummonClicked asks for both.
void InventoryPopup::ItemClicked(Widgets::ItemThumbnail& thumb) {
    if (!thumb.Item) return;
    SelectedThumb = &thumb;
    SelectedItem = thumb.Item;
    PopulateInfoPanel(&thumb);
}

void InventoryPopup::PopulateInfoPanel(Widgets::ItemThumbnail* thumb) {
    // A recycled view may show another item by now, so everything but the freshly tapped view's pictures is drawn
    // from the chosen item itself.
    if (!SelectedItem) return;
    ShowItemInfo(true);
    const bool sameItem = thumb && thumb->Item && thumb->Item->RewardType == SelectedItem->RewardType &&
                          thumb->Item->ObjectId == SelectedItem->ObjectId;
    // Kind and object id are compared, but not quantity, which may have changed since the tap.
    // With no thumbnail, as after a summon, the pictures already in the panel stay.
    if (sameItem) {
        if (SelectedItemImage && thumb->IconImage()) SelectedItemImage->Sprite = thumb->IconImage()->Sprite;
        if (SelectedItemImageBG && thumb->BGImage()) SelectedItemImageBG->Sprite = thumb->BGImage()->Sprite;
    }
    ShowSelected();
    // Every control that belongs to one kind is hidden first, so nothing remains from the item
    // chosen before. The summon button is switched on again only by PopulateSummonPanel, so a
    // shard without a cost row gets none.
    if (SummonButton) SummonButton->Owner().SetActive(false);
    SetActive(SummonStepper, false);
    if (SummonBarracksCapacity) SummonBarracksCapacity->Owner().SetActive(false);
    SetActive(RecruitButton, false);
    SetActive(SummonPicture, SelectedItem->RewardType == Kinds::HeroShardGameObjectType::TypeID);
    if (SelectedItem->RewardType == Kinds::GachaContractGameObjectType::TypeID) {
        SetActive(RecruitButton, true);
    } else if (SelectedItem->RewardType == Kinds::HeroShardGameObjectType::TypeID) {
        // Each fresh fill of the panel starts from one hero, also after a summon that leaves
        // shards over.
        NumberToSummon = 1;
        SetActive(SummonStepper, true);
        if (SummonBarracksCapacity) SummonBarracksCapacity->Owner().SetActive(true);
        PopulateSummonPanel(thumb);
    }
}

// Needs a chosen item: SelectedItem is read without a test, and PopulateInfoPanel checks it
// beforehand. The balance is written back into the item before its texts are made.
void InventoryPopup::ShowSelected() {
    SelectedItem->Quantity = HeldItems(SelectedItem->RewardType, SelectedItem->ObjectId);
    const auto meta = SelectedItem->GetMetaData();
    if (SelectedItemName) SelectedItemName->SetText(meta.Title);
    if (SelectedItemDescription) SelectedItemDescription->SetText(meta.Description);
    if (SelectedItemQuantity) SelectedItemQuantity->SetText(std::to_string(SelectedItem->Quantity));
}

// Redraws the summon controls for the chosen shard and corrects NumberToSummon on the way, so the
// stepper can change the number first and call this after. The thumbnail is not used.
void InventoryPopup::PopulateSummonPanel(Widgets::ItemThumbnail*) {
    if (!SelectedItem) return;
    const auto shard = ShardRecord(SelectedItem->ObjectId);
    const auto* row = shard ? CostRow(Config.get(), shard->Quality) : nullptr;
    if (!row) return;
    // At 40 shards a hero, a balance of 130 gives 3, while 1000 would pay for 25 and is held to
    // 10.
    const int affordable =
        std::min(Affordable(HeldItems(Kinds::HeroShardGameObjectType::TypeID, shard->HashID), *row), MaximumBatch);
    const auto* roster = CoreManager::Get<Characters::CharacterCollection>();
    const int count = roster ? roster->CharacterCount() : 0;
    const int capacity = roster ? roster->CharacterCapacity() : 0;
    const int free = std::max(0, capacity - count);
    // With 3 affordable, a step up to 4 comes back as 3 and a step down to 0 comes back as 1. With
    // none affordable the number is still 1, so the panel shows the price of one hero, marked as
    // out of reach, beside a disabled button.
    NumberToSummon = std::max(1, std::clamp(NumberToSummon, 1, std::max(1, affordable)));
    const Engine::Color short_ = InsufficientColour();
    if (SummonCost) {
        SummonCost->SetText(std::to_string(NumberToSummon * row->Shards));
        Studio::Shop::PriceLook::ShowPrice(*SummonCost, affordable > 0);
    }
    // The shard's picture is borrowed from the detail panel, so PopulateInfoPanel has to set that
    // one before it calls this.
    const auto icon = SelectedItemImage ? SelectedItemImage->Sprite : nullptr;
    if (SummonCostIcon) SummonCostIcon->Sprite = icon;
    if (SummonShard) SummonShard->Sprite = icon;
    if (SummonShardBG && SelectedItemImageBG) SummonShardBG->Sprite = SelectedItemImageBG->Sprite;
    if (SummonBarracksCapacity) {
        SummonBarracksCapacity->SetText(Localised("SUMMON_CAPACITY", count, capacity));
        // With 48 of 50 places taken, 2 heroes still fit and a choice of 3 turns the text to the
        // warning colour. The button stays usable, and OnSummonClicked answers with the
        // full-barracks pop-up.
        SummonBarracksCapacity->Color = free == 0 || free < NumberToSummon ? short_ : Engine::Color(1);
    }
    if (SummonCount) SummonCount->SetText(Engine::Format("{0}/{1}", NumberToSummon, std::max(1, affordable)));
    if (SummonButton) {
        SummonButton->SetInteractable(affordable > 0);
        SummonButton->Owner().SetActive(true);
    }
    if (IncrementButton) IncrementButton->SetInteractable(NumberToSummon < affordable);
    if (DecrementButton) DecrementButton->SetInteractable(NumberToSummon > 1);
    const auto* factory = CoreManager::Get<Characters::CharacterFactory>();
    if (factory && factory->QualityData) {
        // The quality colour is scaled by VFXColorMultiply, so at the default 1.5 a channel of 0.8
        // becomes 1.2.
        const Engine::Color tint = factory->QualityData->GetColourByQuality(shard->Quality) * VFXColorMultiply;
        for (const auto& image : ColorQualityImages) {
            if (image) image->Color = tint;
        }
        for (const auto& system : ColorQualityParticleSystems) {
            if (system) system->StartColor = tint;
        }
    }
    if (SummonAnimator) SummonAnimator->SetTrigger("Reset");
}

void InventoryPopup::RecruitClicked() {
    if (SelectedItem && SelectedItem->RewardType == Kinds::GachaContractGameObjectType::TypeID)
        StateManager::ChangeState<State::Caravan>();
}

void InventoryPopup::SummonClicked() {
    if (SelectedItem && SelectedItem->RewardType == Kinds::HeroShardGameObjectType::TypeID) OnSummonClicked();
}

// No limit is checked here or in Decrement: PopulateSummonPanel brings the number back into range
// before it is shown.
void InventoryPopup::Increment() {
    ++NumberToSummon;
    PopulateSummonPanel(nullptr);
}

void InventoryPopup::Decrement() {
    --NumberToSummon;
    PopulateSummonPanel(nullptr);
}

// Cost and space are worked out again at the click, not taken from the panel, since balance or
// roster may have changed since it was drawn.
void InventoryPopup::OnSummonClicked() {
    if (!SelectedThumb || !SelectedItem) return;
    const auto shard = ShardRecord(SelectedItem->ObjectId);
    const auto* row = shard ? CostRow(Config.get(), shard->Quality) : nullptr;
    if (!row) return;
    const int totalCost = NumberToSummon * row->Shards;
    if (HeldItems(Kinds::HeroShardGameObjectType::TypeID, shard->HashID) < totalCost) return;
    const auto* roster = CoreManager::Get<Characters::CharacterCollection>();
    const int free = roster ? std::max(0, roster->CharacterCapacity() - roster->CharacterCount()) : 0;
    // The whole batch must fit: with 2 places free and 3 heroes chosen, none is summoned and
    // nothing is paid. Without a roster there are no free places, which ends the same way.
    if (free < NumberToSummon) {
        if (auto* popUps = CoreManager::Get<Economy::MvPopUpHandler>()) popUps->ShowBarracksFull();
        return;
    }
    DoSummonAsyncVoid(shard, totalCost).Forget();
}

Engine::Task<> InventoryPopup::DoSummonAsyncVoid(std::shared_ptr<Content::ContentHeroShardData> shardContent,
                                                 int totalCost) {
    // The id is copied out now because shardContent is moved into SummonAsync below, and the
    // balance check after it still needs the id.
    const int shardID = shardContent->HashID;
    // The event stays set once signalled. Without this reset the end of an earlier effect would
    // let the new wait pass at once.
    VFXWaitHandle.Reset();
    auto* input = Studio::Core::EventSystemSingleton::Instance();
    // Input stays off until the summon is over. The cost was fixed at the click, while SummonAsync
    // reads NumberToSummon as it rolls, so a tap on the stepper meanwhile would set the two apart.
    if (input) input->Disable();
    if (SummonAnimator) {
        SummonAnimator->Owner().SetActive(true);
        // Ready is lowered before the trigger, so the effect starts with the flag down;
        // SummonAsync raises it when the heroes exist.
        SummonAnimator->SetBool("Ready", false);
        SummonAnimator->SetTrigger("ActivateShardSummon");
    }
    if (SummonButton) SummonButton->Owner().SetActive(false);
    if (auto* audio = CoreManager::AudioManager()) audio->PlayOneShot(Studio::Presentation::SoundEvent::SfxSummonShard);

    std::vector<std::shared_ptr<Characters::CharacterInstanceData>> heroes;
    try {
        heroes = co_await SummonAsync(std::move(shardContent), totalCost);
    } catch (...) {
        // The failed step is reported by the task; the town must not be left without input behind the effect.
        if (SummonAnimator) SummonAnimator->Owner().SetActive(false);
        RefreshItems();
        ShowItemInfo(false);
        SelectedThumb = {};
        SelectedItem.reset();
        if (input) input->Enable();
        throw;
    }
    RefreshItems();
    // With the last shard spent, the choice is dropped and the hint returns. Otherwise the panel
    // is redrawn without a thumbnail, which brings back the summon button hidden above.
    if (HeldItems(Kinds::HeroShardGameObjectType::TypeID, shardID) < 1) {
        ShowItemInfo(false);
        SelectedThumb = {};
        SelectedItem.reset();
    } else {
        PopulateInfoPanel(nullptr);
    }
    if (input) input->Enable();

    // A batch is shown together in the rewards pop-up; a single hero gets the reveal state of its
    // own.
    if (heroes.size() > 1) {
        if (auto* popUps = CoreManager::Get<Economy::MvPopUpHandler>()) popUps->ShowHeroRewards(heroes);
    } else {
        const auto* states = StateManager::Instance();
        if (auto* reveal = states ? states->GetContentComponent<State::NewHero, NewHeroContent>() : nullptr) {
            // The content must have its heroes before the state changes, so that they are there
            // when the state is entered.
            reveal->Heroes = heroes;
            StateManager::ChangeState<State::NewHero>();
        }
    }
    // Shards were spent, so the hub is asked to look again at its summon notice.
    if (auto* hub = CoreManager::Get<Buildings::HubController>()) hub->CheckSummonNotification();
}

/// Rolls the heroes, pays for them, adds them to the roster and waits for the effect to end.
Engine::Task<std::vector<std::shared_ptr<Characters::CharacterInstanceData>>> InventoryPopup::SummonAsync(
    std::shared_ptr<Content::ContentHeroShardData> shardContent, int totalCost) {
    auto& factory = CoreManager::Require<Characters::CharacterFactory>();
    auto& roster = CoreManager::Require<Characters::CharacterCollection>();
    std::vector<std::shared_ptr<Characters::CharacterInitData>> records;
    // All rolls come before the payment. If the third of three fails, the exception leaves before
    // any shard is taken or any hero is added.
    for (int index = 0; index < NumberToSummon; ++index) {
        auto record = co_await factory.SummonNewCharacter(shardContent);
        if (!record) throw std::runtime_error("No hero could be summoned from the shard " + shardContent->ID);
        records.push_back(std::move(record));
    }
    Studio::Data::Database::RewardData payment;
    payment.RewardType = Kinds::HeroShardGameObjectType::TypeID;
    payment.ObjectId = shardContent->HashID;
    // Payment is a reward with a negative quantity: 3 heroes at 40 shards are applied as -120.
    payment.Quantity = -totalCost;
    co_await CoreManager::Rewards()->ApplyRewards({payment}, true);
    auto heroes = co_await roster.AsyncAddCharactersToCollection(records);

    // The reveal shows one hero's rating at its level cap; a batch goes to the rewards pop-up without it.
    if (heroes.size() == 1 && heroes[0] && heroes[0]->InitData) {
        // The rating is worked out on a copy raised to the cap, so the hero itself keeps its
        // level. The quality serves as index into the caps; one beyond the list leaves the copy at
        // its present level.
        auto copy = Characters::CharacterInitDataShallowCopy::FromInitData(*heroes[0]->InitData);
        const auto& caps = roster.QualityData->MaxLevelByQuality;
        const auto quality = static_cast<size_t>(copy->Quality);
        if (quality < caps.size()) copy->Level = caps[quality];
        if (const auto atCap = co_await factory.AsyncGenerateInstanceData(copy, 0))
            heroes[0]->ProjectedMaxRating = atCap->Rating;
    }

    // Ready tells the animator that the heroes are there, and the wait then lasts until
    // SummonVFXBehaviour reports the end of the effect. Without an animator nothing would ever
    // signal, so the wait is skipped with it.
    if (SummonAnimator) {
        SummonAnimator->SetBool("Ready", true);
        co_await VFXWaitHandle.WaitAsync();
        SummonAnimator->Owner().SetActive(false);
    }
    co_return heroes;
}

// The pop-up is found through the animator's parents, so the animator has to sit below it. An exit
// while the pop-up is inactive is not passed on.
void SummonVFXBehaviour::OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo&) {
    auto* popup = animator.Owner().GetComponentInParent<InventoryPopup>();
    if (popup && popup->Owner().ActiveInHierarchy()) popup->AnimFinished();
}

}  // namespace Korvex::HeroScreens
