#pragma once

#include "drive/script.h"

namespace Drive {

void AddBattleSteps(StepTable& steps);
void AddCloudSteps(StepTable& steps);
void AddDeviceSteps(StepTable& steps);
void AddGestureSteps(StepTable& steps);
void AddHeroSteps(StepTable& steps);
void AddMonkeySteps(StepTable& steps);
void AddSceneSteps(StepTable& steps);
void AddShopSteps(StepTable& steps);
void AddStateSteps(StepTable& steps);

}  // namespace Drive
