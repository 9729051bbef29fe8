// What the war map shows at 4:3, 16:9 and 21:9: the table fills the screen below the header wherever the drag takes
// the view; an act of three regions stands whole below the header, with the boss's mask, the regions' names and bars,
// and every node; the header's title leaves the counters clear in each language; and every tooltip stays on screen.
#include "core/core_manager.h"
#include "dialogue/hints/hint_placement.h"
#include "dialogue/speaker_room.h"
#include "engine/render/bounds.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/renderer.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/world_text.h"
#include "presentation/tooltips/tool_tip.h"
#include "presentation/tooltips/tool_tip_manager.h"
#include "support/hub_fixture.h"
#include "support/screen_boxes.h"
#include "widgets/mini_scene.h"
#include "world/hub/hub_camera_drag.h"
#include "world/map/roster_queries.h"
#include "world/map/screen/boss_mask_visual.h"
#include "world/map/screen/encounter_nodes.h"
#include "world/map/screen/map_content.h"
#include "world/map/screen/map_node_visual.h"
#include "world/map/screen/map_outer_land.h"
#include "world/map/screen/map_region.h"
#include "world/map/screen/map_region_visual.h"

namespace Korvex::Map {
namespace {

using Engine::Rect;
using Engine::Vec2;
using Engine::Vec3;

using Testing::Show;
using Testing::Within;

/// A player on the way to the first mission with the guide put away, whose map holds no won mission yet.
class MapCountdown : public Testing::HubFixture {
protected:
    MapCountdown() {
        SavePatch = R"({"DialogueData": {"_CompletedDialogues": [{"Value": "Town_Welcome"},
            {"Value": "Town_BackToFirstMission"}, {"Value": "Map_FirstMission"}, {"Value": "Map_BackToFirstMission"}]}})";
    }
};

/// The player of the third act, whose map holds three regions, on the war map once it has settled.
class MapView : public Testing::HubFixture, public testing::WithParamInterface<Engine::Vec2i> {
protected:
    MapView() { Options.Application.Size = GetParam(); }
    void SetUp() override {
        HubFixture::SetUp();
        Play("start from third_act\nwait no object LoadingScreen within 30\nwait 3\ngo to state Campaign\nwait 5");
        Content = &Find<MapContent>("CampaignRoot");
        ASSERT_TRUE(Content->MapCamera());
        ASSERT_TRUE(Content->MapDragCamera());
    }

    /// The screen below the map's header, which the map itself must fill.
    Rect BelowHeader() const {
        Engine::SceneObject* header = Content->Owner().FindChild("Interface/Header");
        EXPECT_TRUE(header);
        const Vec2 screen(GetParam());
        const float bottom = header ? Engine::RectTransform::Of(*header).ScreenRect().Min.y : screen.y;
        return {{0, 0}, {screen.x, bottom}};
    }

    /// The region objects that the act fills.
    std::vector<const MapRegion*> ShownRegions() const {
        std::vector<const MapRegion*> shown;
        for (const Engine::Ref<MapRegion>& region : Content->Regions) {
            if (region && region->Populated()) shown.push_back(region.Get());
        }
        return shown;
    }

    void ExpectTheMarkersAndTheirPowersApart();
    void ExpectTheWholeMasksBannerClearOfTheLandsNames();
    void ExpectTheTeamPowerReadClearOfTheTable();

    MapContent* Content = nullptr;
};

/// A marker's plate is a disc drawn in its square: whether a box reaches into that disc, not only into its corners.
bool ReachesIntoDisc(const Rect& box, const Rect& disc) {
    const Vec2 centre = disc.Min + disc.Size * 0.5f, radius = disc.Size * 0.5f;
    const Vec2 nearest = glm::clamp(centre, box.Min, box.Max());
    const Vec2 apart = (nearest - centre) / radius;
    return glm::dot(apart, apart) < 1.0f;
}

bool DiscsOverlap(const Rect& a, const Rect& b) {
    const Vec2 apart = (a.Min + a.Size * 0.5f) - (b.Min + b.Size * 0.5f);
    return glm::length(apart) < (a.Size.x + b.Size.x) * 0.25f + (a.Size.y + b.Size.y) * 0.25f - 1e-3f;
}

/// What one marker of a region shows on the screen: its plate, and the power that it asks, star and number.
struct MarkerOnScreen {
    std::string Name;
    Rect Plate;
    std::vector<Rect> Labels;
};

MarkerOnScreen Marker(const Engine::SceneObject& node, const Engine::Camera* camera, float room) {
    MarkerOnScreen marker{node.Name(), Studio::Dialogue::PointedRect(*node.FindChild("Plate"), camera), {}};
    marker.Labels.push_back(Studio::Dialogue::PointedRect(*node.FindChild("Power"), camera));
    for (const Rect& glyphs : Studio::Dialogue::TargetLabels(*node.FindChild("Rating"), camera))
        marker.Labels.push_back(glyphs);
    // A power that all but touches another marker reads as that marker's: a little room is kept around it.
    for (Rect& label : marker.Labels) label = {label.Min - Vec2(room), label.Size + Vec2(2 * room)};
    return marker;
}

/// Every marker that a shown region can show at once, each with a power of two wide digits, where its type of land
/// puts them: no power written beside one marker may stand over another marker or its power, nor two plates overlap.
void MapView::ExpectTheMarkersAndTheirPowersApart() {
    const Engine::Camera* camera = Content->MapCamera();
    const std::vector<const MapRegion*> regions = ShownRegions();
    int checked = 0;
    for (const MapRegion* region : regions) {
        {
            SCOPED_TRACE(
                fmt::format("{} laid out as {}", region->Owner().Name(), Engine::EnumName(region->RegionType())));
            std::vector<Engine::SceneObject*> nodes;
            for (const Engine::Ref<EncounterNodeBase>& node : region->Nodes) nodes.push_back(&node->Owner());
            nodes.push_back(&region->MinibossNode->Owner());
            for (Engine::SceneObject* node : nodes) {
                node->SetActive(true);
                if (auto* look = node->GetComponent<MapNodeVisual>()) look->SetNodeMask(true);
                node->FindChild("Rating")->GetComponent<Engine::WorldText>()->SetText("88");
            }
            Step(2);
            std::vector<MarkerOnScreen> shown;
            for (const Engine::SceneObject* node : nodes)
                shown.push_back(Marker(*node, camera, static_cast<float>(GetParam().y) * 0.005f));
            for (const MarkerOnScreen& one : shown) {
                // Every power is read in one place, under its marker, the master's as the missions'.
                for (const Rect& label : one.Labels)
                    EXPECT_LT(label.Min.y + label.Size.y * 0.5f, one.Plate.Min.y + one.Plate.Size.y * 0.25f)
                        << "the power of " << one.Name << " at " << Show(label) << " is not under its marker at "
                        << Show(one.Plate);
                for (const MarkerOnScreen& other : shown) {
                    if (&one == &other) continue;
                    if (&one < &other)
                        EXPECT_FALSE(DiscsOverlap(one.Plate, other.Plate))
                            << one.Name << " at " << Show(one.Plate) << " and " << other.Name << " at "
                            << Show(other.Plate);
                    for (const Rect& label : one.Labels) {
                        EXPECT_FALSE(ReachesIntoDisc(label, other.Plate))
                            << "the power of " << one.Name << " at " << Show(label) << " stands over " << other.Name
                            << " at " << Show(other.Plate);
                        for (const Rect& theirs : other.Labels)
                            EXPECT_FALSE(&one < &other && Testing::Overlap(label, theirs))
                                << "the powers of " << one.Name << " at " << Show(label) << " and " << other.Name
                                << " at " << Show(theirs);
                    }
                }
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

/// The saved team's power, which the markers' numbers are red against: it shows that team's power as the team screen
/// does, its words whole on its plate, and the plate stands whole below the header, clear of the counter of new
/// missions and of every marker, power, name, bar and mask that the table shows.
void MapView::ExpectTheTeamPowerReadClearOfTheTable() {
    ASSERT_TRUE(Content->TeamPower && Content->TeamPowerValue) << "the map shows no team power";
    ASSERT_TRUE(Content->TeamPower->ActiveInHierarchy()) << "the team power is hidden";
    EXPECT_EQ(Content->TeamPowerValue->PlainText(), std::to_string(TeamDisplayRating(SavedTeam())));
    Engine::RectTransform::FlushLayouts();
    const Engine::Camera* camera = Content->MapCamera();
    const Rect plate = Testing::ScreenRectOf(*Content->TeamPower);
    EXPECT_TRUE(Within(plate, BelowHeader())) << "the team power at " << Show(plate) << " is cut or under the header";
    for (const char* words : {"Caption", "Value"}) {
        for (const Rect& glyphs : Studio::Dialogue::TargetLabels(*Content->TeamPower->FindChild(words), nullptr))
            EXPECT_TRUE(Within(glyphs, plate)) << words << " at " << Show(glyphs) << " leaves its plate";
    }
    std::vector<std::pair<std::string, Rect>> table;
    if (Content->RefreshTimerObject && Content->RefreshTimerObject->ActiveInHierarchy())
        table.emplace_back("the counter", Testing::ScreenRectOf(*Content->RefreshTimerObject));
    for (const MapRegion* region : ShownRegions()) {
        for (const Rect& name : Studio::Dialogue::TargetLabels(region->Visual->TitleText->Owner(), camera))
            table.emplace_back(region->Owner().Name() + "'s name", name);
        table.emplace_back(region->Owner().Name() + "'s bar",
                           Studio::Dialogue::PointedRect(*region->ProgressBarObject, camera));
        for (const Engine::Ref<EncounterNodeBase>& node : region->Nodes) {
            if (!node || !node->Owner().ActiveInHierarchy()) continue;
            const MarkerOnScreen marker = Marker(node->Owner(), camera, 0);
            table.emplace_back(marker.Name, marker.Plate);
            for (const Rect& label : marker.Labels) table.emplace_back(marker.Name + "'s power", label);
        }
    }
    for (const MapOuterLand* land : Engine::Scenes().FindComponents<MapOuterLand>()) {
        if (!land->Title || !land->Title->IsActiveAndEnabled()) continue;
        for (const Rect& name : Studio::Dialogue::TargetLabels(land->Title->Owner(), camera))
            table.emplace_back(land->Owner().Name() + "'s name", name);
    }
    if (Content->BossNode && Content->BossNode->Visual)
        table.emplace_back("the mask",
                           Studio::Dialogue::PointedRect(*Content->BossNode->Visual->VisualRootBossMask, camera));
    EXPECT_GT(table.size(), 4u) << "the table shows too little";
    for (const auto& [what, rect] : table)
        EXPECT_FALSE(Testing::Overlap(plate, rect))
            << "the team power at " << Show(plate) << " covers " << what << " at " << Show(rect);
}

/// The banner that says the act's mask is whole, as it shows over the table once the last region falls: its words stand
/// on their dark plate, and it stands whole below the header, beside the mask that it speaks of, and clear of every
/// name that a land writes on the table, the region's under the mask too.
void MapView::ExpectTheWholeMasksBannerClearOfTheLandsNames() {
    const Engine::Camera* camera = Content->MapCamera();
    ASSERT_TRUE(Content->BossNode && Content->BossNode->Visual);
    BossMaskVisual& boss = *Content->BossNode->Visual;
    ASSERT_TRUE(boss.CollectionMessageRoot && boss.BossUnlockedText);
    const Engine::Task<> shown = boss.ShowBossUnlockedOverlayAsync();
    Wait(1);
    ASSERT_TRUE(boss.CollectionMessageRoot->ActiveInHierarchy()) << "the banner never showed";
    ASSERT_TRUE(boss.BossUnlockedText->IsActiveAndEnabled());
    // Its shade and the plate under its words as drawn, and the words, which stand within the plate's dark middle, away
    // from its fading ends, so that nothing of the mask's glow or of the table shows behind a letter.
    const Engine::SceneObject* shade = boss.CollectionMessageRoot->FindChild("Shade");
    const Engine::SceneObject* plate = boss.CollectionMessageRoot->FindChild("Plate");
    ASSERT_TRUE(shade && plate);
    const Rect under = Studio::Dialogue::PointedRect(*plate, camera);
    const Rect dark{{under.Min.x + under.Size.x * 0.1f, under.Min.y}, {under.Size.x * 0.8f, under.Size.y}};
    const auto join = [](const Rect& a, const Rect& b) {
        return Rect{glm::min(a.Min, b.Min), glm::max(a.Max(), b.Max()) - glm::min(a.Min, b.Min)};
    };
    // The mask's halo and sparks are drawn after the table's pictures; the plate and its words come after them.
    const auto queue = [](const Engine::SceneObject& object) {
        const auto* renderer = object.GetComponent<Engine::Renderer>();
        return renderer ? renderer->SharedMaterial()->RenderQueue() : -1;
    };
    const Engine::SceneObject* ready = boss.Owner().FindChild("Ready");
    ASSERT_TRUE(ready);
    for (const Engine::Renderer* glow : ready->GetComponentsInChildren<Engine::Renderer>(Engine::Inactive::Include)) {
        EXPECT_LT(glow->SharedMaterial()->RenderQueue(), queue(*plate)) << glow->Owner().Name() << " over the plate";
        EXPECT_LT(glow->SharedMaterial()->RenderQueue(), queue(boss.BossUnlockedText->Owner()))
            << glow->Owner().Name() << " over the words";
    }
    EXPECT_LT(queue(*plate), queue(boss.BossUnlockedText->Owner())) << "the plate over its words";
    Rect banner = join(Studio::Dialogue::PointedRect(*shade, camera), under);
    for (const Rect& words : Studio::Dialogue::TargetLabels(boss.BossUnlockedText->Owner(), camera)) {
        EXPECT_TRUE(Within(words, dark)) << "the words at " << Show(words) << " leave their plate at " << Show(dark);
        banner = join(banner, words);
    }
    EXPECT_TRUE(Within(banner, BelowHeader())) << "the banner at " << Show(banner) << " is cut or under the header";
    // It speaks of the mask on the boss's seat, so it leaves the whole of it in sight, as its picture is drawn.
    ASSERT_TRUE(boss.VisualRootBossMask);
    const Rect mask = Studio::Dialogue::PointedRect(*boss.VisualRootBossMask, camera);
    EXPECT_GT(mask.Size.x, 0.0f) << "no mask is drawn under the banner";
    EXPECT_FALSE(Testing::Overlap(banner, mask))
        << "the banner at " << Show(banner) << " covers the mask at " << Show(mask);
    std::vector<const Engine::WorldText*> names;
    for (const MapRegion* region : ShownRegions()) names.push_back(region->Visual->TitleText.Get());
    for (const MapOuterLand* land : Engine::Scenes().FindComponents<MapOuterLand>()) names.push_back(land->Title.Get());
    int read = 0;
    for (const Engine::WorldText* name : names) {
        if (!name || !name->IsActiveAndEnabled() || name->GetText().empty()) continue;
        ++read;
        for (const Rect& glyphs : Studio::Dialogue::TargetLabels(name->Owner(), camera))
            EXPECT_FALSE(Testing::Overlap(banner, glyphs))
                << "the banner at " << Show(banner) << " covers \"" << name->GetText() << "\" at " << Show(glyphs);
    }
    EXPECT_GT(read, 0) << "no land's name was seen";
    Await(shown);
}

TEST_P(MapView, TheTableFillsTheScreenBelowTheHeaderWhereverTheViewIsDragged) {
    const Engine::SceneObject* table = Engine::Scenes().FindObject("CampaignStage/View/Table");
    ASSERT_TRUE(table);
    const Engine::Bounds top = table->GetComponent<Engine::Renderer>()->WorldBounds();
    // The table's top lies at the height of its object; what the camera sees through a screen corner lands there.
    const Engine::Plane surface{Engine::Axis::Up, table->Position()};
    const Engine::Camera& camera = *Content->MapCamera();
    Buildings::HubCameraDrag& drag = *Content->MapDragCamera();
    const Rect below = BelowHeader();
    ASSERT_GT(below.Size.y, GetParam().y * 0.8f) << "the header takes no more than its band";

    // Where it opens, and as far as the player can drag it either way. The screen's rectangle falls on the table as a
    // four-sided figure, so its corners on the table tell whether all of it does.
    const Vec3 start = drag.Owner().Position();
    for (const float push : {0.0f, -1000.0f, 1000.0f}) {
        drag.Owner().SetPosition({start.x + push, start.y, start.z});
        drag.ClampHard();
        SCOPED_TRACE(fmt::format("the view's middle at x {:.1f}", drag.Owner().Position().x));
        for (const Vec2& corner :
             {below.Min, Vec2(below.Max().x, below.Min.y), Vec2(below.Min.x, below.Max().y), below.Max()}) {
            const Engine::Ray ray = camera.ScreenPointToRay(corner);
            const std::optional<float> distance = surface.Raycast(ray);
            ASSERT_TRUE(distance) << "the screen's corner (" << corner.x << ", " << corner.y
                                  << ") looks above the table";
            const Vec3 hit = ray.At(*distance);
            EXPECT_TRUE(hit.x >= top.Min.x && hit.x <= top.Max.x && hit.z >= top.Min.z && hit.z <= top.Max.z)
                << "the screen's corner (" << corner.x << ", " << corner.y << ") sees (" << hit.x << ", " << hit.z
                << "), off the table's top from (" << top.Min.x << ", " << top.Min.z << ") to (" << top.Max.x << ", "
                << top.Max.z << ")";
        }
    }
}

TEST_P(MapView, ThreeRegionsTheirNamesBarsAndNodesAndTheBossStandWholeBelowTheHeader) {
    const Engine::Camera* camera = Content->MapCamera();
    const Rect below = BelowHeader();
    const std::vector<const MapRegion*> regions = ShownRegions();
    for (const MapRegion* region : regions) {
        SCOPED_TRACE(region->Owner().Name());
        const MapRegionVisual& visual = *region->Visual;
        // The name as its glyphs are drawn; the bar and the nodes as the sprites that they are drawn with.
        for (const Rect& name : Studio::Dialogue::TargetLabels(visual.TitleText->Owner(), camera))
            EXPECT_TRUE(Within(name, below)) << "the name at " << Show(name) << " is cut or under the header";
        std::vector<const Engine::SceneObject*> parts{region->ProgressBarObject.Get()};
        for (const Engine::Ref<EncounterNodeBase>& node : region->Nodes) {
            if (node && node->Owner().ActiveInHierarchy()) parts.push_back(&node->Owner());
        }
        for (const Engine::SceneObject* part : parts) {
            const Rect shown = Studio::Dialogue::PointedRect(*part, camera);
            EXPECT_TRUE(Within(shown, below)) << part->Name() << " at " << Show(shown) << " is cut or under the header";
        }
    }
    EXPECT_EQ(regions.size(), 3u);
    ASSERT_TRUE(Content->BossNode && Content->BossNode->Visual);
    const Rect mask = Studio::Dialogue::PointedRect(*Content->BossNode->Visual->VisualRootBossMask, camera);
    EXPECT_TRUE(Within(mask, below)) << "the boss's mask at " << Show(mask) << " is cut or under the header";
}

TEST_P(MapView, TheTitleEndsShortOfTheCountersInEveryLanguage) {
    for (const char* language : {"English", "German", "Spanish"}) {
        SCOPED_TRACE(language);
        Play(fmt::format(
            "language {}\nrelaunch\nwait no object LoadingScreen within 30\nwait 3\ngo to state Campaign\nwait 3",
            language));
        const Engine::SceneObject* title = Find<MapContent>("CampaignRoot").Owner().FindChild("Interface/Header/Title");
        const Engine::SceneObject* counters = Engine::Scenes().FindObject("CurrencyBar/Counters");
        ASSERT_TRUE(title && counters);
        // The counters' pictures, the coin that stands out at the left of the gold's included.
        float left = std::numeric_limits<float>::max();
        for (const Engine::Image* image : counters->GetComponentsInChildren<Engine::Image>()) {
            if (image->IsActiveAndEnabled())
                left = std::min(left, Engine::RectTransform::Of(image->Owner()).ScreenRect().Min.x);
        }
        const std::vector<Rect> words = Studio::Dialogue::TargetLabels(*title, nullptr);
        ASSERT_FALSE(words.empty());
        for (const Rect& word : words)
            EXPECT_LT(word.Max().x, left) << "the title " << Show(word) << " runs into the counters from x " << left;
    }
}

// What stands on the table, its lands and the boss's seat, is drawn whole on the screen where the view opens, never
// cut at its edges, and the counter of new missions, with the longer of its two hints under it, stands over none of
// it: there, however far the player drags the view, and once the table has drawn back for the mentor's words, where
// it stays after he has spoken.
TEST_P(MapView, TheTablesPiecesStandWholeOnTheScreenAndClearOfTheCounterOfNewMissions) {
    ASSERT_TRUE(Content->RefreshTimerObject && Content->Meanwhile && Content->MeanwhileWon);
    Content->RefreshTimerObject->SetActive(true);
    Content->Meanwhile->SetActive(false);
    Content->MeanwhileWon->SetActive(true);
    // Brought up, as on the visit that tells it or by a tap on the counter.
    Content->MeanwhileWon->Parent()->SetActive(true);
    const Engine::Camera& camera = *Content->MapCamera();
    Buildings::HubCameraDrag& drag = *Content->MapDragCamera();
    const Vec3 start = drag.Owner().Position();
    const Rect screen{{0, 0}, Vec2(GetParam())};
    Studio::Dialogue::SpeakerRoom& room = Find<Studio::Dialogue::SpeakerRoom>("CampaignStage/View");
    const Vec3 authored = room.Owner().LocalPosition();
    int seen = 0;
    for (const auto& [drawnBack, push] :
         {std::pair{false, 0.0f}, std::pair{false, -1000.0f}, std::pair{false, 1000.0f}, std::pair{true, 0.0f}}) {
        room.SetEnabled(!drawnBack);
        room.Owner().SetLocalPosition(drawnBack ? authored + room.Offset : authored);
        drag.Owner().SetPosition({start.x + push, start.y, start.z});
        drag.ClampHard();
        Step();
        Engine::RectTransform::FlushLayouts();
        const Rect counter = Testing::ScreenRectOf(*Content->RefreshTimerObject);
        const Rect hint = Testing::ScreenRectOf(*Engine::Ref(Content->MeanwhileWon->Parent()));
        const Engine::SceneObject* view = Engine::Scenes().FindObject("CampaignStage/View");
        ASSERT_TRUE(view);
        for (const std::shared_ptr<Engine::SceneObject>& object : view->Children()) {
            const std::string& piece = object->Name();
            if (piece == "Table" || piece == "Chart" || piece == "Rig" || !object->ActiveInHierarchy()) continue;
            const auto meshes = object->GetComponentsInChildren<Engine::MeshRenderer>();
            if (std::ranges::none_of(meshes, [](const auto* mesh) { return mesh->IsActiveAndEnabled(); })) continue;
            const Rect drawn = Testing::MeshesOnScreen(*object, camera);
            ++seen;
            // Dragged aside, the view leaves the far side of the table behind, as it should.
            if (push == 0)
                EXPECT_TRUE(Within(drawn, screen)) << "the " << piece << " " << Show(drawn) << " is cut at the edge"
                                                   << (drawnBack ? ", drawn back" : "");
            // A land's box spans its bars and names, whose room beside the counter is asked of them above.
            const bool land = object->GetComponent<MapRegion>() || object->GetComponent<MapOuterLand>();
            if (land || !Testing::Overlap(drawn, screen)) continue;
            for (const auto& [what, rect] : {std::pair{"counter", counter}, std::pair{"hint", hint}})
                EXPECT_FALSE(Testing::Overlap(rect, drawn))
                    << "the " << what << " " << Show(rect) << " covers the " << piece << " " << Show(drawn)
                    << " with the view's middle at x " << drag.Owner().Position().x
                    << (drawnBack ? ", drawn back" : "");
        }
    }
    EXPECT_GT(seen, 0) << "no piece of the table shows";
}

TEST_P(MapView, TheBannerOfTheWholeMaskLeavesTheLandsNamesInSight) {
    ExpectTheWholeMasksBannerClearOfTheLandsNames();
}

// The powers written beside the markers of a region stand clear of every other marker and power, for each of the
// third act's three regions.
TEST_P(MapView, NoMarkersPowerStandsOverAnotherMarkerOrItsPower) {
    ExpectTheMarkersAndTheirPowersApart();
}

/// The player of the first act on the war map: one region opened, two lands locked, and the act's boss under its mask.
class MapTooltipView : public MapView {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        Play(
            "start from guide_before_region_master\nwait no object LoadingScreen within 30\nwait 3\n"
            "go to state Campaign\nwait 6");
    }
};

// Every bubble that the map's markers open is drawn whole on the screen, its frame included, wherever its marker lies.
TEST_P(MapTooltipView, EveryTooltipOfTheMapIsDrawnWholeOnTheScreen) {
    auto& tooltips = dynamic_cast<Studio::Presentation::ToolTipManager&>(*Studio::Core::CoreManager::ToolTip());
    const Rect screen{{0, 0}, Vec2(GetParam())};
    for (const char* marker : {"West/Area", "East/Area", "L0_Boss", "CampaignStage/View/Middle"}) {
        SCOPED_TRACE(marker);
        Play(fmt::format("tap {}\nwait 0.5", marker));
        ASSERT_TRUE(tooltips.IsShowing);
        const Studio::Presentation::ToolTip& bubble = *tooltips.CurrentToolTip();
        const Engine::RectTransform& whole = Engine::RectTransform::Of(bubble.Owner());
        const float scale = whole.WorldCorners()[2].x / whole.Size().x;
        const float bleed = bubble.Bubble().Owner().GetComponent<Engine::Image>()->Bleed * scale;
        Rect drawn = bubble.Bubble().ScreenRect();
        drawn = {drawn.Min - Vec2(bleed), drawn.Size + Vec2(2 * bleed)};
        EXPECT_TRUE(Within(drawn, screen)) << "the bubble is drawn at " << Show(drawn);
        tooltips.PermitInput(nullptr);
        Wait(0.4);
    }
}

/// The player of the second act on the war map: two regions, each with its own piece of the mask to win.
class SecondActMapView : public MapView {
protected:
    /// The check in English, and again once the game is relaunched in German and in Spanish.
    void InEachLanguage(const std::function<void()>& check) {
        for (const char* language : {"English", "German", "Spanish"}) {
            SCOPED_TRACE(language);
            if (std::string_view(language) != "English") {
                Play(
                    fmt::format("language {}\nrelaunch\nwait no object LoadingScreen within 30\nwait 3\n"
                                "go to state Campaign\nwait 8",
                                language));
                Content = &Find<MapContent>("CampaignRoot");
            }
            check();
        }
    }

    void SetUp() override {
        HubFixture::SetUp();
        Play("start from second_act\nwait no object LoadingScreen within 30\nwait 3\ngo to state Campaign\nwait 8");
        Content = &Find<MapContent>("CampaignRoot");
    }
};

/// The columns from the first to the last one where any of the pictures is drawn, out of their common width.
std::pair<int, int> DrawnColumns(const std::vector<const Engine::Sprite*>& sprites, int& width) {
    int first = std::numeric_limits<int>::max(), last = -1;
    for (const Engine::Sprite* sprite : sprites) {
        const Engine::Bitmap& picture = sprite->Picture();
        width = picture.Size.x;
        for (int y = 0; y < picture.Size.y; ++y) {
            for (int x = 0; x < picture.Size.x; ++x) {
                if (picture.At(x, y).a < 64) continue;
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}

// A player who lost with a weaker team than the best finds every marker red: the map says which team they weigh.
TEST_P(MapView, TheTeamPowerThatTheMarkersWeighStandsClearOfTheTable) {
    ExpectTheTeamPowerReadClearOfTheTable();
}

// In each language, whose words for it have their own lengths.
TEST_P(SecondActMapView, TheTeamPowerThatTheMarkersWeighStandsClearOfTheTable) {
    InEachLanguage([this] { ExpectTheTeamPowerReadClearOfTheTable(); });
}

// And for the second act's two, in the middle and the west.
TEST_P(SecondActMapView, NoMarkersPowerStandsOverAnotherMarkerOrItsPower) {
    ExpectTheMarkersAndTheirPowersApart();
}

// The piece of the mask beside each region's bar shows as part of a whole mask: what is drawn there spans the mask
// from side to side, and stands whole below the header.
TEST_P(SecondActMapView, EachRegionsPieceOfTheMaskShowsWithinTheWholeMask) {
    const Rect below = BelowHeader();
    const std::vector<const MapRegion*> regions = ShownRegions();
    for (const MapRegion* region : regions) {
        SCOPED_TRACE(region->Owner().Name());
        const MapRegionVisual& visual = *region->Visual;
        ASSERT_LT(visual.ContainerIndex, static_cast<int>(visual.ContainerContents.size()));
        const Engine::SceneObject& piece = *visual.ContainerContents[visual.ContainerIndex];
        ASSERT_TRUE(piece.ActiveInHierarchy());
        std::vector<const Engine::Sprite*> sprites;
        for (const Engine::SpriteRenderer* renderer : piece.GetComponentsInChildren<Engine::SpriteRenderer>()) {
            if (renderer->IsActiveAndEnabled() && renderer->Sprite) sprites.push_back(renderer->Sprite.get());
        }
        ASSERT_FALSE(sprites.empty());
        int width = 0;
        const auto [first, last] = DrawnColumns(sprites, width);
        // The mask is drawn in the middle of its picture, so that a whole one leaves as much room on either side.
        EXPECT_NEAR(first, width - 1 - last, 6)
            << "only columns " << first << " to " << last << " of " << width << " are drawn: half a mask";
        const Rect shown = Studio::Dialogue::PointedRect(piece, Content->MapCamera());
        EXPECT_TRUE(Within(shown, below)) << "the piece at " << Show(shown) << " is cut or under the header";
    }
    EXPECT_EQ(regions.size(), 2u);
}

/// The player of the first act, whose one region stands in the middle of the table.
class FirstActMapView : public MapView {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        Play("start from known_town\nwait no object LoadingScreen within 30\nwait 3\ngo to state Campaign\nwait 6");
        Content = &Find<MapContent>("CampaignRoot");
    }

    /// Hidden ones included.
    static const MapOuterLand* Land(std::string_view name) {
        const Widgets::MiniScene* stage = MapContent::CampaignMiniScene();
        if (!stage) return nullptr;
        for (const MapOuterLand* land :
             stage->Owner().GetComponentsInChildren<MapOuterLand>(Engine::Inactive::Include)) {
            if (land->Owner().Name() == name) return land;
        }
        return nullptr;
    }
};

// The first act's one region, drawn larger in the middle of the table, keeps its markers' powers apart as well.
TEST_P(FirstActMapView, NoMarkersPowerStandsOverAnotherMarkerOrItsPower) {
    ExpectTheMarkersAndTheirPowersApart();
}

// The first act's one region, drawn larger, leaves the team power its corner too.
TEST_P(FirstActMapView, TheTeamPowerThatTheMarkersWeighStandsClearOfTheTable) {
    ExpectTheTeamPowerReadClearOfTheTable();
}

// Where the one region lies right under the mask, its name too.
TEST_P(FirstActMapView, TheBannerOfTheWholeMaskLeavesTheLandsNamesInSight) {
    ExpectTheWholeMasksBannerClearOfTheLandsNames();
}

// In each language, where the words and the lands' names have their own lengths.
TEST_P(SecondActMapView, TheBannerOfTheWholeMaskLeavesTheLandsNamesInSight) {
    InEachLanguage([this] { ExpectTheWholeMasksBannerClearOfTheLandsNames(); });
}

// Beside the first act's region the table shows the lands of the acts to come, each with its name and the act that
// opens it, whole below the header; an act that uses one of those places shows its own region there instead and keeps
// the land still to come beside it, and the last act, of one region again, shows the lands won before it.
TEST_P(FirstActMapView, TheLandsOfOtherActsShowTheirNamesAndWhenTheyOpenOrWereWon) {
    const Rect below = BelowHeader();
    const std::tuple<const char*, const char*, const char*> lands[] = {{"WestLand", "The Sunken Halls", "From act 2"},
                                                                       {"EastLand", "The Ashen Waste", "From act 3"}};
    for (const auto& [name, title, opening] : lands) {
        SCOPED_TRACE(name);
        const MapOuterLand* land = Land(name);
        ASSERT_TRUE(land);
        ASSERT_TRUE(land->Owner().ActiveInHierarchy()) << "the land is bare ground";
        EXPECT_TRUE(land->Seal->ActiveSelf());
        EXPECT_EQ(land->Title->GetText(), title);
        EXPECT_EQ(land->Opening->GetText(), opening);
        for (const Engine::WorldText* text : {land->Title.Get(), land->Opening.Get()}) {
            for (const Rect& word : Studio::Dialogue::TargetLabels(text->Owner(), Content->MapCamera()))
                EXPECT_TRUE(Within(word, below)) << text->GetText() << " at " << Show(word) << " is cut";
        }
    }

    // The second act's two regions keep the middle and the west, where the first act showed them; the third act's
    // land, seen from the first act on, stays in the east under its seal.
    Play("start from second_act\nwait no object LoadingScreen within 30\nwait 3\ngo to state Campaign\nwait 8");
    Content = &Find<MapContent>("CampaignRoot");
    const MapOuterLand* west = Land("WestLand");
    ASSERT_TRUE(west);
    EXPECT_FALSE(west->Owner().ActiveInHierarchy()) << "the west land stands under the second act's region";
    const MapOuterLand* east = Land("EastLand");
    ASSERT_TRUE(east && east->Owner().ActiveInHierarchy()) << "the land of the third act is gone from the table";
    EXPECT_TRUE(east->Seal->ActiveSelf());
    EXPECT_EQ(east->Title->GetText(), "The Ashen Waste");
    EXPECT_EQ(east->Opening->GetText(), "From act 3");
    for (const Engine::WorldText* text : {east->Title.Get(), east->Opening.Get()}) {
        for (const Rect& word : Studio::Dialogue::TargetLabels(text->Owner(), Content->MapCamera()))
            EXPECT_TRUE(Within(word, below)) << text->GetText() << " at " << Show(word) << " is cut";
    }
    for (const MapRegion* region : ShownRegions())
        EXPECT_GT(glm::distance(region->Owner().Position(), east->Owner().Position()), 5.0f)
            << region->Owner().Name() << " stands on the sealed land";

    // The last act has one region again; beside it lie the lands that the third act won.
    Play(
        "start from last_act\nwait state DailyLogin within 60\nwait no object LoadingScreen within 30\nwait 3\n"
        "go to state Campaign\nwait 8");
    for (const auto& [name, title] : {std::pair{"WestLand", "The Sunken Halls"}, {"EastLand", "The Ashen Waste"}}) {
        SCOPED_TRACE(name);
        const MapOuterLand* land = Land(name);
        ASSERT_TRUE(land && land->Owner().ActiveInHierarchy());
        EXPECT_EQ(land->Title->GetText(), title);
        EXPECT_EQ(land->Opening->GetText(), "Won in act 3");
        EXPECT_TRUE(land->Won->ActiveSelf());
        EXPECT_FALSE(land->Seal->ActiveSelf()) << "a land won shows under a seal";
    }
}

// 4:3, 16:9 and 21:9.
const auto ScreenShapes =
    testing::Values(Engine::Vec2i(1024, 768), Engine::Vec2i(1280, 720), Engine::Vec2i(2520, 1080));
std::string ShapeName(const testing::TestParamInfo<Engine::Vec2i>& info) {
    return fmt::format("{}x{}", info.param.x, info.param.y);
}

// The counter runs to the next of the day's fixed times, which the words under it name on the player's clock beside how
// often new missions come: a first count shorter than the period contradicts neither. The player's clock here is an
// hour ahead of UTC, the day's times fall at 00:00, 06:00, 12:00 and 18:00 UTC, and the game's clock stands at 10:00
// UTC. They are told as the map first opens, and after that folded away over the lands until the counter is tapped.
TEST_F(MapCountdown, TheWordsUnderTheCounterSayHowOftenAndWhenItRunsOut) {
    Host->UtcOffset = 3600;
    bool first = true;
    for (const auto& [language, words] :
         {std::pair{"English", "Next at 13:00, then every 6 hours. Play any till then."},
          std::pair{"German", "Neue um 13:00 Uhr, dann alle 6 Stunden; bis dahin ist jeder Auftrag spielbar."},
          std::pair{"Spanish",
                    "Llegan más a las 13:00 y luego cada 6 horas; mientras, juega la misión que quieras."}}) {
        SCOPED_TRACE(language);
        Play(std::string("language ") + language +
             "\nrelaunch\nwait state Hub within 60\nwait no object LoadingScreen within 30\ngo to state Campaign\n"
             "wait 3");
        const auto& content = Find<MapContent>("CampaignRoot");
        ASSERT_TRUE(content.Meanwhile);
        if (!std::exchange(first, false)) {
            EXPECT_FALSE(content.Meanwhile->ActiveInHierarchy()) << "told again on a later visit";
            Play("tap Refresh/Track\nwait 0.5");
        }
        ASSERT_TRUE(content.Meanwhile->ActiveInHierarchy());
        EXPECT_EQ(content.Meanwhile->GetComponent<Engine::Text>()->PlainText(), words);
        // A little under two hours: the game's clock has run on since 10:00.
        const std::string left = content.RefreshTimer->PlainText();
        EXPECT_TRUE(left.starts_with("1") && left.find("59") != std::string::npos) << left;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, MapTooltipView, ScreenShapes, ShapeName);

INSTANTIATE_TEST_SUITE_P(Shapes, SecondActMapView, ScreenShapes, ShapeName);

INSTANTIATE_TEST_SUITE_P(Shapes, FirstActMapView, ScreenShapes, ShapeName);

INSTANTIATE_TEST_SUITE_P(Shapes, MapView, ScreenShapes, ShapeName);

}  // namespace
}  // namespace Korvex::Map
