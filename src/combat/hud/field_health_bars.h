// The place on the HUD where the bars that follow the battle's figures stand. It keeps them in the order of their
// figures' depth, so that the bar of a figure in front is drawn over the bar of one behind it, and lifts the bar of a
// figure further back clear of the bars nearer the camera, so that no two bars touch, with the crowns over them and the
// status icons under them, and a figure hidden behind another still shows its bar. A bar that would float across the
// figure of one who stands further back, as one does over a figure in the cell right before another, would read as that
// figure's: it rises a little off that body where it can, never nearer another figure's head than its own; where it
// cannot, it comes down onto its own figure, drawn smaller, under its face where it can, where it lies on its own body
// rather than on the one behind, which shows around it. A crown that over the bar would lie on the one behind hangs
// under the bar, on its wearer's head, or goes back over the bar once the bar has come down onto its wearer. A bar is
// drawn whole, nothing showing through its fill, so that the player reads a figure's health in a tight melee. The
// acting hero's ring on the floor counts as that hero's body, as the bar of a foe right before the hero lies across its
// near rim: that bar is drawn smaller, towards its top, so that the player still sees whose turn it is. A bar never
// steps aside from its head: one beside it reads as lost, or as a neighbour's. The bar of a figure that the battle
// draws see-through, as it does one who stands before the acting hero, fades with its figure; a foe's bar in the
// player's turn stays whole even then, as the player reads it to choose whom to strike.
// It lives on the bars' parent in the HUD and works on its own children only.
#pragma once

#include <optional>

#include "engine/base/rectangles.h"
#include "engine/scene/component.h"

namespace Engine {
class Camera;
}

namespace Korvex::Combat {

class CanvasHealthBarController;
class EntityVisualBase;
class FigureCellMarks;

class FieldHealthBars : public Engine::Component {
public:
    static void Describe(Engine::Type<FieldHealthBars>& type);

    /// Kept between two bars, in the interface's units.
    float Gap = 6;
    /// How opaque a bar is drawn while its own figure is drawn see-through.
    float SeenThroughAlpha = 0.45f;
    /// The size of a bar, beside its own, while it stays over its head across the figure of one who stands further
    /// back.
    float CrowdedScale = 0.7f;

    /// Orders and spaces the bars as they stand on the screen now; done after every frame's late updates.
    void Arrange();

private:
    void OnStart() override;
    /// Where the floor mark under that figure shows on the screen.
    std::optional<Engine::Rect> RingOnScreen(const EntityVisualBase& figure, const Engine::Camera& camera);

    Engine::Ref<FigureCellMarks> Marks_;
};

}  // namespace Korvex::Combat
