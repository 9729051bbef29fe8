/*
 * Keeps a label's words and style and lays them out only when someone asks. Setters go through
 * `Change`, which drops the cached layouts and requests a new arrangement around the label;
 * measuring and painting then fill the caches again through `LayoutIn`. Colours, outline and the
 * limit on visible characters are read when the quads are made, so they need no new layout.
 */
#include "engine/ui/text.h"

#include "engine/reflect/type.h"
#include "engine/ui/drawing/painter.h"
#include "engine/ui/drawing/text_quads.h"
#include "engine/ui/typesetting/font.h"

namespace Engine {

void Text::Describe(Type<Text>& type) {
    type.Extends<Graphic>();
    type.Field("Text", &Text::Text_);
    type.Field("Font", &Text::Font);
    type.Field("Size", &Text::Size);
    type.Field("MinSize", &Text::MinSize);
    type.Field("Align", &Text::Align);
    type.Field("Wrap", &Text::Wrap);
    type.Field("Rich", &Text::Rich);
    type.Field("Bold", &Text::Bold);
    type.Field("Italic", &Text::Italic);
    type.Field("LetterSpacing", &Text::LetterSpacing);
    type.Field("LineSpacing", &Text::LineSpacing);
    type.Field("EndRoom", &Text::EndRoom);
    type.Field("Balance", &Text::Balance);
    type.Field("KeepLastWordsTogether", &Text::KeepLastWordsTogether);
    type.Field("OutlineColor", &Text::OutlineColor);
    type.Field("OutlineWidth", &Text::OutlineWidth);
    type.Field("ShadowColor", &Text::ShadowColor);
    type.Field("MaxVisibleCharacters", &Text::MaxVisibleCharacters);
    type.Action("SetText", &Text::SetText);
}

void Text::SetText(std::string text) {
    Change(Text_, std::move(text));
}

void Text::SetFontSize(float size) {
    Change(Size, size);
}

void Text::SetFont(std::shared_ptr<Engine::Font> font) {
    Change(Font, font);
}

void Text::SetAlignment(TextAlign alignment) {
    Change(Align, alignment);
}

void Text::SetRichText(bool rich) {
    Change(Rich, rich);
}

void Text::SetLineSpacing(float spacing) {
    Change(LineSpacing, spacing);
}

void Text::SetWrap(bool wrap) {
    Change(Wrap, wrap);
}

// An equal value returns early, so setting the same words each frame costs neither a layout nor a
// rebuild around the label.
template <class T>
void Text::Change(T& field, T value) {
    if (field == value) return;
    field = std::move(value);
    Invalidate();
}

void Text::OnFieldsAnimated() {
    Invalidate();
}

void Text::Invalidate() {
    Shown_.reset();
    Measured_ = {};
    RequestLayout();
}

std::string Text::PlainText() const {
    if (!Rich) return EncodeUtf8(DecodeUtf8(Text_));
    std::u32string codes;
    for (const StyledCharacter& character : ParseRichText(Text_, Size)) {
        // Sprites have no text to give, so the result can be shorter than `CharacterCount`, which
        // counts each as one.
        if (character.SpriteName.empty()) codes.push_back(character.Code);
    }
    return EncodeUtf8(codes);
}

// The box is the key, so a resized label is laid out again without `Invalidate`. A cache holds one
// layout, and the reference returned lasts only until that cache is refilled or cleared.
const TextLayout& Text::LayoutIn(Vec2 box, std::optional<CachedLayout>& cache) const {
    if (!cache || cache->Box != box) cache = {box, LayOutText(Text_, *this, box)};
    return cache->Layout;
}

const TextLayout& Text::Layout() const {
    return LayoutIn(Box().Size, Shown_);
}

// Width is measured with no bounds, height at the present width, so the width must be settled
// before the height is asked for. Each axis has its own cache, so that measuring does not push out
// the other axis or the layout on show.
std::optional<float> Text::PreferredLength(int axis) const {
    return LayoutIn({axis == 0 ? Unbounded : Box().Size.x, Unbounded}, Measured_[axis]).Extent[axis];
}

float Text::HeightOf(std::string_view text) const {
    return LayOutText(text, *this, {Box().Size.x, Unbounded}).Extent.y;
}

std::vector<Quad> Text::Quads() const {
    return TextQuads(Layout(), Box().Min,
                     {Color, Gradient, OutlineColor, OutlineWidth, ShadowColor, MaxVisibleCharacters});
}

void Text::Paint(Painter& painter) const {
    const std::vector<Quad> quads =
        TextQuads(Layout(), Box().Min, {Color, Gradient, OutlineColor, OutlineWidth, ShadowColor, MaxVisibleCharacters},
                  {painter.PixelsPerUnit(), painter.ToScreen(Vec2(0)).x});
    for (const Quad& quad : quads) painter.Add(quad);
}

}  // namespace Engine
