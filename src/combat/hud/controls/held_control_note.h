// Words on what one of the battle's buttons does, for a finger held on it: the hold explains the button and presses
// nothing, as a hold on a figure or on the ability's button explains them; a tap still presses it. It lives on the
// button's own object, beside the control, and says its words in the note under the corner's buttons.
#pragma once

#include <string>

#include "engine/input/pointer.h"
#include "engine/scene/component.h"

namespace Engine {
class Toggle;
}

namespace Korvex::Combat {

class LastingNote;

class HeldControlNote : public Engine::Component, public Engine::IPointerHandler {
public:
    static void Describe(Engine::Type<HeldControlNote>& type);

    Engine::Ref<LastingNote> Note;
    /// The text key of what the button does; for a switch, what it does while it is off.
    std::string Text;
    /// For a switch, the key of what it does while it is on; empty when it says the same.
    std::string TextWhileOn;
    Engine::Ref<Engine::Toggle> Toggle;
    /// How long a finger stays down before it is a hold, in real seconds: auto-play speeds the battle's clock.
    float HoldSeconds = 0.5f;

    void OnPointerDown(const Engine::PointerEvent& event) override;
    void OnPointerUp(const Engine::PointerEvent& event) override;

    /// Whether the press under way has become a hold.
    bool Held() const { return Held_; }

private:
    void OnUpdate() override;
    void OnDisable() override;

    bool Down_ = false;
    bool Held_ = false;
    double DownAt_ = 0;
};

}  // namespace Korvex::Combat
