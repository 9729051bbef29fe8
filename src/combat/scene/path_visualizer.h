// A path or an arc drawn as a line a little above the ground, with optional markers at its ends and a label at its
// end. It lives on a line object of the combat scene; the presenter keeps one for the attack arc and a pool of them
// for movement paths. A walk through a teleport pad is drawn in pieces that end and begin on the two pads; the piece
// that ends on a pad also draws the leap through the air to the pad's twin, so that the walk reads as one.
#pragma once

#include "engine/scene/component.h"

namespace Engine {
class LineRenderer;
class WorldText;
}  // namespace Engine

namespace Korvex::Combat {

class CombatVisualiser;

class PathVisualizer : public Engine::Component {
public:
    static void Describe(Engine::Type<PathVisualizer>& type);

    /// The label shows whenever the line does and a text is given, even an empty one.
    void EnablePathVisualization(bool enabled, std::optional<std::string> endPathLabel, bool showStart);
    /// Needs two points or more; with fewer the line is left as it was.
    void UpdatePathVisual(const std::vector<Engine::Vec3>& worldSpacePositions);
    /// Where the drawn line leaps to, when it ends on a teleport pad.
    std::optional<Engine::Vec3> JumpDestination() const { return JumpDestination_; }

    Engine::Ref<Engine::SceneObject> PathStartObject;
    bool OrientStartObjectAlongPath = false;
    Engine::Ref<Engine::SceneObject> PathEndObject;
    bool OrientEndObjectAlongPath = false;
    Engine::Ref<Engine::LineRenderer> PathRenderer;
    float PathHeight = 0.2f;
    Engine::Ref<Engine::WorldText> EndPathLabel;
    /// How far the line's last point is pulled back along the path.
    float EndPointCutoffDistance = 0.0f;
    /// How far the line's first point is pushed on while the start marker shows.
    float StartPointCutoffDistance = 0.0f;
    float StartPointCutoffDistanceInternal = 0.0f;
    /// The arc from a pad to its twin; without it no leap is drawn.
    Engine::Ref<Engine::LineRenderer> JumpRenderer;
    /// How high the arc rises over the line at its middle.
    float JumpHeight = 1.5f;

private:
    void UpdateJump(Engine::Vec3 end);
    void ExplainGround(const std::vector<Engine::Vec3>& points) const;

    std::optional<Engine::Vec3> JumpDestination_;
    Engine::Ref<CombatVisualiser> Presenter_;
};

}  // namespace Korvex::Combat
