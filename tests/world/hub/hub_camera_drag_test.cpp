#include "world/hub/hub_camera_drag.h"

#include <cmath>

#include "engine/input/input_system.h"
#include "support/game_fixture.h"

namespace {

using Korvex::Buildings::HubCameraDrag;

/// A camera 30 units in front of the ground, looking straight at it, and a finger fed by hand.
class CameraDrag : public Testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Engine::SceneObject& rig = Build(R"(
            Children:
              Drag:
                HubCameraDrag:
                  {ScreenDepth: {Camera: Camera, Distance: 30}, XBounds: [-40, 40], XBoundsMax: [-60, 60],
                   ClampBouncebackSpeed: 5}
                Children:
                  Camera: {Camera: {FieldOfView: 40}}
        )");
        Drag = rig.FindChild("Drag")->GetComponent<HubCameraDrag>();
        Camera = rig.FindDescendant("Camera")->GetComponent<Engine::Camera>();
        Step();
    }

    /// One frame of a finger that moved by `pixels` across the screen.
    void Swipe(float pixels, bool lifted = false) {
        Engine::Finger finger;
        finger.LastScreenPosition = {600, 360};
        finger.ScreenPosition = {600 + pixels, 360};
        finger.Up = lifted;
        Drag->AddFinger(finger);
        Step();
        Drag->RemoveAllFingers();
    }

    /// World units under one pixel at the drag's distance.
    float UnitsPerPixel() const {
        return Camera->ScreenToWorldPoint({1, 0, 30}).x - Camera->ScreenToWorldPoint({0, 0, 30}).x;
    }

    float X() const { return Drag->Owner().LocalPosition().x; }

    /// The right edge of the view as the bounds see it: at the distance along the slanted edge of the view.
    float RightEdge() const {
        const float horizontal = 2 * std::atan(std::tan(glm::radians(Camera->FieldOfView) / 2) * Camera->Aspect());
        const Engine::Vec2 size = Camera->PixelRect().Size;
        return Camera->ScreenToWorldPoint({size.x, std::floor(size.y / 2), 30 / std::cos(horizontal / 2)}).x;
    }

    HubCameraDrag* Drag = nullptr;
    Engine::Camera* Camera = nullptr;
};

TEST_F(CameraDrag, FollowsTheFingerAtOnceWithoutDampening) {
    const float perPixel = UnitsPerPixel();
    Swipe(100);
    EXPECT_NEAR(X(), -100 * perPixel, 1e-3);
    Step(5);
    EXPECT_NEAR(X(), -100 * perPixel, 1e-3);
    EXPECT_EQ(Drag->Owner().LocalPosition().y, 0);
}

TEST_F(CameraDrag, DampeningAppliesItsShareEachFrameAndInertiaCoasts) {
    Drag->Dampening = 10;
    const float perPixel = UnitsPerPixel();
    Swipe(100, true);
    const float share = 1 - std::exp(-10 * Engine::Time().DeltaTime());
    EXPECT_NEAR(X(), -100 * perPixel * share, 1e-3);
    Step();
    const float withoutInertia = -100 * perPixel * (share + (1 - share) * share);
    EXPECT_NEAR(X(), withoutInertia, 1e-3);

    Drag->Owner().SetLocalPosition({0, 0, 0});
    Drag->Inertia = 0.9f;
    Swipe(100, true);
    Step(20);
    EXPECT_LT(X(), withoutInertia);
}

TEST_F(CameraDrag, HardBoundsHoldAtOnceAndSoftOnesSpringBack) {
    const float perPixel = UnitsPerPixel();
    // Far past both bounds on the right: held at the hard one at once, then drawn back to the soft one.
    Drag->Owner().SetLocalPosition({200, 0, 0});
    Step();
    EXPECT_LE(RightEdge(), 60.001f);
    EXPECT_GT(RightEdge(), 55);
    Step(180);
    EXPECT_NEAR(RightEdge(), 40, 0.05);
    // An instant clamp puts the rest right in one go.
    Drag->Owner().SetLocalPosition({X() + 10, 0, 0});
    EXPECT_TRUE(Drag->ClampSoft(true));
    EXPECT_NEAR(RightEdge(), 40, 1e-3);

    // Inside the bounds nothing is corrected, and a drag goes where the finger says.
    Drag->Owner().SetLocalPosition({0, 0, 0});
    EXPECT_FALSE(Drag->ClampSoft(true));
    EXPECT_EQ(X(), 0);
    Swipe(-50);
    EXPECT_NEAR(X(), 50 * perPixel, 1e-3);
}

TEST_F(CameraDrag, AViewWiderThanItsBoundsStaysStillInTheirMiddle) {
    // A wide screen sees more than the bounds allow: the view settles at once and does not shake.
    Drag->XBounds = {-5, 7};
    Drag->XBoundsMax = {-7, 9};
    Drag->Owner().SetLocalPosition({20, 0, 0});
    Step();
    EXPECT_NEAR(X(), 1, 1e-3);
    Step(10);
    EXPECT_NEAR(X(), 1, 1e-3);
    EXPECT_FALSE(Drag->ClampSoft(true));
}

TEST_F(CameraDrag, NothingMovesWhileInputIsOff) {
    Engine::Input().Enabled = false;
    Drag->Owner().SetLocalPosition({200, 0, 0});
    Swipe(100);
    EXPECT_EQ(X(), 200);
    Engine::Input().Enabled = true;
}

/// The town's camera on a 4:3 screen: it sees as wide as on a 16:9 one, and grows taller instead.
class CameraDragOnANarrowScreen : public CameraDrag {
protected:
    CameraDragOnANarrowScreen() { Options.Application.Size = {1024, 768}; }
};

// The bounds hold the view that is drawn: its right edge, along the slant of the edge actually drawn, ends at the
// bound, rather than the narrower view that the vertical angle alone would give on this screen.
TEST_F(CameraDragOnANarrowScreen, TheBoundsHoldTheViewAsWideAsItIsDrawn) {
    Camera->NarrowestAspect = 16.0f / 9.0f;
    Drag->Owner().SetLocalPosition({200, 0, 0});
    Step();
    EXPECT_TRUE(Drag->ClampSoft(true));
    const Engine::Vec2 size = Camera->PixelRect().Size;
    const float middle = std::floor(size.y / 2);
    const float slope =
        Camera->ScreenToWorldPoint({size.x, middle, 1}).x - Camera->ScreenToWorldPoint({size.x / 2, middle, 1}).x;
    EXPECT_NEAR(slope, std::tan(glm::radians(20.0f)) * 16 / 9, 1e-3) << "not drawn as wide as 16:9";
    const float drawnRight = Camera->ScreenToWorldPoint({size.x, middle, 30 * std::sqrt(1 + slope * slope)}).x;
    EXPECT_NEAR(drawnRight, 40, 1e-2);
}

}  // namespace
