#include "core/diagnostics/diagnostics.h"

#include <cmath>

#include "core/diagnostics/screen_stats.h"
#include "engine/application/application.h"
#include "support/game_fixture.h"

namespace {

using namespace Studio::Core;

class Diagnostics : public Testing::GameFixture {};

TEST_F(Diagnostics, TheScreenIsMeasuredOnceInPixelsAndInches) {
    Host->Device.DotsPerInch = 160.0f;
    const ScreenStats& stats = ScreenStats::Get();
    const Engine::Vec2i screen = Engine::App().ScreenSize();
    EXPECT_EQ(stats.WidthPixels, screen.x);
    EXPECT_EQ(stats.HeightPixels, screen.y);
    EXPECT_EQ(stats.XDPI, 160.0f);
    EXPECT_EQ(stats.YDPI, 160.0f);
    EXPECT_NEAR(stats.Size, std::hypot(screen.x / 160.0f, screen.y / 160.0f), 1e-4f);

    Host->Device.DotsPerInch = 320.0f;
    EXPECT_EQ(ScreenStats::Get().XDPI, 160.0f);
}

TEST_F(Diagnostics, AScreenWithNoDensityHasNoSize) {
    Host->Device.DotsPerInch = 0.0f;
    EXPECT_EQ(ScreenStats::Get().Size, 0.0f);
}

// A second copy of the scene would leave its marker behind after the one unload.
TEST_F(Diagnostics, TheTestLoaderOpensItsSceneOnceAndClosesIt) {
    Define("Scenes/Probe: !Scene {Children: {Marker: {}}}");
    TestLoader& loader = *Build("TestLoader: {Scene: Probe}").GetComponent<TestLoader>();

    loader.LoadScene();
    loader.LoadScene();
    Wait(1);
    loader.LoadScene();
    Wait(1);
    EXPECT_NE(Engine::Scenes().FindObject("Marker"), nullptr);

    loader.UnloadScene();
    Wait(1);
    EXPECT_EQ(Engine::Scenes().FindObject("Marker"), nullptr);
    loader.UnloadScene();
}

TEST_F(Diagnostics, ASceneThatIsUnloadedWhileItOpensClosesOnceOpen) {
    Define("Scenes/Probe: !Scene {Children: {Marker: {}}}");
    TestLoader& loader = *Build("TestLoader: {Scene: Probe}").GetComponent<TestLoader>();

    loader.LoadScene();
    StepUntil("the scene stands", [] { return Engine::Scenes().FindObject("Marker") != nullptr; });
    loader.UnloadScene();
    Wait(1);
    EXPECT_EQ(Engine::Scenes().FindObject("Marker"), nullptr);
}

}  // namespace
