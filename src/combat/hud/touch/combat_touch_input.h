// How the player touches the battlefield: a tap picks by the battle's priorities (the acting hero, the occupants of
// touched cells, reachable cells, the selection), dragging the acting hero's figure reports the cell or entity under
// the finger, and holding fills a progress image and then hands the figure under the finger its held gesture. The
// player's control listens while it waits for input; nothing here applies a rule. Lives in the combat scene.
#pragma once

#include "combat/grid/grid_types.h"
#include "engine/render/layer_mask.h"
#include "engine/scene/component.h"

namespace Engine {
class Camera;
class Image;
struct Finger;
struct RaycastHit;
}  // namespace Engine

namespace Korvex::Combat {

class CombatSimulator;
class EntityVisualBase;
class FigureAside;

/// A tap on the battlefield.
class CombatTouchSelect : public Engine::Component {
public:
    static void Describe(Engine::Type<CombatTouchSelect>& type);

    /// Raised with the chosen figure and the tapping finger.
    static Engine::Event<Engine::Component&, const Engine::Finger*>& SelectableSelected();

    /// What a tap there would choose; null when nothing, or when no hero of the player's is acting.
    Engine::SceneObject* TryGetComponent(Engine::Vec2 screenPosition);
    /// The same when it is a figure, the acting hero's or another's, and not a cell.
    Engine::SceneObject* FigureAt(Engine::Vec2 screenPosition);
    /// A tap there that was made on something in front of the battlefield and was meant for it, as a tip's overlay
    /// passes it on: it chooses as the finger's own tap would.
    void TapAt(Engine::Vec2 screenPosition);
    /// The battle's pick among the hits, nearest first, and the figure drawn in front at that point, if any.
    Engine::SceneObject* SelectFromRaycastHits(const std::vector<Engine::RaycastHit>& hits,
                                               EntityVisualBase* drawn = nullptr) const;

    Engine::Ref<Engine::Camera> Camera;
    Engine::LayerMask LayerMask;
    Engine::Ref<Combat::CombatSimulator> CombatSimulator;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleTap(const Engine::Finger& finger);
};

/// Dragging the acting hero's figure, or, with a screen-position override, a card of the HUD: then it reads the
/// battlefield under the override for as long as it is enabled, and being disabled ends the drag.
class CombatTouchDragTranslatePlane : public Engine::Component {
public:
    static void Describe(Engine::Type<CombatTouchDragTranslatePlane>& type);

    /// Raised when the target under the dragging finger changes. A lost target is a point that lies on no cell.
    static Engine::Event<Engine::Vec3>& PositionSnapped();
    static Engine::Event<>& DragEnded();
    /// Where a lost target is reported: off every grid.
    static constexpr Engine::Vec3 OffTheGrid{-1e6f, -1e6f, -1e6f};

    /// The same for a drag's cursor.
    Engine::SceneObject* SelectFromRaycastHits(const std::vector<Engine::RaycastHit>& hits,
                                               EntityVisualBase* drawn = nullptr) const;

    Engine::Ref<Engine::Camera> Camera;
    Engine::LayerMask LayerMask;
    ArenaGrid::GridEntityCategory PriorityCategories = ArenaGrid::GridEntityCategory::Combatant;
    bool PrioritiseOnAbility = false;
    Engine::Ref<Combat::CombatSimulator> CombatSimulator;
    Engine::Ref<Engine::SceneObject> CurrentSnappedTransform;
    /// An interface object whose place on the screen is read instead of the finger's.
    Engine::Ref<Engine::SceneObject> ScreenPositionOverride;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Translate(Engine::Vec2 screenPoint);
    void HandleDown(const Engine::Finger& finger);
    void HandleUpdate(const Engine::Finger& finger);
    void HandleUp(const Engine::Finger& finger);

    /// The acting hero's figure, while a drag of it may run.
    Engine::Ref<Engine::SceneObject> Dragged_;
    bool Dragging_ = false;
};

/// Holding a finger down: a filling image under it, and then the held figure's own gesture.
class CombatTouchFingerHeld : public Engine::Component {
public:
    static void Describe(Engine::Type<CombatTouchFingerHeld>& type);

    Engine::Vec2 HeldTimeImageOffset{0, 90};
    /// Before this the image stays hidden.
    float MinimumHeldTimeForImage = 0.2f;
    /// When the hold fires.
    float MinimumAge = 0.7f;
    /// In scaled pixels; a finger that moves further is no hold.
    float MaximumMovement = 24.0f;
    /// A hold fires only once the finger has lain this many seconds within `StillMovement` scaled pixels of one point:
    /// one that has begun to move at the hold's time is starting a drag, however slowly, after a pause.
    float StillTime = 0.15f;
    float StillMovement = 3.0f;
    Engine::Ref<Engine::Image> HeldTimeImage;
    /// Finds what is under the finger; the one beside this, unless the layout names one.
    Engine::Ref<Combat::CombatTouchSelect> CombatTouchSelect;
    Engine::Ref<Engine::Component> CombatCameraDrag;
    /// What a tap where the finger went down would choose; the image is shown only over it.
    Engine::Ref<EntityVisualBase> ComponentUnderFinger;
    Engine::Vec3 HeldImagePosition;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleDown(const Engine::Finger& finger);
    void HandleUpdate(const Engine::Finger& finger);
    void HandleUp(const Engine::Finger& finger);
    void HideImage();
    void SayWhatLiesUnder(const EntityVisualBase& held);
    /// The tile of the piece that stands up from its cell where the finger is, as a pad's ring or a stone.
    EntityVisualBase* RaisedPieceAt(Engine::Vec2 screenPosition) const;

    /// Says who the figure beside the fight is whose words the hold fires.
    void SayWhoStandsAside();
    /// Takes away the words that an earlier hold brought to the line of notes.
    void PutAwayHeldNote() const;

    /// The figure whose held gesture this hold fires.
    Engine::Ref<EntityVisualBase> Held_;
    /// Or the figure beside the fight whose words it says.
    Engine::Ref<FigureAside> Aside_;
    bool Fired_ = false;
    /// Where the finger last came to rest, and at what age.
    Engine::Vec2 RestingAt_;
    float RestingSince_ = 0;
};

}  // namespace Korvex::Combat
