// One card of a recruitment draw: filled from a rolled hero, it enters, is picked, turns over and shows the hero's
// quality; after the first recruit of a draw, a buy button over it offers the next price. The rules of who may
// recruit which card are the gacha screen's; the card calls it.
#pragma once

#include "engine/scene/component.h"

namespace Engine {
class Animator;
class Button;
class Image;
class Sprite;
class Text;
}  // namespace Engine

namespace Studio::Presentation {
class ToolTipComponent;
}

namespace Korvex::Characters {
class CharacterInstanceData;
}

namespace Korvex::HeroScreens {
class AlignmentSpriteEnumTable;
class RoleSpriteEnumTable;
}  // namespace Korvex::HeroScreens

namespace Korvex::Economy {

class GachaContent;

/// The buy button of one card.
class GachaRevealButton : public Engine::Component {
public:
    static void Describe(Engine::Type<GachaRevealButton>& type);

    Engine::Ref<Engine::Button> Button;
    Engine::Ref<Engine::Text> CostText;
    Engine::Ref<Engine::Image> CostIcon;
};

struct CardFactionOverride {
    static void Describe(Engine::Type<CardFactionOverride>& type);

    std::string Faction;
    std::shared_ptr<Engine::Sprite> CardBase;
    std::shared_ptr<Engine::Sprite> CardFrame;
};

class GachaCardController : public Engine::Component {
public:
    static void Describe(Engine::Type<GachaCardController>& type);

    Engine::Task<> Populate(Engine::Ref<GachaContent> content, std::shared_ptr<Characters::CharacterInstanceData> hero);
    Engine::Task<> CalculateMaxRating(std::shared_ptr<Characters::CharacterInstanceData> hero);
    void SetButton(GachaRevealButton& button);
    void UpdateCost(int cost, int costType, int costObjectId, int recruited);
    void Enter();
    void ForceEnter();
    void Reveal();
    void Clear();
    void SetQuality(int quality);
    /// A tap on the card.
    void Select();
    /// The buy button.
    void Purchase();

    // Moments of the card's animations.
    void PlaySoundCardEnter();
    void PlaySoundCardReveal();
    void AssignCurrentQualityMaterials();
    void Enable() { Enabled = true; }

    const std::shared_ptr<Characters::CharacterInstanceData>& Character() const { return Character_; }

    int Quality = 0;
    bool Enabled = false;
    bool Revealed = false;

private:
    std::shared_ptr<Engine::Sprite> FrameSprite;
    std::shared_ptr<Engine::Sprite> BaseSprite;
    Engine::Ref<Engine::Image> FrameSpriteRenderer;
    Engine::Ref<Engine::Image> BaseSpriteRenderer;
    Engine::Ref<Engine::Image> AlignmentSpriteRenderer;
    Engine::Ref<Engine::Image> BackAlignmentSpriteRenderer;
    Engine::Ref<Engine::Image> RoleSpriteRenderer;
    Engine::Ref<Engine::Image> PortraitSpriteRenderer;
    Engine::Ref<Engine::Image> AbilitySpriteRenderer;
    Engine::Ref<Engine::Image> PerkSpriteRenderer;
    Engine::Ref<Engine::Image> FactionSpriteRenderer;
    /// Tinted by the quality's glow colour.
    Engine::Ref<Engine::Image> GlowHighlightRenderer;
    Engine::Ref<Engine::SceneObject> Ability;
    Engine::Ref<Engine::SceneObject> Perk;
    std::vector<Engine::Color> GlowQualityColors;
    std::vector<CardFactionOverride> FactionOverrides;
    Engine::Ref<Engine::Text> NameText;
    Engine::Ref<Engine::Text> LvlClassText;
    Engine::Ref<Engine::Text> MaxRatingText;
    Engine::Ref<Engine::Animator> CardAnimator;
    std::shared_ptr<HeroScreens::AlignmentSpriteEnumTable> AlignmentIconTable;
    std::shared_ptr<HeroScreens::RoleSpriteEnumTable> RoleIconTable;
    Engine::Ref<Studio::Presentation::ToolTipComponent> AlignmentToolTip;
    Engine::Ref<Studio::Presentation::ToolTipComponent> RoleToolTip;

    std::shared_ptr<Characters::CharacterInstanceData> Character_;
    Engine::Ref<GachaContent> Content;
    Engine::Ref<GachaRevealButton> RevealButton;
};

}  // namespace Korvex::Economy
