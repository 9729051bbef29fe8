/*
 * Shows the grey twin whenever the look's alpha is below one half, and keeps the twin's picture
 * and word equal to the look's while it is up.
 */
#include "combat/hud/controls/greyed_look.h"

#include "engine/reflect/type.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Korvex::Combat {

void GreyedLook::Describe(Engine::Type<GreyedLook>& type) {
    type.Field("Look", &GreyedLook::Look, Engine::Required);
    type.Field("Greyed", &GreyedLook::Greyed, Engine::Required);
    type.Field("Icon", &GreyedLook::Icon);
    type.Field("GreyIcon", &GreyedLook::GreyIcon);
    type.Field("Label", &GreyedLook::Label);
    type.Field("GreyLabel", &GreyedLook::GreyLabel);
}

bool GreyedLook::Dim() const {
    // Without a look this is false, so the twin stays hidden; an alpha of exactly 0.5 still counts
    // as lit.
    return Look && Look->Alpha < 0.5f;
}

void GreyedLook::OnLateUpdate() {
    if (!Greyed) return;
    const bool dim = Dim();
    if (Greyed->ActiveSelf() != dim) Greyed->SetActive(dim);
    if (!dim) return;
    // Copied in the same pass that shows the twin, so a stale icon or word from its last showing
    // is replaced.
    if (Icon && GreyIcon && GreyIcon->Sprite != Icon->Sprite) GreyIcon->Sprite = Icon->Sprite;
    if (Label && GreyLabel && GreyLabel->GetText() != Label->GetText()) GreyLabel->SetText(Label->GetText());
}

}  // namespace Korvex::Combat
