// Following the dialogue's pointing finger, as a new player does: the finger's tip is where the tap goes.
#include "core/input_gate.h"
#include "drive/steps/steps.h"
#include "engine/application/application.h"
#include "engine/input/input_system.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"

namespace Drive {
namespace {

constexpr const char* PointerPath = "Dialogue/Box/TapHere";

/// Where the shown finger's tip is, in pixels; none while it is hidden.
std::optional<Engine::Vec2> Fingertip() {
    const Engine::SceneObject* finger = Engine::Scenes().FindObject(PointerPath);
    const auto* rect = finger ? finger->GetComponent<Engine::RectTransform>() : nullptr;
    if (!rect) return std::nullopt;
    const Engine::Rect shown = rect->ScreenRect();
    return shown.Min + shown.Size * rect->Pivot();
}

}  // namespace

void AddDialogueSteps(StepTable& steps) {
    steps.Add(
        "tap hint",
        "[within SECONDS]: once the dialogue's finger points, taps where its tip is; fails when that is off the "
        "screen or the finger points at something that may not be tapped",
        [](Driver& driver, Arguments& words) {
            const double limit = words.Accept("within") ? words.Number() : Driver::DefaultWaitLimit;
            driver.App();
            driver.StepUntil("the dialogue's finger to point", [] { return Fingertip().has_value(); }, limit);
            // The finger follows a target that may still be moving into place.
            driver.Wait(0.5);
            const std::optional<Engine::Vec2> tip = Fingertip();
            if (!tip) throw Failure("the finger went away");
            const Engine::Vec2 screen(driver.App().ScreenSize());
            if (tip->x < 0 || tip->y < 0 || tip->x >= screen.x || tip->y >= screen.y)
                throw Failure(fmt::format("the finger points off the screen, at ({:.0f}, {:.0f})", tip->x, tip->y));
            const Engine::PointerTarget target = Engine::InputSystem::Pick(*tip);
            if (!target.Handler)
                throw Failure(fmt::format("the finger points at {}, which takes no tap",
                                          target.Hit ? "'" + target.Hit->Name() + "'" : "nothing"));
            if (target.IsInterface && !Studio::Core::EventSystemSingleton::PermitInput(target.Handler))
                throw Failure(
                    fmt::format("the finger points at '{}', which may not be tapped now", target.Handler->Name()));
            Post(driver, Engine::InputEvent::Kind::PointerMove, *tip);
            Post(driver, Engine::InputEvent::Kind::PointerDown, *tip);
            Post(driver, Engine::InputEvent::Kind::PointerUp, *tip);
        });
}

}  // namespace Drive
