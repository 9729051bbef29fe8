// Static curved lines between two world points, for aiming and targeting: a plain arc, and an attack arc that stops
// short of its target, carries an end marker and shows the hit chance above its middle. They are built as the line
// effects are, without travel, shaders or signals, and live on authored scene pieces.
#pragma once

#include "engine/animation/curve.h"
#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace Engine {
class LineRenderer;
class Renderer;
class Text;
}  // namespace Engine

namespace Korvex::Combat {

class ArcIndicator : public Engine::Component {
public:
    static void Describe(Engine::Type<ArcIndicator>& type);

    void DrawArc(Engine::Vec3 start, Engine::Vec3 end);
    /// Between the points where they stand.
    void DrawArc();
    void HideArc();

    Engine::Ref<Engine::SceneObject> StartPoint;
    Engine::Ref<Engine::SceneObject> EndPoint;
    Engine::Ref<Engine::LineRenderer> Line;
    float Resolution = 1.0f;
    float Tolerance = 0.01f;
    float YOffset = 0.0f;
    bool UseWorldYForHeight = true;
    Engine::Curve OffsetCurve;
    Engine::Curve HorizontalOffsetCurve = Engine::Curve::Constant(0.0f);
    float HorizontalOffsetScale = 0.0f;
    float LineLengthLerpFactor = 0.0f;
    float LowerLineLengthThreshold = 2.0f;
    float UpperLineLengthThreshold = 12.0f;
    float LineHeightMultiplier = 1.0f;
    float LineDistance = 0.0f;
};

class AttackArcController : public Engine::Component {
public:
    static void Describe(Engine::Type<AttackArcController>& type);

    /// Shows the line and the end marker; the label stays as it was.
    void DrawArc(Engine::Vec3 start, Engine::Vec3 end);
    void UpdateHitChance(int percent);
    void DisableArc();

    Engine::Ref<Engine::SceneObject> StartPoint;
    Engine::Ref<Engine::SceneObject> EndPoint;
    Engine::Ref<Engine::LineRenderer> Line;
    Engine::Ref<Engine::Text> HitChanceText;
    Engine::Ref<Engine::Renderer> EndMarker;
    float Resolution = 1.0f;
    float Tolerance = 0.01f;
    Engine::Curve OffsetCurve;
    float GroundOffset = 1.0f;
    float DistanceLowerBound = 2.0f;
    float DistanceUpperBound = 6.0f;
    float EndPointOffset = 0.2f;
    float HitChanceVerticalOffset = 1.0f;
    Engine::Ref<Engine::SceneObject> HitChanceTransform;
    float LineDistance = 0.0f;

private:
    void SetPath();
};

}  // namespace Korvex::Combat
