// The new-hero reveal: the content of the `NewHero` state. It shows, one at a time, the heroes that the player has
// just gained: each one's model plays its entrance in the "NewHero" stage against its faction's backdrop, while the
// page gives its name, quality, class, icons, projected rating, stats, ability and perk. A feature that grants a hero
// fills it as a `NewHeroReveal` and then changes to `NewHero`.
#pragma once

#include "engine/assets/asset_reference.h"
#include "engine/async/cancellation.h"
#include "state/components/state_content_component.h"
#include "state/state_type.h"
#include "widgets/enum_sprite_tables.h"
#include "widgets/new_hero_reveal.h"

namespace Engine {
class Image;
class ParticleSystem;
class Text;
}  // namespace Engine

namespace Studio::Presentation {
class TextLocaliser;
class ToolTipComponent;
}  // namespace Studio::Presentation

namespace Korvex::Characters {
class CharacterInstanceData;
class CharacterQualityData;
}  // namespace Korvex::Characters

namespace Korvex::Widgets {
class CharacterDataInspect;
class HeroItemThumbnail;
}  // namespace Korvex::Widgets

namespace Korvex::HeroScreens {

/// The entrance of a new hero inside the "NewHero" stage. Its animator's clips call back at their moments.
class NewHeroSequenceController : public Engine::Component {
public:
    static void Describe(Engine::Type<NewHeroSequenceController>& type);

    /// Plays the entrance for the model; completes once a clip has called `Finish`.
    Engine::Task<> Populate(std::shared_ptr<Characters::CharacterInstanceData> character,
                            Engine::Ref<Engine::SceneObject> model);
    void Clear();
    void Finish() { Finished = true; }
    void PlayVFX(int index);
    void PlayCharacterAnimation();

    std::vector<Engine::Ref<Engine::ParticleSystem>> VFX;
    Engine::Ref<Engine::Animator> SequenceAnimator;
    Engine::Ref<Engine::Animator> CharacterAnimator;
    bool Finished = false;
};

class NewHeroContent : public Studio::StateManagement::StateContentComponent, public Widgets::NewHeroReveal {
public:
    static void Describe(Engine::Type<NewHeroContent>& type);

    void Populate() override;
    void Depopulate() override;
    void Continue();
    void SetCanContinue() { CanContinue = true; }
    void EnableTooltips();
    void PlaySfxNewHeroText();
    void InspectAbility();
    void InspectPerk();

    std::shared_ptr<Characters::CharacterQualityData> QualityData;
    /// The banner's title, whose authored key is the form for a man.
    Engine::Ref<Studio::Presentation::TextLocaliser> Title;
    Engine::Ref<Engine::Text> Name;
    Engine::Ref<Engine::Text> Class;
    Engine::Ref<Widgets::HeroItemThumbnail> Ability;
    Engine::Ref<Widgets::HeroItemThumbnail> Perk;
    /// The ability's and the perk's own names under their icons, as the profile of a figure shows them, so that the
    /// page says what the hero can do before any tap.
    Engine::Ref<Engine::Text> AbilityName;
    Engine::Ref<Engine::Text> PerkName;
    Engine::Ref<Engine::Image> QualityIcon;
    Engine::Ref<Engine::Image> AlignmentIcon;
    Engine::Ref<Engine::Image> RoleIcon;
    Engine::Ref<Engine::SceneObject> FactionObject;
    Engine::Ref<Engine::Image> FactionIcon;
    Engine::Ref<Engine::Image> FactionFrame;
    Engine::Ref<Engine::Image> FactionFill;
    Engine::Color FactionFillColor{1};
    Engine::Ref<Engine::Text> Rating;
    /// The words before the rating, which name the level that it is for.
    Engine::Ref<Engine::Text> RatingLabel;
    Engine::Ref<Engine::Text> Strength;
    Engine::Ref<Engine::Text> Defence;
    Engine::Ref<Engine::Text> Dexterity;
    Engine::Ref<Engine::Text> Alignment;
    Engine::Ref<Engine::Text> Role;
    Engine::Ref<Engine::SceneObject> BoostedStrength;
    Engine::Ref<Engine::SceneObject> BoostedDefence;
    Engine::Ref<Engine::SceneObject> BoostedDexterity;
    /// Says what a gifted stat's green arrow compares, shown while one of the three has it.
    Engine::Ref<Engine::SceneObject> GiftedNote;
    Engine::Color NormalStatColor{1};
    Engine::Color BoostedStatColor{1};
    std::shared_ptr<Widgets::AlignmentSpriteEnumTable> AlignmentTable;
    std::shared_ptr<Widgets::RoleSpriteEnumTable> RoleTable;
    std::shared_ptr<Widgets::QualitySpriteEnumTable> QualityTable;
    Widgets::FactionSpriteTable FactionFrames;
    Engine::Ref<Widgets::CharacterDataInspect> CharacterInspect;
    Engine::Ref<Studio::Presentation::ToolTipComponent> QualityTooltip;
    Engine::Ref<Studio::Presentation::ToolTipComponent> FactionTooltip;
    Engine::Ref<Studio::Presentation::ToolTipComponent> AlignmentTooltip;
    Engine::Ref<Studio::Presentation::ToolTipComponent> RoleTooltip;

    Hero Character;
    Engine::TemplateReference VisualRef;
    Engine::Ref<Engine::SceneObject> Model;
    bool CanContinue = false;
    /// The title's authored key, read at the first hero.
    std::optional<std::string> TitleKey;
    std::optional<Engine::CancellationSource> CleanUpCancellationSource;

private:
    void ShowNextHero();
    void ShowStats();
    void CleanUp();
    Engine::Task<> LoadModelAsyncVoid(Hero hero, Engine::CancellationToken token);
};

}  // namespace Korvex::HeroScreens
