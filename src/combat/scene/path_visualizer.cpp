#include "combat/scene/path_visualizer.h"

#include "engine/reflect/type.h"
#include "engine/render/renderers/line_renderer.h"
#include "engine/ui/world_text.h"

namespace Korvex::Combat {

using Engine::Vec3;

void PathVisualizer::Describe(Engine::Type<PathVisualizer>& type) {
    type.Field("PathStartObject", &PathVisualizer::PathStartObject);
    type.Field("OrientStartObjectAlongPath", &PathVisualizer::OrientStartObjectAlongPath);
    type.Field("PathEndObject", &PathVisualizer::PathEndObject);
    type.Field("OrientEndObjectAlongPath", &PathVisualizer::OrientEndObjectAlongPath);
    type.Field("PathRenderer", &PathVisualizer::PathRenderer);
    type.Field("PathHeight", &PathVisualizer::PathHeight);
    type.Field("EndPathLabel", &PathVisualizer::EndPathLabel);
    type.Field("EndPointCutoffDistance", &PathVisualizer::EndPointCutoffDistance);
    type.Field("StartPointCutoffDistance", &PathVisualizer::StartPointCutoffDistance);
}

void PathVisualizer::EnablePathVisualization(bool enabled, std::optional<std::string> endPathLabel, bool showStart) {
    if (!PathRenderer) return;
    PathRenderer->SetEnabled(enabled);
    if (PathStartObject) PathStartObject->SetActive(enabled && showStart);
    if (PathEndObject) PathEndObject->SetActive(enabled);
    if (EndPathLabel) {
        EndPathLabel->Owner().SetActive(enabled && endPathLabel.has_value());
        EndPathLabel->SetText(endPathLabel.value_or(""));
    }
    StartPointCutoffDistanceInternal = showStart ? StartPointCutoffDistance : 1.0f;
}

void PathVisualizer::UpdatePathVisual(const std::vector<Vec3>& points) {
    if (!PathRenderer || points.size() < 2) return;
    const size_t n = points.size();
    const Vec3 lift = Engine::Axis::Up * PathHeight;
    std::vector<Vec3> line(n);
    line[0] = points[0] + lift + Engine::Normalized(points[1] - points[0]) * StartPointCutoffDistanceInternal;
    for (size_t index = 1; index + 1 < n; ++index) line[index] = points[index] + lift;
    line[n - 1] = points[n - 1] + lift + Engine::Normalized(points[n - 2] - points[n - 1]) * EndPointCutoffDistance;
    // The markers stand at the true ends; only the line is shortened.
    if (PathStartObject) {
        PathStartObject->SetPosition(points[0] + lift);
        if (OrientStartObjectAlongPath) PathStartObject->LookAt(line[1]);
    }
    if (PathEndObject) {
        PathEndObject->SetPosition(points[n - 1] + lift);
        // It faces on, the way the last step goes, so that an arrowhead there points where the path arrives.
        if (OrientEndObjectAlongPath) PathEndObject->LookAt(points[n - 1] + lift + (points[n - 1] - points[n - 2]));
    }
    PathRenderer->UseWorldSpace = true;
    PathRenderer->Points = std::move(line);
}

}  // namespace Korvex::Combat
