#include "world/map/screen/map_content.h"

#include "combat/simulation/encounters/encounter_master.h"
#include "core/back_button/system_button_events.h"
#include "core/core_manager.h"
#include "core/events/events.h"
#include "core/input_gate.h"
#include "core/items/game_object_type.h"
#include "core/localised_formats.h"
#include "core/services/i_dialogue_system.h"
#include "core/services/i_localisation_manager.h"
#include "core/services/i_tool_tip_manager.h"
#include "data/save/i_database_manager.h"
#include "data/save/i_reward_receiver.h"
#include "data/save/records/currency_data.h"
#include "data/save/records/map_data.h"
#include "data/save/records/shown_records.h"
#include "economy/currency/currency_bar.h"
#include "economy/popups/pop_up_handler.h"
#include "engine/async/clock.h"
#include "engine/input/input_system.h"
#include "engine/reflect/type.h"
#include "engine/render/camera.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "presentation/audio/i_audio_manager.h"
#include "presentation/localisation/text_localiser.h"
#include "presentation/ui/server_wait.h"
#include "state/state_manager.h"
#include "widgets/mini_scene.h"
#include "world/hub/hub_camera_drag.h"
#include "world/hub/hub_controller.h"
#include "world/map/map_system.h"
#include "world/map/roster_queries.h"
#include "world/map/screen/boss_mask_visual.h"
#include "world/map/screen/encounter_nodes.h"
#include "world/map/screen/map_mission_popup.h"
#include "world/map/screen/map_outer_land.h"
#include "world/map/screen/map_refresh_confirmation.h"
#include "world/map/screen/map_region.h"

namespace Korvex::Map {

using Studio::Core::CoreManager;
using Studio::Core::EventSystemSingleton;
namespace Timers = Studio::Core::TimerManager;

namespace {

void SetInput(bool enabled) {
    if (auto* gate = EventSystemSingleton::Instance()) enabled ? gate->Enable() : gate->Disable();
}

bool HoldsAWonMission(const MapData& data) {
    for (const auto& region : data.MapRegions.ToVector()) {
        if (!region) continue;
        for (const auto& encounter : region->ActiveEncounters.ToVector())
            if (encounter && encounter->Completed.Value()) return true;
    }
    return false;
}

}  // namespace

void MapContent::Describe(Engine::Type<MapContent>& type) {
    type.Extends<StateContentComponent>();
    type.Field("RefreshTimerObject", &MapContent::RefreshTimerObject);
    type.Field("RefreshTimer", &MapContent::RefreshTimer);
    type.Field("Meanwhile", &MapContent::Meanwhile);
    type.Field("MeanwhileWon", &MapContent::MeanwhileWon);
    type.Field("TeamPower", &MapContent::TeamPower);
    type.Field("TeamPowerValue", &MapContent::TeamPowerValue);
    type.Field("MissionPopup", &MapContent::MissionPopup, Engine::Required);
    type.Action("BuyMapRefresh", &MapContent::BuyMapRefresh);
    type.Action("ToggleMeanwhile", &MapContent::ToggleMeanwhile);
}

void MapContent::Populate() {
    using namespace Studio::Core;
    if (auto* bar = CoreManager::Get<Studio::Shop::CurrencyBarController>())
        bar->ShowTypes(std::vector<int>{HardCurrencyGameObjectType::TypeID, SoftCurrencyGameObjectType::TypeID,
                                        MapRefreshTicketGameObjectType::TypeID});
    ShowTeamPower();
}

void MapContent::ShowTeamPower() {
    if (!TeamPower) return;
    const std::vector<int> team = SavedTeam();
    const bool known = std::ranges::any_of(team, [](int id) { return RosterHero(id) != nullptr; });
    TeamPower->SetActive(known);
    if (known && TeamPowerValue) TeamPowerValue->SetText(std::to_string(TeamDisplayRating(team)));
}

void MapContent::Depopulate() {
    // Absent while the game quits.
    if (auto* bar = CoreManager::Get<Studio::Shop::CurrencyBarController>()) bar->RestoreDefault();
}

std::vector<int> MapContent::CompletedRegions(const MapData& data, bool beforeThisVisit) {
    std::vector<int> completed;
    for (int position = 0; position < data.MapRegions.Count(); ++position) {
        const auto region = data.MapRegions[position];
        if (!region || !region->IsComplete.Value()) continue;
        // A region completed by the battle just won still shows its fragment as missing, until it is collected.
        if (beforeThisVisit && region->PendingCompleteData && region->PendingCompleteData->RegionComplete) continue;
        completed.push_back(position);
    }
    return completed;
}

Engine::Task<> MapContent::PopulateAsyncVoid(std::shared_ptr<MapData> data) {
    const auto* map = CoreManager::Get<MapSystem>();
    if (!map || !map->EncounterMaster || !data) co_return;
    EncounterMaster_ = map->EncounterMaster;
    const int visit = Visit_;
    SetInput(false);
    Building_ = true;
    BackKept_ = false;
    BackKeptUntil_ = 0;
    TapKept_ = false;
    Loop_ = data->LoopIndex.Value();
    FinalLoop_ = static_cast<int>(EncounterMaster_->Loops.size()) == Loop_ + 1;
    Clear();

    // Walked by copy: a refresh may replace the records while the regions animate.
    std::vector<std::shared_ptr<MapRegionData>> saved = data->MapRegions.ToVector();
    const auto found =
        std::ranges::find_if(saved, [](const auto& region) { return region->PendingCompleteData.has_value(); });
    const std::shared_ptr<MapRegionData> pendingRegion = found == saved.end() ? nullptr : *found;
    const std::optional<PendingEncounterCompletionData> pending =
        pendingRegion ? pendingRegion->PendingCompleteData : std::nullopt;
    PopulateBossNode(*data, static_cast<int>(saved.size()));
    ShowOuterLands(static_cast<int>(saved.size()));
    co_await PopulateRegionsAsync(data, saved);
    CollectEncountersInOrder();
    HoldInputForBuild();

    if (pending && pending->RegionComplete && BossNode)
        co_await CollectRegionFragmentAsync(data, saved, pendingRegion->Region.Value());
    for (const auto& region : saved) region->PendingCompleteData.reset();
    Studio::Core::Events::LogEvent(Studio::Core::EventType::MapRefresh, 1);
    // Left meanwhile: the gate was opened then, and belongs to another screen now.
    if (visit != Visit_) co_return;
    // A finger pressed while the map was shut and lifted once it takes taps would reach nothing, for the press never
    // reached the marker: the build ends once the finger is up, and its tap is kept as any other made meanwhile. A
    // land already seen is drawn at once, so such a tap comes as soon as its markers show.
    if (Engine::Input().IsPointerDown()) {
        co_await Engine::WaitWhile([] { return Engine::Input().IsPointerDown(); });
        if (visit != Visit_) co_return;
    }
    SetInput(true);
    Building_ = false;
    AnswerKeptTap();
    AnswerKeptBack();
}

void MapContent::HoldInputForBuild() const {
    if (Building_) SetInput(false);
}

void MapContent::OnUpdate() {
    if (!Building_) return AnswerKeptBack();
    // The reveals and the won node's completion play for seconds with input shut, while the markers already stand
    // there: a tap on one then, or a back press, is the player's wish and is not lost.
    const Engine::HeldClick& click = Engine::Input().ClickWhileOff();
    const bool clicked = click.Frame == Engine::Time().FrameCount() && click.Handler;
    // The header's back arrow answers the back key too: a tap on it is kept as a back press.
    const bool backArrow = clicked && click.Handler->GetComponent<Studio::Core::SystemButtonEventsHandler>();
    if (clicked && !backArrow) TapKept_ = TakesKeptTap(*click.Handler);
    if (!backArrow && !Engine::Input().WasBackPressed()) return;
    const auto* stack = Studio::Core::SystemButtonEventHandlerStack::Instance();
    if (stack && stack->SystemButtonEnabled) BackKept_ = true;
}

bool MapContent::TakesKeptTap(const Engine::SceneObject& touched) const {
    // A marker counts once it is drawn; one whose place is still empty may yet fill, but was not what the player saw.
    if (const auto* node = touched.GetComponent<EncounterNodeBase>())
        return !node->EncounterID().empty() || node == BossNode.Get();
    return touched.GetComponent<MapRegion>() || touched.GetComponent<MapRegionCollider>();
}

void MapContent::AnswerKeptTap() {
    if (!std::exchange(TapKept_, false)) return;
    // A guide that starts as the map is drawn says what to tap next; a tap made before it spoke would cut across it.
    if (const auto* dialogue = CoreManager::Dialogue(); dialogue && dialogue->IsRunning()) return;
    // A back press kept as well wins: the player asked to leave the map.
    if (BackKept_) return;
    Engine::Input().AnswerHeldClick();
}

void MapContent::AnswerKeptBack() {
    if (!BackKept_ || Building_) return;
    // A guide that starts as the map is done holds the key back, and says why once its words are up: the press waits
    // for them a moment, so that the player's first press after a won battle is answered and not lost.
    const double now = Engine::Time().RealTime();
    if (BackKeptUntil_ == 0) BackKeptUntil_ = now + GuideShowsWithin;
    const auto* dialogue = CoreManager::Dialogue();
    if (dialogue && dialogue->IsRunning() && !dialogue->IsBoxShown() && now < BackKeptUntil_) return;
    BackKept_ = false;
    BackKeptUntil_ = 0;
    if (!EventSystemSingleton::PermitKey("Escape")) return;
    if (!CoreManager::IsNull() && CoreManager::Instance()->IsConnectivityPopupShown()) return;
    if (auto* stack = Studio::Core::SystemButtonEventHandlerStack::Instance()) stack->CallBackButtonPressed();
}

void MapContent::PopulateBossNode(const MapData& data, int regionCount) {
    if (!BossNode) return;
    if (const auto loop = EncounterMaster_->GetLoop(Loop_)) {
        BossNode->Populate(data.BossEncounterID.Value(), this, loop->BossEncounterThemeAssetRef,
                           loop->BossEncounterRegionType, false);
    }
    BossNode->SetData(CompletedRegions(data, true), regionCount);
    if (BossNode->Visual) {
        BossNode->Visual->BossIconVisualMode =
            FinalLoop_ ? BossMaskVisual::MapLoopBossVisualMode::Portal : BossMaskVisual::MapLoopBossVisualMode::Mask;
        BossNode->Visual->UpdateMaskGraphics();
    }
}

Combat::AssetReferenceEncounterTheme MapContent::RegionTheme(EncounterRegionType kind) const {
    const auto loop = EncounterMaster_->GetLoop(Loop_);
    if (!loop) return {};
    const auto entry = std::ranges::find_if(loop->EncounterRegions, [&](const auto& candidate) {
        return candidate && candidate->EncounterRegionType == kind;
    });
    return entry == loop->EncounterRegions.end() ? Combat::AssetReferenceEncounterTheme{}
                                                 : (*entry)->EncounterThemeAssetRef;
}

Engine::Task<> MapContent::PopulateRegionsAsync(std::shared_ptr<MapData> data,
                                                std::vector<std::shared_ptr<MapRegionData>> saved) {
    const int regionCount = static_cast<int>(saved.size());
    std::vector<Engine::Task<>> fills;
    for (int index = 0; index < regionCount && index < static_cast<int>(Regions.size()); ++index) {
        MapRegion* object = Regions[index].Get();
        if (!object) continue;
        const std::shared_ptr<MapRegionData>& region = saved[index];
        const EncounterRegionType kind = region->Region.Value();
        // A region that the player has not seen yet is revealed with its animation, once.
        const bool seen = data->HasSeenRegion(kind, index);
        fills.push_back(object->PopulateAsync(kind, region, this, RegionTheme(kind), index, regionCount, !seen));
        if (!seen) data->MarkRegionSeen(kind, index);
    }
    co_await Engine::WhenAll(std::move(fills));
}

void MapContent::ShowOuterLands(int regionCount) const {
    const Widgets::MiniScene* stage = CampaignMiniScene();
    if (!stage) return;
    for (MapOuterLand* land : stage->Owner().GetComponentsInChildren<MapOuterLand>(Engine::Inactive::Include))
        land->Show(*EncounterMaster_, Loop_, regionCount);
}

void MapContent::CollectEncountersInOrder() {
    AllEncountersOrdered.clear();
    for (const auto& region : Regions) {
        if (!region) continue;
        for (const auto& node : region->Nodes) {
            if (node && !node->EncounterID().empty()) AllEncountersOrdered.push_back(node);
        }
    }
}

Engine::Task<> MapContent::CollectRegionFragmentAsync(std::shared_ptr<MapData> data,
                                                      std::vector<std::shared_ptr<MapRegionData>> saved,
                                                      EncounterRegionType completed) {
    const int regionCount = static_cast<int>(saved.size());
    BossNode->SetData(CompletedRegions(*data, false), regionCount);
    if (regionCount >= 2 && BossNode->Visual) {
        const auto object = std::ranges::find_if(
            Regions, [&](const Engine::Ref<MapRegion>& region) { return region && region->RegionType() == completed; });
        if (object != Regions.end())
            co_await BossNode->Visual->CollectRegionFragmentAsync(static_cast<int>(object - Regions.begin()));
    }
    const bool allComplete = std::ranges::all_of(saved, [](const auto& region) { return region->IsComplete.Value(); });
    if (allComplete && BossNode->Visual) co_await BossNode->Visual->ShowBossUnlockedOverlayAsync();
}

Widgets::MiniScene* MapContent::CampaignMiniScene() {
    const auto* hub = CoreManager::Get<Buildings::HubController>();
    return hub ? hub->GetMiniScene("Campaign") : nullptr;
}

const Engine::Camera* MapContent::MapCamera() const {
    const Widgets::MiniScene* stage = CampaignMiniScene();
    return stage ? stage->Camera.Get() : nullptr;
}

Buildings::HubCameraDrag* MapContent::MapDragCamera() const {
    const Widgets::MiniScene* stage = CampaignMiniScene();
    return stage ? stage->Owner().GetComponentInChildren<Buildings::HubCameraDrag>(Engine::Inactive::Include) : nullptr;
}

void MapContent::ShowMapTooltip(const std::string& key, const Engine::SceneObject& target, float yOffset) const {
    if (auto* tooltips = CoreManager::ToolTip())
        tooltips->ShowFromWorldObject(key, target, yOffset, Engine::Color{1}, MapCamera(), true, false);
}

void MapContent::Clear() {
    PopulateRegions();
    for (const auto& region : Regions) {
        if (region) region->SetInactive();
    }
}

void MapContent::PopulateRegions() {
    Widgets::MiniScene* stage = CampaignMiniScene();
    if (!stage) return;
    BossNode = stage->Owner().GetComponentInChildren<MapLoopBossEncounterNode>(Engine::Inactive::Include);
    if (!Regions.empty()) return;
    for (MapRegion* region : stage->Owner().GetComponentsInChildren<MapRegion>(Engine::Inactive::Include))
        Regions.emplace_back(region);
}

MapRegion* MapContent::GetRegion(EncounterRegionType type) const {
    for (const auto& region : Regions) {
        if (region && region->RegionType() == type) return region.Get();
    }
    return nullptr;
}

EncounterNodeBase* MapContent::GetNode(const std::string& encounterID) const {
    if (BossNode && BossNode->EncounterID() == encounterID) return BossNode.Get();
    for (const auto& node : AllEncountersOrdered) {
        if (node && node->EncounterID() == encounterID) return node.Get();
    }
    return nullptr;
}

EncounterNodeBase* MapContent::GetNextNode(const EncounterNodeBase* node) const {
    const auto found = std::ranges::find(AllEncountersOrdered, node, &Engine::Ref<EncounterNodeBase>::Get);
    if (AllEncountersOrdered.size() == 1 || found == AllEncountersOrdered.end()) return nullptr;
    const auto next = std::next(found);
    return (next == AllEncountersOrdered.end() ? AllEncountersOrdered.front() : *next).Get();
}

EncounterNodeBase* MapContent::GetPreviousNode(const EncounterNodeBase* node) const {
    const auto found = std::ranges::find(AllEncountersOrdered, node, &Engine::Ref<EncounterNodeBase>::Get);
    if (AllEncountersOrdered.size() == 1 || found == AllEncountersOrdered.end()) return nullptr;
    return (found == AllEncountersOrdered.begin() ? AllEncountersOrdered.back() : *std::prev(found)).Get();
}

void MapContent::UpdateRefreshTimer() {
    if (RefreshTimerObject) RefreshTimerObject->SetActive(false);
    auto* map = CoreManager::Get<MapSystem>();
    const auto* db = CoreManager::DB();
    const auto data = db ? db->Get<MapData>() : nullptr;
    if (!map) return;
    if (data && map->ShouldRefresh(*data)) {
        // A mission card that the player is reading keeps its mission: the map renews itself as soon as the card
        // closes, or when the map is next opened if the card sent the team out.
        if (!MissionPopup || !MissionPopup->Owner().ActiveSelf()) {
            RefreshInPlace().Forget();
            return;
        }
        RefreshHandle = Timers::AddTimer(1, 1, this, [this] { UpdateRefreshTimer(); });
        return;
    }
    if (RefreshTimerObject) RefreshTimerObject->SetActive(true);
    // A visit before any win must not speak of replaying one.
    MeanwhileWonShown_ = data && HoldsAWonMission(*data);
    // Each of the two is told once, on the first visit that shows it; from then on it stays folded away over the map's
    // corner, where it would lie across the lands, and a tap on the counter brings it up.
    if (!MeanwhileTold_) {
        MeanwhileTold_ = true;
        MeanwhileUp_ = Studio::Data::Database::ShownRecords::Record(
            Studio::Data::Database::ShownKind::Note,
            MeanwhileWonShown_ ? "MAP_REFRESH_MEANWHILE_WON" : "MAP_REFRESH_MEANWHILE");
    }
    ShowWhatToDoMeanwhile();
    const auto left = map->NextRefreshTime();
    if (RefreshTimer) {
        const double seconds = std::chrono::duration<double>(left).count();
        RefreshTimer->SetText(Studio::Core::CoreUtilities::GetLocalisedTimeString(seconds, 2, false));
    }
    RefreshHandle = Timers::AddTimer(1, 1, this, [this] { UpdateRefreshTimer(); });
}

void MapContent::ToggleMeanwhile() {
    MeanwhileUp_ = !MeanwhileUp_;
    ShowWhatToDoMeanwhile();
}

void MapContent::ShowWhatToDoMeanwhile() {
    const bool won = MeanwhileWonShown_ && MeanwhileWon;
    // Folded away, their plate goes with them.
    if (Engine::SceneObject* box = Meanwhile ? Meanwhile->Parent() : nullptr) box->SetActive(MeanwhileUp_);
    if (Meanwhile) Meanwhile->SetActive(MeanwhileUp_ && !won);
    if (MeanwhileWon) MeanwhileWon->SetActive(MeanwhileUp_ && won);
    auto* map = CoreManager::Get<MapSystem>();
    if (!map || !MeanwhileUp_) return;
    // The counter runs to the next of the day's fixed times, so the first one seen may be nearly over: the words say
    // how often missions come and when, on the player's clock, the counter runs out, so that a first count short of the
    // period, and the count that then starts again at the whole period, are no surprise.
    const auto left = map->NextRefreshTime();
    const double due = std::chrono::duration<double>((Timers::UtcNow() + left).time_since_epoch()).count();
    const std::vector<std::string> values{std::to_string(map->RefreshIntervalHours),
                                          Studio::Core::CoreUtilities::GetLocalisedTimeOfDay(due)};
    for (const auto& words : {Meanwhile, MeanwhileWon}) {
        auto* localiser = words ? words->GetComponent<Studio::Presentation::TextLocaliser>() : nullptr;
        if (localiser && words->ActiveSelf()) localiser->InitFromCode(values);
    }
}

Engine::Task<> MapContent::RefreshInPlace() {
    auto* map = CoreManager::Get<MapSystem>();
    if (!map) co_return;
    // The nodes are about to be emptied: a pop-up left open would offer an encounter that is no longer there.
    if (MissionPopup && MissionPopup->Owner().ActiveSelf()) MissionPopup->Hide();
    map->RefreshMapDataAsyncVoid().Forget();
    co_await map->WaitForRefreshAsync();
    if (Studio::StateManagement::StateManager::IsState<State::Campaign>()) UpdateRefreshTimer();
}

namespace {

bool CanAfford(int type, int amount) {
    const auto* db = CoreManager::DB();
    const auto currency = db ? db->Get<Studio::Data::Database::CurrencyData>() : nullptr;
    return currency && currency->GetCurrency(type) >= amount;
}

void ClosePopUp() {
    if (auto* popups = CoreManager::Get<Studio::Shop::PopUpHandler>()) popups->RemovePopUp();
}

}  // namespace

void MapContent::BuyMapRefresh() {
    auto* popups = CoreManager::Get<Studio::Shop::PopUpHandler>();
    const auto* map = CoreManager::Get<MapSystem>();
    if (!popups || !map || !EncounterMaster_) return;
    const int type = EncounterMaster_->LoopRefreshCostType;
    const int price = EncounterMaster_->LoopRefreshCostValue;
    const std::string body = Studio::Presentation::Localised("MAP_REFRESH_POPUP_B", map->RefreshIntervalHours);
    auto* prompt = popups->RequestPopUp(Studio::Core::ProjectSpecific::PopUpType::MapRefresh, "MAP_REFRESH_POPUP_H",
                                        body, std::to_string(price), type);
    if (!prompt) return;
    prompt->Confirm->Clicked.Subscribe(this, &MapContent::ConfirmMapRefresh);
    prompt->Cancel->Clicked.Subscribe(this, &MapContent::CancelMapRefresh);
    if (prompt->BGButton) prompt->BGButton->Clicked.Subscribe(this, &MapContent::CancelMapRefresh);
    if (prompt->SystemButtonHandler)
        prompt->SystemButtonHandler->BackButtonPressed.Subscribe(this, &MapContent::CancelMapRefresh);
    prompt->Confirm->SetInteractable(CanAfford(type, price));
    if (auto* confirmation = dynamic_cast<Studio::Shop::MapRefreshConfirmation*>(prompt)) {
        confirmation->MapContent = this;
        confirmation->UpdateRefreshTimer();
    }
}

void MapContent::ConfirmMapRefresh() {
    ClosePopUp();
    DoMapRefreshAsyncVoid().Forget();
}

void MapContent::CancelMapRefresh() {
    ClosePopUp();
}

Engine::Task<> MapContent::DoMapRefreshAsyncVoid() {
    auto* map = CoreManager::Get<MapSystem>();
    auto* db = CoreManager::DB();
    auto* rewards = CoreManager::Rewards();
    if (!map || !db || !rewards || !EncounterMaster_) co_return;
    const int type = EncounterMaster_->LoopRefreshCostType;
    const int price = EncounterMaster_->LoopRefreshCostValue;
    // Checked again: the balance may have changed since the pop-up opened.
    if (!CanAfford(type, price)) {
        CoreManager::ShowCriticalError(Studio::Core::ErrorType::InsufficientCurrency);
        co_return;
    }
    Studio::Presentation::ServerWait::Show();
    co_await rewards->ApplyRewards({{type, -price, Studio::Data::Database::RewardSourceType::Shop}}, true);
    if (auto* audio = CoreManager::AudioManager()) audio->PlayOneShot(Studio::Presentation::SoundEvent::SfxMapReset);
    if (const auto data = db->Get<MapData>()) data->LastMapResetTime.SetValue(0);
    db->PushDataChanges();
    map->RefreshMapDataAsyncVoid().Forget();
    map->WaitForRefreshAsync().Forget();
}

void MapContent::Cleanup() {
    // The build shuts input for the map alone. What it still plays goes on unseen, and must not leave the screen
    // that follows without taps until it ends.
    if (std::exchange(Building_, false)) SetInput(true);
    ++Visit_;
    if (MissionPopup) MissionPopup->Hide();
    Timers::ClearTimer(RefreshHandle);
    RefreshHandle = {};
    // A press kept while the map was built belongs to this visit only.
    BackKept_ = false;
    BackKeptUntil_ = 0;
    TapKept_ = false;
    MeanwhileTold_ = false;
}

}  // namespace Korvex::Map
