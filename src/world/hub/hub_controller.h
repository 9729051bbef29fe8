#pragma once

#include "state/scene_state_controller.h"

namespace Korvex::Buildings {

// TODO: a placeholder that only loads the hub's scene.
class HubController : public Studio::StateManagement::PlainSceneController<State::Hub> {};

}  // namespace Korvex::Buildings
