#include "combat/scene/path_visualizer.h"

#include <algorithm>

#include "combat/scene/combat_visualiser.h"
#include "combat/simulation/arena/korvex_arena_grid.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/entities/tile.h"
#include "engine/reflect/type.h"
#include "engine/render/renderers/line_renderer.h"
#include "engine/scene/world.h"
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
    type.Field("JumpRenderer", &PathVisualizer::JumpRenderer);
    type.Field("JumpHeight", &PathVisualizer::JumpHeight);
    type.Field("ArcHeight", &PathVisualizer::ArcHeight);
    type.Field("ArcHighest", &PathVisualizer::ArcHighest);
    type.Field("DashLength", &PathVisualizer::DashLength);
}

namespace {

/// The battle's cell whose middle is the point, if one is.
const KorvexGridCell* CellAt(const CombatVisualiser* presenter, Vec3 point) {
    const CombatSimulator* battle = presenter ? presenter->CombatSimulator.Get() : nullptr;
    if (!battle || !battle->GridSystem) return nullptr;
    const KorvexGridCell* cell = battle->GridSystem->GetGridCell(point);
    if (!cell || glm::distance(Engine::Vec2(cell->WorldPosition.x, cell->WorldPosition.z),
                               Engine::Vec2(point.x, point.z)) > 0.1f) {
        return nullptr;
    }
    return cell;
}

/// The twin of the teleport pad whose cell lies at the point, if one does.
std::optional<Vec3> TwinOfPadAt(const CombatVisualiser* presenter, Vec3 point) {
    const KorvexGridCell* cell = CellAt(presenter, point);
    const Tile* twin = cell && cell->Tile ? cell->Tile->TeleportTileDestination.Get() : nullptr;
    if (!twin || !twin->OccupiedCell()) return std::nullopt;
    return twin->OccupiedCell()->WorldPosition;
}

}  // namespace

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
    if (!enabled) {
        JumpDestination_.reset();
        if (JumpRenderer) JumpRenderer->SetEnabled(false);
    }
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
    PathRenderer->Points = n == 2 && ArcHeight > 0 ? Arched(line[0], line[1]) : std::move(line);
    if (DashLength > 0) {
        float length = 0;
        for (size_t index = 1; index < PathRenderer->Points.size(); ++index)
            length += glm::distance(PathRenderer->Points[index - 1], PathRenderer->Points[index]);
        PathRenderer->Properties.SetFloat("_Dashes", std::max(1.0f, std::round(length / DashLength)));
    }
    UpdateJump(points[n - 1]);
    ExplainGround(points);
}

// The first walk that a player plans over a pad or rough ground says once what it does there, since neither shows it
// by the way the walk is drawn alone, and says it before the step is taken: the room's own notes, such as its goal,
// may still be read as the first hero is given orders. The attack arc crosses no ground, and the tutorial's lines are
// not talked over.
void PathVisualizer::ExplainGround(const std::vector<Vec3>& points) const {
    CombatVisualiser* presenter = Presenter_.Get();
    if (!presenter || presenter->AttackVisualizer.Get() == this || !PathRenderer->Enabled()) return;
    if (presenter->CombatSimulator && presenter->CombatSimulator->FTUECombatController) return;
    if (JumpDestination_) presenter->ExplainBeforeItHappens("COMBAT_NOTE_TELEPORT");
    // The first point is where the walk sets out from, whose ground costs nothing to leave.
    const bool rough = std::any_of(points.begin() + 1, points.end(), [presenter](Vec3 point) {
        const KorvexGridCell* cell = CellAt(presenter, point);
        return cell && cell->StepCost() > 1;
    });
    if (rough) presenter->ExplainBeforeItHappens("COMBAT_NOTE_ROUGH");
}

std::vector<Vec3> PathVisualizer::Arched(Vec3 from, Vec3 to) const {
    constexpr int Segments = 16;
    const float height = std::min(ArcHeight * glm::distance(from, to), ArcHighest);
    std::vector<Vec3> arc;
    arc.reserve(Segments + 1);
    for (int step = 0; step <= Segments; ++step) {
        const float t = static_cast<float>(step) / Segments;
        arc.push_back(from + (to - from) * t + Engine::Axis::Up * (4.0f * t * (1.0f - t) * height));
    }
    return arc;
}

void PathVisualizer::UpdateJump(Vec3 end) {
    // Lines are cloned with no parent, so the presenter is found in the scene, once.
    if (!Presenter_) Presenter_ = Engine::Scenes().FindComponent<CombatVisualiser>();
    JumpDestination_ = PathRenderer->Enabled() ? TwinOfPadAt(Presenter_.Get(), end) : std::nullopt;
    if (!JumpRenderer) return;
    JumpRenderer->SetEnabled(JumpDestination_.has_value());
    if (!JumpDestination_) return;
    // A parabola from the pad's top to its twin's, high enough to clear what stands between them.
    constexpr int Segments = 16;
    const Vec3 lift = Engine::Axis::Up * PathHeight;
    std::vector<Vec3> arc;
    arc.reserve(Segments + 1);
    for (int step = 0; step <= Segments; ++step) {
        const float t = static_cast<float>(step) / Segments;
        const float rise = 4.0f * t * (1.0f - t) * JumpHeight;
        arc.push_back(end + (*JumpDestination_ - end) * t + lift + Engine::Axis::Up * rise);
    }
    JumpRenderer->UseWorldSpace = true;
    JumpRenderer->Points = std::move(arc);
}

}  // namespace Korvex::Combat
