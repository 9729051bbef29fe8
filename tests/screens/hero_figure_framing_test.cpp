// Where the heroes' figures stand on the screens that show them, at 4:3, 16:9 and 21:9: on the hero page, on the
// stage's plinth and clear of the page's controls; in the team selection, whole within their slot's window; on the
// new hero's screen, beside its card and before a backdrop that fills the view; on the chronicle's cover, head and hat
// whole.
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "core/core_manager.h"
#include "core/services/i_localisation_manager.h"
#include "dialogue/hints/hint_placement.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "heroes/character_collection.h"
#include "heroes/character_instance_data.h"
#include "presentation/tooltips/tool_tip.h"
#include "presentation/tooltips/tool_tip_manager.h"
#include "screens/heroes/inspect_content.h"
#include "support/first_mission.h"
#include "support/hub_fixture.h"
#include "support/screen_boxes.h"
#include "world/map/embark/korvex_slot.h"

namespace {

using Engine::Rect;
using Engine::Vec2;
using Engine::Vec3;

using Testing::MeshesOnScreen;
using Testing::Overlap;
using Testing::Projected;
using Testing::Show;
using Testing::Within;

/// The box on the screen of everything that the object's renderer draws.
Rect RendererOnScreen(const Engine::Renderer& renderer, const Engine::Camera& camera) {
    return Projected(renderer.WorldBounds(), camera);
}

/// The box on the screen of a plinth, a flat cylinder, from points round its top and bottom rims: the corners of its
/// world box stand off the disc, nearer the camera, and would make it seem wider than it is drawn.
Rect DiscOnScreen(const Engine::Renderer& renderer, const Engine::Camera& camera) {
    const Engine::Bounds bounds = renderer.WorldBounds();
    Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (int step = 0; step < 64; ++step) {
        const float angle = step * 6.2831853f / 64;
        for (float y : {bounds.Min.y, bounds.Max.y}) {
            const Vec3 rim(bounds.Center().x + bounds.Extents().x * std::cos(angle), y,
                           bounds.Center().z + bounds.Extents().z * std::sin(angle));
            const Vec2 seen(camera.WorldToScreenPoint(rim));
            low = glm::min(low, seen);
            high = glm::max(high, seen);
        }
    }
    return {low, high - low};
}

/// Nothing for an object that the page does not show.
std::optional<Rect> RectOf(const std::string& path) {
    Engine::SceneObject* object = Engine::Scenes().FindObject(path);
    if (!object) return std::nullopt;
    return Engine::RectTransform::Of(*object).ScreenRect();
}

/// A player whose first two heroes are a mercenary and a gunslinger, whose hat is the tallest thing on a hero.
class HeroFigureFraming : public Testing::HubFixture, public testing::WithParamInterface<Engine::Vec2i> {
protected:
    HeroFigureFraming() { Options.Application.Size = GetParam(); }
    void SetUp() override {
        HubFixture::SetUp();
        Play("start from known_town\nwait state Hub\nwait no object LoadingScreen within 30");
    }
};

TEST_P(HeroFigureFraming, OnTheHeroPageTheFigureStandsOnItsPlinthClearOfTheControls) {
    auto& roster = *Studio::Core::CoreManager::Get<Korvex::Characters::CharacterCollection>();
    for (int hero : {0, 1}) {
        SCOPED_TRACE(hero);
        roster.PendingInspectCharacter = roster.GetCharacterInstanceData(hero);
        Play("go to state Inspect\nwait 2");
        auto& page = Find<Korvex::HeroScreens::InspectContent>("InspectRoot");
        ASSERT_TRUE(page.Model);
        const Engine::SceneObject& plinth = *Engine::Scenes().FindObject("InspectStage/Plinth");
        const Engine::Bounds top = plinth.GetComponent<Engine::Renderer>()->WorldBounds();
        const Vec3 feet = page.Model->Position();
        EXPECT_LT(glm::distance(Vec2(feet.x, feet.z), Vec2(top.Center().x, top.Center().z)), top.Extents().x * 0.5f)
            << "the feet stand near the middle of the plinth";
        EXPECT_NEAR(feet.y, top.Max.y, 0.05f) << "on its top, not in front of it";

        const Engine::Camera& camera =
            *Engine::Scenes().FindObject("InspectStage/View/Camera")->GetComponent<Engine::Camera>();
        const Rect figure = MeshesOnScreen(*page.Model, camera);
        EXPECT_TRUE(Within(figure, {{0, 0}, Vec2(GetParam())}))
            << "the whole figure is on the screen: " << Show(figure);
        const Rect backdrop = RendererOnScreen(
            *Engine::Scenes().FindObject("InspectStage/Banner")->GetComponent<Engine::Renderer>(), camera);
        EXPECT_TRUE(backdrop.Min.x <= 0 && backdrop.Max().x >= GetParam().x)
            << "the backdrop " << Show(backdrop) << " reaches both edges of the screen";
        for (const char* part : {"Controls/Lock", "Controls/Lore", "Identity/Icons", "Sheet"}) {
            const std::optional<Rect> shown = RectOf("InspectRoot/InspectScreen/Body/" + std::string(part));
            if (!shown) continue;
            EXPECT_FALSE(Overlap(figure, *shown)) << "the figure " << Show(figure) << " is clear of " << part;
        }
        Play("go to state Hub\nwait 1");
    }
}

// Under the icons a line says what the hero's alignment beats, in the player's language, whole and clear of the
// figure, so that the sign on the hero's cards is understood without a tap.
TEST_P(HeroFigureFraming, UnderTheIconsALineSaysWhatTheAlignmentBeatsClearOfTheFigure) {
    for (const char* language : {"English", "German", "Spanish"}) {
        SCOPED_TRACE(language);
        Play(fmt::format("language {}\nrelaunch\nwait state Hub\nwait no object LoadingScreen within 30", language));
        auto& roster = *Studio::Core::CoreManager::Get<Korvex::Characters::CharacterCollection>();
        std::vector<std::string> said;
        for (int hero : {0, 1}) {
            SCOPED_TRACE(hero);
            roster.PendingInspectCharacter = roster.GetCharacterInstanceData(hero);
            Play("go to state Inspect\nwait 2");
            auto& page = Find<Korvex::HeroScreens::InspectContent>("InspectRoot");
            ASSERT_TRUE(page.Model && page.Character->ClassData->Alignment);
            const std::string key = "INSPECT_ALIGNMENT_" +
                                    Engine::ToUpper(Engine::EnumName(page.Character->ClassData->Alignment->Alignment));
            const Engine::SceneObject& line =
                *Engine::Scenes().FindObject("InspectRoot/InspectScreen/Body/Identity/AlignmentMeaning");
            const Engine::Text& text = *line.GetComponent<Engine::Text>();
            EXPECT_FALSE(Studio::Presentation::Localised(key).empty()) << key;
            EXPECT_EQ(text.GetText(), Studio::Presentation::Localised(key));
            EXPECT_FALSE(text.Layout().Overflows) << text.GetText();
            said.push_back(text.GetText());
            const Engine::Camera& camera =
                *Engine::Scenes().FindObject("InspectStage/View/Camera")->GetComponent<Engine::Camera>();
            const Rect figure = MeshesOnScreen(*page.Model, camera);
            for (const Rect& glyphs : Studio::Dialogue::TargetLabels(line, nullptr)) {
                EXPECT_FALSE(Overlap(glyphs, figure)) << Show(glyphs) << " lies on the figure " << Show(figure);
                EXPECT_TRUE(Within(glyphs, {{0, 0}, Vec2(GetParam())})) << Show(glyphs);
            }
            Play("go to state Hub\nwait 1");
        }
        EXPECT_NE(said[0], said[1]) << "the mercenary and the gunslinger have two alignments";
    }
}

// The four icons stand right under the hero's name, class and quality line that they describe. Each opens a bubble
// that says something true, the grey flag of a hero of no faction included; a tap on the next icon while one shows
// opens the next at once; and no bubble covers the name, the class or the quality line.
TEST_P(HeroFigureFraming, EachIconUnderTheNameSaysWhatItMeansClearOfTheWords) {
    Play("start from hero_roster\nwait state Hub\nwait no object LoadingScreen within 30");
    auto& roster = *Studio::Core::CoreManager::Get<Korvex::Characters::CharacterCollection>();
    roster.PendingInspectCharacter = roster.GetCharacterInstanceData(1);
    ASSERT_FALSE(roster.PendingInspectCharacter->FactionData) << "the gunslinger is sworn to no faction";
    Play("go to state Inspect\nwait 2");
    auto& tooltips = dynamic_cast<Studio::Presentation::ToolTipManager&>(*Studio::Core::CoreManager::ToolTip());
    const std::string identity = "InspectRoot/InspectScreen/Body/Identity/";
    const std::optional<Rect> icons = RectOf(identity + "Icons"), quality = RectOf(identity + "QualityFaction");
    ASSERT_TRUE(icons && quality);
    const float gap = quality->Min.y - icons->Max().y;
    EXPECT_GE(gap, 0) << "the icons " << Show(*icons) << " are clear of the quality line " << Show(*quality);
    EXPECT_LT(gap, icons->Size.y * 0.5f) << "the icons " << Show(*icons) << " stand right under the quality line "
                                         << Show(*quality);
    std::string previous;
    for (const char* icon : {"Quality", "Alignment", "Role", "Faction"}) {
        SCOPED_TRACE(icon);
        Play("tap " + identity + "Icons/" + icon + "\nwait 0.6");
        ASSERT_TRUE(tooltips.IsShowing) << "the tap opened the icon's bubble";
        const Studio::Presentation::ToolTip& tip = *tooltips.CurrentToolTip();
        const auto* message = tip.Bubble().Owner().GetComponentInChildren<Engine::Text>();
        ASSERT_NE(message, nullptr);
        const std::string said = message->GetText();
        EXPECT_FALSE(said.empty());
        EXPECT_NE(said, previous) << "the bubble is the new icon's";
        previous = said;
        const Rect bubble = tip.Bubble().ScreenRect();
        for (const char* words : {"Name", "Class", "QualityFaction"}) {
            const std::optional<Rect> line = RectOf(identity + words);
            ASSERT_TRUE(line);
            EXPECT_FALSE(Overlap(bubble, *line)) << "the bubble " << Show(bubble) << " is clear of " << words;
        }
    }
    EXPECT_EQ(previous, Studio::Presentation::Localised("TOOLTIP_NO_FACTION"));
}

TEST_P(HeroFigureFraming, InTheTeamSelectionEachFigureFitsItsSlotsWindow) {
    Testing::ChooseTheFirstMissionsTeam(*this);
    Play("wait 3");
    const Engine::Camera& camera =
        *Engine::Scenes().FindObject("EmbarkStage/View/Camera")->GetComponent<Engine::Camera>();
    for (const char* slot : {"Slot0", "Slot1"}) {
        SCOPED_TRACE(slot);
        auto& place = Find<Korvex::Map::KorvexSlot>(slot);
        ASSERT_TRUE(place.Model);
        const Rect window =
            Engine::RectTransform::Of(*Engine::Scenes().FindObject(slot)->FindChild("Hero/Figure")).ScreenRect();
        const Rect figure = MeshesOnScreen(*place.Model, camera);
        EXPECT_TRUE(Within(figure, window))
            << "head, hat and feet " << Show(figure) << " lie within the window " << Show(window);
    }
}

TEST_P(HeroFigureFraming, ANewHeroStandsBesideItsCardBeforeABackdropThatFillsTheView) {
    // Hero shards summon a hero, as the inventory does, and the reveal is let play until its card is in.
    Play(R"(start from hero_roster
wait state Hub
wait no object LoadingScreen within 30
wait object Dialogue/Box/TapHere/Hand within 10
tap Overlay/Corner/Inventory
wait 1
tap Overlay/InventoryPopup/Window/Body/Tabs/Shards
wait 0.5
tap Overlay/InventoryPopup/Window/Body/Shelf/List/Viewport/Content/InventoryThumbnail
wait 0.5
tap Overlay/InventoryPopup/Window/Body/Info/Summon/Button
wait state NewHero
wait 2.6)");
    const Engine::Camera& camera =
        *Engine::Scenes().FindObject("NewHeroStage/View/Camera")->GetComponent<Engine::Camera>();
    const Engine::SceneObject& spot = *Engine::Scenes().FindObject("NewHeroStage/Sequence/Spot");
    ASSERT_FALSE(spot.GetComponentsInChildren<Engine::Renderer>().empty()) << "the hero has stepped onto the stage";
    const Rect figure = MeshesOnScreen(spot, camera);
    const Rect screen{{0, 0}, Vec2(GetParam())};
    EXPECT_TRUE(Within(figure, screen)) << "the whole figure is on the screen: " << Show(figure);
    const std::optional<Rect> card = RectOf("NewHeroRoot/NewHeroScreen/Card");
    ASSERT_TRUE(card);
    EXPECT_FALSE(Overlap(figure, *card)) << "the figure " << Show(figure) << " is clear of the card " << Show(*card);
    EXPECT_TRUE(Within(*card, screen)) << "the card " << Show(*card) << " is whole on the screen";
    // The hero and the whole plinth under it stand in the middle of the room left of the card, clear of its gold
    // corners, which reach past its box.
    Engine::SceneObject& cardObject = *Engine::Scenes().FindObject("NewHeroRoot/NewHeroScreen/Card");
    const float unit = card->Size.y / Engine::RectTransform::Of(cardObject).Size().y;
    const Rect plinth =
        DiscOnScreen(*Engine::Scenes().FindObject("NewHeroStage/Plinth")->GetComponent<Engine::Renderer>(), camera);
    const Vec2 low = glm::min(figure.Min, plinth.Min), high = glm::max(figure.Max(), plinth.Max());
    const Rect stand{low, high - low};
    const Rect room{{0, 0}, {card->Min.x - 24 * unit, screen.Size.y}};
    EXPECT_TRUE(Within(stand, room)) << "the hero on its plinth " << Show(stand) << " stands in the room " << Show(room)
                                     << " left of the card " << Show(*card);
    EXPECT_NEAR(stand.Center().x, room.Center().x, room.Size.x * 0.05f)
        << "the hero on its plinth " << Show(stand) << " stands in the middle of the room " << Show(room);
    // Once the card is in, the way on shows as a button of its own, whole and clear of the card and the hero.
    const std::optional<Rect> button = RectOf("NewHeroRoot/NewHeroScreen/ContinueButton");
    ASSERT_TRUE(button) << "no continue button";
    EXPECT_TRUE(Within(*button, screen)) << "the continue button " << Show(*button) << " is whole on the screen";
    // The card's gold corners reach past its box, so a button that merely misses the box still seems to sit on its
    // frame: a strip of room must show between them, across or down.
    const float across = std::max(button->Min.x - card->Max().x, card->Min.x - button->Max().x);
    const float down = std::max(card->Min.y - button->Max().y, button->Min.y - card->Max().y);
    EXPECT_GE(std::max(across, down), 24 * unit)
        << "the continue button " << Show(*button) << " stands too near the card " << Show(*card);
    EXPECT_FALSE(Overlap(*button, figure)) << "the continue button " << Show(*button) << " is clear of the figure";

    const auto* banner = Engine::Scenes().FindObject("NewHeroStage/Banner")->GetComponent<Engine::Renderer>();
    const Rect backdrop = RendererOnScreen(*banner, camera);
    EXPECT_TRUE(backdrop.Min.x <= 0 && backdrop.Max().x >= screen.Max().x)
        << "the backdrop " << Show(backdrop) << " reaches both edges of the screen";
}

/// Of a portrait, the columns from the first to past the last that its head and hat fill: the piece drawn in one,
/// grown from the topmost drawn pixel of the middle half, within the upper part of the picture, where a held staff or
/// spear stands apart from it.
std::pair<int, int> HeadColumns(const Engine::Bitmap& picture) {
    const int width = picture.Size.x, height = picture.Size.y, lowest = height * 55 / 100;
    const auto drawn = [&](int x, int y) { return picture.At(x, y).a > 32; };
    std::vector<Engine::Vec2i> open;
    // Rows run from the bottom, so the top row is the last.
    for (int y = height - 1; y >= lowest && open.empty(); --y)
        for (int x = width / 4; x < width * 3 / 4 && open.empty(); ++x)
            if (drawn(x, y)) open.push_back({x, y});
    std::vector<bool> seen(static_cast<size_t>(width * height));
    int left = width, right = -1;
    while (!open.empty()) {
        const Engine::Vec2i at = open.back();
        open.pop_back();
        if (at.x < 0 || at.x >= width || at.y < lowest || at.y >= height) continue;
        const auto index = static_cast<size_t>(at.y * width + at.x);
        if (seen[index] || !drawn(at.x, at.y)) continue;
        seen[index] = true;
        left = std::min(left, at.x);
        right = std::max(right, at.x + 1);
        for (const Engine::Vec2i& step : {Engine::Vec2i{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) open.push_back(at + step);
    }
    return {left, right};
}

// The chronicle's cover shows the hero's whole head and hat, as the team cards do: every pixel of them lies within
// the cover that masks the bust, a wide brim, horns and a helmet's wings included. Each class's own picture, and each
// faction's dress of a class, is tried through a hero's look.
TEST_P(HeroFigureFraming, TheChroniclesCoverShowsTheWholeHeadAndHat) {
    auto& roster = *Studio::Core::CoreManager::Get<Korvex::Characters::CharacterCollection>();
    const auto hero = roster.GetCharacterInstanceData(0);
    for (const char* look :
         {"class_gunslinger", "class_barbarian", "class_sorcerer", "class_mercenary", "class_shieldmaiden",
          "class_tinkerer", "class_battlebot", "class_paladin", "class_priestess", "class_mayoress",
          "class_blademaster", "faction_ashen_class_mercenary", "faction_ashen_class_barbarian",
          "faction_vigil_class_paladin", "faction_vigil_class_priestess"}) {
        SCOPED_TRACE(look);
        hero->LookPictures = look;
        roster.PendingInspectCharacter = hero;
        Play("go to state Lore\nwait 1");
        const std::string book = "LoreRoot/LoreScreen/Body/Book/Cover";
        const std::optional<Rect> cover = RectOf(book), drawn = RectOf(book + "/Bust/Portrait");
        ASSERT_TRUE(cover && drawn);
        const auto* image = Engine::Scenes().FindObject(book + "/Bust/Portrait")->GetComponent<Engine::Image>();
        ASSERT_TRUE(image && image->Sprite);
        const Engine::Bitmap& picture = image->Sprite->Picture();
        ASSERT_GT(picture.Size.x, 0);
        const auto [left, right] = HeadColumns(picture);
        ASSERT_LT(left, right) << "the portrait draws a head";
        // The picture is square and shown whole in its square rectangle.
        const float unit = drawn->Size.x / picture.Size.x;
        const float from = drawn->Min.x + left * unit, to = drawn->Min.x + right * unit;
        EXPECT_GE(from, cover->Min.x) << "the head and hat, from " << from << " to " << to << ", lie within the cover "
                                      << Show(*cover);
        EXPECT_LE(to, cover->Max().x) << "the head and hat, from " << from << " to " << to << ", lie within the cover "
                                      << Show(*cover);
        Play("go to state Hub\nwait 1");
    }
}

// The hero page's header counts what its buttons spend, the forge's iron and essence among them, each counter clear
// of the others and of the title, in the language that each shape is played in.
TEST_P(HeroFigureFraming, TheHeroPagesHeaderCountsWhatItsButtonsSpendClearOfTheTitle) {
    const char* language = GetParam().x == 1024 ? "German" : GetParam().x == 1280 ? "English" : "Spanish";
    Play(fmt::format("language {}\nrelaunch\nwait state Hub\nwait no object LoadingScreen within 30", language));
    auto& roster = *Studio::Core::CoreManager::Get<Korvex::Characters::CharacterCollection>();
    roster.PendingInspectCharacter = roster.GetCharacterInstanceData(1);
    Play("go to state Inspect\nwait 2");
    std::vector<std::pair<std::string, Rect>> shown;
    for (const char* counter : {"Experience", "Gold", "Gems", "Iron", "EssenceChaos", "Market"})
        if (Engine::SceneObject* object = Engine::Scenes().FindObject(std::string("CurrencyBar/Counters/") + counter);
            object && object->ActiveInHierarchy())
            shown.emplace_back(counter, Engine::RectTransform::Of(*object).ScreenRect());
    std::vector<std::string> names;
    for (const auto& [name, rect] : shown) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"Experience", "Gold", "Iron", "EssenceChaos", "Market"}))
        << "the level-up's tokens, the forge's gold, iron and essence, and the way to the market";
    const std::optional<Rect> title = RectOf("InspectRoot/InspectScreen/Header/Title");
    ASSERT_TRUE(title);
    const auto* words = Engine::Scenes().FindObject("InspectRoot/InspectScreen/Header/Title");
    for (size_t index = 0; index < shown.size(); ++index) {
        const auto& [name, rect] = shown[index];
        EXPECT_TRUE(Within(rect, {{0, 0}, Vec2(GetParam())})) << name << " " << Show(rect);
        for (const Rect& glyphs : Studio::Dialogue::TargetLabels(*words, nullptr))
            EXPECT_FALSE(Overlap(rect, glyphs)) << name << " " << Show(rect) << " covers the title " << Show(glyphs);
        for (size_t other = index + 1; other < shown.size(); ++other)
            EXPECT_FALSE(Overlap(rect, shown[other].second)) << name << " and " << shown[other].first;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, HeroFigureFraming,
                         testing::Values(Engine::Vec2i(1024, 768), Engine::Vec2i(1280, 720), Engine::Vec2i(2520, 1080)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

}  // namespace
