/*
 * Lays curved lines between two scene objects and shows or hides them. In both components the
 * drawing call moves the end objects, reads their positions back, turns the distance into a factor
 * between two bounds and hands a path shape to LayLinePath, so longer lines can arch higher than
 * short ones. The attack arc also shortens its line and places a label, which has its own switch:
 * drawing does not show it, updating the hit chance does, and disabling the arc hides it.
 */
#include "combat/visuals/effects/arc_indicators.h"

#include "combat/visuals/effects/line_vfx.h"
#include "core/localised_formats.h"
#include "engine/base/numbers.h"
#include "engine/reflect/type.h"
#include "engine/render/renderers/line_renderer.h"
#include "engine/ui/text.h"

namespace Korvex::Combat {

using Engine::Vec3;

// LineDistance and LineLengthLerpFactor are not registered, since DrawArc works them out anew each
// time it lays the line.
void ArcIndicator::Describe(Engine::Type<ArcIndicator>& type) {
    type.Field("StartPoint", &ArcIndicator::StartPoint);
    type.Field("EndPoint", &ArcIndicator::EndPoint);
    type.Field("Line", &ArcIndicator::Line);
    type.Field("Resolution", &ArcIndicator::Resolution);
    type.Field("Tolerance", &ArcIndicator::Tolerance);
    type.Field("YOffset", &ArcIndicator::YOffset);
    type.Field("UseWorldYForHeight", &ArcIndicator::UseWorldYForHeight);
    type.Field("OffsetCurve", &ArcIndicator::OffsetCurve);
    type.Field("HorizontalOffsetCurve", &ArcIndicator::HorizontalOffsetCurve);
    type.Field("HorizontalOffsetScale", &ArcIndicator::HorizontalOffsetScale);
    type.Field("LowerLineLengthThreshold", &ArcIndicator::LowerLineLengthThreshold);
    type.Field("UpperLineLengthThreshold", &ArcIndicator::UpperLineLengthThreshold);
    type.Field("LineHeightMultiplier", &ArcIndicator::LineHeightMultiplier);
}

// The positions travel through the scene objects: the overload below reads them back. If either
// object is missing, the other is still moved but no line is laid.
void ArcIndicator::DrawArc(Vec3 start, Vec3 end) {
    if (StartPoint) StartPoint->SetPosition(start);
    if (EndPoint) EndPoint->SetPosition(end);
    DrawArc();
}

void ArcIndicator::DrawArc() {
    if (!Line || !StartPoint || !EndPoint) return;
    const Vec3 start = StartPoint->Position();
    const Vec3 end = EndPoint->Position();
    LineDistance = glm::distance(start, end);
    LineLengthLerpFactor = Engine::InverseLerp(LowerLineLengthThreshold, UpperLineLengthThreshold, LineDistance);
    LinePathShape shape;
    shape.Resolution = Resolution;
    shape.Tolerance = Tolerance;
    // The shape holds only the addresses of the curves, which belong to this component and outlast
    // the call.
    shape.OffsetCurve = &OffsetCurve;
    shape.HorizontalOffsetCurve = &HorizontalOffsetCurve;
    shape.HeightScale = LineLengthLerpFactor * LineHeightMultiplier;
    shape.SideScale = HorizontalOffsetScale == 0.0f ? 0.0f : LineLengthLerpFactor * HorizontalOffsetScale;
    shape.HeightOffset = YOffset;
    // Height is measured along the world's up axis, or along the owner's own when
    // UseWorldYForHeight is off, so a tilted owner then tilts the arc.
    LayLinePath(*Line, start, end, UseWorldYForHeight ? Engine::Axis::Up : Owner().Up(), shape);
    // Enabled only after the new path is laid, so a hidden line does not come back with its old
    // shape.
    Line->SetEnabled(true);
}

void ArcIndicator::HideArc() {
    if (Line) Line->SetEnabled(false);
}

void AttackArcController::Describe(Engine::Type<AttackArcController>& type) {
    type.Field("StartPoint", &AttackArcController::StartPoint);
    type.Field("EndPoint", &AttackArcController::EndPoint);
    type.Field("Line", &AttackArcController::Line);
    type.Field("HitChanceText", &AttackArcController::HitChanceText);
    type.Field("EndMarker", &AttackArcController::EndMarker);
    type.Field("Resolution", &AttackArcController::Resolution);
    type.Field("Tolerance", &AttackArcController::Tolerance);
    type.Field("OffsetCurve", &AttackArcController::OffsetCurve);
    type.Field("GroundOffset", &AttackArcController::GroundOffset);
    type.Field("DistanceLowerBound", &AttackArcController::DistanceLowerBound);
    type.Field("DistanceUpperBound", &AttackArcController::DistanceUpperBound);
    type.Field("EndPointOffset", &AttackArcController::EndPointOffset);
    type.Field("HitChanceVerticalOffset", &AttackArcController::HitChanceVerticalOffset);
    type.Field("HitChanceTransform", &AttackArcController::HitChanceTransform);
}

void AttackArcController::DrawArc(Vec3 start, Vec3 end) {
    if (Line) Line->SetEnabled(true);
    if (EndMarker) EndMarker->SetEnabled(true);
    if (StartPoint) StartPoint->SetPosition(start);
    if (EndPoint) EndPoint->SetPosition(end);
    SetPath();
}

// Needs the line and both points; without one of them the label is not moved either.
void AttackArcController::SetPath() {
    if (!Line || !StartPoint || !EndPoint) return;
    const Vec3 start = StartPoint->Position();
    const Vec3 end = EndPoint->Position();
    const float full = glm::distance(start, end);
    // Two points at the same place have no direction, and dividing by their distance would give
    // NaN positions. The zero vector leaves the end where it is.
    const Vec3 direction = full > 0.0f ? (end - start) / full : Vec3(0.0f);
    const Vec3 shortened = end - direction * EndPointOffset;
    LineDistance = glm::distance(start, shortened);
    // The factor comes from the shortened length. With the defaults, points 4 apart give a line of
    // 3.8 and a factor of (3.8 - 2) / (6 - 2) = 0.45.
    const float k = Engine::InverseLerp(DistanceLowerBound, DistanceUpperBound, LineDistance);
    LinePathShape shape;
    shape.Resolution = Resolution;
    shape.Tolerance = Tolerance;
    shape.OffsetCurve = &OffsetCurve;
    shape.HeightScale = k;
    shape.HeightOffset = GroundOffset;
    LayLinePath(*Line, start, shortened, Engine::Axis::Up, shape);
    if (HitChanceTransform) {
        // The label stands over the middle of the full span, not of the shortened line, and uses
        // the same curve, factor and ground offset as the path. If the curve is 1 at its middle
        // and the factor 0.45, the default offsets put it 0.45 + 1 + 1 = 2.45 above the midpoint.
        HitChanceTransform->SetPosition((start + end) * 0.5f +
                                        Engine::Axis::Up *
                                            (OffsetCurve.Evaluate(0.5f) * k + GroundOffset + HitChanceVerticalOffset));
    }
}

// Sets the text and shows the label but does not place it; its position comes from the last
// SetPath.
void AttackArcController::UpdateHitChance(int percent) {
    if (HitChanceTransform) HitChanceTransform->SetActive(true);
    if (HitChanceText) HitChanceText->SetText(Studio::Core::CoreUtilities::GetLocalisedPercent(percent));
}

void AttackArcController::DisableArc() {
    if (Line) Line->SetEnabled(false);
    if (HitChanceTransform) HitChanceTransform->SetActive(false);
    if (EndMarker) EndMarker->SetEnabled(false);
}

}  // namespace Korvex::Combat
