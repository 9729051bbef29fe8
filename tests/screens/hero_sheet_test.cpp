// The sheet of a hero's page at 4:3, 16:9 and 21:9: its parts stand together from its top, a step apart on a screen
// taller than 16:9, and it is as tall as they are but while a guide may speak there; a gifted stat's arrow and the gain
// that a level raises on its tile stand apart.
#include "buildings/building_collection.h"
#include "buildings/building_data.h"
#include "core/core_manager.h"
#include "dialogue/dialogue.h"
#include "dialogue/dialogue_system.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "heroes/character_collection.h"
#include "screens/heroes/inspect_content.h"
#include "support/screen_boxes.h"
#include "support/screen_shapes.h"
#include "support/test_dialogues.h"

namespace {

using Engine::Rect;
using Testing::Show;

constexpr const char* Sheet = "InspectRoot/InspectScreen/Body/Sheet";

/// A company of one mercenary, in a town whose forge is open to heroes.
class HeroSheet : public Testing::ShapedHubFixture {
protected:
    HeroSheet() {
        SavePatch = R"({"MapData": {"LoopIndex": {"Value": 1}},
            "DailyLoginData": {"_ID": {"Value": "Vigil"}, "_NextClaimIndex": {"Value": 1}, "_LastClaimedTime": {"Value": 1e12}},
            "CharacterData": {"_Characters": [{"ID": {"Value": 0}, "Class": {"Value": "Class_Mercenary"},
                "Ability": {"Value": "Ability_Cleave"}, "Perk": {"Value": "Perk_Bloodlust"}, "Quality": {"Value": 0},
                "Level": {"Value": 3}, "Name": {"Value": "NAME_CLASS_MERCENARY_1"}}]}})";
    }

    /// The object's rectangle in the canvas' units, which are the same at every shape.
    Rect InUnits(const std::string& path) {
        Engine::SceneObject* object = Engine::Scenes().FindObject(path);
        if (!object) throw std::runtime_error("no " + path);
        const float scale =
            Engine::Scenes().FindObject("InspectRoot/InspectScreen")->GetComponent<Engine::Canvas>()->ScaleFactor();
        const Rect rect = Engine::RectTransform::Of(*object).ScreenRect();
        return {rect.Min / scale, rect.Size / scale};
    }
};

// The parts stand together from the sheet's top, and the sheet is as tall as they are: no empty foot under the slots.
// On a screen taller than 16:9 they stand apart by three even steps, never bands, down to where a guide's room would
// begin, so that the stage's backdrop under the sheet is no taller than 16:9 leaves it: at 4:3 it filled the lower
// half of the screen's right side. The ways to the forge and the guild stand under the slots. While a dialogue runs
// the sheet opens its foot down to where 16:9 ends it, with room for a guide's box above those ways, and none of its
// parts moves; it closes the foot once the dialogue is done.
TEST_P(HeroSheet, ThePartsStandTogetherAndTheFootOpensForAGuide) {
    Studio::Core::CoreManager::Require<Korvex::Buildings::BuildingCollection>()
        .GetBuildingData("Forge")
        ->Revealed.SetValue(true);
    auto& roster = *Studio::Core::CoreManager::Get<Korvex::Characters::CharacterCollection>();
    roster.PendingInspectCharacter = roster.GetCharacterInstanceData(0);
    Play("go to state Inspect\nwait 2");
    const std::string part = std::string(Sheet) + "/";
    const auto foot = [&] { return InUnits(part + "Items").Min.y - InUnits(Sheet).Min.y; };
    const bool tall = GetParam().x * 9 < GetParam().y * 16;
    float step = 0;
    const Rect unguidedItems = InUnits(part + "Items");
    {
        const Rect sheet = InUnits(Sheet);
        const Rect stats = InUnits(part + "Stats"), divider = InUnits(part + "Divider"),
                   progress = InUnits(part + "Progress"), items = InUnits(part + "Items"),
                   forge = InUnits(part + "Buildings/Forge");
        // From the top of each part to the foot of the one above it; the note under Level up hangs 48 under its panel.
        EXPECT_NEAR(sheet.Max().y - stats.Max().y, 24, 1)
            << "the sheet " << Show(sheet) << ", its stats " << Show(stats);
        EXPECT_NEAR(stats.Min.y - divider.Max().y, 0, 1);
        step = divider.Min.y - progress.Max().y;
        EXPECT_NEAR(progress.Min.y - 48 - items.Max().y, step, 1);
        if (tall) {
            EXPECT_GT(step, 20) << "the parts stand together on a tall screen";
            // A band would be as tall as the row of slots.
            EXPECT_LT(step, 0.75f * items.Size.y) << "the parts stand a band apart";
        } else {
            EXPECT_NEAR(step, 0, 1);
        }
        // Under the slots the ways out, at the sheet's bottom, and nothing else.
        EXPECT_NEAR(forge.Min.y - sheet.Min.y, 40, 2) << "the forge's button " << Show(forge);
        EXPECT_NEAR(foot(), 132 + step, 2) << "the sheet " << Show(sheet) << ", its slots " << Show(items);
        // No more of the backdrop under the sheet than a guide's room and its margin.
        EXPECT_LE(sheet.Min.y, 330 + 27 + 2) << "the sheet " << Show(sheet) << " ends high over the screen's foot";
    }
    auto& dialogue = dynamic_cast<Studio::Dialogue::DialogueSystem&>(*Studio::Core::CoreManager::Dialogue());
    Define(Testing::MentorLine("TestOnThePage", false));
    Testing::ListDialogue(dialogue, "TestOnThePage");
    dialogue.RunDialogueManual("TestOnThePage");
    Play("wait 1");
    ASSERT_TRUE(dialogue.IsRunning());
    // Room for a guide's box with its speaker's name and two lines over the ways out, reaching down as 16:9 leaves it
    // on every shape, since a box at the screen's foot rises only a little way off it.
    EXPECT_GE(foot(), 352);
    EXPECT_NEAR(InUnits(Sheet).Min.y, 27, 2) << "the sheet's foot " << Show(InUnits(Sheet));
    EXPECT_NEAR(InUnits(part + "Buildings/Forge").Min.y - InUnits(Sheet).Min.y, 40, 2);
    EXPECT_NEAR(InUnits(part + "Items").Max().y, unguidedItems.Max().y, 2) << "the slots moved as the guide came";
    dialogue.ForceStop();
    Play("wait 0.5");
    EXPECT_NEAR(foot(), 132 + step, 2) << "the foot stayed open after the dialogue";
}

INSTANTIATE_TEST_SUITE_P(Shapes, HeroSheet, Testing::ScreenShapes, Testing::ShapeName);

/// The mercenary born gifted in strength and dexterity, with the tokens for a level.
class GiftedSheet : public HeroSheet {
protected:
    GiftedSheet() {
        const std::string level = R"("Level": {"Value": 3},)";
        SavePatch.replace(SavePatch.find(level), level.size(),
                          level + R"( "StrengthBoost": {"Value": 1}, "DexterityBoost": {"Value": 1},)");
        SavePatch.replace(SavePatch.find(R"("CharacterData")"), 0, R"("CurrencyData": {"_XP": {"Value": 100}}, )");
    }

    /// Where the words of a gain rising on the tile are drawn, in the canvas' units.
    Rect InkInUnits(const Engine::Text& text) {
        const float scale =
            Engine::Scenes().FindObject("InspectRoot/InspectScreen")->GetComponent<Engine::Canvas>()->ScaleFactor();
        const Engine::RectTransform& box = Engine::RectTransform::Of(text.Owner());
        const Rect screen = box.ScreenRect();
        const Engine::Vec2 extent = text.Layout().Extent * (screen.Size.y / box.Size().y);
        return {(screen.Center() - extent * 0.5f) / scale, extent / scale};
    }
};

// A gifted stat's green arrow and the "+1" that a bought level raises on the same tile never touch while the gain is
// seen, so that neither reads as part of the other.
TEST_P(GiftedSheet, AGiftedStatsArrowStandsApartFromTheGainOfALevel) {
    auto& roster = *Studio::Core::CoreManager::Get<Korvex::Characters::CharacterCollection>();
    roster.PendingInspectCharacter = roster.GetCharacterInstanceData(0);
    Play("go to state Inspect\nwait 1");
    Find<Korvex::HeroScreens::InspectContent>("InspectRoot").LevelUp();
    int seen = 0;
    for (int frame = 0; frame < 200; ++frame) {
        Play("frames 1");
        for (const char* stat : {"Strength", "Dexterity"}) {
            const Rect arrow = InUnits(std::string(Sheet) + "/Stats/" + stat + "/Boost/Arrow");
            const auto* rises = Engine::Scenes().FindObject(std::string(Sheet) + "/Rises/" + stat);
            ASSERT_TRUE(rises);
            for (const auto* text : rises->GetComponentsInChildren<Engine::Text>()) {
                if (!text->IsActiveAndEnabled() || text->Color.a < 0.2f || text->GetText().empty()) continue;
                ++seen;
                const Rect ink = InkInUnits(*text);
                ASSERT_GE(Testing::EdgesApart(ink, arrow), 6)
                    << stat << " at frame " << frame << ": the gain " << Show(ink) << ", the arrow " << Show(arrow);
            }
        }
    }
    EXPECT_GT(seen, 0) << "no gain rose on a gifted stat";
}

INSTANTIATE_TEST_SUITE_P(Shapes, GiftedSheet, Testing::ScreenShapes, Testing::ShapeName);

}  // namespace
