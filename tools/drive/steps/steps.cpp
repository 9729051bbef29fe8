#include "drive/steps/steps.h"

namespace Drive {

const StepTable& AllSteps() {
    static const StepTable all = [] {
        StepTable steps;
        AddDeviceSteps(steps);
        AddGestureSteps(steps);
        AddHeroSteps(steps);
        AddMonkeySteps(steps);
        AddSceneSteps(steps);
        AddShopSteps(steps);
        AddStateSteps(steps);
        AddCloudSteps(steps);
        AddBattleSteps(steps);
        return steps;
    }();
    return all;
}

}  // namespace Drive
