/*
 * Turns laid-out text into coloured quads, listed in the order in which they are drawn. Each pass
 * over the visible characters looks up their pictures in a shared atlas, which renders a glyph on
 * first use and packs it into a page. Small upright letters come from hinted coverage that matches
 * the screen's pixels; larger or slanted ones, shadows and outlines come from distance fields. The
 * quads hold bare pointers to the atlas pages, so the atlas must outlive them.
 */
#include "engine/ui/drawing/text_quads.h"

#include "engine/application/globals.h"
#include "engine/ui/typesetting/font.h"

namespace Engine {
namespace {

// In ems.
constexpr float Slant = 0.2f;
constexpr float SpriteSide = 1.15f;
constexpr float SpriteDrop = 0.22f;
constexpr float ShadowDrop = 0.07f;
// How much the field's value changes over one em: it moves by 0.5 across the spread. It turns a
// swell in ems into a shift of the edge value.
constexpr float FieldPerEm = 0.5f * Font::FieldEm / Font::FieldSpread;

constexpr float GlyphEdge = 0.5f;
constexpr float ShadowBlur = 0.16f;

/// Up to this many pixels to the em, a glyph is drawn from its hinted coverage, one texel to a pixel, and not from
/// the distance field.
constexpr int LargestHinted = 20;
/// A hinted glyph is rendered at this many offsets within a pixel.
constexpr int PixelSteps = 4;

// Glyphs and pages are kept once made. References to map entries survive later insertions, and the
// pages are held by pointer, so a growing list does not move a texture that a glyph points to.
class GlyphAtlas {
public:
    struct Glyph {
        const Texture* Page = nullptr;
        Rect Uv;
        /// In ems from the pen for a distance field, in pixels for a hinted glyph.
        Rect Area;
    };

    const Glyph& Find(const Font& font, char32_t character) {
        // A character without pixels is stored as well, with a null page, so it is not rendered
        // again at each use.
        const auto [entry, isNew] = Glyphs_[&font].try_emplace(character);
        if (isNew) entry->second = Store(font.Render(character), float{Font::FieldEm});
        return entry->second;
    }

    /// Shifted right by `step` of the `PixelSteps` in a pixel.
    const Glyph& FindHinted(const Font& font, char32_t character, int pixelsPerEm, int step) {
        // The character fills the low 32 bits, the size the next 16 and the step the rest.
        // Character 65 at 12 pixels and step 2 gives 65 | 12 << 32 | 2 << 48.
        const uint64_t key = uint64_t{character} | uint64_t(pixelsPerEm) << 32 | uint64_t(step) << 48;
        const auto [entry, isNew] = Hinted_[&font].try_emplace(key);
        if (isNew) {
            const float shift = static_cast<float>(step) / PixelSteps;
            entry->second = Store(font.RenderHinted(character, pixelsPerEm, shift), 1.0f);
        }
        return entry->second;
    }

private:
    static constexpr int Side = 1024;

    void MakeRoom(Vec2i size) {
        // Glyphs stand in rows. One 30 wide at x = 1000 would end at 1030, past 1024, so it starts
        // a new row above the tallest glyph so far. If the row does not fit either, a new page is
        // opened and the older ones are not filled further.
        if (Cursor_.x + size.x > Side) Cursor_ = {0, ShelfTop_};
        if (!Pages_.empty() && Cursor_.y + size.y <= Side) return;
        Pages_.push_back(std::make_shared<Texture>());
        Pages_.back()->Mipmaps = false;
        Pages_.back()->SetPixels(Vec2i(Side), std::vector<Pixel>(size_t{Side} * Side));
        Cursor_ = {};
        ShelfTop_ = 0;
    }

    Glyph Store(const Font::DistanceField& field, float pixelsPerArea) {
        if (field.Pixels.empty()) return {};
        MakeRoom(field.Size);
        Bitmap& page = Pages_.back()->Edit();
        for (int y = 0; y < field.Size.y; ++y) {
            for (int x = 0; x < field.Size.x; ++x) {
                // The field's rows run from the top down and the page's from the bottom up, so row
                // 0 of a glyph 10 high lands 9 rows above the cursor.
                page.At(Cursor_.x + x, Cursor_.y + field.Size.y - 1 - y) = Pixel(field.Pixels[y * field.Size.x + x]);
            }
        }
        // The bearing gives the top left corner and a quad starts at the bottom left: a bearing of
        // 9 with a height of 12 puts the bottom 3 below the pen.
        const Vec2 size = field.Size, corner{field.Bearing.x, field.Bearing.y - field.Size.y};
        const Glyph glyph{Pages_.back().get(),
                          {Vec2(Cursor_) / float{Side}, size / float{Side}},
                          {corner / pixelsPerArea, size / pixelsPerArea}};
        // The spare texel above and beside each glyph keeps filtering at its border from picking
        // up a neighbour.
        ShelfTop_ = std::max(ShelfTop_, Cursor_.y + field.Size.y + 1);
        Cursor_.x += field.Size.x + 1;
        return glyph;
    }

    std::unordered_map<Ref<const Font>, std::unordered_map<char32_t, Glyph>> Glyphs_;
    std::unordered_map<Ref<const Font>, std::unordered_map<uint64_t, Glyph>> Hinted_;
    std::vector<std::shared_ptr<Texture>> Pages_;
    Vec2i Cursor_;
    int ShelfTop_ = 0;
};

/// One pass over the glyphs.
struct Coat {
    Color Top, Bottom;
    /// In ems.
    float Swell = 0, Drop = 0;
    float Blur = 0;
};

/// Whole pixels to the em when the character is small enough on the screen to be drawn hinted, else 0.
int HintedSize(const PlacedCharacter& character, float pixelsPerUnit) {
    // A scale of 0 or less means that no pixel grid applies. Italics are left out because slanting
    // the quad would break the match of texels to pixels.
    if (pixelsPerUnit <= 0 || character.Style.Italic) return 0;
    // A size of 14 at 1.4 pixels to the unit rounds from 19.6 to 20 and is hinted; at 1.5 it gives
    // 21 and stays a distance field.
    const int pixels = RoundToInt(character.Size * pixelsPerUnit);
    return pixels >= 1 && pixels <= LargestHinted ? pixels : 0;
}

void AddHintedGlyph(std::vector<Quad>& quads, const PlacedCharacter& character, Vec2 pen, const Coat& coat,
                    int pixelsPerEm, PixelGrid grid) {
    // The glyph's pixels start from the whole pixel left of the pen; its rendering carries the rest of the way.
    const float onScreen = grid.OriginX + pen.x * grid.PixelsPerUnit;
    float whole = std::floor(onScreen);
    // A pen at 10.3 gives pixel 10 and step 1. At 10.9 the step rounds up to 4, a whole pixel, so
    // it becomes pixel 11 and step 0.
    int step = RoundToInt((onScreen - whole) * PixelSteps);
    if (step == PixelSteps) whole += 1, step = 0;
    const GlyphAtlas::Glyph& glyph =
        Global<GlyphAtlas>().FindHinted(*character.Face, character.Style.Code, pixelsPerEm, step);
    if (!glyph.Page) return;
    const Vec2 start{(whole - grid.OriginX) / grid.PixelsPerUnit, pen.y};
    Quad& quad = quads.emplace_back(Quad::Over(
        {start + glyph.Area.Min / grid.PixelsPerUnit, glyph.Area.Size / grid.PixelsPerUnit}, glyph.Uv, glyph.Page));
    // Only the horizontal start was fitted to the pixels above; snapping moves the whole quad, so
    // its height is fitted as well.
    quad.Snap = true;
    quad.Shade(coat.Top, coat.Bottom, pen.y + character.Size * 0.85f, pen.y - character.Size * 0.15f);
}

void AddGlyph(std::vector<Quad>& quads, const PlacedCharacter& character, Vec2 pen, const Coat& coat,
              PixelGrid grid = {}) {
    if (!character.Face) return;
    if (const int hinted = HintedSize(character, grid.PixelsPerUnit))
        return AddHintedGlyph(quads, character, pen, coat, hinted, grid);
    const GlyphAtlas::Glyph& glyph = Global<GlyphAtlas>().Find(*character.Face, character.Style.Code);
    if (!glyph.Page) return;
    pen.y -= coat.Drop * character.Size;
    Quad& quad = quads.emplace_back(
        Quad::Over({pen + glyph.Area.Min * character.Size, glyph.Area.Size * character.Size}, glyph.Uv, glyph.Page));
    // A lower edge value makes the shape grow. The floor keeps it above 0, which would mean an
    // ordinary picture, and leaves room for the blur: 0.26 for the shadow.
    quad.Edge = std::max(GlyphEdge - coat.Swell * FieldPerEm, 0.1f + coat.Blur);
    quad.Blur = coat.Blur;
    quad.Shade(coat.Top, coat.Bottom, pen.y + character.Size * 0.85f, pen.y - character.Size * 0.15f);
    if (!character.Style.Italic) return;
    // The shear turns about the baseline: a corner 10 above the pen moves 2 to the right, and one
    // below it moves left.
    for (Quad::Corner& corner : quad.Corners) corner.Position.x += (corner.Position.y - pen.y) * Slant;
}

void AddPlain(std::vector<Quad>& quads, const Rect& area, const Texture* picture, Color color) {
    quads.emplace_back(Quad::Over(area, {{}, Vec2(1)}, picture)).Shade(color, color, 0, 0);
}

}  // namespace

std::vector<Quad> TextQuads(const TextLayout& layout, Vec2 origin, const TextInk& ink, PixelGrid grid) {
    // A negative count shows nothing, and one that is too large shows the whole text.
    const auto visible = std::span(layout.Characters).first(Clamp(ink.VisibleCharacters, 0, layout.CharacterCount));
    // The fill's alpha fades everything that does not take the fill itself: with 0.5, an outline
    // of alpha 0.8 is drawn at 0.4.
    const Color fade(1, 1, 1, ink.Fill.a);
    const Color shadow = ink.Shadow * fade, outline = ink.Outline * fade;
    // The shadow swells with the outline so that it still shows around it; an invisible outline
    // adds no width.
    const float swell = outline.a > 0 ? ink.OutlineWidth : 0;

    std::vector<Quad> quads;
    // Each coat covers the whole text before the next begins, and the letters come last. Drawn
    // letter by letter, the outline of one would cover part of the letter before it.
    for (const Coat& coat :
         {Coat{shadow, shadow, swell + 0.01f, ShadowDrop, ShadowBlur}, Coat{outline, outline, swell}}) {
        if (coat.Top.a <= 0) continue;
        for (const PlacedCharacter& character : visible) AddGlyph(quads, character, origin + character.Pen, coat);
    }
    for (const PlacedCharacter& character : visible) {
        const Vec2 pen = origin + character.Pen;
        const float size = character.Size;
        const Color color = character.Style.Color ? *character.Style.Color * fade : ink.Fill;
        // The outline and the shadow stay distance fields, which can swell and blur; the letter itself is hinted.
        AddGlyph(quads, character, pen, {color, color * ink.Gradient}, grid);
        if (character.Sprite)
            AddPlain(quads, {pen - Vec2(0, SpriteDrop * size), Vec2(SpriteSide * size)}, character.Sprite, fade);
        // The bar is as wide as the character's advance, so the bars of neighbours meet. At size
        // 20 it starts 3.4 below the pen and is 1.2 thick.
        if (character.Style.Underline)
            AddPlain(quads, {pen - Vec2(0, 0.17f * size), {character.Advance, 0.06f * size}}, nullptr, color);
    }
    return quads;
}

}  // namespace Engine
