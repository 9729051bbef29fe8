// Breaks rich text into lines and places its characters. Shared by labels on the screen and in the world.
#pragma once

#include <memory>

#include "engine/reflect/enum_table.h"
#include "engine/ui/typesetting/rich_text.h"

namespace Engine {

class Font;
class Sprite;

ENGINE_ENUM(TextAlign, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight);

/// Where an alignment lies in a box, from 0 to 1 on each axis.
Vec2 AlignmentPoint(TextAlign alignment);

struct TextStyle {
    std::shared_ptr<Engine::Font> Font;
    float Size = 30;
    /// The size that it may shrink to; 0 for six tenths of `Size`.
    float MinSize = 0;
    TextAlign Align = TextAlign::Center;
    bool Wrap = true;
    bool Rich = true;
    bool Bold = false;
    bool Italic = false;
    /// In ems.
    float LetterSpacing = 0;
    float LineSpacing = 1;
    /// Room kept free after the last word, in the box's units, for a mark drawn there: a last word that would leave
    /// less goes to a line of its own.
    float EndRoom = 0;
    /// Wrapped lines are made as even as their number allows, so that the last holds more than a lone short word.
    bool Balance = false;
    /// A paragraph's last word, alone on its line, takes the word before it down. Off for a text whose mark after the
    /// last word keeps that word company, where the shortened line above read as a break with room to spare.
    bool KeepLastWordsTogether = true;
};

struct PlacedCharacter {
    StyledCharacter Style;
    /// Null for a sprite and for what has no shape.
    const Font* Face = nullptr;
    const Engine::Sprite* Sprite = nullptr;
    /// On the baseline.
    Vec2 Pen;
    float Size = 0;
    float Advance = 0;
};

struct TextLayout {
    std::vector<PlacedCharacter> Characters;
    int CharacterCount = 0;
    int LineCount = 0;
    Vec2 Extent;
    /// After shrinking.
    float FontSize = 0;
    /// Whether it leaves its box even at the smallest size.
    bool Overflows = false;
};

/// A length that any text fits in. On such an axis the positions are of no use, only the extent.
inline constexpr float Unbounded = 1e6f;

/// Positions are relative to the bottom left corner of `box`.
TextLayout LayOutText(std::string_view text, const TextStyle& style, Vec2 box);

}  // namespace Engine
