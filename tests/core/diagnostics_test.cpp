/*
 * Runs the diagnostic components against a simulated device and reads back what they measure,
 * display or load. Device values are set on the host before a component reads them, because the
 * screen measurement is kept after its first use. The panel, the label and the loader are built
 * from scene text and then driven through their public methods. Scenes take time to open and
 * close, so the loader tests let frames pass before looking for the marker object.
 */
#include "core/diagnostics/diagnostics.h"

#include <cmath>

#include "core/diagnostics/screen_stats.h"
#include "engine/application/application.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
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
    // The size is the diagonal in inches: 1280 by 720 pixels at 160 per inch would be 8 by 4.5, or
    // about 9.18.
    EXPECT_NEAR(stats.Size, std::hypot(screen.x / 160.0f, screen.y / 160.0f), 1e-4f);

    // The first call has already stored its result, so this new density must not show up.
    Host->Device.DotsPerInch = 320.0f;
    EXPECT_EQ(ScreenStats::Get().XDPI, 160.0f);
}

// Dividing by a density of zero would give an infinite diagonal, so this case must yield 0
// instead.
TEST_F(Diagnostics, AScreenWithNoDensityHasNoSize) {
    Host->Device.DotsPerInch = 0.0f;
    EXPECT_EQ(ScreenStats::Get().Size, 0.0f);
}

TEST_F(Diagnostics, TheDevicePanelFillsItsTwelveLinesInOrder) {
    Host->Device.GraphicsMemoryMegabytes = 2048;
    Host->Device.MemoryMegabytes = 3072;
    Host->Device.ShaderLevel = 45;
    Host->Device.MultisampleAutoResolve = true;
    Host->Device.ProcessorCount = 6;
    Host->Device.ProcessorMegahertz = 2400;
    Host->Device.DotsPerInch = 326.0f;
    Host->Device.Model = "Slate";
    Host->Device.ProcessorType = "Cortex Quad";
    std::string infos, children;
    // Slots 0 and 1 give the references "Line0@Text, Line1@Text" and children of the same names,
    // so the position in Infos decides which label receives which line.
    for (int slot = 0; slot < 12; ++slot) {
        infos += fmt::format("{}Line{}@Text", slot ? ", " : "", slot);
        children += fmt::format("{}Line{}: {{Text: {{}}}}", slot ? ", " : "", slot);
    }
    Engine::SceneObject& panel =
        Build(fmt::format("DeviceInfoGetter: {{Infos: [{}]}}\nChildren: {{{}}}", infos, children));
    panel.GetComponent<DeviceInfoGetter>()->UpdateInfo();

    // The test sets neither the screen size nor the graphics device's name, so the expected lines
    // take both from the application. The name must not be empty, or a label left blank would pass
    // for it.
    const Engine::Vec2i screen = Engine::App().ScreenSize();
    const std::string graphicsDevice = Engine::App().GraphicsDeviceName();
    EXPECT_FALSE(graphicsDevice.empty());
    const std::vector<std::string> expected = {
        "2048 MB - VRAM",   "3072 MB - RAM",
        "45 Shader Level",  "False - MultiThreaded GFX",
        "True - MSAA Auto", "6 - Num Processors",
        "2400 MHz",         fmt::format("{} x {}", screen.x, screen.y),
        "326 DPI",          "Slate",
        graphicsDevice,     "Cortex Quad",
    };
    for (int slot = 0; slot < 12; ++slot) {
        EXPECT_EQ(panel.FindChild(fmt::format("Line{}", slot))->GetComponent<Engine::Text>()->GetText(), expected[slot])
            << "slot " << slot;
    }
}

// At 4:3 the canvas scales its units by the width and at 16:9 by both axes alike; the label is a fiftieth of the
// screen's height in pixels either way, rounded down.
class FrameTimeOverlay : public Testing::GameFixture, public testing::WithParamInterface<Engine::Vec2i> {
protected:
    // GoogleTest constructs the fixture before it calls SetUp, so the size is in place by then.
    FrameTimeOverlay() { Options.Application.Size = GetParam(); }
};

TEST_P(FrameTimeOverlay, DrawsWhiteAtAFiftiethOfTheScreenHeightInTheTopLeft) {
    // The label starts inactive, centred, grey and at size 28, so the checks below can pass only
    // if the display changes all of that itself.
    Engine::SceneObject& canvas = Build(R"(
Rect: {}
Canvas: {}
FPSDisplay: {Label: FrameTime@Text}
Children:
  FrameTime: {Rect: {Anchor: Center, Size: [300, 80]}, Text: {Size: 28, Align: Center, Color: "#808080"}, Active: false}
)");
    FPSDisplay& display = *canvas.GetComponent<FPSDisplay>();
    Engine::Text& label = *canvas.FindChild("FrameTime")->GetComponent<Engine::Text>();
    display.Toggle();
    // Eighty frames of a thirtieth of a second make about 2.7 seconds at a steady 33.3 ms, the
    // value expected in the text.
    for (int frame = 0; frame < 80; ++frame) App().Step(1.0 / 30.0);

    const Engine::Vec2i screen = GetParam();
    // Integer division does the rounding: 720 gives 1440 / 100 = 14, 768 gives 15 and 1080 gives
    // 21.
    const float pixels = static_cast<float>(screen.y * 2 / 100);
    const Engine::Rect rect = label.Transform().ScreenRect();
    EXPECT_NEAR(rect.Min.x, 0.0f, 0.01f);
    EXPECT_NEAR(rect.Size.x, screen.x, 0.01f);
    EXPECT_NEAR(rect.Size.y, pixels, 0.01f);
    // Screen y grows upward, so the top edge is the minimum plus the height.
    EXPECT_NEAR(rect.Min.y + rect.Size.y, screen.y, 0.01f);
    // The font size is in canvas units. The rectangle's height in pixels over its height in units
    // is the canvas scale, which turns the font size into pixels.
    EXPECT_NEAR(label.FontSize() * rect.Size.y / label.Transform().Size().y, pixels, 0.01f);
    EXPECT_NEAR(label.Layout().FontSize, label.FontSize(), 1e-4f) << "the line must fit without shrinking";
    EXPECT_EQ(label.Alignment(), Engine::TextAlign::TopLeft);
    EXPECT_EQ(label.Color, Engine::Color(1.0f));
    EXPECT_THAT(label.GetText(), testing::Eq("33.3 ms (30 fps)"));
}

INSTANTIATE_TEST_SUITE_P(Diagnostics, FrameTimeOverlay,
                         testing::Values(Engine::Vec2i{1280, 720}, Engine::Vec2i{1024, 768},
                                         Engine::Vec2i{1920, 1080}));

// A second copy of the scene would leave its marker behind after the one unload.
TEST_F(Diagnostics, TheTestLoaderOpensItsSceneOnceAndClosesIt) {
    Define("Scenes/Probe: !Scene {Children: {Marker: {}}}");
    TestLoader& loader = *Build("TestLoader: {Scene: Probe}").GetComponent<TestLoader>();

    // The second call comes while the scene is still opening and the third once it is open;
    // neither may add another copy.
    loader.LoadScene();
    loader.LoadScene();
    Wait(1);
    loader.LoadScene();
    Wait(1);
    EXPECT_NE(Engine::Scenes().FindObject("Marker"), nullptr);

    loader.UnloadScene();
    Wait(1);
    EXPECT_EQ(Engine::Scenes().FindObject("Marker"), nullptr);
    // Nothing is open any more, so this call only has to return quietly.
    loader.UnloadScene();
}

TEST_F(Diagnostics, ASceneThatIsUnloadedWhileItOpensClosesOnceOpen) {
    Define("Scenes/Probe: !Scene {Children: {Marker: {}}}");
    TestLoader& loader = *Build("TestLoader: {Scene: Probe}").GetComponent<TestLoader>();

    loader.LoadScene();
    // Stops at the first frame in which the marker exists instead of waiting a fixed time, so the
    // unload request arrives as early as possible and has to be remembered until the scene can
    // close.
    StepUntil("the scene stands", [] { return Engine::Scenes().FindObject("Marker") != nullptr; });
    loader.UnloadScene();
    Wait(1);
    EXPECT_EQ(Engine::Scenes().FindObject("Marker"), nullptr);
}

}  // namespace
