// One hero slot of the team selection: the hero's name, class, power, alignment, role and faction, and the ways to
// explain them or to look at the hero closely. Owned by the team selection's screen.
#pragma once

#include "engine/assets/asset_reference.h"
#include "engine/scene/component.h"
#include "world/map/roster_queries.h"

namespace Engine {
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace Korvex::Characters {
class CharacterQualityData;
}

namespace Korvex::Widgets {
class AlignmentSpriteEnumTable;
class RoleSpriteEnumTable;
}  // namespace Korvex::Widgets

namespace Studio::Presentation {
class ToolTipComponent;
}

namespace Korvex::Map {

class MapKorvexSelect;

class KorvexSlot : public Engine::Component {
public:
    static void Describe(Engine::Type<KorvexSlot>& type);

    /// Shows the hero, or an empty slot for null.
    Engine::Task<> Populate(Hero character);
    void Cleanup();
    /// Makes this the slot that the next pick fills, and opens the tray.
    void Click();
    /// Opens the hero page on the hero shown, keeping the team being chosen.
    void Inspect();
    /// Says whether the hero's power is enough for the encounter.
    void ShowRatingTooltip();
    void ShowAlignmentTooltip();
    void ShowRoleTooltip();

    const Hero& Character() const { return Character_; }
    /// Whether the hero shown wears the red "+" that says it can be made stronger now.
    bool ShowsBadge() const;

    Engine::Ref<Engine::SceneObject> Empty;
    Engine::Ref<Engine::SceneObject> Populated;
    Engine::Ref<Engine::SceneObject> Loading;
    Engine::Ref<MapKorvexSelect> Parent;
    std::shared_ptr<Characters::CharacterQualityData> QualityData;
    Engine::Ref<Engine::Image> Frame;
    std::vector<Engine::Ref<Engine::Text>> Names;
    std::vector<Engine::Ref<Engine::Text>> ClassLevelInfos;
    Engine::Ref<Engine::SceneObject> Labels;
    Engine::Ref<Engine::SceneObject> SelectedObject;
    Engine::Ref<Engine::Text> Rating;
    std::shared_ptr<Widgets::RoleSpriteEnumTable> RoleTable;
    std::shared_ptr<Widgets::AlignmentSpriteEnumTable> AlignmentTable;
    Engine::Ref<Engine::Image> AlignmentIcon;
    Engine::Ref<Engine::Image> RoleIcon;
    /// Shown only for a hero of a faction.
    Engine::Ref<Engine::SceneObject> FactionObject;
    Engine::Ref<Engine::Image> FactionImage;
    /// Marks a hero who can be improved now.
    Engine::Ref<Engine::SceneObject> Notification;
    Engine::Ref<Studio::Presentation::ToolTipComponent> AlignmentTooltip;
    Engine::Ref<Studio::Presentation::ToolTipComponent> RoleTooltip;
    /// The hero's portrait, shown in place of the figure where no stage serves the team selection.
    Engine::Ref<Engine::Image> Portrait;
    /// Where on screen the hero's figure stands, on the team selection's stage.
    Engine::Ref<Engine::RectTransform> ModelTransform;
    /// The loaded figure, which the slot owns.
    Engine::Ref<Engine::SceneObject> Model;
    /// Euler angles, in degrees, given to the figure.
    Engine::Vec3 ModelRotation{0.0f};
    /// What `Model` was made from.
    Engine::TemplateReference VisualRef;
    int CurrentPopulateIndex = 0;

private:
    /// A tooltip with an already localised message over that target; nothing without a hero.
    void ShowTooltip(const std::string& message, Engine::SceneObject* target) const;
    void ShowTraits(const Characters::CharacterInstanceData& character);
    /// Loads the hero's figure onto the stage, unless a later fill or a change of screen has come first.
    Engine::Task<> LoadModelAsync(Hero character, int generation);

    Hero Character_;
};

}  // namespace Korvex::Map
