#pragma once

#include "drive/script.h"

namespace Drive {

void AddDeviceSteps(StepTable& steps);
void AddSceneSteps(StepTable& steps);

}  // namespace Drive
