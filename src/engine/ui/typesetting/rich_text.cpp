/*
 * Turns UTF-8 text with inline tags into a list of styled characters. ParseRichText decodes the
 * text and walks it: what stands between '<' and '>' goes to a TagParser, which changes its
 * running style or appends a character, and what it refuses is added as plain characters. Each
 * character copies the style in force when it is appended, so a tag affects only what follows it.
 */
#include "engine/ui/typesetting/rich_text.h"

#include <bit>
#include <charconv>
#include <utility>

#include "engine/base/text.h"

namespace Engine {
namespace {

constexpr char32_t Replacement = 0xFFFD;
constexpr size_t LongestTag = 80;
constexpr float LargestScale = 8.0f;

// Six digits get full opacity: "#ff8000" reads as 0xFF8000 and becomes 0xFF8000FF. The length
// check keeps the digits within 32 bits, and a character that is not hexadecimal stops the read
// before `end`, which refuses the whole value.
std::optional<Color> ParseHexColor(std::string_view text) {
    uint32_t bits = 0;
    const char* end = text.data() + text.size();
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return {};
    if (std::from_chars(text.data() + 1, end, bits, 16).ptr != end) return {};
    if (text.size() == 7) bits = bits << 8 | 0xFF;
    return Color(bits >> 24, bits >> 16 & 0xFF, bits >> 8 & 0xFF, bits & 0xFF) / 255.0f;
}

// At a font size of 60, "30" and "#30" both give 0.5, while "80%" gives 0.8 at any size. The
// negated comparison also refuses NaN.
std::optional<float> ParseScale(std::string_view text, float fontSize) {
    if (text.starts_with('#')) text.remove_prefix(1);
    const bool isPercentage = text.ends_with('%');
    const std::optional<float> number = ParseFloat(text.substr(0, text.size() - isPercentage));
    if (!number || !(*number > 0)) return {};
    return std::min(*number / (isPercentage ? 100.0f : fontSize), LargestScale);
}

class TagParser {
public:
    explicit TagParser(float fontSize) : FontSize_(fontSize) {}

    void Add(char32_t code) {
        Characters.push_back(Style_);
        Characters.back().Code = code;
    }

    /// False when it is no tag after all.
    bool Apply(std::string_view tag) {
        const size_t equals = tag.find('=');
        if (equals != tag.npos) return Open(tag.substr(0, equals), ReplaceAll(tag.substr(equals + 1), "\"", ""));
        const bool opens = !tag.starts_with('/');
        const std::string_view name = tag.substr(opens ? 0 : 1);
        // These three are flags, not stacks: one closing tag ends them however often they were
        // opened.
        if (name == "b") {
            Style_.Bold = opens;
        } else if (name == "i") {
            Style_.Italic = opens;
        } else if (name == "u") {
            Style_.Underline = opens;
        } else if (tag == "br") {
            Add('\n');
        } else if (tag == "/color") {
            Pop(Style_.Color, Colors_);
        } else if (tag == "/size") {
            Pop(Style_.Scale, Scales_);
        } else {
            return false;
        }
        return true;
    }

    std::vector<StyledCharacter> Characters;

private:
    template <class T>
    static void Pop(T& value, std::vector<T>& stack) {
        if (stack.empty()) return;
        value = stack.back();
        stack.pop_back();
    }

    bool Open(std::string_view name, const std::string& value) {
        if (const std::optional<Color> color = name == "color" ? ParseHexColor(value) : std::nullopt) {
            // The replaced value is stacked, so the closing tag brings back the enclosing colour,
            // or none.
            Colors_.push_back(std::exchange(Style_.Color, color));
        } else if (const std::optional<float> scale = name == "size" ? ParseScale(value, FontSize_) : std::nullopt) {
            Scales_.push_back(std::exchange(Style_.Scale, *scale));
        } else if (name == "sprite name" && !value.empty()) {
            Add(0xFFFC);
            Characters.back().SpriteName = value;
        } else {
            return false;
        }
        return true;
    }

    float FontSize_;
    StyledCharacter Style_;
    std::vector<std::optional<Color>> Colors_;
    std::vector<float> Scales_;
};

}  // namespace

std::vector<StyledCharacter> ParseRichText(std::string_view text, float fontSize) {
    const std::u32string codes = DecodeUtf8(text);
    TagParser parser(fontSize);
    for (size_t index = 0; index < codes.size(); ++index) {
        if (codes[index] == '<') {
            const std::u32string_view rest = std::u32string_view(codes).substr(index + 1, LongestTag);
            if (const size_t end = rest.find('>'); end != rest.npos && parser.Apply(EncodeUtf8(rest.substr(0, end)))) {
                // For "<b>x", `end` is 1, so `index` moves to the '>' at 2 and the loop's
                // increment goes on to the 'x'.
                index += end + 1;
                continue;
            }
        }
        parser.Add(codes[index]);
    }
    return std::move(parser.Characters);
}

std::u32string DecodeUtf8(std::string_view text) {
    static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    std::u32string codes;
    while (!text.empty()) {
        const auto lead = static_cast<uint8_t>(text[0]);
        const size_t length = lead < 0x80 ? 1 : std::countl_one(lead);
        bool valid = lead < 0x80 || (length >= 2 && length <= 4 && length <= text.size());
        char32_t code = lead < 0x80 ? lead : lead & (0x7F >> length);
        for (size_t index = 1; valid && index < length; ++index) {
            valid = (text[index] & 0xC0) == 0x80;
            code = code << 6 | (text[index] & 0x3F);
        }
        // `valid` is tested first because `length` can reach 8, past the end of `smallest`. The
        // table refuses overlong forms: C0 80 decodes to 0, below the 0x80 that two bytes must
        // reach.
        valid = valid && code >= smallest[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
        codes.push_back(valid ? code : Replacement);
        // Dropping only one bad byte lets a valid character right behind it still be read.
        text.remove_prefix(valid ? length : 1);
    }
    return codes;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string bytes;
    for (const char32_t code : text) {
        const int tail = code < 0x80 ? 0 : code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
        // The low byte of the shifted 0xFF80 marks the length: for U+20AC `tail` is 2, giving E0 |
        // 2 = E2, then 82 and AC.
        bytes.push_back(static_cast<char>(tail == 0 ? code : 0xFF80 >> tail | code >> 6 * tail));
        for (int index = tail - 1; index >= 0; --index)
            bytes.push_back(static_cast<char>(0x80 | (code >> 6 * index & 0x3F)));
    }
    return bytes;
}

}  // namespace Engine
