/*
 * Shows the end turn button lit or dim, gives it the sprite that belongs to the acting character's
 * turn-end generator, and passes highlight requests to an animator. It starts dim and takes no
 * press until SetActive turns it on. Ending the turn itself is not done here.
 */
#include "combat/hud/controls/end_turn_button.h"

#include "combat/simulation/generators/korvex_ce_generator_data.h"
#include "engine/animation/animator.h"
#include "engine/reflect/type.h"
#include "engine/render/resources/texture.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "heroes/character_instance_data.h"

namespace Korvex::Combat {

void EndTurnButton::GeneratorRefToSprite::Describe(Engine::Type<GeneratorRefToSprite>& type) {
    type.Field("Generator", &GeneratorRefToSprite::Generator);
    type.Field("Sprite", &GeneratorRefToSprite::Sprite);
}

void EndTurnButton::Describe(Engine::Type<EndTurnButton>& type) {
    type.Field("CanvasGroup", &EndTurnButton::CanvasGroup);
    type.Field("Button", &EndTurnButton::Button);
    type.Field("EndTurnImage", &EndTurnButton::EndTurnImage);
    type.Field("Sprites", &EndTurnButton::Sprites);
    type.Field("HighlightObject", &EndTurnButton::HighlightObject);
    type.Field("HighlightAnimator", &EndTurnButton::HighlightAnimator);
}

void EndTurnButton::OnStart() {
    // As the ability toggle: nothing ends a turn until a hero waits for the player.
    SetActive(false);
}

// Picks the first entry whose generator matches the character's. When nothing matches, or the
// character has no such generator, the button keeps the sprite it had.
void EndTurnButton::SetCharacter(const Characters::CharacterInstanceData& instance) {
    const auto& wanted = instance.TurnEndGeneratorDataRef;
    if (!wanted || !EndTurnImage) return;
    // An empty address never counts as a match, or two different generators without one would pass
    // for the same.
    for (const GeneratorRefToSprite& entry : Sprites) {
        // Compared by address, as two loads of one asset are the same generator.
        if (entry.Generator && (entry.Generator == wanted ||
                                (!wanted->Address().empty() && entry.Generator->Address() == wanted->Address()))) {
            EndTurnImage->Sprite = entry.Sprite;
            return;
        }
    }
}

void EndTurnButton::SetActive(bool active) {
    // Fading alone would not stop presses, so the look and the button's response are switched
    // together.
    if (CanvasGroup) CanvasGroup->Alpha = active ? 1.0f : 0.1f;
    if (Button) Button->Interactable = active;
}

void EndTurnButton::Highlight() {
    // The trigger names here and in Unhighlight must match those in the animator's own setup.
    if (HighlightAnimator) HighlightAnimator->SetTrigger("highlight");
}

void EndTurnButton::Unhighlight() {
    if (HighlightAnimator) HighlightAnimator->SetTrigger("unhighlight");
}

}  // namespace Korvex::Combat
