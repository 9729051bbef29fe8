// The quads of a laid-out text, for the painter.
#pragma once

#include "engine/ui/drawing/painter.h"
#include "engine/ui/typesetting/text_layout.h"

namespace Engine {

struct TextInk {
    Color Fill;
    Color Gradient;
    Color Outline;
    float OutlineWidth;
    Color Shadow;
    int VisibleCharacters;
};

/// The quads that show a laid-out text, from back to front. Glyphs are distance fields, which stay sharp at any scale;
/// each is rendered into a shared atlas when it is first shown. Given the screen pixels to a unit of the layout, a
/// letter small on the screen is drawn from its hinted coverage at that size instead, whole pixel on whole pixel.
std::vector<Quad> TextQuads(const TextLayout& layout, Vec2 origin, const TextInk& ink, float pixelsPerUnit = 0);

}  // namespace Engine
