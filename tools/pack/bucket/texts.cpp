/*
 * Gathers the "texts" sources into one localisation table and writes it with a manifest that names
 * it. Each entry is brought to exactly three texts and checked, then becomes a row. Mistakes are
 * recorded and the work goes on, so one run can report several.
 */
#include "pack/bucket/texts.h"

#include <nlohmann/json.hpp>

#include "presentation/localisation/localisation_table.h"

namespace Pack {
namespace {

using Engine::DataNode;
using Json = nlohmann::ordered_json;
using Studio::Presentation::LocalisationTable;

struct AuthoredText {
    static void Describe(Engine::Type<AuthoredText>& type) {
        type.Field("Texts", &AuthoredText::Texts, Engine::Required);
        type.Field("Colour", &AuthoredText::Colour);
        type.Field("Size", &AuthoredText::Size);
    }

    std::vector<std::string> Texts;
    std::string Colour;
    float Size = 0;
};

// Gives the set of digits that follow a '{', so order and repetition do not matter: "{0} of {1}"
// and "{1}: {0}, {0}" both give 0 and 1. Only one digit is looked at. Writing the bound as `index
// + 1` keeps an empty text from wrapping below zero.
std::set<char> PlaceholdersIn(const std::string& text) {
    std::set<char> digits;
    for (size_t index = 0; index + 1 < text.size(); ++index) {
        if (text[index] == '{' && text[index + 1] >= '0' && text[index + 1] <= '9') digits.insert(text[index + 1]);
    }
    return digits;
}

AuthoredText ReadText(ContentBuild& build, const DataNode& entry) {
    AuthoredText text =
        entry.IsMap() ? build.Read<AuthoredText>(entry) : AuthoredText{build.Read<std::vector<std::string>>(entry)};
    // A single text stands for the three languages.
    if (entry.IsScalar()) text.Texts.assign(3, entry.Text);
    if (text.Texts.size() != 3 || std::ranges::count(text.Texts, "") > 0) {
        build.Mistakes.Error(entry,
                             entry.Key + " needs an English, a German and a Spanish text (quote any with a comma)");
        // `BuildTexts` reads three texts by index, even after a mistake.
        text.Texts.resize(3);
    } else if (std::ranges::count(text.Texts, PlaceholdersIn(text.Texts[0]), PlaceholdersIn) != 3) {
        // The count includes the English text, which matches itself, hence 3 and not 2.
        build.Mistakes.Error(entry, entry.Key + " has different placeholders in its translations");
    }
    return text;
}

}  // namespace

void BuildTexts(ContentBuild& build) {
    std::map<std::string, Engine::SourcePlace> keys;
    Json rows = Json::array();
    for (const DataNode& file : build.TakeSources("texts")) {
        for (const DataNode& entry : file.Items) {
            // The map keeps the place of the first use, which the message cites for a repeated
            // key.
            if (const auto [first, isNew] = keys.try_emplace(entry.Key, entry.Place); !isNew) {
                build.Mistakes.Error(entry,
                                     fmt::format("{} is already written at {}", entry.Key, first->second.ToString()));
            }
            build.DeclareName("Text", entry.Key);
            const AuthoredText text = ReadText(build, entry);
            // PID is the row's position over all files, from 0, so it shifts when an earlier text
            // is added.
            Json row{{"PID", rows.size()},
                     {"ID", entry.Key},
                     {"ENGLISH", text.Texts[0]},
                     {"GERMAN", text.Texts[1]},
                     {"SPANISH", text.Texts[2]}};
            // Size and colour are left out of the row unless the author set them.
            if (text.Size != 0) row["SIZE"] = text.Size;
            if (!text.Colour.empty()) row["COLOUR"] = text.Colour;
            rows.push_back(std::move(row));
        }
    }
    // Makes "NONE" a valid name in the list "Text", though it has no row.
    build.DeclareName("Text", "NONE");

    const std::string name = std::string(LocalisationTable::Folder) + "loc_Game.json";
    const Json entry{{"Filename", name}, {"Group", Studio::Data::Framework::ManifestFileHashInfo::PersistentGroup}};
    build.Bucket.AddJson(name, {{"DataList", std::move(rows)}});
    build.Bucket.AddJson(LocalisationTable::ManifestPath(), {{"DataList", Json::array({entry})}});
}

}  // namespace Pack
