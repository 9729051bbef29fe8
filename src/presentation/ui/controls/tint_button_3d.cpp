/*
 * Paints a list of sprites in a pressed or normal colour as the pointer acts on the object, after
 * asking an optional handler, found once on waking, whether a press may tint.
 */
#include "presentation/ui/controls/tint_button_3d.h"

#include "engine/reflect/type.h"

namespace Studio::Presentation {

void TintButton3D::Describe(Engine::Type<TintButton3D>& type) {
    type.Field("Sprites", &TintButton3D::Sprites);
    type.Field("Normal", &TintButton3D::Normal);
    type.Field("Pressed", &TintButton3D::Pressed);
}

// Climbs from this object towards the root and stops at the first handler, so a nearer one wins
// over one further up.
void TintButton3D::OnWake() {
    for (Engine::SceneObject* object = &Owner(); object && !Handler_; object = object->Parent()) {
        for (Engine::Component* component : object->GetComponents<Engine::Component>()) {
            if (dynamic_cast<ITintButton3DHandler*>(component)) {
                Handler_ = component;
                break;
            }
        }
    }
}

ITintButton3DHandler* TintButton3D::Handler() const {
    return Handler_ ? dynamic_cast<ITintButton3DHandler*>(Handler_.Get()) : nullptr;
}

void TintButton3D::OnPointerDown(const Engine::PointerEvent&) {
    ITintButton3DHandler* handler = Handler();
    // Without a handler every press tints; a handler can refuse each press anew.
    if (!handler || handler->CanTint()) Paint(Pressed);
}

void TintButton3D::Paint(Engine::Color color) {
    for (const auto& sprite : Sprites) {
        if (sprite) sprite->Color = color;
    }
}

}  // namespace Studio::Presentation
