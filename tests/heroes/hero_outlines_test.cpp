// Two heroes of one class in a roster are told apart by their outline, not by their colours alone: every figure that a
// hero of a class can wear, plain or sworn to a faction, under any of its names, differs from each other one in a part
// of its recipe (a head, a hat, hair, a collar, a weapon), or in the shape of one, and not only in its palette. And
// each of them holds the weapon that the hero's page names.
#include <map>
#include <set>

#include "engine/assets/asset_store.h"
#include "engine/base/files.h"
#include "heroes/data/character_static_data.h"
#include "pack/content_build.h"
#include "pack/library.h"
#include "pack/yaml.h"
#include "support/figure_models.h"
#include "support/game_fixture.h"

namespace Korvex::Characters {
namespace {

using Testing::ModelOf;

/// Every model recipe of the content's sources, expanded as the content build expands it, by its address.
const std::map<std::string, Engine::DataNode>& ModelRecipes() {
    static const std::map<std::string, Engine::DataNode> recipes = [] {
        Pack::Report report;
        Pack::Library library(report);
        for (const std::filesystem::path& file : Pack::FilesBelow("content")) {
            if (file.extension() != ".yaml" || file.stem().has_extension()) continue;
            library.AddAll(Pack::ParseYaml(Engine::ReadFile(file).value(), file.string(), report));
        }
        std::map<std::string, Engine::DataNode> found;
        for (Engine::DataNode& recipe : library.Take("ModelRecipe")) found.emplace(recipe.Key, std::move(recipe));
        return found;
    }();
    return recipes;
}

/// A shape as its outline sees it: what it is, where it sits and what it holds, without its colour and light.
std::string Outline(const Engine::DataNode& node) {
    static const std::set<std::string_view> colourOnly{"Color", "Glow", "Shade", "Vary", "Jitter"};
    std::string text = node.Text;
    for (const Engine::DataNode& item : node.Items) {
        if (node.IsMap() && colourOnly.contains(item.Key)) continue;
        text += "{" + item.Key + ":" + Outline(item) + "}";
    }
    return text;
}

/// A recipe's parts, by name, each with its outline. A part of an unnamed list is named by its place.
std::map<std::string, std::string> PartsOf(const Engine::DataNode& recipe) {
    std::map<std::string, std::string> parts;
    // Written as a map, so that a look can replace or remove single parts, or as a list.
    const std::vector<Engine::DataNode>& shapes = recipe["Shapes"].Items;
    for (size_t index = 0; index < shapes.size(); ++index) {
        const Engine::DataNode& shape = shapes[index];
        parts.emplace(shape.Key.empty() ? "#" + std::to_string(index) : shape.Key, Outline(shape));
    }
    return parts;
}

/// The parts that one recipe has and the other lacks, or that both have in shapes of their own.
std::vector<std::string> DifferingParts(const std::map<std::string, std::string>& one,
                                        const std::map<std::string, std::string>& other) {
    std::vector<std::string> differing;
    for (const auto& [name, outline] : one) {
        const auto found = other.find(name);
        if (found == other.end() || found->second != outline) differing.push_back(name);
    }
    for (const auto& [name, outline] : other) {
        if (!one.contains(name)) differing.push_back(name);
    }
    return differing;
}

/// Who wears a figure: the class, the name and the faction.
struct Wearer {
    std::string Who, Model;
};

/// Every figure that a recruit of the class can wear: the class's own and its looks, and the faction's, by name.
std::vector<Wearer> FiguresOfClass(const CharacterClassData& heroClass) {
    std::vector<Wearer> figures;
    const auto add = [&](const std::string& who, const VisualReferences& visual) {
        figures.push_back({heroClass.ID + " " + who, ModelOf(visual.DefaultReference.Address())});
    };
    add("(first name)", heroClass.VisualAssetReferences);
    for (const HeroLook& look : heroClass.Looks) add(look.Name, look.Visual);
    for (const std::string& address : Engine::Assets().Addresses()) {
        if (Engine::Assets().ClassAt(address) != "FactionData") continue;
        const auto faction = Engine::Assets().Get<FactionData>(address);
        for (const ClassFactionSet& each : faction ? faction->ClassOverrides : std::vector<ClassFactionSet>{}) {
            if (each.Class != heroClass.ID || !each.OverrideData) continue;
            if (each.OverrideData->VisualAssetReferences.DefaultReference.IsValid())
                add("(first name) of " + faction->ID, each.OverrideData->VisualAssetReferences);
            for (const HeroLook& look : each.OverrideData->Looks) add(look.Name + " of " + faction->ID, look.Visual);
        }
    }
    return figures;
}

using HeroOutlines = Testing::GameFixture;

TEST_F(HeroOutlines, NoTwoFiguresOfAHeroClassShareTheirOutlineParts) {
    int classes = 0, sworn = 0;
    for (const std::string& address : Engine::Assets().Addresses()) {
        if (Engine::Assets().ClassAt(address) != "CharacterClassData") continue;
        const auto heroClass = Engine::Assets().Get<CharacterClassData>(address);
        if (!heroClass || !heroClass->IsHero || heroClass->IsFTUE) continue;
        ++classes;
        const std::vector<Wearer> figures = FiguresOfClass(*heroClass);
        sworn += static_cast<int>(figures.size() - 1 - heroClass->Looks.size());
        std::vector<std::map<std::string, std::string>> parts;
        for (const Wearer& figure : figures) {
            const auto recipe = ModelRecipes().find(figure.Model);
            ASSERT_NE(recipe, ModelRecipes().end())
                << figure.Who << " wears " << figure.Model << ", which no recipe makes";
            parts.push_back(PartsOf(recipe->second));
            EXPECT_FALSE(parts.back().empty()) << figure.Model;
        }
        for (size_t one = 0; one < figures.size(); ++one) {
            for (size_t other = one + 1; other < figures.size(); ++other) {
                EXPECT_FALSE(DifferingParts(parts[one], parts[other]).empty())
                    << figures[one].Who << " (" << figures[one].Model << ") and " << figures[other].Who << " ("
                    << figures[other].Model << ") differ only in colour";
            }
        }
    }
    EXPECT_GE(classes, 9);
    // The Ashen's mercenaries and barbarians and the Vigil's paladins and priestesses, under each of their three names.
    EXPECT_GE(sworn, 12);
}

// What the test above counts as a difference: a part that one has and the other lacks, or a part in another shape; a
// part in another colour, glow or shade is the same part.
TEST(HeroOutlineParts, ColourIsNoPartOfAnOutline) {
    Pack::Report report;
    const auto parse = [&](const std::string& yaml) { return Pack::ParseYaml(yaml, "look.yaml", report); };
    const auto parts = [&](const std::string& shapes) { return PartsOf(parse("Shapes: " + shapes)); };
    const auto hooded = parts("{Hood: {Bone: Head, Lathe: [[0.2, 0], [0.1, 0.4]], Color: Hat}, Halo: {Box: 1}}");
    EXPECT_THAT(DifferingParts(hooded, parts("{Hood: {Bone: Head, Lathe: [[0.2, 0], [0.1, 0.4]], Color: Cape, "
                                             "Glow: true, Shade: 0}, Halo: {Box: 1, Color: \"#ffffff\"}}")),
                testing::IsEmpty());
    EXPECT_THAT(DifferingParts(hooded, parts("{Hood: {Bone: Head, Lathe: [[0.2, 0], [0.1, 0.5]]}, Halo: {Box: 1}}")),
                testing::ElementsAre("Hood"));
    EXPECT_THAT(DifferingParts(hooded, parts("{Hood: {Bone: Head, Lathe: [[0.2, 0], [0.1, 0.4]]}, Veil: {Box: 1}}")),
                testing::UnorderedElementsAre("Halo", "Veil"));
    EXPECT_THAT(DifferingParts(parts("[{Box: 1}, {Sphere: 1, Color: Hair}]"), parts("[{Box: 1}, {Sphere: 1}]")),
                testing::IsEmpty());
    EXPECT_TRUE(report.Errors().empty());
}

// The weapon that a hero's page names is the one that every figure of the hero draws: each weapon's part, by the name
// that its recipe gives it, and no other weapon's.
TEST_F(HeroOutlines, EveryFigureOfAHeroClassHoldsTheWeaponThatItsPageNames) {
    const std::map<std::string, std::string> drawnAs{
        {"Weapon_Greatsword", "Sword"}, {"Weapon_Longsword", "Sword"}, {"Weapon_Revolvers", "Pistols"},
        {"Weapon_HolyStaff", "Staff"},  {"Weapon_Runestaff", "Staff"}, {"Weapon_Wrench", "Wrench"},
        {"Weapon_Battleaxe", "Axe"},    {"Weapon_Spear", "Spear"},     {"Weapon_Twinblades", "Sabres"}};
    const std::set<std::string> weaponParts{"Sword", "Sabres", "Axe",     "Hammer", "Wrench",
                                            "Spear", "Staff",  "Pistols", "Bow",    "Claws"};
    int figures = 0;
    for (const std::string& address : Engine::Assets().Addresses()) {
        if (Engine::Assets().ClassAt(address) != "CharacterClassData") continue;
        const auto heroClass = Engine::Assets().Get<CharacterClassData>(address);
        if (!heroClass || !heroClass->IsHero || heroClass->IsFTUE) continue;
        ASSERT_TRUE(heroClass->WeaponData) << heroClass->ID << " names no weapon";
        const auto drawn = drawnAs.find(heroClass->WeaponData->ID);
        ASSERT_NE(drawn, drawnAs.end()) << heroClass->ID << "'s " << heroClass->WeaponData->ID
                                        << " is drawn as no part that this test knows";
        for (const Wearer& figure : FiguresOfClass(*heroClass)) {
            const auto recipe = ModelRecipes().find(figure.Model);
            ASSERT_NE(recipe, ModelRecipes().end()) << figure.Model;
            ++figures;
            std::set<std::string> held;
            for (const auto& [part, outline] : PartsOf(recipe->second))
                if (weaponParts.contains(part)) held.insert(part);
            EXPECT_EQ(held, std::set<std::string>{drawn->second})
                << figure.Who << " (" << figure.Model << ") is given " << heroClass->WeaponData->ID;
        }
    }
    EXPECT_GE(figures, 30);
}

}  // namespace
}  // namespace Korvex::Characters
