// The cover of a change of state as the framework reaches it; `ScreenTransition` fills it.
#pragma once

#include "engine/async/task.h"

namespace Studio::StateManagement {

/// The full-screen cover that hides loading. Its intro covers the screen and its outro uncovers it; input is blocked
/// from the start of the one to the end of the other.
class IScreenTransition {
public:
    virtual ~IScreenTransition() = default;

    /// From the start of the intro to the end of the outro.
    virtual bool IsTransitionActive() const = 0;

    /// Between the two, while the screen is fully covered.
    virtual bool IsActive() const = 0;

    /// Completes at once when a transition is active already.
    virtual Engine::Task<> StartIntro() = 0;
    virtual Engine::Task<> StartOutro() = 0;

    /// The cover's animator calls these as it leaves each half.
    virtual void CompleteIntro() = 0;
    virtual void CompleteOutro() = 0;
};

}  // namespace Studio::StateManagement
