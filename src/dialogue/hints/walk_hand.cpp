#include "dialogue/hints/walk_hand.h"

#include <algorithm>
#include <limits>

#include "combat/simulation/arena/korvex_grid_cell.h"
#include "dialogue/hints/hint_placement.h"
#include "engine/render/camera.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Studio::Dialogue {

bool ShownCell::Holds(Engine::Vec2 point) const {
    // The corners go round the cell one way or the other: inside, the point lies on the same side of each edge.
    int sides = 0;
    for (size_t corner = 0; corner < Corners.size(); ++corner) {
        const Engine::Vec2 edge = Corners[(corner + 1) % Corners.size()] - Corners[corner];
        const Engine::Vec2 to = point - Corners[corner];
        const float cross = edge.x * to.y - edge.y * to.x;
        sides += cross > 0 ? 1 : cross < 0 ? -1 : 0;
    }
    return std::abs(sides) == static_cast<int>(Corners.size());
}

std::vector<ShownCell> ShownCells(const Engine::Camera* cam) {
    std::vector<ShownCell> cells;
    if (!cam) return cells;
    for (const auto* cell : Engine::Scenes().FindComponents<Korvex::Combat::KorvexGridCell>()) {
        ShownCell shown{cell, {}};
        bool inFront = true;
        for (size_t corner = 0; corner < shown.Corners.size(); ++corner) {
            const Engine::Vec2 ground = cell->Vertices[corner];
            const Engine::Vec3 at = cam->WorldToScreenPoint({ground.x, cell->WorldPosition.y, ground.y});
            inFront = inFront && at.z > 0;
            shown.Corners[corner] = Engine::Vec2(at);
        }
        if (inFront) cells.push_back(shown);
    }
    return cells;
}

std::vector<Engine::Vec2> PalmAboutTip(const Engine::Rect& hand) {
    constexpr float FingerShare = 0.45f;
    constexpr int Across = 4;
    std::vector<Engine::Vec2> points;
    const Engine::Vec2 near{hand.Min.x + hand.Size.x * FingerShare, hand.Max().y - hand.Size.y * FingerShare};
    const Engine::Vec2 far{hand.Max().x, hand.Min.y};
    for (int x = 0; x < Across; ++x)
        for (int y = 0; y < Across; ++y)
            points.push_back(glm::mix(near, far, Engine::Vec2(x + 0.5f, y + 0.5f) / static_cast<float>(Across)));
    return points;
}

std::vector<Engine::Vec2> PalmOfPicture(const Engine::SceneObject& icon, Engine::Vec2 tip) {
    std::vector<Engine::Vec2> points;
    const auto* image = icon.GetComponent<Engine::Image>();
    if (!image || !image->Sprite) return points;
    const Engine::Bitmap& picture = image->Sprite->Picture();
    if (picture.Size.x <= 0 || picture.Size.y <= 0) return points;
    const auto corners = Engine::RectTransform::Of(const_cast<Engine::SceneObject&>(icon)).WorldCorners();
    const Engine::Vec2 low(corners[0]), up = Engine::Vec2(corners[1]) - low, right = Engine::Vec2(corners[3]) - low;
    const float finger = glm::length(up) * 0.5f;
    // Fine enough that a corner of the palm over a cell is not missed between two points.
    constexpr int Across = 32;
    for (int x = 0; x < Across; ++x) {
        for (int y = 0; y < Across; ++y) {
            const Engine::Vec2 share = (Engine::Vec2(x, y) + 0.5f) / static_cast<float>(Across);
            const Engine::Vec2i texel(share * Engine::Vec2(picture.Size));
            if (picture.At(texel.x, texel.y).a < 128) continue;
            const Engine::Vec2 point = low + right * share.x + up * share.y;
            if (glm::distance(point, tip) >= finger) points.push_back(point - tip);
        }
    }
    return points;
}

float ShownCell::Beyond(Engine::Vec2 point) const {
    if (Holds(point)) return 0;
    float nearest = std::numeric_limits<float>::max();
    for (size_t corner = 0; corner < Corners.size(); ++corner) {
        const Engine::Vec2 from = Corners[corner], edge = Corners[(corner + 1) % Corners.size()] - from;
        const float length = glm::dot(edge, edge);
        const float along = length > 0 ? std::clamp(glm::dot(point - from, edge) / length, 0.0f, 1.0f) : 0.0f;
        nearest = std::min(nearest, glm::distance(point, from + edge * along));
    }
    return nearest;
}

float PalmAtLift(const std::vector<Engine::Vec2>& palm, const std::vector<ShownCell>& cells,
                 const std::vector<const Korvex::Combat::KorvexGridCell*>& way,
                 const Korvex::Combat::KorvexGridCell* goal, float rim) {
    if (palm.empty()) return 0;
    const auto shownGoal = std::ranges::find(cells, goal, &ShownCell::Cell);
    float cost = 0;
    bool onGoal = false;
    for (const Engine::Vec2& point : palm) {
        // The picture draws between its points too, so a point just outside the goal may still be drawn over its edge.
        if (shownGoal != cells.end() && rim > 0 && shownGoal->Beyond(point) <= rim) {
            cost += InSight::Target;
            onGoal = true;
            continue;
        }
        const auto on = std::ranges::find_if(cells, [&point](const ShownCell& cell) { return cell.Holds(point); });
        if (on == cells.end() || std::ranges::find(way, on->Cell) != way.end()) continue;
        // A palm laid on another cell shows that cell instead; one on the goal hides what the tip shows, which the
        // player is to see whole as the finger lifts.
        onGoal = onGoal || on->Cell == goal;
        cost += on->Cell == goal ? InSight::Target : InSight::Button;
    }
    // A corner of the palm over the goal is a goal not seen whole, however small a share of the palm it is: dearer
    // than any share laid on the cells beside, or than the labels that a palm kept off it may hide instead.
    return cost / static_cast<float>(palm.size()) + (onGoal ? InSight::Target : 0.0f);
}

std::vector<const Korvex::Combat::KorvexGridCell*> CellsOnTheWay(const std::vector<ShownCell>& cells, Engine::Vec2 from,
                                                                 Engine::Vec2 to,
                                                                 const Korvex::Combat::KorvexGridCell* start,
                                                                 const Korvex::Combat::KorvexGridCell* goal) {
    std::vector<const Korvex::Combat::KorvexGridCell*> way{start};
    constexpr int Steps = 24;
    for (int step = 0; step <= Steps; ++step) {
        const Engine::Vec2 at = glm::mix(from, to, static_cast<float>(step) / Steps);
        for (const ShownCell& cell : cells)
            if (cell.Cell != goal && cell.Holds(at) && std::ranges::find(way, cell.Cell) == way.end())
                way.push_back(cell.Cell);
    }
    return way;
}

}  // namespace Studio::Dialogue
