#include "combat/simulation/arena/korvex_grid_cell.h"
#include "combat/simulation/rooms/room_instance.h"
#include "engine/base/rectangles.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/resources/mesh.h"
#include "support/battle_views_fixture.h"
#include "support/screen_boxes.h"

namespace {

using namespace Korvex::Combat;
using Engine::Vec2;
using Engine::Vec3;

/// How far a cell may reach over water, in world units, before the water shows under a figure: the width of a seam.
constexpr float Seam = 0.05f;

/// Where a point of the world lies on the ground, seen from above.
Vec2 Above(Vec3 world) {
    return {world.x, world.z};
}

/// The ground that the pieces of a room's surroundings named for water cover: a stream, a pool.
std::vector<std::pair<std::string, Engine::Rect>> Waters(const Engine::SceneObject& surroundings) {
    std::vector<std::pair<std::string, Engine::Rect>> waters;
    for (const Engine::MeshRenderer* renderer : surroundings.GetComponentsInChildren<Engine::MeshRenderer>()) {
        if (!renderer->Mesh) continue;
        // A piece's name is that of the child that uses it, its renderer on it or below it.
        const Engine::SceneObject* named = &renderer->Owner();
        while (named && named != &surroundings && !named->Name().starts_with("Water")) named = named->Parent();
        if (!named || named == &surroundings) continue;
        Testing::BoxOfPoints box;
        const Engine::Mat4& matrix = renderer->Owner().WorldMatrix();
        for (const Engine::Vertex& vertex : renderer->Mesh->Geometry().Vertices)
            box.Include(Above(Vec3(matrix * Engine::Vec4(vertex.Position, 1.0f))));
        waters.emplace_back(named->Name(), box.Box());
    }
    return waters;
}

/// Every authored room with the surroundings of its own place: no cell that a figure can stand on is drawn over water,
/// where the figure would seem to stand in the stream beside the cells that stand for it.
class DryFooting : public Testing::BattleViewsFixture {};

TEST_P(DryFooting, NoCellThatAFigureCanStandOnLiesOverWater) {
    int watersSeen = 0;
    InEveryAuthoredRoom([&](const std::string& room) {
        const RoomInstance& instance = *Engine::Ref(Simulator->Rooms.at(0).RoomInstance);
        if (!instance.SurroundVisRoot) return;
        const auto waters = Waters(*instance.SurroundVisRoot);
        watersSeen += static_cast<int>(waters.size());
        const float half = glm::distance(Cell(1, 1).WorldPosition, Cell(2, 1).WorldPosition) / 2;
        for (const auto& cell : Grid().Cells()) {
            if (cell->InDeadzone() || !CanHoldAFigure(*cell)) continue;
            const Engine::Rect square{Above(cell->WorldPosition) - Vec2(half), Vec2(2 * half)};
            for (const auto& [name, water] : waters) {
                EXPECT_FALSE(Engine::Overlap(square, water, Seam)) << room << ": cell " << cell->Coordinates.x << ","
                                                                   << cell->Coordinates.y << " lies over its " << name;
            }
        }
    });
    // The ford's stream at least: a check that met no water would pass whatever the scenery did.
    EXPECT_GT(watersSeen, 0);
}

INSTANTIATE_TEST_SUITE_P(Rooms, DryFooting, testing::Values(Engine::Vec2i(1280, 720)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

}  // namespace
