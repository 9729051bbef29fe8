/*
 * Times a press in real seconds and, once it has lasted long enough, withholds the click and shows
 * the note once. The pointer events only record the press; the update decides when it is a hold.
 */
#include "combat/hud/controls/held_control_note.h"

#include "combat/hud/panels/lasting_note.h"
#include "core/services/i_localisation_manager.h"
#include "engine/async/clock.h"
#include "engine/input/input_system.h"
#include "engine/reflect/type.h"
#include "engine/ui/controls/toggle.h"

namespace Korvex::Combat {

void HeldControlNote::Describe(Engine::Type<HeldControlNote>& type) {
    type.Field("Note", &HeldControlNote::Note, Engine::Required);
    type.Field("Text", &HeldControlNote::Text, Engine::Required | Engine::NameIn("Text"));
    type.Field("TextWhileOn", &HeldControlNote::TextWhileOn, Engine::NameIn("Text"));
    type.Field("Toggle", &HeldControlNote::Toggle);
    type.Field("HoldSeconds", &HeldControlNote::HoldSeconds);
}

void HeldControlNote::OnPointerDown(const Engine::PointerEvent&) {
    Down_ = true;
    Held_ = false;
    DownAt_ = Engine::Time().RealTime();
}

void HeldControlNote::OnPointerUp(const Engine::PointerEvent&) {
    // `Held_` stays set until the next press or a disable, so `Held()` still tells after the
    // release what that press became.
    Down_ = false;
}

void HeldControlNote::OnUpdate() {
    // At the default 0.5, a press at 10.0 shows nothing at 10.4 and turns into a hold in the first
    // update from 10.5 on.
    if (!Down_ || Held_ || Engine::Time().RealTime() - DownAt_ < HoldSeconds) return;
    // The finger is still down on the button: its release presses nothing.
    Held_ = true;
    Engine::Input().WithholdClick();
    const bool on = Toggle && Toggle->IsOn() && !TextWhileOn.empty();
    if (Note) Note->Show(Studio::Presentation::Localised(on ? TextWhileOn : Text));
}

void HeldControlNote::OnDisable() {
    // A press left standing here would keep its old `DownAt_`, and could count as a hold as soon
    // as updates resume.
    Down_ = Held_ = false;
}

}  // namespace Korvex::Combat
