/*
 * Keeps a button's short note and whether the player has put it aside, and writes both to a text
 * and an optional plate that the caller passes in on each call.
 */
#include "combat/hud/controls/button_note.h"

#include "engine/input/input_system.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Korvex::Combat {

void ButtonNote::Set(const std::string& words, Engine::Text* text, Engine::SceneObject* plate) {
    // Setting the same words again, as a repeated refresh would, does not bring back a note that
    // was put aside.
    if (words != Words_) PutAside_ = false;
    Words_ = words;
    Show(text, plate);
}

void ButtonNote::PutAsideOnAPressElsewhere(Engine::SceneObject& button, Engine::Text* text,
                                           Engine::SceneObject* plate) {
    if (Words_.empty() || PutAside_) return;
    const Engine::InputSystem& input = Engine::Input();
    if (!input.WasPressed() || !input.IsPointerDown()) return;
    // A press on the button itself leaves the note standing.
    if (Engine::RectTransform::Of(button).ScreenRect().Contains(input.PointerPosition())) return;
    PutAside_ = true;
    Show(text, plate);
}

void ButtonNote::Show(Engine::Text* text, Engine::SceneObject* plate) const {
    if (!text) return;
    const bool shown = !Words_.empty() && !PutAside_;
    text->SetText(Words_);
    text->Owner().SetActive(shown);
    if (plate) plate->SetActive(shown);
}

}  // namespace Korvex::Combat
