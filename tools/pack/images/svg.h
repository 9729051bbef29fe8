#pragma once

#include <string>

#include "engine/base/geometry.h"

namespace Pack {

/// The PNG, `pixels` large, of SVG elements drawn in a box of `size`. Throws std::runtime_error for bad markup.
std::string RenderSvg(const std::string& elements, Engine::Vec2 size, Engine::Vec2i pixels);

}  // namespace Pack
