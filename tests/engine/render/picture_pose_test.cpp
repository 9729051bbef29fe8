#include "engine/render/renderers/draw_list.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/ui/drawing/painter.h"
#include "engine/ui/widget_tree.h"
#include "support/game_fixture.h"

namespace Engine {
namespace {

/// A picture twice as wide as it is tall, turned or mirrored by its object's pose: where its bottom left and top left
/// corners land, from its middle, in halves of its height. A positive turn about the forward axis goes anticlockwise
/// on the screen, and a negative scale shows the picture mirrored.
struct Pose {
    const char* Name;
    std::string Fields;
    Vec2 BottomLeft, TopLeft;
};

const Pose Poses[] = {
    {"as drawn", "Rotation: [0, 0, 0]", {-2, -1}, {-2, 1}},
    {"a quarter turn", "Rotation: [0, 0, 90]", {1, -2}, {-1, -2}},
    {"a quarter turn back", "Rotation: [0, 0, -90]", {-1, 2}, {1, 2}},
    {"mirrored", "Scale: [-1, 1, 1]", {2, -1}, {2, 1}},
    {"upside down", "Scale: [1, -1, 1]", {-2, 1}, {-2, -1}},
};

/// The first quad's first two corners, which are the picture's bottom left and top left, from the quad's middle.
template <typename Corner>
std::array<Vec2, 2> Corners(const std::vector<Corner>& vertices, float unit) {
    EXPECT_GE(vertices.size(), 4u);
    if (vertices.size() < 4) return {};
    Vec2 middle{0};
    for (int index = 0; index < 4; ++index) middle += Vec2(vertices[index].Position) / 4.0f;
    return {(Vec2(vertices[0].Position) - middle) / unit, (Vec2(vertices[1].Position) - middle) / unit};
}

class PicturePose : public Testing::GameFixture {};

TEST_F(PicturePose, InterfaceImagesAndWorldSpritesTurnAnticlockwiseAndMirror) {
    auto& canvas = Build("Rect: {}\nCanvas: {}");
    for (const Pose& pose : Poses) {
        auto& image = Build("{Rect: {Size: [200, 100]}, Image: {}, " + pose.Fields + "}", &canvas);
        auto& sprite = Build("{SpriteRenderer: {Size: [2, 1]}, " + pose.Fields + "}");
        Step(1);

        Painter painter;
        for (const ShownWidget& shown : CollectWidgets())
            if (&shown.Source->Owner() == &image) painter.Paint(*shown.Source, shown.State);
        DrawList list({0, 0, -10}, {});
        list.Add(*sprite.GetComponent<SpriteRenderer>(), {});

        for (const auto& [where, corners] : {std::pair{"interface", Corners(painter.Vertices, 50)},
                                             std::pair{"world", Corners(list.Quads().Vertices, 0.5f)}}) {
            EXPECT_NEAR(corners[0].x, pose.BottomLeft.x, 1e-4f) << pose.Name << " in the " << where;
            EXPECT_NEAR(corners[0].y, pose.BottomLeft.y, 1e-4f) << pose.Name << " in the " << where;
            EXPECT_NEAR(corners[1].x, pose.TopLeft.x, 1e-4f) << pose.Name << " in the " << where;
            EXPECT_NEAR(corners[1].y, pose.TopLeft.y, 1e-4f) << pose.Name << " in the " << where;
        }
        image.Destroy();
        sprite.Destroy();
    }
}

}  // namespace
}  // namespace Engine
