// What the player holds, as the hero screens read it for their prices, and the colour of a price beyond it.
#pragma once

#include "engine/base/geometry.h"

namespace Korvex::HeroScreens {

/// The balance of that item kind under that content id; 0 without a save.
int HeldItems(int type, int hashID = 0);

/// The shop's colour for an amount that the player cannot pay.
Engine::Color InsufficientColour();

}  // namespace Korvex::HeroScreens
