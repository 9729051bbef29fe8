/*
 * Turns pointer gestures into input events and gathers the step table. `Drag` is built on `Post`
 * and `Post` on `Send`, which queues one event and then steps, so each event gets a frame of its
 * own.
 */
#include "drive/steps/steps.h"

#include "engine/application/application.h"

namespace Drive {

void Send(Driver& driver, Engine::InputEvent event) {
    driver.App().Post(std::move(event));
    driver.Step();
}

void Post(Driver& driver, Engine::InputEvent::Kind kind, Engine::Vec2 point) {
    Send(driver, {.Type = kind, .Position = point});
}

void Drag(Driver& driver, Engine::Vec2 from, Engine::Vec2 to, int frames, const std::optional<std::string>& shot) {
    // With no frames the loop below would not run, and the finger would lift at `to` without
    // having moved there.
    frames = std::max(2, frames);
    Post(driver, Engine::InputEvent::Kind::PointerMove, from);
    Post(driver, Engine::InputEvent::Kind::PointerDown, from);
    for (int frame = 1; frame <= frames; ++frame) {
        // With 4 frames from x 0 to x 100 the finger moves to 25, 50, 75 and 100, so the last move
        // lands on `to`.
        const float share = static_cast<float>(frame) / static_cast<float>(frames);
        Post(driver, Engine::InputEvent::Kind::PointerMove, from + (to - from) * share);
    }
    if (shot) {
        // The finger rests a moment, so that what follows it has caught up.
        for (int frame = 0; frame < 20; ++frame) Post(driver, Engine::InputEvent::Kind::PointerMove, to);
        driver.App().SaveScreenshot(driver.ShotFile(*shot));
    }
    Post(driver, Engine::InputEvent::Kind::PointerUp, to);
}

const StepTable& AllSteps() {
    // Built on the first call and shared by later ones.
    static const StepTable all = [] {
        StepTable steps;
        AddDeviceSteps(steps);
        AddDialogueSteps(steps);
        AddGestureSteps(steps);
        AddHeroSteps(steps);
        AddMonkeySteps(steps);
        AddSceneSteps(steps);
        AddShopSteps(steps);
        AddStateSteps(steps);
        AddCloudSteps(steps);
        AddBattleSteps(steps);
        AddActSteps(steps);
        return steps;
    }();
    return all;
}

}  // namespace Drive
