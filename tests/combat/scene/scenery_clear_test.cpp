#include "combat/hud/canvas_health_bar_controller.h"
#include "combat/scene/combat_camera.h"
#include "combat/scene/combat_visualiser.h"
#include "combat/simulation/arena/korvex_grid_cell.h"
#include "combat/simulation/entities/environment.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "engine/assets/asset_store.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/resources/mesh.h"
#include "engine/scene/world.h"
#include "support/battle_views_fixture.h"
#include "support/screen_boxes.h"

namespace {

using namespace Korvex::Combat;
using Engine::Vec2;
using Engine::Vec3;

/// How far inside a piece's drawn box a point must lie to count as hidden, in screen points.
constexpr float Slack = 1.0f;

bool Hides(const Testing::BoxOfPoints& box, Vec2 point) {
    return point.x > box.Low.x + Slack && point.x < box.High.x - Slack && point.y > box.Low.y + Slack &&
           point.y < box.High.y - Slack;
}

/// Every authored room, seen through the battle's own camera at the screen's size, in its overview and in the close-up
/// of a hero on each cell a hero can reach: no piece of scenery standing on the board draws over the middle of another
/// cell, or over the head of a figure standing on one.
class SlowSceneryClear : public Testing::BattleViewsFixture {
protected:
    /// A larger piece stands on the cells of its parts too.
    static bool Holds(const KorvexGridCell& cell, const KorvexEntityBase& entity) {
        return std::ranges::any_of(cell.OccupyingEntities, [&](const auto& held) {
            return held.Get() == &entity || (held && held->Parent.Get() == &entity);
        });
    }

    void Check(const std::string& room, const std::string& stop) {
        const Engine::Camera& view = *Camera().CombatCameraComponent;
        const auto toScreen = [&](Vec3 world) { return Vec2(view.WorldToScreenPoint(world)); };
        // How far ahead of the camera a point lies: a piece hides only what lies beyond its nearest part.
        const Vec3 eye = view.Owner().Position();
        const Vec3 ahead = view.Owner().Forward();
        const auto depth = [&](Vec3 world) { return glm::dot(world - eye, ahead); };
        // Whether the piece's triangles lie on the line from the camera to the point, before it.
        const auto hides = [&](const Testing::BoxOfPoints& box, float nearest, const std::vector<Vec3>& triangles,
                               Vec3 world) {
            if (depth(world) <= nearest || !Hides(box, toScreen(world))) return false;
            const Vec3 along = world - eye;
            for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
                const Vec3 edge1 = triangles[i + 1] - triangles[i], edge2 = triangles[i + 2] - triangles[i];
                const Vec3 p = glm::cross(along, edge2);
                const float det = glm::dot(edge1, p);
                if (std::abs(det) < 1e-8f) continue;
                const Vec3 t = eye - triangles[i];
                const float u = glm::dot(t, p) / det;
                if (u < 0 || u > 1) continue;
                const Vec3 q = glm::cross(t, edge1);
                const float v = glm::dot(along, q) / det;
                if (v < 0 || u + v > 1) continue;
                if (glm::dot(edge2, q) / det < 0.98f) return true;
            }
            return false;
        };
        // The top of a figure: where its bar is pinned above its feet.
        const EntityVisualBase& seen = *Engine::Ref(Hero(0).VisualEntity.As<EntityVisualBase>());
        const CanvasHealthBarController& bar = *Engine::Ref(seen.HealthbarController);
        const Vec3 head = bar.WorldSpaceAnchor->Position() - seen.Owner().Position();

        for (const auto& [uid, entity] : Simulator->Entities) {
            // Only what stands in the way: a tile that a figure steps onto is drawn under it.
            if (!entity || !entity.As<Environment>() || entity->Parent || entity->CurrentCell->InDeadzone() ||
                CanHoldAFigure(*entity->CurrentCell))
                continue;
            const EntityVisualBase* visual = View().GetEntityVisual(entity->UID);
            if (!visual) continue;
            Testing::BoxOfPoints box;
            float nearest = std::numeric_limits<float>::max();
            std::vector<Vec3> triangles;
            for (const Engine::MeshRenderer* renderer :
                 visual->Owner().GetComponentsInChildren<Engine::MeshRenderer>()) {
                if (!renderer->IsActiveAndEnabled() || !renderer->Mesh) continue;
                const Engine::Mat4& matrix = renderer->Owner().WorldMatrix();
                const Engine::MeshData& geometry = renderer->Mesh->Geometry();
                for (const Engine::Vertex& vertex : geometry.Vertices) {
                    const Vec3 world(matrix * Engine::Vec4(vertex.Position, 1.0f));
                    box.Include(toScreen(world));
                    nearest = std::min(nearest, depth(world));
                }
                for (const uint32_t index : geometry.Indices)
                    triangles.push_back(Vec3(matrix * Engine::Vec4(geometry.Vertices[index].Position, 1.0f)));
            }
            if (box.Empty()) continue;
            for (const auto& cell : Grid().Cells()) {
                if (cell->InDeadzone() || Holds(*cell, *entity)) continue;
                const std::string where =
                    fmt::format("{} at {}x{}, {}: {} on {},{}", room, GetParam().x, GetParam().y, stop, entity->Name(),
                                entity->CurrentCell->Coordinates.x, entity->CurrentCell->Coordinates.y);
                if (hides(box, nearest, triangles, cell->WorldPosition))
                    Problems.push_back(
                        fmt::format("{} hides the middle of {},{}", where, cell->Coordinates.x, cell->Coordinates.y));
                else if (CanHoldAFigure(*cell) && hides(box, nearest, triangles, cell->WorldPosition + head))
                    Problems.push_back(fmt::format("{} hides the head of a figure on {},{}", where, cell->Coordinates.x,
                                                   cell->Coordinates.y));
            }
        }
    }

    std::vector<std::string> Problems;
};

TEST_P(SlowSceneryClear, NoObstacleOnTheBoardHidesAnotherCellOrAFiguresHead) {
    const std::vector<std::string> rooms = AuthoredRooms();
    ASSERT_GT(rooms.size(), 30u);
    const std::vector<std::string> themes = {"Themes/Forest", "Themes/Undercity", "Themes/Desert", "Themes/Village",
                                             "Themes/Dungeon"};
    // Every room in every region's look, so that each theme's pieces stand on every board.
    for (const std::string& room : rooms)
        for (const std::string& theme : themes) {
            Theme = theme;
            LookAtEveryView(room, [&](const std::string& view) { Check(room + " (" + theme + ")", view); });
        }
    // One line for each piece and what it hides, with the first place it was seen.
    std::map<std::string, std::pair<int, std::string>> summary;
    for (const std::string& problem : Problems) {
        const std::string piece = problem.substr(problem.find(": ") + 2);
        const std::string name = piece.substr(0, piece.find('_'));
        const std::string what = problem.substr(problem.find(" hides ") + 7, 8);
        const std::string theme = problem.substr(problem.find('('), problem.find(')') - problem.find('('));
        auto& [count, first] = summary[theme + " " + name + " " + what];
        if (count++ == 0) first = problem;
    }
    for (const auto& [piece, entry] : summary) ADD_FAILURE() << entry.second << " (and " << entry.first - 1 << " more)";
}

INSTANTIATE_TEST_SUITE_P(Screens, SlowSceneryClear,
                         testing::Values(Engine::Vec2i(1024, 768), Engine::Vec2i(1280, 720), Engine::Vec2i(2520, 1080)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

}  // namespace
