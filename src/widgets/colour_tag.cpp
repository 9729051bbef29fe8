/*
 * Writes a colour as hexadecimal digits and wraps text in a tag that carries them.
 */
#include "widgets/colour_tag.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/base/numbers.h"

namespace Korvex::Widgets {

std::string HexRGBA(Engine::Color colour) {
    // Clamping keeps each channel at two digits: 0.2 gives 51, written 33, and 1.5 gives FF.
    const auto byte = [](float channel) { return Engine::RoundToInt(std::clamp(channel, 0.0f, 1.0f) * 255.0f); };
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", byte(colour.r), byte(colour.g), byte(colour.b), byte(colour.a));
}

std::string ColourTagged(Engine::Color colour, std::string_view text) {
    return fmt::format("<color=#{}>{}</color>", HexRGBA(colour), text);
}

}  // namespace Korvex::Widgets
