// The end-turn button. Its picture follows the acting hero's turn-end effect; the player's control switches its look.
#pragma once

#include "combat/simulation/generators/generator_type.h"
#include "engine/scene/component.h"

namespace Engine {
class Animator;
class Button;
class CanvasGroup;
class Image;
class Sprite;
}  // namespace Engine

namespace Korvex::Characters {
class CharacterInstanceData;
}

namespace Korvex::Combat {

class EndTurnButton : public Engine::Component {
public:
    /// The button's picture for one turn-end effect.
    struct GeneratorRefToSprite {
        static void Describe(Engine::Type<GeneratorRefToSprite>& type);

        AssetReferenceGenerator Generator;
        std::shared_ptr<Engine::Sprite> Sprite;
    };

    static void Describe(Engine::Type<EndTurnButton>& type);

    /// Keeps the current picture when none matches the hero's turn-end effect.
    void SetCharacter(const Characters::CharacterInstanceData& instance);
    void SetActive(bool active);
    void Highlight();
    void Unhighlight();

    Engine::Ref<Engine::CanvasGroup> CanvasGroup;
    Engine::Ref<Engine::Button> Button;
    Engine::Ref<Engine::Image> EndTurnImage;
    std::vector<GeneratorRefToSprite> Sprites;
    Engine::Ref<Engine::SceneObject> HighlightObject;
    Engine::Ref<Engine::Animator> HighlightAnimator;

protected:
    void OnStart() override;
};

}  // namespace Korvex::Combat
