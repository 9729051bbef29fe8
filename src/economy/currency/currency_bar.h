// The strip of currency counters at the top of the hub and of the screens that spend currency. Each counter follows
// one saved amount; the controller chooses which counters show, fades the strip around building reveals and hub
// dialogues, and leads to the market. The controller is a game system, found as
// `CoreManager::Get<CurrencyBarController>()`.
#pragma once

#include <optional>

#include "core/core_manager.h"
#include "core/events/events.h"
#include "core/items/content_hash_id.h"
#include "core/items/game_object_type.h"
#include "data/save/model/database_node.h"
#include "engine/input/pointer.h"
#include "widgets/town_overlay.h"

namespace Engine {
class Animator;
class Canvas;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace Studio::Presentation {
class AlphaFader;
}

namespace Studio::Shop {

/// One counter: a currency's icon and its amount, abbreviated. A tap shows what the currency is until the next tap; a
/// finger held on the counter shows it while it stays down, as a finger held on a building does.
class CurrencyBar : public Engine::Component,
                    public Data::Database::INotifyDatabaseVariableChangedReceiver,
                    public Engine::IPointerHandler {
public:
    static void Describe(Engine::Type<CurrencyBar>& type);

    void Init();
    /// The currency's description, as a tooltip at the counter; nothing after a hold that showed it already.
    void ShowTooltip();
    void Cleanup();

    void OnPointerDown(const Engine::PointerEvent&) override;
    void OnPointerUp(const Engine::PointerEvent&) override;
    void OnPointerExit(const Engine::PointerEvent&) override { Down_ = false; }
    void OnUpdate() override;

    void HandleVariableChangedEvent(Data::Database::INotifyDatabaseVariableChanged&,
                                    Data::Database::DatabaseVariableChangeEventArgs&) override {
        Refresh();
    }

    Core::GameObjectTypeName Type;
    /// Of a counted kind's record; 0 for a plain currency.
    Studio::Core::ContentHashID ContentID;
    bool Initialised = false;

private:
    void OnStart() override { Init(); }
    void OnDestroy() override { Cleanup(); }
    Engine::Task<> RegisterAsync();
    void Refresh();

    Engine::Ref<Engine::Text> Amount;
    Engine::Ref<Engine::Image> Icon;

    bool Down_ = false;
    double PressTime_ = 0;
    /// The press now or last held showed the tooltip, which goes as the finger lifts.
    bool HeldTooltip_ = false;
};

class CurrencyBarController : public Korvex::Widgets::TownOverlay, public Core::ICoreSystem<CurrencyBarController> {
public:
    static void Describe(Engine::Type<CurrencyBarController>& type);

    void Show(bool instant);
    void Hide(bool instant);
    /// Only the counters of those kinds show, in content id 0.
    void ShowTypes(const std::vector<int>& types);
    /// Only the counters of those pairs of type id and content id show; a pair without a counter is skipped.
    void ShowTypes(const std::vector<std::pair<int, int>>& typesWithContentID);
    /// Back to the counters of the screen that is shown, when it asked for its own (`SetScreenTypes`), else to the
    /// default ones; a pop-up that showed its costs' counters calls it as it closes.
    void RestoreDefault();
    /// The counters that a screen keeps while it is shown, pop-ups over it included, until `ClearScreenTypes`.
    void SetScreenTypes(std::vector<int> types);
    void ClearScreenTypes();
    /// Whether the bar has a counter of that kind, in content id 0.
    bool HasCounter(int type) const;
    void OverlayOnCanvas(const Engine::Canvas& canvas);
    void ResetSortOrder();
    /// The market, once its building is open; until then a tooltip says when it opens.
    void GoToShop();

    float Opacity() const;

    Engine::Ref<Presentation::AlphaFader> AlphaFader;
    Engine::Ref<Engine::Animator> SoftCurrencyAnimator;

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDestroy() override;
    void ShowOverlay() override { Show(false); }
    void HideOverlay() override { Hide(false); }
    void HandleEventLogged(const Core::EventsBase::EventArgs& args);
    /// The market's button leads nowhere while the market is the screen shown, so it stands aside there.
    void ShowMarketButton();
    Engine::Task<> SetOpacityAsync(float opacity);
    Engine::Task<> FadeAsync(bool in);

    Engine::Ref<Engine::Canvas> Canvas;
    Engine::Ref<Engine::CanvasGroup> CanvasGroup;
    Engine::Ref<Engine::RectTransform> GoToShopTransform;
    Engine::Ref<Engine::SceneObject> MarketButton;
    std::vector<Engine::Ref<CurrencyBar>> CurrencyBars;
    std::vector<Engine::Ref<CurrencyBar>> DefaultBars;
    std::optional<std::vector<int>> ScreenTypes;
    int DefaultSortOrder = 0;
    bool Started = false;
};

}  // namespace Studio::Shop
