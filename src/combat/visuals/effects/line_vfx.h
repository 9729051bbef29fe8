// Line effects: one-shot effect controllers that draw a travelling line from a start point to an end point. The line
// is a polyline curved by authored curves scaled by its length; its shader reads a few values each frame to animate a
// travelling head; a proxy object may ride on it; particles play at its start and, on arrival, at its end. Arrival
// raises `WaitHandle` (the moment of the hit), the end of the effect `CompleteHandle`.
//
// The head advances ten world units per unit of simulation time, which runs at `Speed` per second of scaled time.
// A two-way line also flies back on request, and only that return completes it. A multi-line effect sends several
// lines between the same two points, staggered within a second, and tells a receiver of each arrival.
#pragma once

#include "combat/visuals/effects/vfx_controllers.h"
#include "engine/base/geometry.h"
#include "engine/render/resources/material.h"

namespace Engine {
class LineRenderer;
}

namespace Korvex::Combat {

/// The shape of an arcing polyline, as line effects and arc indicators build it.
struct LinePathShape {
    float Resolution = 1.0f;
    float Tolerance = 0.01f;
    const Engine::Curve* OffsetCurve = nullptr;
    const Engine::Curve* HorizontalOffsetCurve = nullptr;
    /// Scales of the two curves, the line-length factor included; a side scale of exactly 0 means no sideways offset.
    float HeightScale = 1.0f;
    float SideScale = 0.0f;
    /// Added to every point's height.
    float HeightOffset = 0.0f;
};

/// How many points a straight line of `distance` gets: the distance in steps of `resolution` (at least 0.2), rounded
/// half up, plus one, and at least two.
int LinePointCount(float distance, float resolution);
/// Lays the points of the arc from `start` to `end` into `line` in world space, then simplifies them.
void LayLinePath(Engine::LineRenderer& line, Engine::Vec3 start, Engine::Vec3 end, Engine::Vec3 up,
                 const LinePathShape& shape);

class LineVFXController : public VFXControllerBase {
public:
    static void Describe(Engine::Type<LineVFXController>& type);

    /// Completes when the travel loop ends, or at once when a loop was already running: that loop then starts over.
    Engine::Task<> PlayVFXAsync(Engine::Ref<Engine::SceneObject> source, Engine::Ref<Engine::SceneObject> target,
                                Engine::CancellationToken cancellationToken) override;
    /// Idle, both signals raised.
    void Reset() override;
    /// Builds the path and sets the shader's values.
    void Init();
    void Step();

    bool UseUpdateLoop = false;
    Engine::Ref<Engine::SceneObject> StartPoint;
    Engine::Ref<Engine::SceneObject> EndPoint;
    bool AlignStartVFXDownLine = true;
    bool AlignEndVFXDownLine = true;
    Engine::Ref<Engine::ParticleSystem> StartVFX;
    Engine::Ref<Engine::ParticleSystem> EndVFX;
    Engine::Ref<Engine::LineRenderer> Line;
    float Resolution = 1.0f;
    float Tolerance = 0.01f;
    float Speed = 1.0f;
    bool UseWorldYForHeight = true;
    Engine::Curve OffsetCurve;
    Engine::Curve HorizontalOffsetCurve = Engine::Curve::Constant(0.0f);
    float HorizontalOffsetScale = 0.0f;
    Engine::Curve MainStretchCurve;
    Engine::Curve DistortionStretchCurve;
    Engine::Curve DistortionSpeedCurve;
    Engine::Curve PropAlphaCurve;
    Engine::PropertyBlock CurvePropertyBlock;
    float TransitionStartTime = 0.1f;
    float TransitionCompletionFactor = 1.0f;
    float SimulationTime = 0.0f;
    float Completion = 0.0f;
    float MainScalePerUnit = 0.75f;
    float DistanceDependance = 1.0f;
    float DistortionScalePerUnit = 0.25f;
    std::vector<float> CompletionFactorsPerPoint;
    Engine::Ref<Engine::SceneObject> ProxyTransform;
    float ProxyOffset = 0.0f;
    float ProxyOffsetShort = 0.0f;
    float LineLengthLerpFactor = 1.0f;
    float LowerLineLengthThreshold = 2.0f;
    float UpperLineLengthThreshold = 12.0f;
    float LineHeightMultiplier = 1.0f;
    bool IsPlayingVFX = false;
    float LineDistance = 1.0f;
    bool PlayedEndVFX = false;

protected:
    void OnStart() override;

    Engine::Vec3 HeightDirection() const;
    /// Builds the polyline between two points into `line`, with the given height curve, and returns its length.
    float SetPath(Engine::LineRenderer& line, Engine::SceneObject& start, Engine::SceneObject& end,
                  const Engine::Curve& offsetCurve, float lengthFactor);
    static std::vector<float> CalculateCompletionFactors(const Engine::LineRenderer& line);
    void SetRenderProperties(bool isInit, Engine::LineRenderer* line, Engine::PropertyBlock& block,
                             const Engine::Curve& propAlphaCurve);
    /// Places the proxy on the polyline where the head is; `turn` faces it along the segment.
    void AlignTransformFromCompletionFactor(const Engine::LineRenderer* line, const std::vector<float>& factors,
                                            bool turn);
    void RecomputeCompletion();
    /// The arrival: the end effect and `WaitHandle`, once a play.
    void Arrive();
    static void Stop(const Engine::Ref<Engine::ParticleSystem>& effect);

private:
    Engine::Task<> VFXLoopAsync(Engine::CancellationToken token);
    Engine::Task<> FollowEndsAsync();
};

class TwoWayLineVFXController : public LineVFXController {
public:
    static void Describe(Engine::Type<TwoWayLineVFXController>& type);

    /// The outgoing trip; it raises only the arrival.
    Engine::Task<> PlayVFXAsync(Engine::Ref<Engine::SceneObject> source, Engine::Ref<Engine::SceneObject> target,
                                Engine::CancellationToken cancellationToken) override;
    /// The way back, which ends the outgoing trip and at its own end raises `CompleteHandle`.
    Engine::Task<> PlayReturnVFXAsync(Engine::CancellationToken cancellationToken);

    Engine::Ref<Engine::SceneObject> StartPointReturn;
    Engine::Ref<Engine::SceneObject> EndPointReturn;
    Engine::Ref<Engine::ParticleSystem> ReturnStartVFX;
    Engine::Ref<Engine::ParticleSystem> ReturnEndVFX;
    std::vector<float> ReturnCompletionFactorsPerPoint;
    Engine::Ref<Engine::LineRenderer> ReturnLine;
    Engine::Ref<Engine::LineRenderer> RopeLine;
    Engine::Ref<Engine::SceneObject> RopeAttachmentPointEnd;
    Engine::Ref<Engine::SceneObject> RopeAttachmentPointStart;
    float ReturnSpeedNear = 1.0f;
    float ReturnSpeedFar = 1.0f;
    float ReturnSpeed = 1.0f;
    Engine::Curve ReturnOffsetCurve;
    Engine::Curve ReturnPropAlphaCurve;
    Engine::PropertyBlock ReturnCurvePropertyBlock;
    float ReturnLineDistance = 1.0f;
    float SimEndTime = 3.0f;
    bool IsPlayingReturnVFX = false;

private:
    void SetReturnPath();
    void TwoWayStep(bool returning);
    void UpdateRope();
    /// Each trip's number: a newer trip ends the loop of the older one.
    int Trip_ = 0;
    int ReturnTrip_ = 0;
    bool ReturnArrived_ = false;
};

/// Told of each line's arrival and, a while after the last, of the end of all.
class IMultilineVFXReceiver {
public:
    virtual ~IMultilineVFXReceiver() = default;
    virtual void SingleTargetArrived() = 0;
    virtual void AllTargetsArrived() = 0;
};

class MultiLineVFXController : public VFXControllerBase {
public:
    static void Describe(Engine::Type<MultiLineVFXController>& type);

    /// Raises `CompleteHandle` once every started line has arrived, never `WaitHandle`.
    Engine::Task<> PlayVFXAsync(Engine::Ref<Engine::SceneObject> source, Engine::Ref<Engine::SceneObject> target,
                                Engine::CancellationToken cancellationToken) override;
    void Reset() override {}

    Engine::Ref<Engine::SceneObject> StartPoint;
    Engine::Ref<Engine::SceneObject> EndPoint;
    Engine::Ref<Engine::ParticleSystem> StartVFX;
    Engine::Ref<Engine::ParticleSystem> EndVFX;
    std::vector<Engine::Ref<LineVFXController>> LineControllers;
    Engine::Ref<IMultilineVFXReceiver> Receiver;
    /// Seconds after the start at which each line sets off; a line later than a second never does.
    std::vector<float> StartTimes;
    std::vector<float> HorizontalSpread;
    float DelayAfterAllArrivals = 0.5f;
    std::vector<bool> hasPlayed;
    bool IsPlayingVFX = false;

private:
    void TargetArrived();
};

/// Makes the points of a line lag behind its moving object and lift by a weight curve, for ropes and trails.
class LineDampener : public Engine::Component {
public:
    static void Describe(Engine::Type<LineDampener>& type);

    void Dampen();

    Engine::Ref<Engine::LineRenderer> Line;
    bool UseDefinedOriginalPositions = false;
    /// The rest shape, in this object's space.
    std::vector<Engine::Vec3> OriginalPositions;
    std::vector<Engine::Vec3> OriginalPositionsWS;
    std::vector<Engine::Vec3> DampenedPositionsWS;
    float DampeningFactor = 4.0f;
    Engine::Curve DampeningWeightCurve = Engine::Curve::EaseInOut();
    bool useDampening = false;
    float constantUpForce = 0.0f;
    float maxDampeningDistance = 1.0f;

private:
    void OnStart() override;
};

}  // namespace Korvex::Combat
