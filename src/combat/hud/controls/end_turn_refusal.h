// On the end-turn button's disc, and on its place under the HUD for the while that the button is away: a tap on it
// while it is dim or away, as while the foes act or a hero's move plays out, would otherwise do nothing, and a player
// who taps again and again cannot tell that the taps are not lost in a slow game. It says in the corner's note why the
// turn does not end: that the battle waits for the note being read to be tapped away, that the foes are acting, or that
// the button waits for a hero to wait for orders. Auto-play,
// which keeps the button away, has its own note. The words on the foes stay only while a foe acts: a foes' turn can end
// before the note has been read, and the note would then say the opposite of the portrait that shows a hero acting.
// The HUD owns it; the button's own click is left untouched.
#pragma once

#include <string>

#include "engine/input/pointer.h"
#include "engine/scene/component.h"

namespace Engine {
class Button;
}

namespace Korvex::Combat {

class LastingNote;

class EndTurnRefusal : public Engine::Component, public Engine::IPointerHandler {
public:
    static void Describe(Engine::Type<EndTurnRefusal>& type);

    /// The disc's button: while it takes taps there is nothing to say.
    Engine::Ref<Engine::Button> Button;
    Engine::Ref<LastingNote> Note;
    /// The text keys: while the battle waits for its note to be read, while a foe acts, and otherwise.
    std::string NoteText;
    std::string FoesActText;
    std::string WaitText;

    void OnPointerDown(const Engine::PointerEvent& event) override;
    void OnPointerClick(const Engine::PointerEvent& event) override;

private:
    void OnUpdate() override;

    /// The words on the foes' turn that this put in the note, while they may still show.
    std::string SaidFoesAct_;
    /// Whether the button took taps as the finger came down: a tap that ends the turn dims the button before its
    /// click reaches this, and must not then be told that no turn ends.
    bool LitAtPress_ = false;
};

}  // namespace Korvex::Combat
