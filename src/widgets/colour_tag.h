// The rich-text colour tag with which the hero screens write a line in a quality's colour.
#pragma once

#include <string>
#include <string_view>

#include "engine/base/geometry.h"

namespace Korvex::Widgets {

/// The colour as eight upper-case hexadecimal digits, red, green, blue and alpha.
std::string HexRGBA(Engine::Color colour);

/// "<color=#RRGGBBAA>" + text + "</color>".
std::string ColourTagged(Engine::Color colour, std::string_view text);

}  // namespace Korvex::Widgets
