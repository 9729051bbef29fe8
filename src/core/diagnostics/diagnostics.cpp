/*
 * Drives three developer tools: a frame-time label refreshed on each update while shown, a list of
 * device facts filled on request, and a loader that opens and closes one test scene. The loader
 * has a sequence to keep: its flags carry an unload requested during a load over to the moment the
 * load ends.
 */
#include "core/diagnostics/diagnostics.h"

#include "core/diagnostics/screen_stats.h"
#include "engine/application/application.h"
#include "engine/reflect/type.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Studio::Core {

void FPSDisplay::Describe(Engine::Type<FPSDisplay>& type) {
    type.Field("Label", &FPSDisplay::Label, Engine::Required);
    type.Action("Toggle", &FPSDisplay::Toggle);
}

void FPSDisplay::Toggle() {
    // Switches the label's object, not this component, so the average simply pauses while the
    // label is hidden.
    Label->Owner().SetActive(!Label->Owner().ActiveSelf());
}

void FPSDisplay::OnUpdate() {
    if (!Label || !Label->Owner().ActiveSelf()) return;
    // Each frame moves the average a tenth of the way to the newest time. It starts at 0, so with
    // steady 20 ms frames it shows 2 ms, then 3.8 ms, and climbs from there.
    SmoothedDeltaTime += (Engine::Time().UnscaledDeltaTime() - SmoothedDeltaTime) * 0.1f;
    FitToScreen();
    Label->SetText(fmt::format("{:.1f} ms ({:.0f} fps)", SmoothedDeltaTime * 1000.0f, 1.0f / SmoothedDeltaTime));
}

// A strip along the top of the screen a fiftieth of its height tall, whatever the canvas scales its units to, with
// white text of the strip's height in its upper left corner.
void FPSDisplay::FitToScreen() {
    const Engine::Vec2i screen = Engine::App().ScreenSize();
    // Whole-number division rounds down: 1080 pixels give 21, which on a canvas scaled by 1.5
    // makes 14 units.
    const int height = screen.y * 2 / 100;
    const Engine::Canvas* canvas = Label->Owner().GetComponentInParent<Engine::Canvas>();
    const float units = static_cast<float>(height) / (canvas ? canvas->ScaleFactor() : 1.0f);
    Engine::RectTransform& rect = Label->Transform();
    // The anchors span the parent's top edge, so a width delta of 0 below means full width, and
    // the pivot makes the strip hang down from that edge.
    rect.SetAnchorMin({0.0f, 1.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    rect.SetPivot({0.0f, 1.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    rect.SetSizeDelta({0.0f, units});
    Label->SetFontSize(units);
    Label->SetAlignment(Engine::TextAlign::TopLeft);
    Label->Color = Engine::Color(1.0f);
}

void DeviceInfoGetter::Describe(Engine::Type<DeviceInfoGetter>& type) {
    type.Field("Infos", &DeviceInfoGetter::Infos);
    type.Action("UpdateInfo", &DeviceInfoGetter::UpdateInfo);
}

void DeviceInfoGetter::UpdateInfo() const {
    const Engine::DeviceFacts& device = Engine::App().Host().Device;
    const Engine::Vec2i screen = Engine::App().ScreenSize();
    const auto flag = [](bool value) { return value ? "True" : "False"; };
    const std::vector<std::string> lines = {
        fmt::format("{} MB - VRAM", device.GraphicsMemoryMegabytes),
        fmt::format("{} MB - RAM", device.MemoryMegabytes),
        fmt::format("{} Shader Level", device.ShaderLevel),
        fmt::format("{} - MultiThreaded GFX", flag(device.MultiThreadedRendering)),
        fmt::format("{} - MSAA Auto", flag(device.MultisampleAutoResolve)),
        fmt::format("{} - Num Processors", device.ProcessorCount),
        fmt::format("{} MHz", device.ProcessorMegahertz),
        fmt::format("{} x {}", screen.x, screen.y),
        fmt::format("{} DPI", ScreenStats::Get().XDPI),
        device.Model,
        Engine::App().GraphicsDeviceName(),
        device.ProcessorType,
    };
    // Labels are matched to lines by position and the shorter list sets the end, so spare labels
    // keep their text.
    for (size_t index = 0; index < std::min(lines.size(), Infos.size()); ++index) Infos[index]->SetText(lines[index]);
}

void TestLoader::Describe(Engine::Type<TestLoader>& type) {
    type.Field("Scene", &TestLoader::Scene, Engine::Required);
    type.Action("LoadScene", &TestLoader::LoadScene);
    type.Action("UnloadScene", &TestLoader::UnloadScene);
}

void TestLoader::LoadScene() {
    if (!Loaded && !Loading) LoadSceneAsync().Forget();
}

Engine::Task<> TestLoader::LoadSceneAsync() {
    Loading = true;
    Loaded = co_await Engine::Scenes().LoadSceneAsync(Scene);
    Loading = false;
    // Loading is already false here, so UnloadScene closes the scene at once. Resetting the flag
    // keeps the next load from closing too.
    if (std::exchange(UnloadWhenLoaded, false)) UnloadScene();
}

void TestLoader::UnloadScene() {
    // During a load Loaded is null, so the call only leaves this request behind.
    UnloadWhenLoaded = Loading;
    // Loaded is emptied before the unload ends, so a new load may start meanwhile.
    if (Loaded) Engine::Scenes().UnloadSceneAsync(std::exchange(Loaded, nullptr)).Forget();
}

}  // namespace Studio::Core
