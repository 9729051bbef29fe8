#include "engine/ui/typesetting/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H

#include "engine/application/globals.h"
#include "engine/assets/asset_store.h"
#include "engine/base/log.h"
#include "engine/reflect/type.h"
#include "engine/render/resources/texture.h"

namespace Engine {
namespace {

struct SharedTypesettingAssets {
    std::shared_ptr<Font> DefaultFont;
    std::unordered_map<std::string, std::shared_ptr<Sprite>> Sprites;
};

}  // namespace

Font::~Font() {
    if (Library_) FT_Done_FreeType(Library_);
}

void Font::Describe(Type<Font>& type) {
    type.Field("File", &Font::File, Required);
    type.Field("Bold", &Font::Bold);
    type.Field("Fallback", &Font::Fallback);
    type.Field("CapHeight", &Font::CapHeight);
    type.Field("LineHeight", &Font::LineHeight);
}

std::shared_ptr<Font> Font::Default() {
    std::shared_ptr<Font>& font = Global<SharedTypesettingAssets>().DefaultFont;
    if (!font && Assets().Contains(DefaultAddress)) font = Assets().Get<Font>(DefaultAddress);
    return font;
}

const Sprite* Font::InlineSprite(const std::string& name) {
    auto& sprites = Global<SharedTypesettingAssets>().Sprites;
    if (!sprites.contains(name) && Assets().Contains(SpritePrefix + name)) {
        sprites[name] = Assets().Get<Sprite>(SpritePrefix + name);
    }
    return sprites.contains(name) ? sprites[name].get() : nullptr;
}

FT_Face Font::Face() const {
    if (Bytes_) return Face_;
    Bytes_ = File.ReadBytes().value_or("");
    const auto* bytes = reinterpret_cast<const FT_Byte*>(Bytes_->data());
    if (FT_Init_FreeType(&Library_) || FT_New_Memory_Face(Library_, bytes, std::ssize(*Bytes_), 0, &Face_)) {
        Log::Error("Cannot read the font {}", File.Name());
        return Face_ = nullptr;
    }
    FT_Property_Set(Library_, "bsdf", "spread", &FieldSpread);
    FT_Set_Pixel_Sizes(Face_, 0, FieldEm);
    return Face_;
}

const Font::Glyph& Font::GlyphOf(char32_t character) const {
    const auto [entry, isNew] = Glyphs_.try_emplace(character);
    if (isNew && Face()) {
        entry->second.Index = FT_Get_Char_Index(Face_, character);
        if (FT_Load_Glyph(Face_, entry->second.Index, FT_LOAD_NO_SCALE) == 0) {
            entry->second.Advance = static_cast<float>(Face_->glyph->advance.x) / Face_->units_per_EM;
        }
    }
    return entry->second;
}

const Font& Font::FaceFor(char32_t character) const {
    return GlyphOf(character).Index == 0 && Fallback ? Fallback->FaceFor(character) : *this;
}

float Font::Kerning(char32_t left, char32_t right) const {
    FT_Vector kerning{};
    if (!Face() || FT_Get_Kerning(Face_, GlyphOf(left).Index, GlyphOf(right).Index, FT_KERNING_UNSCALED, &kerning))
        return 0;
    return static_cast<float>(kerning.x) / Face_->units_per_EM;
}

Font::DistanceField Font::Render(char32_t character) const {
    const unsigned index = GlyphOf(character).Index;
    // The field is made from a rendered bitmap: made from outlines, it has holes where contours overlap.
    if (!Face() || FT_Load_Glyph(Face_, index, FT_LOAD_NO_HINTING | FT_LOAD_RENDER) || Face_->glyph->bitmap.rows == 0 ||
        FT_Render_Glyph(Face_->glyph, FT_RENDER_MODE_SDF)) {
        return {};
    }
    const FT_Bitmap& bitmap = Face_->glyph->bitmap;
    DistanceField field{{bitmap.width, bitmap.rows}, {Face_->glyph->bitmap_left, Face_->glyph->bitmap_top}};
    for (int row = 0; row < field.Size.y; ++row) {
        const uint8_t* pixels = bitmap.buffer + row * bitmap.pitch;
        field.Pixels.insert(field.Pixels.end(), pixels, pixels + field.Size.x);
    }
    return field;
}

}  // namespace Engine
