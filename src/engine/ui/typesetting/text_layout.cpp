#include "engine/ui/typesetting/text_layout.h"

#include "engine/ui/typesetting/font.h"

namespace Engine {
namespace {

constexpr float SpriteAdvance = 1.2f;
constexpr float ShrinkStep = 0.95f;
/// A box that was fitted to a text must hold it in spite of rounding.
constexpr float Tolerance = 0.05f;

struct Line {
    size_t Begin, End;
    float Width = 0;
    /// The largest scale on it.
    float Scale = 0;
};

/// Lengths here are in ems, so that trying a smaller size needs no measuring.
struct Paragraphs {
    std::vector<Line> Lines;
    Vec2 Extent;
    bool SplitsAWord = false;
};

bool IsBlank(char32_t code) {
    return code <= ' ';
}

std::vector<PlacedCharacter> Measure(std::string_view text, const TextStyle& style, const Font* font) {
    std::vector<StyledCharacter> styled;
    if (style.Rich) {
        styled = ParseRichText(text, style.Size);
    } else {
        for (const char32_t code : DecodeUtf8(text)) styled.push_back({code});
    }
    std::vector<PlacedCharacter> characters;
    for (StyledCharacter& source : styled) {
        source.Italic |= style.Italic;
        PlacedCharacter character{.Style = std::move(source)};
        const char32_t code = character.Style.Code == '\t' ? ' ' : character.Style.Code;
        if (!character.Style.SpriteName.empty()) {
            character.Sprite = Font::InlineSprite(character.Style.SpriteName);
            character.Advance = character.Sprite ? SpriteAdvance : 0;
        } else if (font && code >= ' ') {
            const bool bold = (style.Bold || character.Style.Bold) && font->Bold;
            const Font& face = (bold ? *font->Bold : *font).FaceFor(code);
            character.Advance = face.Advance(code) + style.LetterSpacing;
            if (!IsBlank(code)) character.Face = &face;
            // Only between two letters of one face. Faces also pair letters with a space, but a blank has no face to
            // pair with the word after it, so such a pair would narrow the gap on one side only: "A looter" read
            // nearly as one word.
            if (character.Face && !characters.empty() && characters.back().Face == character.Face) {
                characters.back().Advance += face.Kerning(characters.back().Style.Code, code) * character.Style.Scale;
            }
        }
        character.Advance *= character.Style.Scale;
        characters.push_back(std::move(character));
    }
    return characters;
}

/// Where the line that starts at `begin` ends. It always takes at least one character. `endRoom` is kept free after
/// the text's last letter, `last`, where another word on the line can go on to the next one instead.
size_t LineEnd(const std::vector<PlacedCharacter>& characters, size_t begin, float width, float endRoom, size_t last,
               bool& splitsAWord) {
    size_t lastBreak = begin;
    float used = 0;
    for (size_t index = begin; index < characters.size(); ++index) {
        const char32_t code = characters[index].Style.Code;
        if (code == '\n') return index + 1;
        used += characters[index].Advance;
        if (index == last && lastBreak > begin && used + endRoom > width) return lastBreak;
        if (used > width && !IsBlank(code) && index > begin) {
            splitsAWord |= lastBreak == begin;
            return lastBreak == begin ? index : lastBreak;
        }
        if (IsBlank(code) || (code == '-' && index > begin && !IsBlank(characters[index - 1].Style.Code)))
            lastBreak = index + 1;
    }
    return characters.size();
}

void MeasureLine(const std::vector<PlacedCharacter>& characters, Line& line) {
    float used = 0;
    line.Width = line.Scale = 0;
    for (size_t index = line.Begin; index < line.End; ++index) {
        used += characters[index].Advance;
        if (!IsBlank(characters[index].Style.Code)) line.Width = used;
        line.Scale = std::max(line.Scale, characters[index].Style.Scale);
    }
}

/// Where the last word of a line begins, past the blanks that end it; `line.Begin` for a line of one word.
size_t LastWordBegin(const std::vector<PlacedCharacter>& characters, const Line& line) {
    size_t index = line.End;
    while (index > line.Begin && IsBlank(characters[index - 1].Style.Code)) --index;
    while (index > line.Begin && !IsBlank(characters[index - 1].Style.Code)) --index;
    return index;
}

/// Whether the word that ends just before `end` closes a sentence, past the quotes and brackets that close after it.
bool EndsSentence(const std::vector<PlacedCharacter>& characters, size_t begin, size_t end) {
    constexpr std::u32string_view Closers = U"\"')]\u00bb\u2019\u201c\u201d", Ends = U".!?\u2026";
    while (end > begin && Closers.find(characters[end - 1].Style.Code) != Closers.npos) --end;
    return end > begin && Ends.find(characters[end - 1].Style.Code) != Ends.npos;
}

/// A lowercase letter after a full stop continues an abbreviation ("z. B. die"), not a new sentence.
bool IsLowercase(char32_t code) {
    return (code >= 'a' && code <= 'z') || (code >= 0xdf && code <= 0xff && code != 0xf7);
}

/// Where the new sentence that a line ends with begins: its first word, or its first two, left after the end of the
/// sentence before them on the same line. None when the line's last word closes its sentence, or when the sentence
/// began on an earlier line or three or more words before the line's end.
std::optional<size_t> SentenceOpening(const std::vector<PlacedCharacter>& characters, const Line& line) {
    constexpr int MostWords = 2;
    size_t end = line.End;
    while (end > line.Begin && IsBlank(characters[end - 1].Style.Code)) --end;
    if (end == line.Begin || EndsSentence(characters, line.Begin, end)) return std::nullopt;
    size_t word = end;
    for (int words = 0; words < MostWords; ++words) {
        while (word > line.Begin && IsBlank(characters[word - 1].Style.Code)) --word;
        while (word > line.Begin && !IsBlank(characters[word - 1].Style.Code)) --word;
        size_t before = word;
        while (before > line.Begin && IsBlank(characters[before - 1].Style.Code)) --before;
        if (before == line.Begin) return std::nullopt;
        if (EndsSentence(characters, line.Begin, before)) {
            if (IsLowercase(characters[word].Style.Code)) return std::nullopt;
            return word;
        }
    }
    return std::nullopt;
}

/// A line that ends with the first word or two of a new sentence leaves them to the next line, which then reads as
/// their sentence: "Tap" alone at the end of a line reads as the end of the sentence before it. The rest of the
/// paragraph is broken again from there, and the move is kept only when the paragraph keeps its number of lines, so
/// that no box grows or overflows for it.
void CarrySentenceOpenings(const std::vector<PlacedCharacter>& characters, std::vector<Line>& lines, float width,
                           float endRoom, size_t last) {
    for (size_t at = 0; at + 1 < lines.size(); ++at) {
        if (characters[lines[at].End - 1].Style.Code == '\n') continue;
        const std::optional<size_t> opening = SentenceOpening(characters, lines[at]);
        if (!opening) continue;
        size_t paragraphEnd = at + 1;
        while (paragraphEnd + 1 < lines.size() && characters[lines[paragraphEnd].End - 1].Style.Code != '\n')
            ++paragraphEnd;
        const size_t end = lines[paragraphEnd].End;
        std::vector<Line> rest;
        bool splitsAWord = false;
        for (size_t begin = *opening; begin < end && rest.size() <= paragraphEnd - at; begin = rest.back().End) {
            rest.push_back({begin, LineEnd(characters, begin, width, endRoom, last, splitsAWord)});
        }
        if (splitsAWord || rest.size() > paragraphEnd - at) continue;
        lines[at].End = *opening;
        MeasureLine(characters, lines[at]);
        for (Line& line : rest) MeasureLine(characters, line);
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at) + 1,
                    lines.begin() + static_cast<std::ptrdiff_t>(paragraphEnd) + 1);
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at) + 1, rest.begin(), rest.end());
    }
}

/// A paragraph whose last line holds one word takes the word before it down too, when the line above keeps two or
/// more and the pair fits: a lone word under a full line reads as left behind.
void KeepLastWordsTogether(const std::vector<PlacedCharacter>& characters, std::vector<Line>& lines, float width,
                           float endRoom, size_t last) {
    for (size_t at = 1; at < lines.size(); ++at) {
        Line &above = lines[at - 1], &line = lines[at];
        const bool endsParagraph = at + 1 == lines.size() || characters[line.End - 1].Style.Code == '\n';
        if (!endsParagraph || characters[above.End - 1].Style.Code == '\n') continue;
        if (LastWordBegin(characters, line) != line.Begin) continue;
        size_t moved = LastWordBegin(characters, above);
        if (moved == above.Begin) continue;
        // Nor may the line above be left ending with the opening of a sentence: it comes down too, or nothing does.
        if (const std::optional<size_t> opening = SentenceOpening(characters, {above.Begin, moved})) moved = *opening;
        if (LastWordBegin(characters, {above.Begin, moved}) == above.Begin) continue;
        Line taken{moved, line.End};
        MeasureLine(characters, taken);
        const bool holdsTheLast = line.Begin <= last && last < line.End;
        if (taken.Width + (holdsTheLast ? endRoom : 0) > width) continue;
        above.End = line.Begin = moved;
        MeasureLine(characters, above);
        MeasureLine(characters, line);
    }
}

Paragraphs BreakLines(const std::vector<PlacedCharacter>& characters, float width, float endRoom, float lineHeight,
                      bool keepLastWords) {
    Paragraphs result;
    size_t last = characters.size();
    while (last > 0 && IsBlank(characters[last - 1].Style.Code)) --last;
    last = last > 0 ? last - 1 : characters.size();
    for (size_t begin = 0; begin < characters.size(); begin = result.Lines.back().End) {
        result.Lines.push_back({begin, LineEnd(characters, begin, width, endRoom, last, result.SplitsAWord)});
    }
    for (Line& line : result.Lines) MeasureLine(characters, line);
    if (!result.SplitsAWord) CarrySentenceOpenings(characters, result.Lines, width, endRoom, last);
    if (keepLastWords && !result.SplitsAWord) KeepLastWordsTogether(characters, result.Lines, width, endRoom, last);
    for (const Line& line : result.Lines) {
        result.Extent = {std::max(result.Extent.x, line.Width), result.Extent.y + line.Scale * lineHeight};
    }
    return result;
}

/// The text broken at the narrowest width that gives it no more lines than `wrapped` has: the lines then share its
/// words evenly.
Paragraphs Balanced(const std::vector<PlacedCharacter>& characters, const Paragraphs& wrapped, float endRoom,
                    float lineHeight, bool keepLastWords) {
    if (wrapped.Lines.size() < 2 || wrapped.SplitsAWord) return wrapped;
    Paragraphs best = wrapped;
    float low = 0, high = wrapped.Extent.x;
    // A few halvings find the width to well under a letter's breadth.
    for (int step = 0; step < 16; ++step) {
        const float middle = (low + high) / 2;
        Paragraphs tried = BreakLines(characters, middle, endRoom, lineHeight, keepLastWords);
        if (tried.Lines.size() == wrapped.Lines.size() && !tried.SplitsAWord) {
            best = std::move(tried);
            high = middle;
        } else {
            low = middle;
        }
    }
    return best;
}

}  // namespace

Vec2 AlignmentPoint(TextAlign alignment) {
    const int index = static_cast<int>(alignment);
    return Vec2(index % 3, 2 - index / 3) * 0.5f;
}

TextLayout LayOutText(std::string_view text, const TextStyle& style, Vec2 box) {
    const std::shared_ptr<Font> font = style.Font ? style.Font : Font::Default();
    const float lineHeight = (font ? font->LineHeight : 1.2f) * style.LineSpacing;
    const float capHeight = font ? font->CapHeight : 0.7f;
    const float smallest = std::max(style.MinSize > 0 ? style.MinSize : style.Size * 0.6f, 1e-3f);

    TextLayout layout{.Characters = Measure(text, style, font.get()), .FontSize = std::max(style.Size, 1e-3f)};
    Paragraphs paragraphs;
    for (;; layout.FontSize = std::max(layout.FontSize * ShrinkStep, smallest)) {
        const Vec2 room = box / layout.FontSize + Tolerance;
        paragraphs =
            BreakLines(layout.Characters, style.Wrap ? room.x : Unbounded,
                       style.Wrap ? style.EndRoom / layout.FontSize : 0, lineHeight, style.KeepLastWordsTogether);
        // The space between lines need not fit above the first and below the last.
        layout.Overflows = paragraphs.Extent.x > room.x || paragraphs.Extent.y - (lineHeight - 1) > room.y;
        if (!(layout.Overflows || paragraphs.SplitsAWord) || layout.FontSize <= smallest) break;
    }
    if (style.Balance && style.Wrap && !layout.Overflows) {
        paragraphs = Balanced(layout.Characters, paragraphs, style.EndRoom / layout.FontSize, lineHeight,
                              style.KeepLastWordsTogether);
    }

    const float size = layout.FontSize;
    const Vec2 align = AlignmentPoint(style.Align);
    layout.CharacterCount = static_cast<int>(layout.Characters.size());
    layout.LineCount = static_cast<int>(paragraphs.Lines.size());
    layout.Extent = paragraphs.Extent * size;
    float top = layout.Extent.y + (box.y - layout.Extent.y) * align.y;
    for (const Line& line : paragraphs.Lines) {
        Vec2 pen{(box.x - line.Width * size) * align.x, top - (lineHeight + capHeight) / 2 * line.Scale * size};
        for (size_t index = line.Begin; index < line.End; ++index) {
            PlacedCharacter& character = layout.Characters[index];
            character.Pen = pen;
            character.Size = character.Style.Scale * size;
            character.Advance *= size;
            pen.x += character.Advance;
        }
        top -= lineHeight * line.Scale * size;
    }
    return layout;
}

}  // namespace Engine
