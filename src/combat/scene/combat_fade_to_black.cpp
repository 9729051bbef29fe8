/*
 * A timeline clip makes one behaviour per run, seeded from the asset's template; the behaviour
 * finds the presenter on creation and writes its own inverted value into the image on each
 * processed frame.
 */
#include "combat/scene/combat_fade_to_black.h"

#include "combat/scene/combat_visualiser.h"
#include "engine/reflect/type.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"

namespace Korvex::Combat {

void CombatFadeToBlackBehaviour::Describe(Engine::Type<CombatFadeToBlackBehaviour>& type) {
    type.Field("Alpha", &CombatFadeToBlackBehaviour::Alpha);
}

void CombatFadeToBlackBehaviour::OnPlayableCreate(const Engine::Playable&) {
    CombatVisualiser = Engine::Scenes().FindComponent<Combat::CombatVisualiser>();
}

void CombatFadeToBlackBehaviour::ProcessFrame(const Engine::Playable&) {
    // With no presenter found at creation, or no image set on it, the clip does nothing.
    if (!CombatVisualiser || !CombatVisualiser->FadeToBlackImage) return;
    // The image's opacity is the inverse: 0.25 here draws it at 0.75.
    CombatVisualiser->FadeToBlackImage->Color.a = 1.0f - Alpha;
}

void CombatFadeToBlackAsset::Describe(Engine::Type<CombatFadeToBlackAsset>& type) {
    type.Extends<Engine::PlayableAsset>();
    type.Field("template", &CombatFadeToBlackAsset::Template);
}

std::shared_ptr<Engine::PlayableBehaviour> CombatFadeToBlackAsset::CreatePlayable() const {
    auto behaviour = std::make_shared<CombatFadeToBlackBehaviour>();
    // Only this value is carried over; a field added to the behaviour must be copied here too.
    behaviour->Alpha = Template.Alpha;
    return behaviour;
}

}  // namespace Korvex::Combat
