// What a message over the town keeps clear of while the player goes on using the town: where the buildings' names and
// every button of the screen lie now.
#pragma once

#include <vector>

#include "engine/base/geometry.h"

namespace Korvex::Buildings {

/// A button that covers most of the screen, as one that takes a tap anywhere, is no place to keep clear of.
std::vector<Engine::Rect> TownsNamesAndButtons();

}  // namespace Korvex::Buildings
