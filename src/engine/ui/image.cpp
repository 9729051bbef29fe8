/*
 * Turns an image's settings into quads for the painter. Each axis is first worked out alone, as a
 * row of spans that pair a stretch of the rectangle with the part of the picture shown there. A
 * straight fill crops the spans of one axis, and every column is then crossed with every row; a
 * radial fill cuts wedges out of the whole instead. Painting starts from the rectangle widened by
 * its bleed and puts the colours, the material and the other drawing settings on each quad last.
 */
#include "engine/ui/image.h"

#include <numbers>

#include "engine/application/application.h"
#include "engine/reflect/copier.h"
#include "engine/reflect/type.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/texture.h"
#include "engine/ui/drawing/painter.h"

namespace Engine {
namespace {

/// A sprite with this many pixels per unit has one pixel for each canvas unit.
constexpr float ReferencePixelsPerUnit = 100.0f;
constexpr int MostTilesPerAxis = 64;

/// A stretch of one axis, and the part of the picture that it shows.
struct Span {
    float From, To, UvFrom, UvTo;
};

// In canvas units: 200 pixels at 50 pixels per unit come out 400 wide.
Vec2 NativeSize(const Sprite& sprite) {
    return Vec2(sprite.Size()) * ReferencePixelsPerUnit / sprite.PixelsPerUnit;
}

std::vector<Span> SlicedSpans(const Image& image, const Rect& area, int axis) {
    const Sprite& sprite = *image.Sprite;
    // An axis without a border divides by zero below, which for floats gives infinity, so that the
    // limit of 1 wins.
    const Vec4 border = image.SlicedBorder();
    // Both axes shrink alike, so that the corners of a small image stay round.
    const float room = std::min({1.0f, area.Size.x / (border.x + border.z), area.Size.y / (border.y + border.w)});
    const float from = area.Min[axis], to = area.Max()[axis];
    // Borders of 30 and 30 on a length of 40 shrink by two thirds to 20 each, and the middle is
    // left with no length.
    const float low = from + border[axis] * room, high = to - border[axis + 2] * room;
    const auto pixels = static_cast<float>(sprite.Size()[axis]);
    // Taken from the sprite's own pixels, not from the scaled border: 16 of 64 pixels end at 0.25
    // however thick the border is drawn.
    const float uvLow = sprite.Border[axis] / pixels, uvHigh = 1 - sprite.Border[axis + 2] / pixels;
    return {{from, low, 0, uvLow}, {low, high, uvLow, uvHigh}, {high, to, uvHigh, 1}};
}

std::vector<Span> SpansOf(const Image& image, const Rect& area, int axis) {
    const float from = area.Min[axis], to = area.Max()[axis];
    // A missing sprite gets here only in `Stretch`, as `Paint` turns the other modes away.
    if (!image.Sprite) return {{from, to, 0, 1}};
    if (image.Mode == ImageMode::Stretch) return SlicedSpans(image, area, axis);

    const Vec2 native = NativeSize(*image.Sprite), ratio = area.Size / native;
    if (image.Mode == ImageMode::Contain) {
        // The smaller ratio makes both sides fit. A native 100 by 50 in 200 by 200 has ratios 2
        // and 4, and so becomes 200 by 100 around the centre.
        const float half = native[axis] * std::min(ratio.x, ratio.y) / 2;
        return {{area.Center()[axis] - half, area.Center()[axis] + half, 0, 1}};
    }
    if (image.Mode == ImageMode::Cover) {
        // Here the rectangle stays whole and the picture is cut. With the same ratios of 2 and 4,
        // x shows 0.25 to 0.75 of the picture and y shows all of it.
        const float half = ratio[axis] / std::max(ratio.x, ratio.y) / 2;
        return {{from, to, 0.5f - half, 0.5f + half}};
    }
    // The lower bound keeps a tiny sprite in a large rectangle from making a flood of quads: a
    // length of 640 has no tile shorter than 10.
    const float tile = std::max(native[axis] * image.BorderScale, area.Size[axis] / MostTilesPerAxis);
    std::vector<Span> spans;
    for (int index = 0; index < CeilToInt(area.Size[axis] / tile); ++index) {
        // The last tile is cut, not squeezed: tiles of 100 on a length of 250 end with one of 50
        // that shows half the picture.
        const float start = from + tile * static_cast<float>(index), end = std::min(start + tile, to);
        spans.push_back({start, end, 0, (end - start) / tile});
    }
    return spans;
}

// One cut is measured over the whole axis, and picture and place are cut by the same share, so
// nothing is squeezed. A span from 0 to 200 with an amount of 0.25 keeps 0 to 50; reversed, it
// keeps 150 to 200.
void CropToFill(std::vector<Span>& spans, float amount, bool reversed) {
    const float cut = Lerp(spans.front().From, spans.back().To, reversed ? 1 - amount : amount);
    for (Span& span : spans) {
        const float share = InverseLerp(span.From, span.To, cut);
        const float place = Lerp(span.From, span.To, share), uv = Lerp(span.UvFrom, span.UvTo, share);
        span = reversed ? Span{place, span.To, uv, span.UvTo} : Span{span.From, place, span.UvFrom, uv};
    }
}

/// Wedges of an eighth of a turn, so that none crosses a corner.
std::vector<Quad> Wedges(const Rect& area, const Rect& uv, const Texture* picture, float amount, bool reversed) {
    const auto cornerAt = [&](Vec2 share) {
        return Quad::Corner{area.Min + area.Size * share, uv.Min + uv.Size * share};
    };
    const auto rimAt = [&](float turns) {
        const float angle = turns * 2 * std::numbers::pi_v<float> * (reversed ? -1.0f : 1.0f);
        const Vec2 direction{std::sin(angle), std::cos(angle)};
        // Dividing by the larger component pushes the direction out to the rim of the square: an
        // eighth of a turn lands exactly on a corner.
        return cornerAt(0.5f + direction * 0.5f / std::max(std::abs(direction.x), std::abs(direction.y)));
    };
    std::vector<Quad> wedges;
    // An amount of 0.3 gives three wedges, the last from 0.25 to 0.3, and 0 gives none.
    for (int eighth = 0; eighth < CeilToInt(amount * 8); ++eighth) {
        const float start = static_cast<float>(eighth) / 8;
        const Quad::Corner center = cornerAt(Vec2(0.5f));
        // The centre stands at both ends, which closes the four corners to a triangle.
        wedges.push_back({{center, rimAt(start), rimAt(std::min(start + 0.125f, amount)), center}, picture});
    }
    return wedges;
}

std::vector<Quad> QuadsOf(const Image& image, const Rect& area) {
    std::array spans{SpansOf(image, area, 0), SpansOf(image, area, 1)};
    const auto between = [&](const Span& left, const Span& right, const Span& bottom, const Span& top) {
        return std::pair{Rect{{left.From, bottom.From}, {right.To - left.From, top.To - bottom.From}},
                         Rect{{left.UvFrom, bottom.UvFrom}, {right.UvTo - left.UvFrom, top.UvTo - bottom.UvFrom}}};
    };
    const float amount = Clamp01(image.FillAmount);
    if (image.Fill == FillMethod::Radial) {
        // From the first span to the last as one rectangle, so a radial fill does not keep a
        // border unstretched.
        const auto [whole, uv] = between(spans[0].front(), spans[0].back(), spans[1].front(), spans[1].back());
        return Wedges(whole, uv, image.Sprite.get(), amount, image.FillReversed);
    }
    // The comparison serves as the index: 1, the y axis, for `Vertical`, and 0 for `Horizontal`.
    if (image.Fill != FillMethod::None)
        CropToFill(spans[image.Fill == FillMethod::Vertical], amount, image.FillReversed);

    std::vector<Quad> quads;
    for (const Span& column : spans[0]) {
        for (const Span& row : spans[1]) {
            const auto [part, uv] = between(column, column, row, row);
            // Drops what has no area, such as the outer slices of a sprite without a border, which
            // leave one quad of nine.
            if (part.Size.x > 0 && part.Size.y > 0) quads.push_back(Quad::Over(part, uv, image.Sprite.get()));
        }
    }
    return quads;
}

}  // namespace

void Image::Describe(Type<Image>& type) {
    type.Extends<Graphic>();
    type.Field("Sprite", &Image::Sprite);
    type.Field("Mode", &Image::Mode);
    type.Field("Fill", &Image::Fill);
    type.Field("FillAmount", &Image::FillAmount);
    type.Field("FillReversed", &Image::FillReversed);
    type.Field("BorderScale", &Image::BorderScale);
    type.Field("Bleed", &Image::Bleed);
    type.Field("Additive", &Image::Additive);
    type.Field("Saturation", &Image::Saturation);
    type.Field("Material", &Image::Material);
    type.Field("ShowsScreen", &Image::ShowsScreen);
}

Vec4 Image::SlicedBorder() const {
    if (!Sprite || Mode != ImageMode::Stretch) return Vec4(0);
    return Sprite->Border * ReferencePixelsPerUnit / Sprite->PixelsPerUnit * BorderScale;
}

Engine::Material* Image::OwnMaterial() {
    if (!Material) return nullptr;
    // `Own_` remembers which material is the copy. Once `Material` is set to another one the two
    // differ, and the next call copies again.
    if (Own_.Get() != Material.get()) {
        Material = Clone(*Material);
        Own_ = Material;
    }
    return Material.get();
}

void Image::OnEnable() {
    // Headless, nothing is drawn but screenshots, which can wait for their pictures.
    if (Sprite && App().Options().Mode != WindowMode::Headless) Sprite->DecodeAhead();
}

void Image::Paint(Painter& painter) const {
    const Rect area = Transform().LocalRect();
    // Written as a negated comparison so that a size that is not a number is refused too.
    if (!(area.Size.x > 0 && area.Size.y > 0) || std::isnan(FillAmount) || (!Sprite && Mode != ImageMode::Stretch))
        return;
    for (Quad& quad : QuadsOf(*this, {area.Min - Bleed, area.Size + 2 * Bleed})) {
        // The gradient runs between the edges of the rectangle without its bleed.
        quad.Shade(Color, Color * Gradient, area.Max().y, area.Min.y);
        quad.Saturation = Saturation;
        quad.Additive = Additive;
        quad.Surface = Material.get();
        quad.ScreenUv = ShowsScreen;
        painter.Add(quad);
    }
}

}  // namespace Engine
