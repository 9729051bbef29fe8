/*
 * Reads glyph measures and pixels from a font file through FreeType, opening it on first need.
 * `GlyphOf` remembers each character's index and advance, and kerning and `FaceFor` build on it.
 * `Render` prefers distance fields made beforehand by `RenderFields` and makes one from the face
 * only for characters those lack, while `RenderHinted` draws plain glyphs at an exact pixel size.
 * All of these share one face, whose pixel size and glyph slot change from call to call, so
 * results are copied out at once.
 */
#include "engine/ui/typesetting/font.h"

#include <fmt/format.h>
#include <ft2build.h>

#include <bit>
#include <cstring>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include FT_OUTLINE_H

#include "engine/application/globals.h"
#include "engine/assets/asset_store.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/reflect/type.h"
#include "engine/render/resources/texture.h"

namespace Engine {
namespace {

struct SharedTypesettingAssets {
    std::shared_ptr<Font> DefaultFont;
    std::unordered_map<std::string, std::shared_ptr<Sprite>> Sprites;
};

/// A fields file is a list of these, each followed by its field's pixels, row by row from the top.
struct FieldRecord {
    uint32_t Character;
    int32_t Width, Height;
    int32_t Left, Top;
};
static_assert(std::endian::native == std::endian::little, "fields files are little-endian");

/// Far more than any glyph at the fields' size, so a damaged length cannot ask for a huge field.
constexpr int32_t LargestField = 4 * Font::FieldEm;

// Both the face opened at run time and the one in `RenderFields` pass through here, so that fields
// from either have the same scale and spread.
void PrepareForFields(FT_Library library, FT_Face face) {
    FT_Property_Set(library, "bsdf", "spread", &Font::FieldSpread);
    FT_Set_Pixel_Sizes(face, 0, Font::FieldEm);
}

/// The bitmap that FreeType rendered into the glyph slot, row by row from the top.
Font::DistanceField RenderedGlyph(const FT_GlyphSlotRec_* glyph) {
    const FT_Bitmap& bitmap = glyph->bitmap;
    Font::DistanceField field{{bitmap.width, bitmap.rows}, {glyph->bitmap_left, glyph->bitmap_top}};
    for (int row = 0; row < field.Size.y; ++row) {
        // Rows lie `pitch` bytes apart, which may be more than the width, so each is copied
        // without its padding.
        const uint8_t* pixels = bitmap.buffer + row * bitmap.pitch;
        field.Pixels.insert(field.Pixels.end(), pixels, pixels + field.Size.x);
    }
    return field;
}

Font::DistanceField RenderField(FT_Face face, unsigned index) {
    // The field is made from a rendered bitmap: made from outlines, it has holes where contours overlap. The face
    // may have been set to a hinted glyph's size since.
    if (FT_Set_Pixel_Sizes(face, 0, Font::FieldEm) || FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_RENDER) ||
        face->glyph->bitmap.rows == 0 || FT_Render_Glyph(face->glyph, FT_RENDER_MODE_SDF)) {
        return {};
    }
    return RenderedGlyph(face->glyph);
}

}  // namespace

Font::~Font() {
    // This releases the face along with its library, so the face needs no call of its own. The
    // font's bytes, which the face reads from, are still there while this body runs.
    if (Library_) FT_Done_FreeType(Library_);
}

void Font::Describe(Type<Font>& type) {
    type.Field("File", &Font::File, Required);
    type.Field("Fields", &Font::Fields);
    type.Field("Bold", &Font::Bold);
    type.Field("Fallback", &Font::Fallback);
    type.Field("CapHeight", &Font::CapHeight);
    type.Field("LineHeight", &Font::LineHeight);
}

std::shared_ptr<Font> Font::Default() {
    std::shared_ptr<Font>& font = Global<SharedTypesettingAssets>().DefaultFont;
    // Only a font that was found is kept; until then each call looks again, and callers can get
    // null.
    if (!font && Assets().Contains(DefaultAddress)) font = Assets().Get<Font>(DefaultAddress);
    return font;
}

const Sprite* Font::InlineSprite(const std::string& name) {
    auto& sprites = Global<SharedTypesettingAssets>().Sprites;
    if (!sprites.contains(name) && Assets().Contains(SpritePrefix + name)) {
        sprites[name] = Assets().Get<Sprite>(SpritePrefix + name);
    }
    // The shared map keeps the sprite alive behind the plain pointer; an unknown name gives null.
    return sprites.contains(name) ? sprites[name].get() : nullptr;
}

FT_Face Font::Face() const {
    // `Bytes_` is set on the first try whether or not it succeeds, so a font that cannot be read
    // is reported once and gives null from then on.
    if (Bytes_) return Face_;
    // FreeType does not copy memory it opens a face on, so these bytes have to stay unchanged for
    // as long as the face is in use.
    Bytes_ = File.ReadBytes().value_or("");
    const auto* bytes = reinterpret_cast<const FT_Byte*>(Bytes_->data());
    if (FT_Init_FreeType(&Library_) || FT_New_Memory_Face(Library_, bytes, std::ssize(*Bytes_), 0, &Face_)) {
        Log::Error("Cannot read the font {}", File.Name());
        return Face_ = nullptr;
    }
    PrepareForFields(Library_, Face_);
    return Face_;
}

const Font::Glyph& Font::GlyphOf(char32_t character) const {
    const auto [entry, isNew] = Glyphs_.try_emplace(character);
    // Only a new entry asks FreeType. If the face cannot be opened, the entry stays as it was
    // created and is not tried again.
    if (isNew && Face()) {
        entry->second.Index = FT_Get_Char_Index(Face_, character);
        if (FT_Load_Glyph(Face_, entry->second.Index, FT_LOAD_NO_SCALE) == 0) {
            // Unscaled loading gives font units, and dividing makes it a share of the em: 1024
            // units in a font of 2048 are 0.5.
            entry->second.Advance = static_cast<float>(Face_->glyph->advance.x) / Face_->units_per_EM;
        }
    }
    return entry->second;
}

// Index 0 is the font's glyph for a missing character. The search goes down the chain of
// fallbacks, and the last font is returned even if it lacks the character too.
const Font& Font::FaceFor(char32_t character) const {
    return GlyphOf(character).Index == 0 && Fallback ? Fallback->FaceFor(character) : *this;
}

float Font::Kerning(char32_t left, char32_t right) const {
    FT_Vector kerning{};
    // Both indices belong to this face, so a pair split between a font and its fallback cannot be
    // looked up here.
    if (!Face() || FT_Get_Kerning(Face_, GlyphOf(left).Index, GlyphOf(right).Index, FT_KERNING_UNSCALED, &kerning))
        return 0;
    return static_cast<float>(kerning.x) / Face_->units_per_EM;
}

// Notes where each record starts and leaves the pixels in place. Five fields of 4 bytes make a
// head of 20, so a glyph of 10 by 12 puts the next record 140 bytes on.
const std::unordered_map<char32_t, size_t>& Font::MadeFields() const {
    if (Fields_) return FieldStarts_;
    Fields_ = Fields.Name().empty() ? "" : Fields.ReadBytes().value_or("");
    for (size_t start = 0; start < Fields_->size();) {
        const size_t left = Fields_->size() - start;
        FieldRecord record{};
        // Pixel runs of any length leave the records unaligned, so the head is copied out rather
        // than read in place.
        if (left >= sizeof record) std::memcpy(&record, Fields_->data() + start, sizeof record);
        // The order matters: `left` must cover the head before the head is subtracted, or the
        // unsigned difference would wrap round, and negative sides must be ruled out before they
        // are cast.
        const bool fits = left >= sizeof record && record.Width >= 0 && record.Height >= 0 &&
                          record.Width <= LargestField && record.Height <= LargestField &&
                          left - sizeof record >= size_t(record.Width) * size_t(record.Height);
        if (!fits) {
            Log::Error("The glyph fields {} are damaged at byte {}, so its glyphs are rendered as they are shown",
                       Fields.Name(), start);
            // One bad record drops the good ones before it as well, since a wrong length makes
            // every later start doubtful.
            FieldStarts_.clear();
            break;
        }
        FieldStarts_.try_emplace(record.Character, start);
        start += sizeof record + size_t(record.Width) * size_t(record.Height);
    }
    return FieldStarts_;
}

Font::DistanceField Font::Render(char32_t character) const {
    if (const auto made = MadeFields().find(character); made != FieldStarts_.end()) {
        FieldRecord record{};
        std::memcpy(&record, Fields_->data() + made->second, sizeof record);
        // A record without rows is a known blank, so it returns empty instead of being rendered
        // again.
        if (record.Height == 0) return {};
        const auto* pixels = reinterpret_cast<const uint8_t*>(Fields_->data() + made->second + sizeof record);
        return {{record.Width, record.Height},
                {record.Left, record.Top},
                {pixels, pixels + size_t(record.Width) * size_t(record.Height)}};
    }
    if (!Face()) return {};
    return RenderField(Face_, GlyphOf(character).Index);
}

std::string Font::RenderFields(const std::string& fontBytes, std::span<const char32_t> characters) {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library)) throw std::runtime_error("FreeType cannot start");
    // Frees the library, and the face with it, also when something below throws.
    const std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> owner(library, &FT_Done_FreeType);
    const auto* bytes = reinterpret_cast<const FT_Byte*>(fontBytes.data());
    if (FT_New_Memory_Face(library, bytes, std::ssize(fontBytes), 0, &face)) throw std::runtime_error("not a font");
    PrepareForFields(library, face);

    std::string fields;
    for (const char32_t character : characters) {
        const unsigned index = FT_Get_Char_Index(face, character);
        // Characters the font lacks get no record, so `Render` does not find them among the made
        // fields and turns to the face.
        if (index == 0) continue;
        const DistanceField field = RenderField(face, index);
        const FieldRecord record{static_cast<uint32_t>(character), field.Size.x, field.Size.y, field.Bearing.x,
                                 field.Bearing.y};
        fields.append(reinterpret_cast<const char*>(&record), sizeof record);
        fields.append(field.Pixels.begin(), field.Pixels.end());
    }
    return fields;
}

// Leaves the shared face at this pixel size, which is why `RenderField` sets its own each time.
// Anything that is not an outline, or that fails, gives an empty field.
Font::DistanceField Font::RenderHinted(char32_t character, int pixelsPerEm, float shift) const {
    const unsigned index = GlyphOf(character).Index;
    // Light hinting moves edges only up and down, so the advances of the layout still hold, and so does a shift.
    if (!Face() || pixelsPerEm < 1 || FT_Set_Pixel_Sizes(Face_, 0, static_cast<FT_UInt>(pixelsPerEm)) ||
        FT_Load_Glyph(Face_, index, FT_LOAD_TARGET_LIGHT) || Face_->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
        return {};
    }
    // FreeType's outlines count in 64ths of a pixel, so a shift of 0.25 moves this one by 16.
    FT_Outline_Translate(&Face_->glyph->outline, RoundToInt(shift * 64.0f), 0);
    if (FT_Render_Glyph(Face_->glyph, FT_RENDER_MODE_LIGHT) || Face_->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY ||
        Face_->glyph->bitmap.rows == 0) {
        return {};
    }
    return RenderedGlyph(Face_->glyph);
}

// Names what the pixels of a field depend on besides the font, so a change to the library, the em
// or the spread gives another string.
std::string Font::FieldsVersion() {
    return fmt::format("FreeType {}.{}.{}, {} pixels an em, spread {}", FREETYPE_MAJOR, FREETYPE_MINOR, FREETYPE_PATCH,
                       FieldEm, FieldSpread);
}

}  // namespace Engine
