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

const StepTable& AllSteps() {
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
