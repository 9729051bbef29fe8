#pragma once

#include "engine/scene/component.h"

namespace Korvex::Combat {

/// An entity's health and shield bar on the battle canvas.
/// TODO: only what the entity visuals and the status change visualiser call; the bar itself belongs to the HUD.
class CanvasHealthBarController : public Engine::Component {
public:
    /// Moves the bar under the battle canvas, where it follows its entity on screen.
    virtual void ParentToCanvasTransform() {}
    /// As it was when the battle began.
    virtual void ResetToInitial() {}
    /// Starts the bar's own animation of a change. TODO: the animation.
    virtual void SetAndStartHealthChange(int healthChange, int shieldChange, int maxHealth) {
        static_cast<void>(healthChange), static_cast<void>(shieldChange), static_cast<void>(maxHealth);
    }
};

}  // namespace Korvex::Combat
