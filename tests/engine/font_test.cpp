#include "engine/ui/typesetting/font.h"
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

}  // namespace
}  // namespace Engine
