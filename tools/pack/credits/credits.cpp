/*
 * Turns the authored credits lines into one JSON table in the bucket. Each entry's text is split
 * off and brought to three languages, the rest is read as its styles, and both are joined in one
 * output object. A mistake is recorded and the loop goes on, so one run can report several of
 * them, and the table is added even then.
 */
#include "pack/credits/credits.h"

#include <nlohmann/json.hpp>

#include "screens/settings/credits_table.h"

namespace Pack {
namespace {

using Engine::DataNode;
using Json = nlohmann::ordered_json;

// None of the fields is marked as required, so the initial values are the styles of a line that
// names none.
struct AuthoredLine {
    static void Describe(Engine::Type<AuthoredLine>& type) {
        type.Field("Size", &AuthoredLine::Size);
        type.Field("Bold", &AuthoredLine::Bold);
        type.Field("Underlined", &AuthoredLine::Underlined);
        type.Field("Italic", &AuthoredLine::Italic);
        type.Field("Spacing", &AuthoredLine::Spacing);
        type.Field("Group", &AuthoredLine::Group);
    }

    int Size = 30;
    bool Bold = false;
    bool Underlined = false;
    bool Italic = false;
    int Spacing = 0;
    std::string Group;
};

/// English, German and Spanish.
std::vector<std::string> TextsOf(ContentBuild& build, const DataNode& text) {
    // A lone text fills all three places, so "Morvane" is its own German and Spanish.
    if (text.IsScalar()) return std::vector<std::string>(3, text.Text);
    auto texts = build.Read<std::vector<std::string>>(text);
    if (texts.size() != 3) {
        build.Mistakes.Error(text, "a credits line needs one text, or an English, a German and a Spanish one");
        // The caller indexes 0 to 2 whatever was reported, so the list is brought to three: two
        // texts gain an empty third, four lose the last.
        texts.resize(3);
    }
    return texts;
}

}  // namespace

void BuildCredits(ContentBuild& build) {
    Json lines = Json::array();
    for (const DataNode& file : build.TakeSources("credits")) {
        for (const DataNode& list : file.Items) {
            if (list.Key != "Lines") {
                build.Mistakes.Error(list, "a credits file holds only 'Lines'");
                continue;
            }
            for (const DataNode& entry : list.Items) {
                const DataNode* text = entry.Find("Text");
                if (!text) {
                    build.Mistakes.Error(entry, "a credits line needs a Text");
                    continue;
                }
                const std::vector<std::string> texts = TextsOf(build, *text);
                // The text is read above; the rest are the line's styles.
                DataNode styles = entry;
                // Erased from a copy, because `AuthoredLine` describes no Text field and the entry
                // itself is const.
                std::erase_if(styles.Items, [](const DataNode& item) { return item.Key == "Text"; });
                const auto line = build.Read<AuthoredLine>(styles);
                // The ordered JSON type keeps the keys in the order written here.
                lines.push_back({{"DisplayText", texts[0]},
                                 {"FRENCH", texts[0]},
                                 {"GERMAN", texts[1]},
                                 {"SPANISH", texts[2]},
                                 {"ITALIAN", texts[0]},
                                 {"Bold", line.Bold},
                                 {"Underlined", line.Underlined},
                                 {"Italic", line.Italic},
                                 {"FontSize", line.Size},
                                 {"LineSpacing", line.Spacing},
                                 {"Group", line.Group},
                                 {"GroupColumns", 1}});
            }
        }
    }
    // Added once, after the loops, so that the lines of all the files share one array. Without any
    // files the table is an empty array.
    build.Bucket.AddJson(Studio::Presentation::CreditsTable::FileName, {{"CreditsData", std::move(lines)}});
}

}  // namespace Pack
