#pragma once

#include "engine/scene/component.h"

namespace Engine {
class Animator;
}

namespace Studio::StateManagement {

class IContentTweener;

/// The base of a screen, on the root of its template. Its state's root owns it: it is made, hidden, when the state's
/// data loads, and shown and hidden as the state is entered and left.
class StateContentComponent : public Engine::Component {
public:
    static void Describe(Engine::Type<StateContentComponent>& type);

    /// Once, after the screen has been made.
    virtual Engine::Task<> OnLoad() { return {}; }

    /// Fills the screen from the current data. The object is active during the call, and hidden again for one frame.
    virtual void Populate() {}
    virtual void Depopulate() {}

    virtual Engine::Task<> EnableStateContentAsyncVoid();
    virtual Engine::Task<> DisableStateContentAsyncVoid();

    /// Whether an element of the screen is still on its way in, not yet where it stays.
    bool TweeningIn() const;

protected:
    /// Plays the screen in and out: states tagged "enabled" and "disabled", triggers "enable" and "disable".
    Engine::Ref<Engine::Animator> ContentAnimator;
    /// Tween in, in this order, each time the screen is shown, and go back to their start when it is hidden.
    std::vector<Engine::Ref<IContentTweener>> ContentTweeners;

    /// Exists while the screen is shown, and is cancelled when it is hidden.
    std::optional<Engine::CancellationSource> StateObjectDisableTokenSource;

private:
    /// Counts the calls to show and hide, so that one which has been overtaken gives way.
    int LatestRequest_ = 0;
};

}  // namespace Studio::StateManagement
