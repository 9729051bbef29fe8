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

/// The width from the first letter of each line to its last, in the order of the lines.
std::vector<float> LineWidths(const TextLayout& layout) {
    std::vector<float> widths;
    std::optional<float> baseline;
    float begin = 0;
    for (const PlacedCharacter& letter : layout.Characters) {
        if (!baseline || *baseline != letter.Pen.y) baseline = letter.Pen.y, begin = letter.Pen.x, widths.push_back(0);
        if (letter.Style.Code > ' ') widths.back() = letter.Pen.x + letter.Advance - begin;
    }
    return widths;
}

// A mark drawn after a text's last word finds room there: a last word that would leave it too little goes to the
// next line, with the word before it for company.
TEST_F(FontTest, TheLastLineKeepsTheRoomAskedForAfterItsLastWord) {
    const TextStyle plain{.Font = Assets().Get<Font>("Fonts/Body"), .Size = 20, .Align = TextAlign::Left};
    const std::string text = "Drag the button onto the pikeman";
    const float width = LayOutText(text, plain, Vec2(Unbounded)).Extent.x;
    struct Case {
        float Room;
        float Width;
        int Lines;
    };
    for (const Case& wanted : {Case{0, width + 4, 1}, Case{30, width + 4, 2}, Case{30, width + 40, 1}}) {
        TextStyle style = plain;
        style.EndRoom = wanted.Room;
        const TextLayout layout = LayOutText(text, style, {wanted.Width, 200});
        EXPECT_EQ(layout.LineCount, wanted.Lines) << "room " << wanted.Room << " in " << wanted.Width;
        const PlacedCharacter& last = layout.Characters.back();
        EXPECT_LE(last.Pen.x + last.Advance + wanted.Room, wanted.Width + 0.01f);
        if (wanted.Lines == 2) EXPECT_EQ(layout.Characters[layout.Characters.size() - 11].Pen.x, 0) << "the pikeman";
    }
    // A word alone on its line stays there, with what room there is.
    TextStyle style = plain;
    style.EndRoom = 30;
    EXPECT_EQ(LayOutText("pikeman", style, {width, 200}).LineCount, 1);
}

// A balanced text that wraps shares its words evenly between as many lines as it needs, and one that does not wrap is
// left as it is.
TEST_F(FontTest, BalancedLinesShareTheWordsEvenly) {
    TextStyle style{.Font = Assets().Get<Font>("Fonts/Body"), .Size = 20, .Align = TextAlign::Center};
    const std::string text = "Mant\u00e9n pulsada una casilla o una figura para saber qu\u00e9 es.";
    const float whole = LayOutText(text, style, Vec2(Unbounded)).Extent.x;
    const float box = whole - 10;
    const std::vector<float> greedy = LineWidths(LayOutText(text, style, {box, 200}));
    ASSERT_EQ(greedy.size(), 2u);
    ASSERT_LT(greedy[1], greedy[0] / 3) << "the fixture wraps a short end alone";
    style.Balance = true;
    const TextLayout balanced = LayOutText(text, style, {box, 200});
    const std::vector<float> widths = LineWidths(balanced);
    ASSERT_EQ(widths.size(), 2u);
    EXPECT_GT(widths[1], widths[0] * 0.7f);
    EXPECT_LE(std::max(widths[0], widths[1]), box);
    EXPECT_EQ(balanced.CharacterCount, static_cast<int>(DecodeUtf8(text).size()));
    // Still centred in the box.
    EXPECT_NEAR(balanced.Characters.front().Pen.x, (box - widths[0]) / 2, 0.5f);
    EXPECT_EQ(LineWidths(LayOutText(text, style, {whole + 10, 200})).size(), 1u);
}

// A paragraph's last line never holds one word alone under a longer line: the word before it comes down too, where
// the pair fits and the line above keeps two words. A line of its own, or a pair that does not fit, stays as it is;
// so does every line of a text that asks to break only where it must.
TEST_F(FontTest, ALastWordIsNotLeftAlone) {
    TextStyle style{.Font = Assets().Get<Font>("Fonts/Body"), .Size = 20, .Align = TextAlign::Left};
    const auto lastLineWords = [&](const std::string& text, float width) {
        const TextLayout layout = LayOutText(text, style, {width, 400});
        int words = 0;
        float lastBaseline = layout.Characters.back().Pen.y;
        bool inWord = false;
        for (const PlacedCharacter& letter : layout.Characters) {
            const bool blank = letter.Style.Code <= ' ';
            if (letter.Pen.y == lastBaseline && !blank && !inWord) ++words;
            inWord = !blank;
        }
        return std::pair{layout.LineCount, words};
    };
    const std::string text = "Cuidado con las brasas: quien las pisa se quema; rodéalas hasta ti.";
    const float whole = LayOutText(text, style, Vec2(Unbounded)).Extent.x;
    const float withoutLast =
        LayOutText("Cuidado con las brasas: quien las pisa se quema; rodéalas hasta", style, Vec2(Unbounded)).Extent.x;
    EXPECT_EQ(lastLineWords(text, withoutLast + 2), std::pair(2, 2)) << "\"ti.\" takes \"hasta\" with it";
    EXPECT_EQ(lastLineWords(text, whole + 2), std::pair(1, 12));
    EXPECT_EQ(lastLineWords("Two words\nalone", whole), std::pair(2, 1)) << "a line that a paragraph begins";
    EXPECT_EQ(lastLineWords("Rodéalas ti.", LayOutText("Rodéalas", style, Vec2(Unbounded)).Extent.x + 2),
              std::pair(2, 1))
        << "the line above would be left empty";
    style.KeepLastWordsTogether = false;
    EXPECT_EQ(lastLineWords(text, withoutLast + 2), std::pair(2, 1)) << "\"hasta\" stays on the full line";
}

// A line never ends with the first word or two of a new sentence: they go down to the next line, which reads as their
// sentence, when the paragraph keeps its number of lines. A last word that closes its sentence stays, however short.
TEST_F(FontTest, ASentencesFirstWordsGoDownToItsLine) {
    const TextStyle style{.Font = Assets().Get<Font>("Fonts/Body"), .Size = 20, .Align = TextAlign::Left};
    const auto lines = [&](const std::string& text, float width) {
        const TextLayout layout = LayOutText(text, style, {width, 400});
        EXPECT_FALSE(layout.Overflows) << text;
        EXPECT_LE(layout.Extent.x, width) << text;
        std::vector<std::string> result;
        std::optional<float> baseline;
        for (const PlacedCharacter& letter : layout.Characters) {
            if (baseline != letter.Pen.y) baseline = letter.Pen.y, result.emplace_back();
            result.back() += EncodeUtf8(std::u32string(1, letter.Style.Code));
        }
        for (std::string& line : result) line.erase(line.find_last_not_of(' ') + 1);
        return result;
    };
    struct Case {
        std::string Text;
        /// The box is as wide as this and a little more.
        std::string Fits;
        std::vector<std::string> Lines;
    };
    const Case cases[] = {
        {"The caravan is open. Tap it to go in.",
         "The caravan is open. Tap",
         {"The caravan is open.", "Tap it to go in."}},
        {"The caravan is open. Tap it to go in.",
         "The caravan is open. Tap it",
         {"The caravan is open.", "Tap it to go in."}},
        // "Tap the caravan to go in." would not fit on one line, so "Tap" would need a third.
        {"The camp is up. Tap the caravan to go in.",
         "the caravan to go in.",
         {"The camp is up. Tap", "the caravan to go in."}},
        {"Wait. Watch. Strike.", "Wait. Watch. Strike", {"Wait. Watch.", "Strike."}},
        {"Wait. Watch. Strike at once.", "Wait. Watch. Strike", {"Wait. Watch.", "Strike at once."}},
        // The lone last word takes the word before it down, and the sentence's opening goes with them.
        {"The caravan is open. Tap it here now.",
         "The caravan is open. Tap it here",
         {"The caravan is open.", "Tap it here now."}},
        // A lowercase word after a full stop follows an abbreviation, not the end of a sentence.
        {"Pulsa el botón, p. ej. el de la izquierda.",
         "Pulsa el botón, p. ej. el",
         {"Pulsa el botón, p. ej. el", "de la izquierda."}},
    };
    for (const Case& wanted : cases) {
        const float width = LayOutText(wanted.Fits, style, Vec2(Unbounded)).Extent.x + 2;
        EXPECT_EQ(lines(wanted.Text, width), wanted.Lines) << wanted.Text << " in the width of " << wanted.Fits;
    }
}

}  // namespace
}  // namespace Engine
