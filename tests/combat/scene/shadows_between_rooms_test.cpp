// The sun's shadows of the battle's figures, from the first room's last blow through the camera's move to the next room
// and the heroes' walk onto it, at 16:9 and 21:9: every figure drawn on the screen stands whole in the box that the
// shadows are cast in, feet and head, so that its shadow starts at its feet and no hat's shadow lies apart on the
// floor.
#include <fmt/format.h>

#include "app/game.h"
#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/scene/world.h"
#include "support/first_launch.h"
#include "support/game_fixture.h"

namespace {

using Engine::Vec3;

class ShadowsBetweenRooms : public Testing::GameFixture, public testing::WithParamInterface<Engine::Vec2i> {
protected:
    ShadowsBetweenRooms() {
        Options.FirstScene = Korvex::GameOptions().FirstScene;
        Options.Application.Size = GetParam();
    }

    /// The camera that draws the battle, the one whose atmosphere casts shadows.
    static const Engine::Camera* BattleCamera() {
        for (const Engine::Camera* camera : Engine::Scenes().FindComponents<Engine::Camera>()) {
            if (camera->IsActiveAndEnabled() && camera->Atmosphere && camera->Atmosphere->ShadowDistance > 0)
                return camera;
        }
        return nullptr;
    }
};

TEST_P(ShadowsBetweenRooms, EveryFigureOnTheScreenStandsWholeInTheShadowsBox) {
    Testing::PassThePrologue(*this);
    Play(
        "wait text \"A looter in the square\" within 20\nwait object Dialogue/Box/DragHere within 5\nwait 3\n"
        "drag from Hud/SafeArea/Parts/Attack to Fighter_vis_254 over 1.5");
    const Engine::Vec2 screen(GetParam());
    int seen = 0;
    float highest = 0;
    for (int frame = 0; frame < 420; frame += 3, Play("frames 3")) {
        const Engine::Camera* camera = BattleCamera();
        ASSERT_TRUE(camera);
        highest = std::max(highest, camera->Owner().Position().y);
        const Engine::Mat4 sun =
            Engine::SunViewProjection(*camera->Atmosphere, camera->Owner().Position(), camera->Owner().Forward(), 2048);
        for (const Engine::SkinnedMeshRenderer* figure :
             Engine::Scenes().FindComponents<Engine::SkinnedMeshRenderer>()) {
            if (!figure->IsActiveAndEnabled() || !figure->CastsShadow()) continue;
            const Vec3 feet = figure->Owner().Position();
            const Vec3 onScreen = camera->WorldToScreenPoint(feet);
            if (onScreen.z <= 0 || onScreen.x < 0 || onScreen.y < 0 || onScreen.x > screen.x || onScreen.y > screen.y)
                continue;
            ++seen;
            for (const auto& [part, point] : {std::pair{"feet", feet}, std::pair{"head", feet + Vec3(0, 2, 0)}}) {
                const Engine::Vec4 inBox = sun * Engine::Vec4(point, 1.0f);
                ASSERT_TRUE(std::abs(inBox.x) < 0.98f && std::abs(inBox.y) < 0.98f && std::abs(inBox.z) < 0.98f)
                    << "at frame " << frame << " the " << part << " of "
                    << (figure->Owner().Parent() ? figure->Owner().Parent()->Name() : figure->Owner().Name())
                    << " stand at " << fmt::format("({:.2f}, {:.2f}, {:.2f})", inBox.x, inBox.y, inBox.z)
                    << " of the shadows' box, with the camera " << camera->Owner().Position().y << " high";
            }
        }
    }
    EXPECT_GT(seen, 100) << "figures were seen";
    EXPECT_GT(highest, 45.0f) << "the camera drew back between the rooms";
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShadowsBetweenRooms,
                         testing::Values(Engine::Vec2i(1280, 720), Engine::Vec2i(2520, 1080)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

}  // namespace
