// A switch of the battle HUD that stays in sight while it is on, however the rest of the HUD fades between turns and
// effects: auto-play's button, which is the way to stop it. Like the pause's button it holds only within a room, from
// the HUD's first showing there until the room is decided, so it goes with the rest as the screen fades between rooms.
// While the foes act it stays too, off as well as on: that is when a player waiting for the heroes' turn reaches for
// it, and a tap there switches it on at once, for the heroes' next turn. Otherwise, while it is off, it fades with the
// HUD. A scripted scene that holds the HUD keeps it too. It lives on the switch, which must not carry a fader of its
// own, so that the HUD's fades leave it to this.
#pragma once

#include "engine/scene/component.h"

namespace Engine {
class CanvasGroup;
class Toggle;
}  // namespace Engine

namespace Studio::Presentation {
class CanvasGroupFaderGroup;
}

namespace Korvex::Combat {

class CombatSimulator;

class ShownWhileOn : public Engine::Component {
public:
    static void Describe(Engine::Type<ShownWhileOn>& type);

    Engine::Ref<Engine::Toggle> Toggle;
    /// The switch's own look, faded here alone.
    Engine::Ref<Engine::CanvasGroup> Look;
    /// The HUD's fades, which it follows while off.
    Engine::Ref<Studio::Presentation::CanvasGroupFaderGroup> Group;
    /// Switched off while the HUD is away, it fades out over this time rather than vanish under the finger.
    float FadeTime = 0.3f;

    /// How opaque it is to be drawn now.
    float Wanted() const;

private:
    void OnLateUpdate() override;
    /// Whether a foe's turn holds it in sight: only once the HUD has shown in the room, and not once it is decided.
    /// Keeps `ShownInRoom_` up to date.
    bool HeldForFoes();

    Engine::Ref<CombatSimulator> Simulator_;
    bool Searched_ = false;
    bool HudWasAway_ = false;
    bool ShownInRoom_ = false;
    bool HoldingForFoes_ = false;
    /// Left of the fade out after it was switched off, from 1 down to 0.
    float Lingering_ = 0;
};

}  // namespace Korvex::Combat
