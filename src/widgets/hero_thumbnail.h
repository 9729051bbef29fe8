// The list item of every list of the player's heroes, and the small picture of one of a hero's items. A thumbnail
// keeps no state but its hero: the markers that it shows follow the state that is current when it redraws.
#pragma once

#include "core/items/quality.h"
#include "engine/async/task.h"
#include "presentation/ui/lists/conveyor_list_item.h"

namespace Engine {
class Animator;
class Image;
class Slider;
class Sprite;
class Text;
}  // namespace Engine

namespace Korvex::Characters {
class CharacterInstanceData;
class CoreCharacterData;
}  // namespace Korvex::Characters

namespace Korvex::Widgets {

class AlignmentSpriteEnumTable;
class QualitySpriteEnumTable;

/// A screen that hears the taps on its hero thumbnails. A tap on an empty slot passes null.
class IHeroThumnailClickHandler {
public:
    virtual ~IHeroThumnailClickHandler() = default;
    virtual void CharacterClicked(std::shared_ptr<Characters::CharacterInstanceData> character) = 0;
};

/// A screen whose choice of heroes the thumbnails mark: the team being chosen on the embark screen, the heroes to
/// retire, the heroes to sacrifice in the guild.
class IHeroThumbnailSelection {
public:
    virtual ~IHeroThumbnailSelection() = default;
    virtual bool IsHeroSelected(const Characters::CharacterInstanceData& character) const = 0;
};

class HeroThumbnail : public Studio::Presentation::ConveyorListItem {
public:
    static void Describe(Engine::Type<HeroThumbnail>& type);

    /// For a thumbnail outside a grid.
    void Populate(std::shared_ptr<Characters::CharacterInstanceData> character);
    void Populate(int index) override;
    void Refresh() override;
    /// Shows the markers as the current state and the hero ask, as a refresh does, leaving the rest as it is.
    void RefreshMarkers();
    void Click();
    /// Opens the hero's own page, the short one that leads back to this screen.
    void Inspect();

    /// The level's experience as "35/120", or the max-level text at the quality's cap.
    static std::string GetXPString(Quality quality, int level, int xp);

    std::shared_ptr<Characters::CharacterInstanceData> Character;
    bool SetInactiveIfCharacterNull = false;

    // The parts that a screen animating the thumbnail writes to; any may be missing.
    Engine::Text* ClassText() const { return Class.Get(); }
    Engine::Text* LevelText() const { return Level.Get(); }
    Engine::Text* XPText() const { return XP.Get(); }
    Engine::Slider* XPSliderControl() const { return XPSlider.Get(); }
    Engine::SceneObject* DiedMarker() const { return Died.Get(); }
    /// Marks a hero who fell with the skull, which stands in the faction's corner, or takes the mark away.
    void ShowFallen(bool fallen);
    /// The faction's icon; null where the layout has none.
    Engine::Image* FactionIcon() const { return FactionImage.Get(); }
    /// The mark of a hero that can be made stronger now, a red arrow in the barracks; null where the layout has none.
    Engine::SceneObject* EnhanceMarker() const { return NotificationEnhance.Get(); }
    /// The words on a level-1 hero's barracks card that say its level can be bought; null where the layout has none.
    Engine::SceneObject* FirstLevelMarker() const { return FirstLevelHint.Get(); }

private:
    /// A card shown again shows the hero as he is now: a lore page claimed or a level bought on his page while the
    /// card was hidden takes its marker away before the player sees the card.
    void OnEnable() override;
    Engine::Task<> LoadPortraitAsync(std::shared_ptr<Characters::CharacterInstanceData> character);

    Engine::Ref<Engine::SceneObject> Empty;
    Engine::Ref<Engine::SceneObject> Populated;
    Engine::Ref<Engine::SceneObject> Selected;
    Engine::Ref<Engine::SceneObject> Died;
    Engine::Ref<Engine::SceneObject> Locked;
    Engine::Ref<Engine::SceneObject> InTeam;
    Engine::Ref<Engine::SceneObject> NotificationEnhance;
    Engine::Ref<Engine::SceneObject> NotificationCollect;
    /// In the barracks, on the card of a level-1 hero whose level the tokens held would buy: the words that say to tap
    /// the card for it, where the arrow, which leaves a first level out there, is not.
    Engine::Ref<Engine::SceneObject> FirstLevelHint;
    Engine::Ref<Engine::Text> Name;
    Engine::Ref<Engine::Text> Class;
    Engine::Ref<Engine::Text> Level;
    Engine::Ref<Engine::Text> XP;
    /// The hero's power, the figure that a list sorted by power orders its cards by. Lists that show it name it.
    Engine::Ref<Engine::Text> Power;
    std::shared_ptr<AlignmentSpriteEnumTable> ALignmentIconTable;
    std::shared_ptr<QualitySpriteEnumTable> FrameIconTable;
    std::shared_ptr<QualitySpriteEnumTable> BGIconTable;
    std::shared_ptr<QualitySpriteEnumTable> LevelIconTable;
    Engine::Ref<Engine::Image> FrameImage;
    Engine::Ref<Engine::Image> BGImage;
    Engine::Ref<Engine::Image> LevelImage;
    Engine::Ref<Engine::Image> ThumbnailImage;
    Engine::Ref<Engine::Image> AlignmentImage;
    Engine::Ref<Engine::Image> FactionImage;
    Engine::Ref<Engine::SceneObject> XPBar;
    Engine::Ref<Engine::Slider> XPSlider;
};

/// One ability, perk, weapon or armour of a hero.
class HeroItemThumbnail : public Engine::Component {
public:
    using SpriteGetter = std::function<Engine::Task<std::shared_ptr<Engine::Sprite>>()>;

    static void Describe(Engine::Type<HeroItemThumbnail>& type);

    /// `level` is what to show, or -1 to hide it.
    void SetData(std::shared_ptr<Characters::CoreCharacterData> data, SpriteGetter spriteGetter, int level,
                 bool canUpgrade);
    void SetVFXTrigger(const std::string& trigger);
    /// The frame behind the picture, such as an item level's.
    void SetBackground(std::shared_ptr<Engine::Sprite> sprite);
    /// The picture as it is shown now.
    Engine::Image* ImageControl() const { return Image.Get(); }
    /// The red plus of an item that can be upgraded now; null where the layout has none.
    Engine::SceneObject* UpgradeMarker() const { return Notification.Get(); }

    std::shared_ptr<Characters::CoreCharacterData> Data;

private:
    Engine::Task<> LoadImageAsync(SpriteGetter spriteGetter);

    Engine::Ref<Engine::SceneObject> Content;
    Engine::Ref<Engine::Image> Image;
    Engine::Ref<Engine::Image> BG;
    Engine::Ref<Engine::SceneObject> Loading;
    Engine::Ref<Engine::SceneObject> Notification;
    Engine::Ref<Engine::Text> Level;
    Engine::Ref<Engine::Animator> VFX;
};

}  // namespace Korvex::Widgets
