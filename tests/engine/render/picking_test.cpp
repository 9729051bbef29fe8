/*
 * Checks how a camera maps points between the world, its viewport and the screen, and which
 * colliders a ray reports. The projection tests send a point to the screen and bring it back,
 * directly and along a ray. The last test casts one ray through a small scene, then destroys the
 * nearest collider and casts again.
 */
#include "engine/render/camera.h"
#include "engine/render/collider.h"
#include "support/game_fixture.h"

namespace Engine {
namespace {

using PickingTest = Testing::GameFixture;

MATCHER_P(IsAt, expected, "") {
    *result_listener << fmt::format("({}, {}, {})", arg.x, arg.y, arg.z);
    return glm::distance(arg, expected) < 0.02f;
}

TEST_F(PickingTest, ProjectsBetweenTheWorldAndItsPartOfTheScreen) {
    const Camera& camera =
        *Build("{Position: [0, 0, -10], Camera: {FieldOfView: 90, Viewport: [0.5, 0, 0.5, 1]}}").GetComponent<Camera>();
    const Vec2 screen = App().ScreenSize();

    // The point is 10 ahead and 10 up, on the upper edge of a 90 degree view. Across, it lands in
    // the middle of the right half, 0.5 + 0.5 / 2 = 0.75, and z carries the depth.
    EXPECT_THAT(camera.WorldToScreenPoint({0, 10, 0}), IsAt(Vec3(screen.x * 0.75f, screen.y, 10)));
    EXPECT_GT(camera.WorldToViewportPoint({1, 0, 0}).x, 0.5f);
    EXPECT_EQ(Camera::At({screen.x * 0.75f, 5}), &camera);
    EXPECT_EQ(Camera::At({5, 5}), nullptr);
}

TEST_F(PickingTest, ARayThroughAPointsPixelPassesThroughThePoint) {
    for (const std::string lens : {"{}", "{Orthographic: true}", "{NarrowestAspect: 3}"}) {
        const Camera& camera =
            *Build("{Position: [3, 9, -7], Rotation: [40, -20, 0], Camera: " + lens + "}").GetComponent<Camera>();
        const Vec3 point(1, 0, 2);
        const Vec3 pixel = camera.WorldToScreenPoint(point);
        const Ray ray = camera.ScreenPointToRay(pixel);

        EXPECT_THAT(camera.ScreenToWorldPoint(pixel), IsAt(point)) << lens;
        EXPECT_THAT(ray.At(Plane().Raycast(ray).value()), IsAt(point)) << lens;
        // Clip space runs from -1 to 1 after the division by w, so half of it plus 0.5 gives the
        // viewport's 0 to 1.
        const Vec4 clip = camera.ProjectionMatrix() * camera.ViewMatrix() * Vec4(point, 1);
        EXPECT_THAT(Vec3(Vec2(clip) / clip.w * 0.5f + 0.5f, pixel.z), IsAt(camera.WorldToViewportPoint(point))) << lens;
    }
}

TEST_F(PickingTest, RaysHitEnabledCollidersNearestFirst) {
    // Turned is hit at z = 4 only because its turn lays the side of 6 across the ray, from x = -1
    // to 5. Far has a radius of 2 under its scale, so it is met at 10 - 2 = 8. Around holds the
    // ray's start and does not count.
    Build(R"(
        Children:
          Far: {Position: [0, 0, 10], Scale: 4, Layer: Tiles, SphereCollider: }
          Turned: {Position: [2, 0, 5], Rotation: [0, 90, 0], BoxCollider: {Size: [2, 1, 6]}}
          Aside: {Position: [2, 0, 3], BoxCollider: }
          Around: {BoxCollider: }
          Behind: {Position: [0, 0, -5], SphereCollider: }
          Flattened: {Position: [0, 0, 2], Scale: 0, BoxCollider: }
          Off: {Position: [0, 0, 2], BoxCollider: {Enabled: false}})");
    // The direction has length 2, yet distances come out in world units.
    const Ray ray{{}, {0, 0, 2}};

    const std::vector<RaycastHit> hits = RaycastAll(ray);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_THAT(hits[0].Point, IsAt(Vec3(0, 0, 4)));
    EXPECT_FLOAT_EQ(hits[1].Distance, 8);
    EXPECT_EQ(Raycast(ray, AnyDistance, {{"Tiles"}})->Collider->Owner().Name(), "Far");
    EXPECT_FALSE(Raycast(ray, 3.9f));

    hits[0].Collider->Owner().Destroy();
    Step();
    EXPECT_EQ(RaycastAll(ray).size(), 1u);
}

}  // namespace
}  // namespace Engine
