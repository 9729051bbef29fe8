#include "core/diagnostics/diagnostics.h"

#include "engine/application/application.h"
#include "engine/reflect/type.h"
#include "engine/ui/text.h"

namespace Studio::Core {

void FPSDisplay::Describe(Engine::Type<FPSDisplay>& type) {
    type.Field("Label", &FPSDisplay::Label, Engine::Required);
    type.Action("Toggle", &FPSDisplay::Toggle);
}

void FPSDisplay::Toggle() {
    Label->Owner().SetActive(!Label->Owner().ActiveSelf());
}

void FPSDisplay::OnUpdate() {
    if (!Label || !Label->Owner().ActiveSelf()) return;
    SmoothedDeltaTime += (Engine::Time().UnscaledDeltaTime() - SmoothedDeltaTime) * 0.1f;
    Label->SetText(fmt::format("{:.1f} ms ({:.0f} fps)", SmoothedDeltaTime * 1000.0f, 1.0f / SmoothedDeltaTime));
}

void DeviceInfoGetter::Describe(Engine::Type<DeviceInfoGetter>& type) {
    type.Field("Infos", &DeviceInfoGetter::Infos);
    type.Action("UpdateInfo", &DeviceInfoGetter::UpdateInfo);
}

void DeviceInfoGetter::UpdateInfo() const {
    const Engine::DeviceFacts& device = Engine::App().Host().Device;
    const Engine::Vec2i screen = Engine::App().ScreenSize();
    const std::vector<std::string> lines = {
        fmt::format("{} MB - VRAM", device.GraphicsMemoryMegabytes),
        fmt::format("{} MB - RAM", device.MemoryMegabytes),
        fmt::format("{} Shader Level", device.ShaderLevel),
        fmt::format("{} - Num Processors", device.ProcessorCount),
        fmt::format("{} MHz", device.ProcessorMegahertz),
        fmt::format("{} x {}", screen.x, screen.y),
        device.Model,
    };
    for (size_t index = 0; index < std::min(lines.size(), Infos.size()); ++index) Infos[index]->SetText(lines[index]);
}

}  // namespace Studio::Core
