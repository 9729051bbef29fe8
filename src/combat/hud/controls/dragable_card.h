// A card that the player drags from the battle HUD onto the battlefield: it pops up when picked, its ghost follows the
// finger with the drop cursor, and the battlefield drag reports what lies under the cursor while it is held. What a
// drop means is the player's control's business. Lives in the HUD, under the combat scene.
#pragma once

#include "combat/hud/controls/button_note.h"
#include "engine/async/task.h"
#include "engine/input/pointer.h"
#include "engine/scene/component.h"

namespace Engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace Engine

namespace Korvex::Combat {

class CombatTouchCanvasDrag;
class CombatTouchDragTranslatePlane;

class DragableCard : public Engine::Component {
public:
    static void Describe(Engine::Type<DragableCard>& type);

    virtual void EnableHighlight() {}
    virtual void DisableHighlight() {}
    virtual void SetActive(bool active);
    virtual void Initialise();
    virtual void OnDragEnd();
    virtual void OnDragStart();

    Engine::Ref<Engine::Image> CardImage;
    Engine::Ref<Engine::Image> GhostCardImage;
    Engine::Ref<Engine::Text> CardTitle;
    Engine::Ref<Engine::Text> GhostCardTitle;
    Engine::Ref<Engine::Image> CursorImage;
    Engine::Ref<Engine::Image> GhostCursorImage;
    Engine::Ref<Engine::SceneObject> GhostAbilityCardTransform;
    Engine::Ref<Engine::SceneObject> GhostCursorTransform;
    /// Switched on only while a drag runs.
    Engine::Ref<CombatTouchDragTranslatePlane> WorldDrag;
    Engine::Ref<CombatTouchCanvasDrag> CanvasDrag;
    Engine::Ref<Engine::CanvasGroup> CanvasGroupFader;
    Engine::Vec3 ActivatePopOffset{0.0f};
    float PopupTime = 0.1f;
    bool StopPop = false;

protected:
    void OnWake() override { Initialise(); }
    void SetCursorShown(bool shown);

private:
    Engine::Task<> PopUpAsync();
};

/// The card that attacks, or kicks, what it is dropped on.
class AttackCard : public DragableCard {
public:
    static void Describe(Engine::Type<AttackCard>& type);

    void OnDragEnd() override;
    void OnDragStart() override;
    /// The short line beside the card, as the ability's button has one: lit, what it reaches where that is not what a
    /// lit Attack promises (only objects, and no foe); dim, why. Empty hides it. A press anywhere but on the card puts
    /// it aside, until another line is set.
    void SetReachNote(const std::string& note);

    Engine::Ref<Engine::Text> ReachNote;
    /// The dark plate behind the note, shown with it: over the lit icon the words alone did not read. Optional.
    Engine::Ref<Engine::SceneObject> ReachNotePlate;

protected:
    void OnUpdate() override;

private:
    ButtonNote Note_;
};

/// On the object that catches a card's touches, beside its drag: while the card is dim its drag is off and takes no
/// touch, yet a tap there must still be answered, as on every dim control of the HUD. It hands the tap to the drag's
/// own tap event, whose listener says why the card is dim.
class DimCardTap : public Engine::Component, public Engine::IPointerHandler {
public:
    static void Describe(Engine::Type<DimCardTap>& type);

    Engine::Ref<CombatTouchCanvasDrag> CanvasDrag;

    void OnPointerClick(const Engine::PointerEvent& event) override;
};

}  // namespace Korvex::Combat
