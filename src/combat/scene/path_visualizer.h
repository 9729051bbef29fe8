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
    /// A line between two points only, such as a blow's or a shot's, rises in an arc over what lies between them, so
    /// that it reads as flying over the cells rather than as a walk across them: its middle stands this much higher
    /// for each unit between its ends, and at most `ArcHighest`. None draws it straight.
    float ArcHeight = 0.0f;
    float ArcHighest = 1.5f;
    /// With a dashed material ("_Dashes"), the length of one dash and its gap along the line, in world units, so that a
    /// long line has more dashes rather than longer ones. None leaves the material's count.
    float DashLength = 0.0f;

private:
    void UpdateJump(Engine::Vec3 end);
    /// The points of a line from one end to the other that rises in the middle, as `ArcHeight` says.
    std::vector<Engine::Vec3> Arched(Engine::Vec3 from, Engine::Vec3 to) const;
    void ExplainGround(const std::vector<Engine::Vec3>& points) const;

    std::optional<Engine::Vec3> JumpDestination_;
    Engine::Ref<CombatVisualiser> Presenter_;
};

}  // namespace Korvex::Combat
