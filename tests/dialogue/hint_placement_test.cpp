#include "dialogue/hints/hint_placement.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "support/game_fixture.h"

namespace {

using namespace Studio::Dialogue;

/// A 16:9 screen and a map's marker: a sprite that turns to face the camera.
class HintTarget : public Testing::GameFixture {
protected:
    HintTarget() { Options.Application.Size = {1600, 900}; }
};

// The finger touches a marker's edge, so the rectangle it points at must be the quad that is drawn, not the box that
// holds it at any turn: that box reached into the empty ground around it.
TEST_F(HintTarget, AFacingMarkerTakesTheRectangleItIsDrawnIn) {
    struct Case {
        const char* What;
        const char* Camera;
    };
    for (const Case& view :
         {Case{"straight on", "{Position: [0, 0, -10], Camera: {FieldOfView: 40}}"},
          Case{"from above", "{Position: [0, 6, -8], Rotation: [35, 0, 0], Camera: {FieldOfView: 40}}"}}) {
        SCOPED_TRACE(view.What);
        auto* cam = Build(view.Camera).GetComponent<Engine::Camera>();
        Engine::SceneObject& marker =
            Build("{Position: [0.5, 0, 0], SpriteRenderer: {Size: [1.25, 1.25], FaceCamera: true}}");
        Step(1);
        // The quad's half sides lie along the camera's own right and up.
        const Engine::Vec3 centre = cam->WorldToScreenPoint(marker.Position());
        const Engine::Vec3 right = cam->WorldToScreenPoint(marker.Position() + cam->Owner().Right() * 0.625f);
        const Engine::Vec3 up = cam->WorldToScreenPoint(marker.Position() + cam->Owner().Up() * 0.625f);
        const Engine::Rect rect = PointedRect(marker, cam);
        EXPECT_NEAR(rect.Center().x, centre.x, 1.5f);
        EXPECT_NEAR(rect.Center().y, centre.y, 1.5f);
        EXPECT_NEAR(rect.Size.x, 2 * (right.x - centre.x), 2.0f);
        EXPECT_NEAR(rect.Size.y, 2 * (up.y - centre.y), 2.0f);
        cam->Owner().Destroy();
        marker.Destroy();
        Step(1);
    }
}

}  // namespace
