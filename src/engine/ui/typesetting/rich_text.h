// Rich text. The tags are <b>, <i>, <u>, <color=#rrggbb> or #rrggbbaa, <size=30>, <size=#30> or <size=80%>, <br> and
// <sprite name="pip">. A tag may be left open, a stray closing tag is dropped, and anything else is shown as written.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/geometry.h"

namespace Engine {

struct StyledCharacter {
    char32_t Code = 0;
    /// As a multiple of the text's own size.
    float Scale = 1.0f;
    std::optional<Engine::Color> Color;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    /// Set for an inline sprite.
    std::string SpriteName;
};

std::vector<StyledCharacter> ParseRichText(std::string_view text, float fontSize);

/// Each byte that is not valid UTF-8 becomes the replacement character.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace Engine
