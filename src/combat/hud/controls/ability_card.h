// A draggable ability card of the battle HUD: what a dialogue's drag hint needs of it, the ghost image that follows a
// drag and whether the player holds it. Lives in the HUD, under the combat scene.
#pragma once

#include "engine/scene/component.h"

namespace Engine {
class Image;
}

namespace Korvex::Combat {

class AbilityCard : public Engine::Component {
public:
    static void Describe(Engine::Type<AbilityCard>& type);

    /// True while the player holds the card.
    bool PickedUp = false;
    Engine::Ref<Engine::Image> GhostCursorImage;
    Engine::Ref<Engine::SceneObject> GhostAbilityCardTransform;
    Engine::Ref<Engine::SceneObject> GhostCursorTransform;
};

}  // namespace Korvex::Combat
