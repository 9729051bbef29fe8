// One card of a recruitment draw, in the town's "Gacha" stage: filled from a rolled hero, it enters, is picked, turns
// over and shows the hero's quality in its glow, its charged sparks and its sound; after the first recruit of a draw,
// a buy button floats over it with the next price. The rules of who may recruit which card are the gacha screen's;
// the card calls it. The stage owns the cards; the gacha screen owns the buy buttons and pairs them with the cards.
#pragma once

#include "engine/input/pointer.h"
#include "engine/scene/component.h"
#include "heroes/data/character_enums.h"

namespace Engine {
class Animator;
class Button;
class Image;
class Material;
class MeshRenderer;
class ParticleSystem;
class Sprite;
class SpriteRenderer;
class Text;
}  // namespace Engine

namespace Korvex::Widgets {
class WorldTransformTracker;
}

namespace Studio::Presentation {
class TextLocaliser;
}

namespace Korvex::Characters {
class CharacterInstanceData;
}

namespace Korvex::Widgets {
class AlignmentSpriteEnumTable;
class RoleSpriteEnumTable;
class ToolTipComponent3D;
}  // namespace Korvex::Widgets

namespace Korvex::Economy {

class GachaContent;

/// The buy button of one card, on the screen, kept over its card as the stage's camera sees it.
class GachaRevealButton : public Engine::Component {
public:
    static void Describe(Engine::Type<GachaRevealButton>& type);

    Engine::Ref<Engine::Button> Button;
    Engine::Ref<Engine::Text> CostText;
    Engine::Ref<Engine::Image> CostIcon;
    Engine::Ref<Widgets::WorldTransformTracker> Tracker;
    /// The button's words, which say which pick of the draw it buys: each costs more than the one before, so the
    /// price is never read as the offer's own.
    Engine::Ref<Studio::Presentation::TextLocaliser> Label;
    std::string SecondPick;
    std::string ThirdPick;

private:
    void OnEnable() override;
    void OnDisable() override;
};

struct CardFactionOverride {
    static void Describe(Engine::Type<CardFactionOverride>& type);

    std::string Faction;
    std::shared_ptr<Engine::Sprite> CardBase;
    std::shared_ptr<Engine::Sprite> CardFrame;
};

class GachaCardController : public Engine::Component, public Engine::IPointerHandler {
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
    /// The ability's or the perk's full text, from a tap on its icon.
    void Inspect(Characters::CharacterSubObjectTypes type);
    void InspectAbility();
    void InspectPerk();

    // Moments of the card's animations.
    void PlaySoundCardEnter();
    void PlaySoundCardReveal();
    void AssignCurrentQualityMaterials();
    void EnableVFXPerQualityLevel();
    void ResetParentedParticleFX();
    void PlayVFX(int index);
    void Enable() { Enabled = true; }

    /// A tap on the card's own collider picks it. A finger held on it picks nothing: it shows the tip that a tap
    /// picks, since a recruit cannot be taken back.
    void OnPointerDown(const Engine::PointerEvent&) override;
    void OnPointerUp(const Engine::PointerEvent&) override;
    void OnPointerClick(const Engine::PointerEvent&) override;

    const std::shared_ptr<Characters::CharacterInstanceData>& Character() const { return Character_; }

    int Quality = 0;
    bool Enabled = false;
    bool Revealed = false;
    /// Seconds of real time after which a press is a hold, which no longer picks.
    float HoldTime = 0.5f;
    /// What a hold on a face-down card shows over it, raised by `HoldTipRise` canvas units from its middle so that the
    /// finger does not cover it.
    std::string HoldTip;
    float HoldTipRise = 0;

private:
    bool InspectShown() const;
    bool TakesTaps() const;
    void OnUpdate() override;
    void ShowHoldTip();

    std::shared_ptr<Engine::Sprite> FrameSprite;
    std::shared_ptr<Engine::Sprite> BaseSprite;
    Engine::Ref<Engine::SpriteRenderer> FrameSpriteRenderer;
    Engine::Ref<Engine::SpriteRenderer> BaseSpriteRenderer;
    Engine::Ref<Engine::SpriteRenderer> AlignmentSpriteRenderer;
    Engine::Ref<Engine::SpriteRenderer> BackAlignmentSpriteRenderer;
    Engine::Ref<Engine::SpriteRenderer> RoleSpriteRenderer;
    Engine::Ref<Engine::SpriteRenderer> PortraitSpriteRenderer;
    Engine::Ref<Engine::SpriteRenderer> AbilitySpriteRenderer;
    Engine::Ref<Engine::SpriteRenderer> PerkSpriteRenderer;
    Engine::Ref<Engine::SpriteRenderer> FactionSpriteRenderer;
    Engine::Ref<Engine::MeshRenderer> GlowHighlightRenderer;
    /// Sparks that take the material of the shown quality.
    std::vector<Engine::Ref<Engine::SceneObject>> ChargedFXParticles;
    Engine::Ref<Engine::SceneObject> Ability;
    Engine::Ref<Engine::SceneObject> Perk;
    /// By quality; an entry may be empty.
    std::vector<std::shared_ptr<Engine::Material>> GlowQualityMaterials;
    std::vector<std::shared_ptr<Engine::Material>> ChargedFXQualityMaterials;
    std::vector<CardFactionOverride> FactionOverrides;
    Engine::Ref<Engine::Text> NameText;
    Engine::Ref<Engine::Text> LvlClassText;
    /// Names the alignment under its sign on the back, so that the sign means something before the card turns.
    Engine::Ref<Engine::Text> BackAlignmentText;
    Engine::Ref<Engine::Text> MaxRatingText;
    /// The words before it, which name the level that the power is for.
    Engine::Ref<Engine::Text> MaxRatingLabel;
    std::vector<Engine::Ref<Engine::ParticleSystem>> VFX;
    Engine::Ref<Engine::Animator> CardAnimator;
    std::shared_ptr<Widgets::AlignmentSpriteEnumTable> AlignmentIconTable;
    std::shared_ptr<Widgets::RoleSpriteEnumTable> RoleIconTable;
    Engine::Ref<Widgets::ToolTipComponent3D> AlignmentToolTip;
    Engine::Ref<Widgets::ToolTipComponent3D> RoleToolTip;
    /// Where the buy button floats.
    Engine::Ref<Engine::SceneObject> RevealButtonTransform;

    std::shared_ptr<Characters::CharacterInstanceData> Character_;
    Engine::Ref<GachaContent> Content;
    Engine::Ref<GachaRevealButton> RevealButton;
    /// The unscaled time at which the finger now on the card went down: a stalled frame does not make a tap a hold.
    std::optional<double> PressedAt_;
    /// The press was taken, and its release over the card may pick it.
    bool Armed_ = false;
    bool Held_ = false;
};

/// The ability or perk icon of a card: a tap that ends on it opens that item's full text.
class GachaCardInspectable : public Engine::Component, public Engine::IPointerHandler {
public:
    static void Describe(Engine::Type<GachaCardInspectable>& type);

    void OnPointerClick(const Engine::PointerEvent&) override;

    /// The card above it when none is named.
    Engine::Ref<GachaCardController> CardController;
    Characters::CharacterSubObjectTypes Type = Characters::CharacterSubObjectTypes::Ability;

private:
    void OnWake() override;
};

}  // namespace Korvex::Economy
