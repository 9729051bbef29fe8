/*
 * Keeps each counter's text in step with one saved amount and decides which counters of the strip
 * are seen. A counter blanks its text, waits for the currency data, registers itself for its type
 * and content id, and from then on redraws when it is told of a change. The controller collects
 * the counters beneath it once, in `OnStart`, and afterwards only switches their objects on and
 * off. Two sets can be shown by default, the one active at the start and an optional one kept for
 * the current screen, and `RestoreDefault` picks between them. Opacity and taps go through one
 * canvas group for the whole strip.
 */
#include "economy/currency/currency_bar.h"

#include "buildings/building_collection.h"
#include "buildings/building_config.h"
#include "buildings/building_data.h"
#include "buildings/building_ids.h"
#include "core/localised_formats.h"
#include "core/services/i_localisation_manager.h"
#include "core/services/i_tool_tip_manager.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/currency_data.h"
#include "data/save/rewards/reward_data.h"
#include "economy/currency/currency_icon_table.h"
#include "economy/shop/i_shop.h"
#include "engine/animation/animator.h"
#include "engine/async/clock.h"
#include "engine/async/waits.h"
#include "engine/input/finger.h"
#include "engine/input/input_system.h"
#include "engine/reflect/type.h"
#include "engine/render/resources/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "presentation/tooltips/tool_tip_manager.h"
#include "presentation/ui/tweeners/simple_tweener.h"
#include "state/state_manager.h"

namespace Studio::Shop {

using Core::CoreManager;
using Data::Database::CurrencyData;
using StateManagement::StateManager;

// `Init` and `Refresh` use `Amount` and `Icon` without testing them, so both are required.
void CurrencyBar::Describe(Engine::Type<CurrencyBar>& type) {
    type.Field("Amount", &CurrencyBar::Amount, Engine::Required);
    type.Field("Icon", &CurrencyBar::Icon, Engine::Required);
    type.Field("Type", &CurrencyBar::Type, Engine::Required);
    type.Field("ContentID", &CurrencyBar::ContentID);
    type.Action("ShowTooltip", &CurrencyBar::ShowTooltip);
}

void CurrencyBar::Init() {
    Amount->SetText("");
    // The icon is asked for once, for amount 0, so it stays the same however large the amount
    // grows.
    if (const auto* shop = CoreManager::Shop(); shop && shop->IconTable())
        Icon->Sprite = shop->IconTable()->GetCurrencyIcon(Type, 0, ContentID);
    RegisterAsync().Forget();
}

Engine::Task<> CurrencyBar::RegisterAsync() {
    auto* database = CoreManager::DB();
    if (!database) co_return;
    const auto currency = co_await database->Await<CurrencyData>();
    // The handler goes on before the first read, so that no change can fall between the two.
    // `Initialised` is set last: it tells `Cleanup` that there is a handler to take off.
    currency->RegisterCurrencyChangeHandler(Type, *this, ContentID);
    Refresh();
    Initialised = true;
}

// Without the currency data the text stays as it was.
void CurrencyBar::Refresh() {
    const auto currency = CoreManager::DB() ? CoreManager::DB()->Get<CurrencyData>() : nullptr;
    if (currency)
        Amount->SetText(Core::CoreUtilities::GetLocalisedNumberAbbreviation(currency->GetCurrency(Type, ContentID)));
}

void CurrencyBar::OnPointerDown(const Engine::PointerEvent&) {
    Down_ = true;
    // Unscaled time, so that a hold lasts as long while the game's time is slowed or stopped.
    PressTime_ = Engine::Time().UnscaledTime();
    HeldTooltip_ = false;
}

void CurrencyBar::OnPointerUp(const Engine::PointerEvent&) {
    Down_ = false;
    auto* tooltips = dynamic_cast<Presentation::ToolTipManager*>(CoreManager::ToolTip());
    // `HeldTooltip_` stays set until the next press, so that a tap action that arrives after this
    // release does not open the tooltip again in `ShowTooltip`.
    if (HeldTooltip_ && tooltips) tooltips->CloseOnceOpenedAsync().Forget();
}

// Opens the tooltip at most once in a press, when the finger has stayed down for `TapThreshold`. A
// finger that slides off clears `Down_` and ends the wait; while another tooltip is open, the
// tests are simply repeated on the next update.
void CurrencyBar::OnUpdate() {
    if (!Down_ || HeldTooltip_ || !Engine::Input().Enabled) return;
    if (Engine::Time().UnscaledTime() - PressTime_ < Engine::Finger::TapThreshold) return;
    // Only a tooltip of its own: one that was showing already is the press's to close, as any tap's.
    const auto* tooltips = dynamic_cast<const Presentation::ToolTipManager*>(CoreManager::ToolTip());
    if (!tooltips || tooltips->IsOpen()) return;
    ShowTooltip();
    // Set after the call, since `ShowTooltip` does nothing once it is set.
    HeldTooltip_ = true;
}

void CurrencyBar::ShowTooltip() {
    auto* tooltips = CoreManager::ToolTip();
    if (!tooltips || HeldTooltip_) return;
    const Data::Database::ItemData item{.RewardType = Type, .ObjectId = ContentID};
    tooltips->Show(item.GetMetaData().Description, &Engine::RectTransform::Of(Owner()), Engine::Color(1), false, false);
}

void CurrencyBar::Cleanup() {
    const auto currency = CoreManager::DB() ? CoreManager::DB()->Get<CurrencyData>() : nullptr;
    // Takes off only what `RegisterAsync` finished putting on, with the same type and content id.
    // The flag is cleared afterwards, so a second call does nothing.
    if (Initialised && CoreManager::Instance() && currency)
        currency->DeregisterCurrencyChangeHandler(Type, *this, ContentID);
    Initialised = false;
}

// The canvas, its group and the fader are used untested and so are required; `MarketButton` and
// `GoToShopTransform` are tested where they are used and may be left out.
void CurrencyBarController::Describe(Engine::Type<CurrencyBarController>& type) {
    type.Field("Canvas", &CurrencyBarController::Canvas, Engine::Required);
    type.Field("CanvasGroup", &CurrencyBarController::CanvasGroup, Engine::Required);
    type.Field("AlphaFader", &CurrencyBarController::AlphaFader, Engine::Required);
    type.Field("GoToShopTransform", &CurrencyBarController::GoToShopTransform);
    type.Field("SoftCurrencyAnimator", &CurrencyBarController::SoftCurrencyAnimator);
    type.Field("MarketButton", &CurrencyBarController::MarketButton);
    type.Action("GoToShop", &CurrencyBarController::GoToShop);
}

void CurrencyBarController::OnStart() {
    DefaultSortOrder = Canvas->SortOrder;
    CoreManager::RegisterCoreGameplaySystem<CurrencyBarController>(this);
    // Inactive counters are collected too, since `ShowTypes` can only switch on what is in this
    // list. Those whose own object is active at this moment become the default set, so their
    // authored state decides it.
    for (CurrencyBar* bar : Owner().GetComponentsInChildren<CurrencyBar>(Engine::Inactive::Include)) {
        CurrencyBars.emplace_back(bar);
        if (bar->Owner().ActiveSelf()) DefaultBars.emplace_back(bar);
    }
    Core::EventsBase::EventLoggedEvent().Subscribe(this, &CurrencyBarController::HandleEventLogged);
    ShowMarketButton();
    Started = true;
}

// The market's button depends on the state alone, so it is set again only when a state is entered;
// the overlay's own handling gets each event.
void CurrencyBarController::HandleEventLogged(const Core::EventsBase::EventArgs& args) {
    if (args.Type == Core::EventType::StateEnter) ShowMarketButton();
    FollowTownEvent(args);
}

void CurrencyBarController::ShowMarketButton() {
    if (MarketButton) MarketButton->SetActive(!StateManager::IsState<Korvex::StateManagement::State::Market>());
}

void CurrencyBarController::OnEnable() {
    Show(true);
}

void CurrencyBarController::OnDestroy() {
    // When another controller is the registered one, its entry stays.
    if (CoreManager::Instance() && CoreManager::Get<CurrencyBarController>() == this)
        CoreManager::DeregisterCoreGameplaySystem<CurrencyBarController>(this);
    Core::EventsBase::EventLoggedEvent().UnsubscribeAll(this);
}

float CurrencyBarController::Opacity() const {
    return CanvasGroup->Alpha;
}

void CurrencyBarController::Show(bool instant) {
    // Taps are taken at once, even while the counters are still fading in.
    CanvasGroup->BlocksRaycasts = true;
    (instant ? SetOpacityAsync(1) : FadeAsync(true)).Forget();
}

// Counters that fade out take no taps: a finger there reaches what lies behind, as the eye does.
void CurrencyBarController::Hide(bool instant) {
    CanvasGroup->BlocksRaycasts = false;
    (instant ? SetOpacityAsync(0) : FadeAsync(false)).Forget();
}

// The alpha is written an update after the call, once the fader has been stopped; until then
// `Opacity` still gives the old value.
Engine::Task<> CurrencyBarController::SetOpacityAsync(float opacity) {
    AlphaFader->Stop();
    co_await Engine::NextUpdate();
    CanvasGroup->Alpha = opacity;
}

// Stops the fade under way, lets an update pass and only then resets the fader and starts the new
// tween. A strip that stands at 0.6 when it is hidden fades from 0.6, not from 1.
Engine::Task<> CurrencyBarController::FadeAsync(bool in) {
    AlphaFader->Stop();
    co_await Engine::NextUpdate();
    AlphaFader->ResetCancellationSource();
    // From where the group stands, so that a fade never jumps.
    AlphaFader->TweenAsync(!in, Engine::CancellationSource(), CanvasGroup->Alpha).Forget();
}

// Types 3 and 5 become the pairs (3, 0) and (5, 0), so a counter with another content id never
// matches here.
void CurrencyBarController::ShowTypes(const std::vector<int>& types) {
    std::vector<std::pair<int, int>> pairs;
    for (const int type : types) pairs.emplace_back(type, 0);
    ShowTypes(pairs);
}

// Hides every counter, then switches on the first one that matches each pair. An empty list
// therefore leaves the strip bare, and a pair listed twice changes nothing.
void CurrencyBarController::ShowTypes(const std::vector<std::pair<int, int>>& typesWithContentID) {
    for (const auto& bar : CurrencyBars)
        if (bar) bar->Owner().SetActive(false);
    for (const auto& [type, contentID] : typesWithContentID) {
        const auto counter = std::ranges::find_if(CurrencyBars, [&](const Engine::Ref<CurrencyBar>& bar) {
            return bar && bar->Type.TypeID == type && bar->ContentID == contentID;
        });
        if (counter != CurrencyBars.end()) (*counter)->Owner().SetActive(true);
    }
}

void CurrencyBarController::RestoreDefault() {
    // A screen's set wins even when it is empty: an empty list means no counters, no list at all
    // means the default ones.
    if (ScreenTypes) {
        ShowTypes(*ScreenTypes);
        return;
    }
    for (const auto& bar : CurrencyBars)
        if (bar) bar->Owner().SetActive(false);
    for (const auto& bar : DefaultBars)
        if (bar) bar->Owner().SetActive(true);
}

// One set is kept, not a stack: a second call replaces the first, and `ClearScreenTypes` then
// leads to the default set.
void CurrencyBarController::SetScreenTypes(std::vector<int> types) {
    ScreenTypes = std::move(types);
    ShowTypes(*ScreenTypes);
}

// Hidden counters count too, so true does not mean that the counter is on the screen now.
bool CurrencyBarController::HasCounter(int type) const {
    return std::ranges::any_of(CurrencyBars, [type](const Engine::Ref<CurrencyBar>& bar) {
        return bar && bar->Type.TypeID == type && bar->ContentID == 0;
    });
}

void CurrencyBarController::ClearScreenTypes() {
    // The set must go first, or `RestoreDefault` would show it again.
    ScreenTypes.reset();
    RestoreDefault();
}

// Over a canvas at 20 the strip is drawn at 21. It is worked out from the given canvas, so
// repeated calls do not add up, and `DefaultSortOrder` keeps the value to return to.
void CurrencyBarController::OverlayOnCanvas(const Engine::Canvas& canvas) {
    Canvas->SortOrder = canvas.SortOrder + 1;
}

void CurrencyBarController::ResetSortOrder() {
    Canvas->SortOrder = DefaultSortOrder;
}

// The building's config is looked up first, so without it the market is not entered even when it
// is open. While the market is closed and `GoToShopTransform` is unset, nothing happens.
void CurrencyBarController::GoToShop() {
    const auto* buildings = CoreManager::Get<Korvex::Buildings::BuildingCollection>();
    const auto* config = buildings && buildings->BuildingMaster
                             ? buildings->BuildingMaster->GetBuildingInfo(Korvex::Buildings::BuildingId::Market)
                             : nullptr;
    if (!config) return Engine::Log::Warning("The market has no building to open it");
    // A market that needs no reveal is open once unlocked, as every building is; its record is never revealed.
    if (Korvex::Buildings::BuildingOpen(Korvex::Buildings::BuildingId::Market))
        return StateManager::ChangeState<Korvex::StateManagement::State::Market>();
    if (auto* tooltips = CoreManager::ToolTip(); tooltips && GoToShopTransform) {
        const std::string market = Presentation::Localised("STATE_MARKET");
        // The stored level is shown one higher: 4 is written as 5.
        tooltips->Show(Presentation::Localised("BUILDING_UNLOCKEDAT", market, config->LevelUnlocked + 1),
                       GoToShopTransform.Get(), Engine::Color(1), false, false);
    }
}

}  // namespace Studio::Shop
