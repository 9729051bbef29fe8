#include "dialogue/hints/hint_placement.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "dialogue/hints/hint_point.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "support/game_fixture.h"

namespace {

using namespace Studio::Dialogue;

/// A 16:9 screen and a map's marker: a picture that turns to face the camera.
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
        Engine::SceneObject& marker = Build(
            "{Position: [0.5, 0, 0], SpriteRenderer: {Sprite: Map/Art/NodePlate, Size: [1.25, 1.25], "
            "FaceCamera: true}}");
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

// A marker's plate is round in its square quad, with a halo about it: a finger is on the marker where its picture is
// drawn, at its middle and just inside its rim, and beside it in the quad's corners or on the halo around it. The box
// along whose edges the finger is laid is the plate's, not the halo's.
TEST_F(HintTarget, AMarkerIsDrawnWhereItsPictureIsSolidAndNotOnItsGlow) {
    Engine::SceneObject& marker = Build(R"({
        Position: [0.5, 0, 0],
        Children: {
            Plate: {SpriteRenderer: {Sprite: Map/Art/NodePlate, Size: [1.25, 1.25], FaceCamera: true}},
            Halo: {SpriteRenderer: {Material: Materials/Halo, Size: 4, FaceCamera: true}}}})");
    auto* cam =
        Build("{Position: [0, 6, -8], Rotation: [35, 0, 0], Camera: {FieldOfView: 40}}").GetComponent<Engine::Camera>();
    Step(1);
    EXPECT_TRUE(DrawsItself(marker));
    const Engine::Vec3 centre = cam->WorldToScreenPoint(marker.Position());
    const float radius = cam->WorldToScreenPoint(marker.Position() + cam->Owner().Right() * 0.625f).x - centre.x;
    const auto at = [&](float right, float up) { return Engine::Vec2(centre) + Engine::Vec2(right, up) * radius; };
    struct Case {
        const char* Where;
        float Right, Up;
        bool Drawn;
    };
    for (const auto& [where, right, up, drawn] : std::initializer_list<Case>{
             {"at the middle", 0, 0, true},
             {"inside the rim, to the right", 0.85f, 0, true},
             {"inside the rim, below", 0, -0.85f, true},
             {"in the quad's corner", 0.8f, 0.8f, false},
             {"on the halo beside it", 1.4f, 0, false},
         }) {
        EXPECT_EQ(DrawnAt(marker, at(right, up), *cam), drawn) << where;
    }
    EXPECT_NEAR(PointedRect(marker, cam).Size.x, 2 * radius, 2.0f) << "the halo counts in the box";
    // A glow alone draws no marker.
    marker.FindChild("Plate")->SetActive(false);
    Step(1);
    EXPECT_FALSE(DrawsItself(marker));
    EXPECT_FALSE(DrawnAt(marker, at(0, 0), *cam));
}

// A text of the world that faces the camera, as a marker's power on the war table, is drawn upright in the camera's
// plane whatever its object's turn. Its glyphs are measured where they are drawn, as those of the same text stood
// upright before the camera: measured on its object's own plane, seen aslant from above, they came out at about half
// their drawn height, and the finger that kept off them lay over the number.
TEST_F(HintTarget, AFacingTextTakesTheRectangleItsGlyphsAreDrawnIn) {
    auto* cam = Build("{Position: [0, 18, -6], Rotation: [66, 0, 0], Camera: {FieldOfView: 47.5}}")
                    .GetComponent<Engine::Camera>();
    const char* text = "WorldText: {Text: \"67\", Size: 0.36, BoxSize: [1.1, 0.5], Font: Fonts/Bold";
    Engine::SceneObject& upright = Build(fmt::format("{{Position: [0.5, 0, 2], Rotation: [66, 0, 0], {}}}}}", text));
    for (const char* turn : {"[0, 0, 0]", "[90, 0, 0]", "[0, 30, 0]"}) {
        SCOPED_TRACE(fmt::format("its object turned {}", turn));
        Engine::SceneObject& facing =
            Build(fmt::format("{{Position: [0.5, 0, 2], Rotation: {}, {}, FaceCamera: true}}}}", turn, text));
        Step(1);
        const std::vector<Engine::Rect> drawn = TargetLabels(upright, cam), measured = TargetLabels(facing, cam);
        ASSERT_EQ(drawn.size(), 1u);
        ASSERT_EQ(measured.size(), 1u);
        ASSERT_GT(drawn[0].Size.y, 10.0f) << "the text is too small on the screen to tell";
        EXPECT_NEAR(measured[0].Min.x, drawn[0].Min.x, 0.5f);
        EXPECT_NEAR(measured[0].Min.y, drawn[0].Min.y, 0.5f);
        EXPECT_NEAR(measured[0].Size.x, drawn[0].Size.x, 0.5f);
        EXPECT_NEAR(measured[0].Size.y, drawn[0].Size.y, 0.5f);
        facing.Destroy();
        Step(1);
    }
}

}  // namespace
