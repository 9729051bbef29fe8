// Typefaces, as assets read with FreeType.
#pragma once

#include <span>
#include <unordered_map>

#include "engine/assets/asset.h"
#include "engine/base/geometry.h"

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace Engine {

class Sprite;

/// A typeface. Lengths are in ems. Measuring needs no graphics context.
class Font final : public Asset {
public:
    /// The address of the font of a text that names none.
    static constexpr const char* DefaultAddress = "Fonts/Body";
    /// Followed by its name, the address of an inline sprite.
    static constexpr const char* SpritePrefix = "Icons/";

    /// Pixels per em of a distance field, and how many of them it reaches beyond the outline.
    static constexpr int FieldEm = 64;
    static constexpr int FieldSpread = 8;

    struct DistanceField {
        Vec2i Size;
        /// From the pen to the top left corner, in the field's pixels.
        Vec2i Bearing;
        /// Rows from the top; 128 is the outline and more is inside.
        std::vector<uint8_t> Pixels;
    };

    ~Font() override;
    static void Describe(Type<Font>& type);
    bool IsShared() const override { return true; }

    /// Null when the content has none.
    static std::shared_ptr<Font> Default();
    /// Null for an unknown name. Sprites that have been asked for stay loaded.
    static const Sprite* InlineSprite(const std::string& name);

    /// This font, or the first fallback that has the character.
    const Font& FaceFor(char32_t character) const;
    float Advance(char32_t character) const { return GlyphOf(character).Advance; }
    float Kerning(char32_t left, char32_t right) const;
    /// From the fields made with the content when they hold the character, else rendered now.
    DistanceField Render(char32_t character) const;
    /// The glyph's coverage at that many pixels to the em, hinted so that its strokes keep to whole rows: a small
    /// text drawn from the distance field blurs a thin bar, such as the one of an "e", across two rows. In pixels;
    /// every value is the share of the pixel covered. `shift`, a share of a pixel, moves the outline to the right
    /// first, so that a letter whose pen falls between two pixels is drawn where the pen is.
    DistanceField RenderHinted(char32_t character, int pixelsPerEm, float shift = 0) const;

    /// The fields of those characters that a font file has, in their order, as `Fields` holds them. Touches nothing of
    /// the engine, so it can run on any thread. Throws when the file is not a font.
    static std::string RenderFields(const std::string& fontBytes, std::span<const char32_t> characters);
    /// Changes whenever `RenderFields` would give other bytes for the same font.
    static std::string FieldsVersion();

    PackedFile File;
    /// Fields rendered when the content was made, so that a text is not held up making them. Optional.
    PackedFile Fields;
    std::shared_ptr<Font> Bold;
    std::shared_ptr<Font> Fallback;
    /// Capitals are centred on their line, whatever the face's own metrics say.
    float CapHeight = 0.7f;
    float LineHeight = 1.22f;

private:
    struct Glyph {
        unsigned Index = 0;
        float Advance = 0.5f;
    };

    FT_FaceRec_* Face() const;
    const Glyph& GlyphOf(char32_t character) const;
    /// Where each character's field starts in `Fields_`.
    const std::unordered_map<char32_t, size_t>& MadeFields() const;

    mutable std::optional<std::string> Bytes_;
    mutable FT_LibraryRec_* Library_ = nullptr;
    mutable FT_FaceRec_* Face_ = nullptr;
    mutable std::unordered_map<char32_t, Glyph> Glyphs_;
    mutable std::optional<std::string> Fields_;
    mutable std::unordered_map<char32_t, size_t> FieldStarts_;
};

}  // namespace Engine
