// Small controls that screens share: a button that repeats while held, one that does something else when held, one
// that opens an address outside the game, and a row of tabs. Placed and wired in authored content.
#pragma once

#include <optional>

#include "core/time/timer_manager.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"

namespace Studio::Presentation {

/// A button that, while held, clicks again and again, at an interval that moves from `StartingFireRate` toward
/// `TargetFireRate`. A short tap clicks once, as any button does.
class HoldButton : public Engine::Button {
public:
    static void Describe(Engine::Type<HoldButton>& type);

    /// One repetition; it arms the next while the button is held.
    void Execute();
    /// Ends the holding.
    void Clear();

    void OnPointerDown(const Engine::PointerEvent& event) override;
    void OnPointerUp(const Engine::PointerEvent& event) override;
    void OnPointerExit(const Engine::PointerEvent& event) override;

    /// Seconds before the first repetition, and the interval it starts from.
    float StartingFireRate = 0.5f;
    /// The interval that holding moves toward.
    float TargetFireRate = 0.1f;
    /// Seconds of interval change per second of holding.
    float RateChangePerSecond = 0.2f;
    std::optional<Core::TimerHandle> Handle;
    bool Down = false;
    /// The interval grows while held.
    bool IncreaseRate = false;
    /// Game-clock seconds at which the press began.
    double DownTime = 0;

protected:
    void OnWake() override;
    void OnDisable() override;

private:
    void Arm(double seconds);
};

/// A button that tells a hold from a tap: held for `HoldTime`, it runs `OnHold` and leaves out the click that the
/// release would bring; a shorter press clicks as any button does. With a `TapInput`, the input gate may keep the tap
/// back by that name while it lets the press, and so the hold, through: a guide that asks for another button can
/// still let a hero be held to look at, without letting the tap change what the guide counts on.
class LongPressButton : public Engine::Button {
public:
    static void Describe(Engine::Type<LongPressButton>& type);

    void OnPointerDown(const Engine::PointerEvent& event) override;
    void OnPointerUp(const Engine::PointerEvent& event) override;
    void OnPointerExit(const Engine::PointerEvent& event) override;
    void OnPointerClick(const Engine::PointerEvent& event) override;

    Engine::ActionList OnHold;
    float HoldTime = 0.5f;
    /// The name that a tap asks the input gate by, beside the press's own; none when the press alone decides.
    std::string TapInput;

protected:
    void OnDisable() override;

private:
    void Hold();
    void Clear();

    std::optional<Core::TimerHandle> Handle;
    /// The press under way has become a hold: its release is no click.
    bool Held = false;
};

class HyperLinkButton : public Engine::Component {
public:
    static void Describe(Engine::Type<HyperLinkButton>& type);

    /// The device's browser, or whatever handles the address, opens it.
    void OpenLink();

    std::string Link;
};

class TabButtons;

class TabButton : public Engine::Component {
public:
    static void Describe(Engine::Type<TabButton>& type);

    void SetOption(TabButtons& parent, std::string option);
    /// Bound to the tab's own button.
    void Click();
    void SetActive();
    void SetInactive();

    /// Shown while the tab is selected.
    Engine::Ref<Engine::SceneObject> Active;
    Engine::Ref<Engine::SceneObject> AssociatedObject;
    Engine::Ref<Engine::Text> Text;
    Engine::Color ActiveColor{1.0f};
    Engine::Color InactiveColor{1.0f};
    std::string Option;
    Engine::Ref<TabButtons> Parent;

private:
    void Show(bool selected);
};

/// A row of tabs of which those with one option are selected.
class TabButtons : public Engine::Component {
public:
    /// Gives the tabs found below the row their options in order, and selects `defaultTab`.
    void Setup(const std::vector<std::string>& tabOptions, const std::string& defaultTab);
    /// Selects without telling the subscribers.
    void SetTab(const std::string& tabName);
    void TabClicked(TabButton& button);

    /// With the clicked tab's option.
    Engine::Event<const std::string&> TabClickedAction;
    std::vector<Engine::Ref<TabButton>> Tabs;
};

}  // namespace Studio::Presentation
