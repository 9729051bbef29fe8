#include "engine/ui/typesetting/font.h"
#include "engine/ui/typesetting/text_layout.h"
#include "support/game_fixture.h"

namespace Engine {
namespace {

using FontTest = Testing::GameFixture;

void ExpectSameField(const Font::DistanceField& made, const Font::DistanceField& rendered, char32_t character) {
    EXPECT_EQ(made.Size, rendered.Size) << "U+" << std::hex << uint32_t(character);
    EXPECT_EQ(made.Bearing, rendered.Bearing) << "U+" << std::hex << uint32_t(character);
    EXPECT_TRUE(made.Pixels == rendered.Pixels) << "U+" << std::hex << uint32_t(character);
}

// The fields made with the content must be those that the font renders, or texts would change with the packing.
TEST_F(FontTest, FieldsMadeWithTheContentAreThoseTheFontRenders) {
    // Letters of each language, a blank, a sign from the fallback, and a character that no field was made for.
    const std::u32string characters = U"Ag\u00e4\u00df\u00f1\u00bf \u20ac\u2192\u2605";
    for (const std::string name : {"Body", "Bold", "Title", "Symbols"}) {
        const auto font = Assets().Get<Font>("Fonts/" + name);
        ASSERT_FALSE(font->Fields.Name().empty()) << name;
        Define(fmt::format("Test/{}: !Font {{File: {}}}", name, font->File.Name()));
        const auto plain = Assets().Get<Font>("Test/" + name);
        for (const char32_t character : characters) {
            const Font& face = font->FaceFor(character);
            if (&face != font.get()) continue;
            ExpectSameField(font->Render(character), plain->Render(character), character);
        }
    }
    EXPECT_FALSE(Assets().Get<Font>("Fonts/Body")->Render('A').Pixels.empty());
}

TEST_F(FontTest, DamagedFieldsAreReportedAndTheGlyphsRenderedInstead) {
    const std::string file = Assets().Get<Font>("Fonts/Body")->File.Name();
    Define(fmt::format("Test/Plain: !Font {{File: {0}}}\nTest/Damaged: !Font {{File: {0}, Fields: {0}}}", file));
    ExpectError("are damaged at byte 0");
    const auto damaged = Assets().Get<Font>("Test/Damaged");
    for (const char32_t character : U"Wy\u00e9") {
        ExpectSameField(damaged->Render(character), Assets().Get<Font>("Test/Plain")->Render(character), character);
    }
}

TEST_F(FontTest, FieldsHoldOnlyCharactersThatTheFontHas) {
    const std::optional<std::string> bytes = Assets().Get<Font>("Fonts/Body")->File.ReadBytes();
    ASSERT_TRUE(bytes);
    const std::u32string some = U"A", more = U"A\u2605";
    // Lato has no star, so asking for it adds nothing.
    EXPECT_EQ(Font::RenderFields(*bytes, some), Font::RenderFields(*bytes, more));
    EXPECT_THROW(Font::RenderFields("not a font", some), std::runtime_error);
}

// A gap between words is the space's own width, whichever letters stand beside it. The body face pairs letters with a
// space (an "A " loses an eighth of the space, a "Y " a third), and taken on one side only, those pairs set "A looter"
// tighter than "the looter". Within a word the face's pairs still hold.
TEST_F(FontTest, AWordGapIsTheSpacesOwnWidthBesideAnyLetter) {
    constexpr float Size = 100;
    for (const std::string name : {"Body", "Bold", "Title"}) {
        const auto font = Assets().Get<Font>("Fonts/" + name);
        const TextStyle style{.Font = font, .Size = Size, .Align = TextAlign::Left, .Wrap = false, .Rich = false};
        for (const char* text : {"A looter", "the road", "Y luego", "Sir Brannoc", "Der Weg", "T V", "f r"}) {
            const TextLayout layout = LayOutText(text, style, Vec2(Unbounded));
            const auto blank = std::ranges::find(layout.Characters, U' ', [](const auto& c) { return c.Style.Code; });
            ASSERT_NE(blank, layout.Characters.end());
            const PlacedCharacter &before = *(blank - 1), &after = *(blank + 1);
            const float expected =
                (font->FaceFor(before.Style.Code).Advance(before.Style.Code) + font->FaceFor(U' ').Advance(U' ')) *
                Size;
            EXPECT_NEAR(after.Pen.x - before.Pen.x, expected, 1e-3f) << name << ": " << text;
        }
    }
    const auto body = Assets().Get<Font>("Fonts/Body");
    const TextLayout pair = LayOutText(
        "AV", {.Font = body, .Size = Size, .Align = TextAlign::Left, .Wrap = false, .Rich = false}, Vec2(Unbounded));
    EXPECT_LT(pair.Characters[1].Pen.x - pair.Characters[0].Pen.x, body->Advance(U'A') * Size - 1);
}

}  // namespace
}  // namespace Engine
