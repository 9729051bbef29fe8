// The back key. Each screen or pop-up that answers it carries a handler, and only the newest enabled one is told.
#pragma once

#include "core/scene_singleton.h"
#include "engine/scene/action_list.h"

namespace Studio::Core {

class SystemButtonEventsHandler : public Engine::Component {
public:
    static void Describe(Engine::Type<SystemButtonEventsHandler>& type);

    void Press() const;

    /// For code; a press runs the authored calls first.
    Engine::Event<> BackButtonPressed;

private:
    void OnEnable() override;
    void OnDisable() override;

    Engine::ActionList AuthoredResponse;
};

/// The one dispatcher. It is created at its first use and lasts for the run.
class SystemButtonEventHandlerStack : public SceneSingleton<SystemButtonEventHandlerStack> {
public:
    /// A press that cannot be answered now is dropped.
    void CallBackButtonPressed();

    /// The key is ignored until start-up sets this.
    bool SystemButtonEnabled = false;

    /// Raised for a press of the key while it is ignored, as through a new player's tutorial, so that a screen can say
    /// why nothing happens. It reaches no handler. A window that only tells is closed by the key all the same.
    Engine::Event<> PressedWhileIgnored;

private:
    friend class SystemButtonEventsHandler;

    /// Polls the key after the frame's updates: a screen that comes in during them, a frame after its state began,
    /// has its handler on the stack by then, and the press is that screen's rather than the one's that it covers.
    void OnLateUpdate() override;
    /// Whether the newest handler lies in a window that only tells, which the key may always close.
    bool ReadingWindowOnTop() const;
    /// Past the dialogue's claim: during a screen transition, or with no handler, nothing happens.
    void PressNewest() const;

    /// Oldest first.
    std::vector<Engine::Ref<SystemButtonEventsHandler>> ButtonStack;
};

/// For a back button on the screen, which works even while the key is ignored.
class SystemButtonEventsCaller : public Engine::Component {
public:
    static void Describe(Engine::Type<SystemButtonEventsCaller>& type);

    void CallBackButton() const { SystemButtonEventHandlerStack::Instance()->CallBackButtonPressed(); }
};

}  // namespace Studio::Core
