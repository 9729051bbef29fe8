#pragma once

#include "drive/script.h"
#include "engine/input/input_event.h"

namespace Drive {

/// Hands the game one input event, as the device would, and lets a frame pass.
void Send(Driver& driver, Engine::InputEvent event);
/// A pointer event at that point of the screen, in pixels from its bottom left, and a frame.
void Post(Driver& driver, Engine::InputEvent::Kind kind, Engine::Vec2 point);

void AddActSteps(StepTable& steps);
void AddBattleSteps(StepTable& steps);
void AddCloudSteps(StepTable& steps);
void AddDeviceSteps(StepTable& steps);
void AddDialogueSteps(StepTable& steps);
void AddGestureSteps(StepTable& steps);
void AddHeroSteps(StepTable& steps);
void AddMonkeySteps(StepTable& steps);
void AddSceneSteps(StepTable& steps);
void AddShopSteps(StepTable& steps);
void AddStateSteps(StepTable& steps);

}  // namespace Drive
