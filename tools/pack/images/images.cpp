/*
 * Turns drawing, icon and font recipes into generated files and the definitions that point at
 * them. Each builder takes its recipes out of the build, then gives `Output` a file path, a text
 * made from the recipe's values and a function that makes the bytes. After that it adds a Sprite
 * or Font definition to the library, which the later steps see in place of the recipe. The
 * functions capture copies, so they do not depend on the loop variables staying alive.
 */
#include "pack/images/images.h"

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

#include "engine/base/files.h"
#include "engine/base/text.h"
#include "engine/ui/typesetting/font.h"
#include "pack/content_build.h"
#include "pack/images/svg.h"

namespace Pack {
namespace {

using Engine::DataNode;
using Engine::Vec2;

// Serves as both the picture's size and its pixels per unit, so an icon is 192 / 192 = 1 unit
// wide.
constexpr int IconPixels = 192;
/// The glyphs fill a box of 512, and their outline and shadow need room around that.
constexpr float IconBox = 592;
/// The entry of an icons file that labels its icons by the start of their names.
constexpr std::string_view IconLabelsKey = "Labels";
/// Glyphs of the set with English words drawn into them, which a German or Spanish player would read as untranslated.
constexpr std::array<std::string_view, 2> GlyphsWithWords = {"stop-sign", "wanted-reward"};

struct Drawing {
    static void Describe(Engine::Type<Drawing>& type) {
        type.Field("Size", &Drawing::Size, Engine::Required);
        type.Field("Svg", &Drawing::Svg, Engine::Required);
        type.Field("Border", &Drawing::Border);
        type.Field("Pivot", &Drawing::Pivot);
        type.Field("Detail", &Drawing::Detail);
    }

    /// In canvas units, as is the border: left, bottom, right, top.
    Vec2 Size{1};
    Engine::Vec4 Border;
    Vec2 Pivot{0.5f};
    /// Pixels per canvas unit.
    float Detail = 2;
    /// Joined, so that recipes can share pieces.
    std::vector<std::string> Svg;
};

// Takes vectors of two or four numbers alike, through glm's `length()`: a pivot of 0.5 becomes the
// list 0.5, 0.5.
template <class Vector>
DataNode Numbers(const Vector& vector) {
    DataNode list = DataNode::List();
    for (int index = 0; index < vector.length(); ++index) list.Add(DataNode::Scalar(fmt::to_string(vector[index])));
    return list;
}

// The sprite keeps the recipe's place, so that a later mistake, such as an address that is already
// taken, points at the authored line.
DataNode SpriteIn(const std::string& file, const DataNode& recipe) {
    DataNode sprite = DataNode::Map("Sprite", recipe.Place);
    sprite.Set("File", file);
    return sprite;
}

/// Read only when an icon has to be drawn.
const nlohmann::json& Glyphs() {
    // Parsed once, on the first call. If the initialiser throws, the static stays unset and the
    // next call tries again.
    static const nlohmann::json glyphs = [] {
        const std::optional<std::string> text = Engine::ReadFile(GAME_ICONS_FILE);
        if (!text) throw std::runtime_error("the game-icons set is missing: run scripts/setup");
        return nlohmann::json::parse(*text).at("icons");
    }();
    return glyphs;
}

// A shape that starts with a capital M is a path and is stroked; anything else is looked up as a
// glyph's name. The body is used twice: blurred and darkened as the rim, and as the mask that
// colour and light are painted through. It is drawn in white because white lets everything through
// a mask; the wanted colour comes from the rectangle behind it.
std::string IconSvg(const std::string& shape, const std::string& color) {
    const bool isPath = shape.starts_with('M');
    // Has to come before the lookup below, since `[]` on a const JSON object must not be given a
    // key that it lacks.
    if (!isPath && !Glyphs().contains(shape)) throw std::runtime_error("the game-icons set has no '" + shape + "'");
    const std::string body =
        isPath ? fmt::format(R"(<path d="{}" fill="none" stroke-width="72" stroke="currentColor"/>)", shape)
               : Glyphs()[shape].at("body").get<std::string>();
    // Moved by (40, 36), the box of 512 leaves 40 at each side, 36 above and 44 below, where the
    // rim is shifted down by 6. The filter and the mask start at (-40, -36) in the moved
    // coordinates, so they cover the whole 592. The gradient whitens the upper half and darkens
    // the lower. The factor 3.2 on the blurred alpha makes the soft edge nearly solid.
    return fmt::format(R"svg(
        <linearGradient id="light" x2="0" y2="1">
            <stop stop-color="#fff" stop-opacity=".6"/><stop offset=".5" stop-color="#fff" stop-opacity="0"/>
            <stop offset=".5" stop-opacity="0"/><stop offset="1" stop-opacity=".3"/>
        </linearGradient>
        <filter id="rim" filterUnits="userSpaceOnUse" x="-40" y="-36" width="592" height="592">
            <feGaussianBlur in="SourceAlpha" stdDeviation="9"/><feOffset dy="6"/>
            <feColorMatrix values="0 0 0 0 .04 0 0 0 0 .03 0 0 0 0 .05 0 0 0 3.2 0"/>
        </filter>
        <g transform="translate(40 36)" stroke-linecap="round" stroke-linejoin="round" color="#fff">
            <mask id="shape" maskUnits="userSpaceOnUse" x="-40" y="-36" width="592" height="592">{0}</mask>
            <g filter="url(#rim)" opacity=".85">{0}</g>
            <g mask="url(#shape)"><path d="M0 0H512V512H0Z" fill="{1}"/><path d="M0 0H512V512H0Z" fill="url(#light)"/></g>
        </g>)svg",
                       body, color);
}

}  // namespace

void BuildDrawings(ContentBuild& build) {
    for (const DataNode& recipe : build.Definitions.Take("Drawing")) {
        const auto drawing = build.Read<Drawing>(recipe);
        const std::string file = "sprites/" + recipe.Key + ".png", svg = Engine::Join(drawing.Svg, "\n");
        // A picture needs whole pixels: 48 units at a Detail of 2 give 96, and 33.3 at 1.5 give
        // 49.95, rounded to 50.
        const Engine::Vec2i pixels = glm::round(drawing.Size * drawing.Detail);
        build.Output.Generate("files/" + file, fmt::format("{} {} {} {}", svg, pixels.x, pixels.y, drawing.Detail),
                              recipe.Place,
                              [svg, pixels, size = drawing.Size] { return RenderSvg(svg, size, pixels); });

        DataNode sprite = SpriteIn(file, recipe);
        // Authored in canvas units but stored in pixels: a border of 8 at a Detail of 2 becomes
        // 16. The pivot is passed on unscaled.
        sprite.Set("Border", Numbers(drawing.Border * drawing.Detail));
        sprite.Set("Pivot", Numbers(drawing.Pivot));
        // Keeps the size on screen independent of Detail. A width of 48 is 96 / 200 = 0.48 units
        // at a Detail of 2, and 192 / 400 = 0.48 at 4.
        sprite.Set("PixelsPerUnit", fmt::to_string(100 * drawing.Detail));
        // The recipe's own address is free again, because `Take` removed the recipe.
        build.Definitions.Add(recipe.Key, std::move(sprite));
    }
}

namespace {

/// The labels of an icon whose name begins with one of the file's prefixes.
DataNode IconLabels(const DataNode* labels, const std::string& name) {
    DataNode list = DataNode::List();
    if (!labels) return list;
    for (const DataNode& prefix : labels->Items) {
        // There is no stop at the first match: with the prefixes "perk_" and "perk_gold_", the
        // icon "perk_gold_ring" gets both labels.
        if (name.starts_with(prefix.Key)) list.Items.push_back(DataNode::Scalar(prefix.Text));
    }
    return list;
}

}  // namespace

void BuildIcons(ContentBuild& build) {
    for (const DataNode& source : build.TakeSources("icons")) {
        // Sources come as they are written, so the shorthand is applied here, which lets a colour
        // be a constant such as $Theme.Gold. `labels` points into this node, which therefore has
        // to outlive the inner loop.
        const DataNode expanded = build.Definitions.Expand(source);
        const DataNode* labels = expanded.Find(IconLabelsKey);
        for (const DataNode& line : expanded.Items) {
            if (line.Key == IconLabelsKey) continue;
            const auto parts = build.Read<std::vector<std::string>>(line);
            // The check also guards `parts[0]` below against an empty list.
            if (parts.empty() || parts.size() > 2) {
                build.Report(line.Place, "expected a glyph, or [glyph, colour]");
                continue;
            }
            if (std::ranges::find(GlyphsWithWords, parts[0]) != GlyphsWithWords.end()) {
                build.Report(line.Place, "the glyph '" + parts[0] +
                                             "' has English words written in it: pick one that needs no words");
                continue;
            }
            const std::string file = "icons/" + line.Key + ".png", color = parts.size() == 2 ? parts[1] : "#ffffff";
            // The colour is part of the text even when the line names none: a plain cog gives
            // "cog#ffffff".
            build.Output.Generate("files/" + file, parts[0] + color, line.Place, [shape = parts[0], color] {
                return RenderSvg(IconSvg(shape, color), Vec2(IconBox), Engine::Vec2i(IconPixels));
            });
            DataNode sprite = SpriteIn(file, line);
            sprite.Set("PixelsPerUnit", fmt::to_string(IconPixels));
            if (DataNode list = IconLabels(labels, line.Key); !list.Items.empty())
                sprite.Set("Labels", std::move(list));
            // A name that occurs in two icons files clashes here, and the library reports the
            // second.
            build.Definitions.Add("Icons/" + line.Key, std::move(sprite));
        }
    }
}

namespace {

/// The characters whose glyphs' fields are made with the content: all that the game's three languages write, and the
/// punctuation around them. The game renders any other when it is first shown.
std::u32string FieldCharacters() {
    std::u32string characters;
    for (char32_t character = 0x20; character <= 0x7e; ++character) characters += character;
    // The gap from 0x7f to 0x9f holds control characters, which have no glyphs. The two loops give
    // 95 and 96 characters.
    for (char32_t character = 0xa0; character <= 0xff; ++character) characters += character;
    // Beyond Latin-1: the L with a stroke, dashes, quotation marks, the bullet, the ellipsis, the
    // euro sign and an arrow.
    return characters + U"\u0141\u0142\u2013\u2014\u2018\u2019\u201a\u201c\u201d\u201e\u2022\u2026\u20ac\u2192";
}

std::string ReadInstalledFont(const std::filesystem::path& path) {
    const std::optional<std::string> bytes = Engine::ReadFile(path);
    if (!bytes) throw std::runtime_error(path.string() + " is not installed: run scripts/setup");
    return *bytes;
}

}  // namespace

void BuildFonts(ContentBuild& build) {
    for (DataNode& font : build.Definitions.Take("InstalledFont")) {
        // Path is taken out rather than looked up, because the rest of this node becomes the Font
        // definition, where each entry is a field of the font.
        const std::filesystem::path path = std::filesystem::path(FONTS_FOLDER) / font.Take("Path").Text;
        const std::string file = "fonts/" + path.filename().string();
        build.Output.GenerateNow("files/" + file, path.string(), font.Place,
                                 [path] { return ReadInstalledFont(path); });
        const std::string fields = "fonts/" + path.stem().string() + ".fields";
        // The version is part of the text, so that it differs once the way of rendering fields
        // does.
        build.Output.Generate("files/" + fields, path.string() + ", " + Engine::Font::FieldsVersion(), font.Place,
                              [path] {
                                  const std::u32string characters = FieldCharacters();
                                  // Reads the installed font again instead of the copy in the
                                  // output, so this function does not depend on the other having
                                  // run.
                                  return Engine::Font::RenderFields(ReadInstalledFont(path), characters);
                              });
        // The same node is turned from recipe into font and goes back under its old address.
        font.Class = "Font";
        font.Set("File", file);
        font.Set("Fields", fields);
        build.Definitions.Add(font.Key, font);
    }
}

}  // namespace Pack
