// The in-battle panel that shows one combatant in detail: its hero, its stats against their base values, its
// alignment and role, its ability, perk and talent, and every effect acting on it with the turns left. The presenter
// fills it and opens the inspect modal; while it is open the battlefield hears no touch.
#pragma once

#include "engine/assets/template.h"
#include "engine/scene/component.h"

namespace Engine {
class GridLayout;
class Image;
class LineLayout;
class RectTransform;
class Text;
}  // namespace Engine

namespace Studio::Presentation {
class TextLocaliser;
class ToolTipComponent;
}  // namespace Studio::Presentation

namespace Korvex::Characters {
class CharacterInstanceData;
}

namespace Korvex::Widgets {
class AlignmentSpriteEnumTable;
class CharacterDataInspect;
class HeroItemThumbnail;
class HeroThumbnail;
class RoleSpriteEnumTable;
}  // namespace Korvex::Widgets

namespace Korvex::Combat {

class Combatant;
class KorvexCEEffectInstance;
class KorvexCEModInstance;
class KorvexCEReceiver;

/// One modifier's line of an effect entry.
class CombatInspectModDescription : public Engine::Component {
public:
    static void Describe(Engine::Type<CombatInspectModDescription>& type);

    Engine::Ref<Engine::Image> ModImage;
    std::string TurnLocString;
    Engine::Ref<Engine::Text> ModDescription;
};

/// One perk or applied effect of the list.
class CombatInspectEffectDescription : public Engine::Component {
public:
    static void Describe(Engine::Type<CombatInspectEffectDescription>& type);

    Engine::Ref<Engine::Text> EffectNameText;
    Engine::Ref<Engine::Text> TurnsText;
    /// Exactly one shows: the constant one for a perk, the active one for an applied effect.
    Engine::Ref<Engine::Image> ConstantBackground;
    Engine::Ref<Engine::Image> ActiveBackground;
    std::string TurnsLocString;
    /// What the lines below were made from; the lines are placed in the layout, not made at run time.
    Engine::TemplateOf<CombatInspectModDescription> ModifierDescriptionTemplate;
    /// Used from the first; every entry has at least one.
    std::vector<Engine::Ref<CombatInspectModDescription>> ModifierDescriptions;
};

class CombatInspectCombatant : public Engine::Component {
public:
    static void Describe(Engine::Type<CombatInspectCombatant>& type);

    /// Fills the whole panel. Touches stop reaching the battlefield even for no combatant.
    void Populate(Combatant* combatant);
    /// Bound to the panel's close control.
    void Close() { Owner().SetActive(false); }
    /// Bound to the item thumbnails: the detail panel tells what the fighter's ability, perk or talent does.
    void InspectAbility();
    void InspectPerk();
    void InspectTalent();

    /// The value text of a modifier: "+2.5" for a gain, and in the colour of its kind.
    static std::string ModifierValueText(float value, float appliedValue, int buffType, Engine::Color positive,
                                         Engine::Color negative);

    Engine::Ref<Engine::SceneObject> EffectsObject;
    /// Where the entries lie and what they were made from; the entries are placed in the layout, not made at run time.
    Engine::Ref<Engine::SceneObject> EffectListRoot;
    Engine::TemplateOf<CombatInspectEffectDescription> EffectDescriptionTemplate;
    std::vector<Engine::Ref<CombatInspectEffectDescription>> InspectEffects;
    Engine::Ref<Widgets::HeroThumbnail> HeroThumb;
    Engine::Ref<Engine::Text> CurrentHP;
    Engine::Ref<Engine::Text> Rating;
    Engine::Ref<Engine::Text> Health;
    Engine::Ref<Engine::Text> Strength;
    Engine::Ref<Engine::Text> Defence;
    Engine::Ref<Engine::Text> Dexterity;
    std::shared_ptr<Widgets::AlignmentSpriteEnumTable> AlignmentTable;
    std::shared_ptr<Widgets::RoleSpriteEnumTable> RoleTable;
    Engine::Ref<Engine::Image> AlignmentIcon;
    Engine::Ref<Engine::Image> RoleIcon;
    Engine::Ref<Studio::Presentation::ToolTipComponent> AlignmentToolTip;
    Engine::Ref<Studio::Presentation::ToolTipComponent> RoleToolTip;
    /// Beside each disc, the fighter's sign in words and what its bubble says, so that nothing needs a tap to be read.
    Engine::Ref<Engine::Text> AlignmentValue;
    Engine::Ref<Engine::Text> AlignmentMeaning;
    Engine::Ref<Engine::Text> RoleValue;
    Engine::Ref<Engine::Text> RoleMeaning;
    /// The row of the three thumbnails, which leaves the layout when none of them is shown.
    Engine::Ref<Engine::SceneObject> ItemsObject;
    Engine::Ref<Widgets::HeroItemThumbnail> Ability;
    Engine::Ref<Widgets::HeroItemThumbnail> Perk;
    Engine::Ref<Widgets::HeroItemThumbnail> Talent;
    /// Under each thumbnail, its own name, above the word for what kind of thing it is.
    Engine::Ref<Engine::Text> AbilityName;
    Engine::Ref<Engine::Text> PerkName;
    Engine::Ref<Engine::Text> TalentName;
    Engine::Ref<Widgets::CharacterDataInspect> CharacterInspect;
    Engine::Color NeutralModColour{1.0f};
    Engine::Color PositiveModColour{0.4f, 1.0f, 0.45f, 1.0f};
    Engine::Color NegativeModColour{1.0f, 0.35f, 0.3f, 1.0f};
    Engine::Ref<Studio::Presentation::TextLocaliser> ActiveEffectsLocaliser;
    /// The fighter's signs and its list of effects stand under its items, or under its portrait and stats, wherever
    /// the two halves of the window end nearest together, so that neither leaves a quarter of the window bare.
    Engine::Ref<Engine::SceneObject> Traits;
    Engine::Ref<Engine::SceneObject> UnderPortrait;
    /// The panel's window, which keeps its margins around `FittedContent` and no more: a fighter with nothing to list,
    /// or a few effects, is not shown above an empty half of a window.
    Engine::Ref<Engine::RectTransform> FittedWindow;
    Engine::Ref<Engine::LineLayout> FittedContent;
    std::shared_ptr<Characters::CharacterInstanceData> Character;

protected:
    void OnDisable() override;

private:
    void PopulateEffects(const Combatant& combatant, const KorvexCEReceiver& receiver);
    /// An applied effect: its name, a line for each of its modifiers and the most turns that any of them has left.
    void ShowEffect(CombatInspectEffectDescription& entry, const KorvexCEEffectInstance& effect,
                    const std::vector<const KorvexCEModInstance*>& modifiers) const;
    void ShowStat(const Engine::Ref<Engine::Text>& text, int value, int base) const;
    void ShowTraits(const Characters::CharacterInstanceData& hero);
    /// Every entry as tall as the one with the most lines, so that a list of perks of one line each is not three
    /// times as tall as its words.
    void FitEntries(Engine::GridLayout& grid);
    /// The effects band as tall as its filled rows, up to its authored height, and the window around the content.
    void FitWindow();
    void ArrangeHalves();

    bool TouchOff_ = false;
    /// The authored heights of the effects band and of the window's margins, taken at the first fitting.
    std::optional<float> FullBandHeight_;
    float BandHeading_ = 0;
    std::optional<float> FullCellHeight_;
    std::optional<float> WindowMargins_;
    /// Where the signs and the effects stand as authored, under the items: the half that they leave and come back to.
    Engine::Ref<Engine::SceneObject> UnderItems_;
    int TraitsIndex_ = 0;
};

}  // namespace Korvex::Combat
