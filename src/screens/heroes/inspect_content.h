// The hero inspect screen: the content of the `Inspect` state, the full page of one hero of the roster. It shows the
// hero's model in the "Inspect" stage, its stats, items, icons and lock, and from it the player levels the hero up,
// ascends it, opens the forge's and the guild's upgrades and reads the class's lore. Whoever opens the screen writes
// the hero on the roster first; the page reads it at every populate and keeps it until the state is left.
#pragma once

#include <utility>
#include <vector>

#include "core/time/timer_manager.h"
#include "engine/assets/asset_reference.h"
#include "heroes/data/character_enums.h"
#include "state/components/state_content_component.h"
#include "widgets/enum_sprite_tables.h"

namespace Engine {
class Button;
class Image;
class ParticleSystem;
class PlayableDirector;
struct Rect;
class RectTransform;
class Slider;
class Sprite;
class Text;
class Toggle;
}  // namespace Engine

namespace Studio::Presentation {
class TextLocaliser;
class ToolTipComponent;
}  // namespace Studio::Presentation

namespace Korvex::Combat {
class XPConfig;
}

namespace Korvex::Characters {
class CharacterInstanceData;
class CharacterQualityData;
}  // namespace Korvex::Characters

namespace Korvex::Widgets {
class HeroItemThumbnail;
}

namespace Korvex::HeroScreens {

class AscendPopup;
class InspectVFXController;

/// The forge's or the guild's confirmation of raising one item of a hero. The inspect screen opens it with the
/// thumbnail's picture; the confirmation calls `InspectContent::OnUpgraded` once the item is raised.
class IHeroItemUpgradeConfirm {
public:
    virtual ~IHeroItemUpgradeConfirm() = default;
    virtual void Setup(Characters::CharacterSubObjectTypes type, std::shared_ptr<Engine::Sprite> sprite,
                       std::shared_ptr<Characters::CharacterInstanceData> character) = 0;
};

class InspectContent : public Studio::StateManagement::StateContentComponent {
public:
    using Hero = std::shared_ptr<Characters::CharacterInstanceData>;

    static void Describe(Engine::Type<InspectContent>& type);

    void Populate() override;
    void Depopulate() override;
    void OnUpdate() override;
    /// Fills the page from the roster's pending hero, and loads its model when asked.
    void DoPopulate(bool refreshModel);
    void SetupCurrencyBar() const;
    /// The counters of what the page's buttons spend, as pairs of type id and content id, in the header's order.
    std::vector<std::pair<int, int>> SpentCounters() const;
    void CheckLoreNotification() const;
    void RefreshStats();
    void RefreshLevelInfo();
    void RefreshLevelUp();
    void RefreshAscend();
    /// After the forge or the guild has raised one of the hero's items.
    void OnUpgraded(Characters::CharacterSubObjectTypes type);

    // Bound to the page's controls.
    void InspectWeapon();
    void InspectArmour();
    void InspectAbility();
    void InspectPerk();
    void ShowAlignmentTooltip() const;
    void ShowRoleTooltip() const;
    void ToggleLock();
    void ShowLockState(bool locked);
    void LevelUp();
    void GoToForge();
    void GoToGuild();

    /// Experience items that buy the rest of the hero's level; what the roster's purchase charges.
    int CurrentLevelUpCost() const;
    /// What `cost` tokens pay beyond the experience that the level still needs; a bought level does not keep it.
    int LevelUpExcess(int cost) const;
    /// The experience that the hero's level still needs, or nothing at a level the table does not hold.
    std::optional<int> MissingXP() const;
    /// The level's cap at the hero's quality.
    int LevelCap() const;
    bool LevelUpRunning() const { return LevelUpRunning_; }
    const std::vector<Engine::Ref<InspectVFXController>>& Controllers() const { return VFXControllers; }
    /// Whether the page still shows `hero`: a celebration that waited for its numbers plays only then.
    bool Shows(const Hero& hero) const { return hero && Character == hero && Owner().ActiveInHierarchy(); }
    /// Ends every celebration on the page and its stage.
    void StopCelebrations();

    std::shared_ptr<Combat::XPConfig> XPConfig;
    std::shared_ptr<Characters::CharacterQualityData> QualityData;
    Engine::Ref<Engine::SceneObject> Loading;
    Engine::Ref<Engine::SceneObject> LoreButton;
    /// The ways to the forge and the guild, offered while the building is open.
    Engine::Ref<Engine::SceneObject> ForgeButton;
    Engine::Ref<Engine::SceneObject> GuildButton;
    /// The room at the sheet's foot that a guide's box stands in, there while a dialogue runs; the sheet is as tall as
    /// its parts otherwise.
    Engine::Ref<Engine::SceneObject> GuideRoom;
    /// How far above the screen's foot the guide's room reaches, in the interface's units: on a screen taller than
    /// 16:9 it grows down to there, since a box at the screen's foot rises only a little way off it.
    float GuideRoomFootMargin = 0.0f;
    /// Empty strips between the sheet's parts. On a screen taller than 16:9 they share out the height that would lie
    /// bare under the sheet, past the guide's room and its margin: the sheet then leaves under it what 16:9 leaves,
    /// and a guide's room that opens takes that and moves none of the parts.
    std::vector<Engine::Ref<Engine::SceneObject>> SheetGaps;
    /// The room at the sheet's foot for the ways to the forge and the guild, there while one of them is offered and
    /// the guide's room, which holds them, is not.
    Engine::Ref<Engine::SceneObject> WaysRoom;
    std::vector<Engine::Ref<Engine::SceneObject>> LiteExcludeObjects;
    /// What a note about the price of a level must leave in sight besides the hero himself on the stage: the counters
    /// it speaks of, the hero's figures and the lines about him.
    std::vector<Engine::Ref<Engine::SceneObject>> NoteKeepsClearOf;
    /// How long that note stands, in seconds; the banner's own time when negative.
    float NoteDisplayTime = -1.0f;
    std::shared_ptr<Widgets::AlignmentSpriteEnumTable> AlignmentTable;
    std::shared_ptr<Widgets::RoleSpriteEnumTable> RoleTable;
    std::shared_ptr<Widgets::QualitySpriteEnumTable> QualityTable;
    std::shared_ptr<Widgets::QualitySpriteEnumTable> LevelIconTable;
    Engine::Ref<Engine::Text> Name;
    Engine::Ref<Engine::Text> Class;
    Engine::Ref<Engine::Text> QualityFactionInfo;
    Engine::Ref<Engine::Text> Rating;
    Engine::Ref<Engine::Text> Health;
    Engine::Ref<Engine::Text> Strength;
    Engine::Ref<Engine::Text> Defence;
    Engine::Ref<Engine::Text> Dexterity;
    Engine::Ref<Engine::Text> Level;
    Engine::Ref<Engine::SceneObject> BoostedStrength;
    Engine::Ref<Engine::SceneObject> BoostedDefence;
    Engine::Ref<Engine::SceneObject> BoostedDexterity;
    Engine::Color NormalStatColor{1};
    Engine::Color BoostedStatColor{1};
    Engine::Ref<Engine::Text> XP;
    Engine::Ref<Engine::Slider> XPSlider;
    Engine::Ref<Engine::Button> LevelUpButton;
    Engine::Ref<Engine::Text> LevelUpCost;
    /// Under the level-up button: how much of the level's experience one token pays.
    Engine::Ref<Engine::Text> LevelUpNote;
    Engine::Ref<Engine::Image> LevelImage;
    Engine::Ref<Widgets::HeroItemThumbnail> Weapon;
    Engine::Ref<Widgets::HeroItemThumbnail> Armour;
    Engine::Ref<Widgets::HeroItemThumbnail> Ability;
    Engine::Ref<Widgets::HeroItemThumbnail> Perk;
    Engine::Ref<Engine::SceneObject> NoWeapon;
    Engine::Ref<Engine::SceneObject> NoArmour;
    Engine::Ref<Engine::SceneObject> NoAbility;
    Engine::Ref<Engine::SceneObject> NoPerk;
    Engine::Ref<Engine::Image> QualityIcon;
    Engine::Ref<Engine::Image> AlignmentIcon;
    /// A line under the icons that says what the hero's alignment beats, so that its sign is read without a tap.
    Engine::Ref<Engine::Text> AlignmentMeaning;
    Engine::Ref<Engine::Image> RoleIcon;
    Engine::Ref<Engine::Image> FactionIcon;
    Engine::Ref<Engine::Image> FactionFrame;
    Widgets::FactionSpriteTable FactionFrames;
    Engine::Ref<Engine::RectTransform> ModelTransform;
    Engine::Ref<Engine::SceneObject> AscendButton;
    Engine::Ref<Engine::SceneObject> AscendButtonText;
    /// Stands where the ascend button would, for a hero already at its class's top quality, and says why there is none.
    Engine::Ref<Engine::SceneObject> TopQuality;
    Engine::Ref<HeroScreens::AscendPopup> AscendPopup;
    Engine::Ref<Engine::PlayableDirector> LevelUpDirector;
    std::vector<Engine::Ref<Engine::SceneObject>> LevelUpHighlights;
    Engine::Ref<Engine::SceneObject> LevelUpNotification;
    Engine::Ref<Engine::SceneObject> AscendNotification;
    Engine::Ref<Engine::Toggle> LockToggle;
    /// The switch's words, which say whether the hero is locked: the knob alone does not tell which side is on.
    Engine::Ref<Studio::Presentation::TextLocaliser> LockLabel;
    /// What the lock does, said of the state that the switch shows, so that the words and the switch agree.
    Engine::Ref<Studio::Presentation::TextLocaliser> LockMeaning;
    /// On a page whose switch is left out, how the lock stands and where it is turned, so that a lock that cannot be
    /// turned here is not read as gone. Hidden wherever the switch shows.
    Engine::Ref<Engine::SceneObject> LockState;
    Engine::Ref<Studio::Presentation::TextLocaliser> LockStateText;
    std::vector<std::shared_ptr<Engine::Sprite>> EquipmentFrames;
    std::vector<Engine::Ref<Engine::Image>> ColorQualityImages;
    std::vector<Engine::Ref<Engine::ParticleSystem>> ColorQualityParticleSystems;
    float VFXColorMultiply = 1.5f;
    std::vector<Engine::Ref<InspectVFXController>> VFXControllers;
    Engine::Ref<Studio::Presentation::ToolTipComponent> QualityTooltip;
    Engine::Ref<Studio::Presentation::ToolTipComponent> FactionTooltip;
    /// Objects that carry an `IHeroItemUpgradeConfirm`.
    Engine::Ref<Engine::SceneObject> ForgeUpgradeConfirm;
    Engine::Ref<Engine::SceneObject> GuildUpgradeConfirm;

    Hero Character;
    Engine::TemplateReference VisualRef;
    Engine::Ref<Engine::SceneObject> Model;
    bool InitialLocked = false;
    int CurrentPopulateIndex = 0;
    Studio::Core::TimerHandle DBWriteHandle;

private:
    Engine::Task<> LoadModelAsyncVoid(Hero hero);
    Engine::Task<> DoLevelUpAsyncVoid(Hero hero);
    Engine::Task<> PlayLevelUpButtonVFX();
    void StopLevelUpButtonVFX();
    // The steps of `DoPopulate`, in its order.
    void ShowIdentity(const Characters::CharacterInstanceData& hero);
    void ShowItems(const Characters::CharacterInstanceData& hero);
    void ShowClassIcons(const Characters::CharacterInstanceData& hero);
    /// Ascension, its pop-up and the lock.
    void ShowControls(const Hero& hero);
    void ShowFaction(const Characters::CharacterInstanceData& hero);
    void TintByQuality(const Characters::CharacterInstanceData& hero);
    void SetItem(Characters::CharacterSubObjectTypes type);
    void OpenConfirm(const Engine::Ref<Engine::SceneObject>& confirm, Characters::CharacterSubObjectTypes type,
                     const Engine::Ref<Widgets::HeroItemThumbnail>& thumb) const;
    void ShowTooltip(const std::string& key, const Engine::Ref<Engine::Image>& icon) const;
    /// Opens the sheet's foot for a guide's box and for the ways out, as far as they are there.
    void ShowSheetFoot();
    /// Grows the open guide's room down to its margin above the screen's foot, never shorter than authored.
    void FitGuideRoom();
    /// Shares out over the sheet's empty strips what lies under the sheet past the guide's least room and its margin,
    /// with that room open or closed; whether it changed them.
    bool FitSheetGaps();
    /// The guide's room as authored.
    float GuideRoomLeast();
    /// What the stage's camera shows of the hero's figure, in screen pixels; none before his model has come.
    std::optional<Engine::Rect> FigureOnScreen() const;

    bool LevelUpRunning_ = false;
    /// Where the levels bought on this page began: the gains that rise over the stats count from there, so that a
    /// run of level-ups shows all that its tokens bought, not only its last level.
    std::weak_ptr<Characters::CharacterInstanceData> BoughtFromHero_;
    int BoughtFromLevel_ = 0;
    std::optional<float> GuideRoomHeight_;
    Korvex::Quality BoughtAtQuality_{};
};

}  // namespace Korvex::HeroScreens
