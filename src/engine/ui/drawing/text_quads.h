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

/// Where the layout's units fall on the screen; none while the text is turned or stretched unevenly.
struct PixelGrid {
    float PixelsPerUnit = 0;
    /// The screen x of the layout's x 0.
    float OriginX = 0;
};

/// The quads that show a laid-out text, from back to front. Glyphs are distance fields, which stay sharp at any scale;
/// each is rendered into a shared atlas when it is first shown. Given the pixel grid, a letter small on the screen is
/// drawn from its hinted coverage at that size instead, whole pixel on whole pixel, from a rendering shifted by the
/// nearest quarter of a pixel to where its pen falls: rounded to whole pixels, pens would set some word gaps a pixel
/// narrower than others.
std::vector<Quad> TextQuads(const TextLayout& layout, Vec2 origin, const TextInk& ink, PixelGrid grid = {});

}  // namespace Engine
