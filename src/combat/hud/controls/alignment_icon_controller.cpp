/*
 * Shows one alignment icon or hides it, taking the sprite from a table looked up by alignment.
 */
#include "combat/hud/controls/alignment_icon_controller.h"

#include "engine/render/resources/texture.h"
#include "engine/ui/image.h"

namespace Korvex::Combat {

void AlignmentIconController::Describe(Engine::Type<AlignmentIconController>& type) {
    type.Field("AlignmentIcon", &AlignmentIconController::AlignmentIcon, Engine::Required);
    type.Field("IconTable", &AlignmentIconController::IconTable);
}

void AlignmentIconController::SetIcon(CharacterAlignment alignment) {
    if (!AlignmentIcon) return;
    AlignmentIcon->SetEnabled(alignment != CharacterAlignment::None);
    // Without a table the icon is still switched on and keeps the sprite it already had.
    if (alignment != CharacterAlignment::None && IconTable) AlignmentIcon->Sprite = IconTable->Get(alignment);
}

}  // namespace Korvex::Combat
