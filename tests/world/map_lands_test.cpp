// Every land on the war map, in each act and at 4:3, 16:9 and 21:9: the act's own regions and, in the places that the
// act leaves empty, the lands of the acts before and after it. Each one's markers and name stand whole on the screen
// below the header and clear of the counter of new missions and its note; its name is written upright, as every land's
// is, sealed or not; and a tap on its marker answers: a mission's marker with its card, a sealed or won land's seal
// with what opens it.
#include <fmt/format.h>

#include <cmath>
#include <tuple>

#include "core/core_manager.h"
#include "core/services/i_localisation_manager.h"
#include "dialogue/hints/hint_placement.h"
#include "engine/application/application.h"
#include "engine/base/rectangles.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"
#include "engine/ui/world_text.h"
#include "presentation/tooltips/tool_tip.h"
#include "presentation/tooltips/tool_tip_manager.h"
#include "support/hub_fixture.h"
#include "support/screen_boxes.h"
#include "world/map/screen/encounter_nodes.h"
#include "world/map/screen/map_content.h"
#include "world/map/screen/map_mission_popup.h"
#include "world/map/screen/map_outer_land.h"
#include "world/map/screen/map_region.h"
#include "world/map/screen/map_region_visual.h"

namespace Korvex::Map {
namespace {

using Engine::Rect;
using Engine::Vec2;
using Engine::Vec3;
using Testing::Show;

/// An act as a save puts the player on its war map, with nobody speaking there.
struct Act {
    const char* Name;
    const char* Save;
    /// What start-up shows before the town.
    const char* Arrival;
};

void PrintTo(const Act& act, std::ostream* out) {
    *out << act.Name;
}

const Act Acts[] = {
    {"FirstAct", "known_town", ""},
    {"SecondAct", "act_two_miniboss", ""},
    {"ThirdAct", "third_act", ""},
    {"LastAct", "last_act", "wait state DailyLogin within 60\n"},
};

/// One land of the table as the player meets it: what names it, and what a finger taps on it.
struct Land {
    std::string Name;
    std::vector<const Engine::WorldText*> Words;
    std::vector<const Engine::SceneObject*> Markers;
    /// The land of another act, whose seal or laurel answers with what opens it.
    bool Other = false;
};

class MapLands : public Testing::HubFixture, public testing::WithParamInterface<std::tuple<Engine::Vec2i, Act>> {
protected:
    MapLands() { Options.Application.Size = std::get<0>(GetParam()); }

    void SetUp() override {
        HubFixture::SetUp();
        const Act& act = std::get<1>(GetParam());
        Play(
            fmt::format("start from {}\n{}wait no object LoadingScreen within 30\nwait 3\ngo to state Campaign\nwait 8",
                        act.Save, act.Arrival));
        Content = &Find<MapContent>("CampaignRoot");
        ASSERT_TRUE(Content->MapCamera());
        ASSERT_FALSE(Engine::Scenes().FindObject("Dialogue/Box/Content")) << "someone speaks on the map";
    }

    /// The act's regions and the lands of other acts beside them, each with what shows it.
    std::vector<Land> Lands() const {
        std::vector<Land> lands;
        for (const Engine::Ref<MapRegion>& region : Content->Regions) {
            if (!region || !region->Populated()) continue;
            Land land{region->Owner().Name(), {region->Visual->TitleText.Get()}, {}, false};
            for (const Engine::Ref<EncounterNodeBase>& node : region->Nodes) {
                if (node && node->Owner().ActiveInHierarchy() && !node->EncounterID().empty())
                    land.Markers.push_back(&node->Owner());
            }
            if (region->MinibossNode && region->MinibossNode->Owner().ActiveInHierarchy())
                land.Markers.push_back(&region->MinibossNode->Owner());
            lands.push_back(land);
        }
        for (const MapOuterLand* other : Engine::Scenes().FindComponents<MapOuterLand>()) {
            if (!other->Owner().ActiveInHierarchy()) continue;
            lands.push_back({other->Owner().Name(),
                             {other->Title.Get(), other->Opening.Get()},
                             {other->Seal->ActiveSelf() ? other->Seal.Get() : other->Won.Get()},
                             true});
        }
        return lands;
    }

    /// What the map's interface lays over the table below its header: the counter of new missions and its note.
    std::vector<std::pair<std::string, Rect>> Counter() const {
        std::vector<std::pair<std::string, Rect>> boxes;
        for (const Engine::SceneObject* piece :
             {Content->RefreshTimerObject.Get(), Content->Meanwhile.Get(), Content->MeanwhileWon.Get()}) {
            if (piece && piece->ActiveInHierarchy()) boxes.emplace_back(piece->Name(), Testing::ScreenRectOf(*piece));
        }
        return boxes;
    }

    Rect BelowHeader() const {
        const Engine::SceneObject* header = Content->Owner().FindChild("Interface/Header");
        const Vec2 screen(Engine::App().ScreenSize());
        const float bottom = header ? Testing::ScreenRectOf(*header).Min.y : screen.y;
        return {{0, 0}, {screen.x, bottom}};
    }

    /// How far the glyphs' upright strokes lean on the screen, as run over rise: 0 for upright type, about a fifth for
    /// italics. The strokes lie along the text's own up, which a text facing the camera takes from the camera.
    float Lean(const Engine::WorldText& text) const {
        const Engine::Camera& camera = *Content->MapCamera();
        const Engine::SceneObject& owner = text.Owner();
        const Engine::Mat4 matrix =
            text.FaceCamera ? Engine::ComposeMatrix(owner.Position(), camera.Owner().Rotation(), owner.WorldScale())
                            : owner.WorldMatrix();
        const Vec2 box = -text.BoxSize * 0.5f;
        float lean = 0;
        for (const Engine::PlacedCharacter& glyph : text.Layout().Characters) {
            if (!glyph.Face) continue;
            const auto seen = [&](float up) {
                const Vec2 local = box + Vec2{glyph.Pen.x, glyph.Pen.y + up};
                return Vec2(camera.WorldToScreenPoint(Vec3(matrix * Engine::Vec4(local, 0, 1))));
            };
            const Vec2 stroke = seen(glyph.Size) - seen(0);
            if (std::abs(stroke.y) > 0) lean = std::max(lean, std::abs(stroke.x / stroke.y));
        }
        return lean;
    }

    /// What a marker draws: its pictures, and the glyphs of the power written beside it.
    std::vector<Rect> Drawn(const Engine::SceneObject& marker) const {
        std::vector<Rect> parts;
        for (const Engine::SpriteRenderer* picture : marker.GetComponentsInChildren<Engine::SpriteRenderer>()) {
            if (picture->IsActiveAndEnabled() && picture->Sprite)
                parts.push_back(Studio::Dialogue::PointedRect(picture->Owner(), Content->MapCamera()));
        }
        for (const Engine::WorldText* words : marker.GetComponentsInChildren<Engine::WorldText>()) {
            for (const Rect& glyphs : Studio::Dialogue::TargetLabels(words->Owner(), Content->MapCamera()))
                parts.push_back(glyphs);
        }
        return parts;
    }

    /// A finger on the middle of what is drawn there, as a player taps it: of a text, of its glyphs.
    void TapOn(const Engine::SceneObject& what) {
        const std::vector<Rect> glyphs = Studio::Dialogue::TargetLabels(what, Content->MapCamera());
        Rect drawn = Studio::Dialogue::PointedRect(what, Content->MapCamera());
        if (what.GetComponent<Engine::WorldText>() && !glyphs.empty()) {
            drawn = glyphs.front();
            for (const Rect& more : glyphs) drawn = Engine::Union(drawn, more);
        }
        const Vec2 point = drawn.Center();
        const Vec2 screen(Engine::App().ScreenSize());
        Play(fmt::format("tap at {} {}\nwait 0.6", point.x / screen.x, point.y / screen.y));
    }

    MapContent* Content = nullptr;
};

Studio::Presentation::ToolTipManager& ToolTips() {
    auto* tips = dynamic_cast<Studio::Presentation::ToolTipManager*>(Studio::Core::CoreManager::ToolTip());
    if (!tips) throw std::runtime_error("no tooltips");
    return *tips;
}

TEST_P(MapLands, EveryLandStandsWholeWithItsNameUprightAndAnswersATap) {
    const Engine::Camera* camera = Content->MapCamera();
    const Rect below = BelowHeader();
    const std::vector<Land> lands = Lands();
    // Each of the table's three places holds a land in every act: the act's own, or one of another act.
    EXPECT_EQ(lands.size(), 3u);
    for (const Land& land : lands) {
        SCOPED_TRACE(land.Name);
        std::vector<std::pair<std::string, Rect>> shown;
        for (const Engine::WorldText* words : land.Words) {
            ASSERT_TRUE(words && words->IsActiveAndEnabled() && !words->GetText().empty()) << "a land without a name";
            for (const Rect& glyphs : Studio::Dialogue::TargetLabels(words->Owner(), camera))
                shown.emplace_back("\"" + words->GetText() + "\"", glyphs);
            EXPECT_LT(Lean(*words), 0.03f) << "\"" << words->GetText() << "\" is drawn leaning, as italics";
        }
        ASSERT_FALSE(land.Markers.empty()) << "nothing on the land to tap";
        for (const Engine::SceneObject* marker : land.Markers) {
            for (const Rect& part : Drawn(*marker)) shown.emplace_back(marker->Name(), part);
        }
        for (const auto& [what, rect] : shown) {
            EXPECT_TRUE(Testing::Within(rect, below)) << what << " at " << Show(rect) << " is cut or under the header";
            for (const auto& [piece, box] : Counter())
                EXPECT_FALSE(Testing::Overlap(rect, box)) << piece << " at " << Show(box) << " covers " << what;
        }
    }

    // A land of another act answers on its seal or laurel as on its words; a region on its missions' markers.
    const std::string card = "CampaignRoot/Screen/Interface/Mission";
    for (const Land& land : lands) {
        SCOPED_TRACE(land.Name);
        const Engine::SceneObject& marker = *land.Markers.front();
        if (!land.Other) {
            TapOn(marker);
            Play("wait object " + card + " within 3");
            ASSERT_TRUE(Content->MissionPopup && Content->MissionPopup->EncounterNode);
            EXPECT_EQ(&Content->MissionPopup->EncounterNode->Owner(), &marker) << "another card opened";
            Play("back\nwait no object " + card + " within 5\nwait 1");
            continue;
        }
        std::vector<const Engine::SceneObject*> taken{&marker};
        for (const Engine::WorldText* words : land.Words) taken.push_back(&words->Owner());
        for (const Engine::SceneObject* what : taken) {
            TapOn(*what);
            ASSERT_TRUE(ToolTips().IsShowing) << "a tap on " << what->Name() << " of " << land.Name << " says nothing";
            std::string said;
            for (const Engine::Text* text :
                 ToolTips().CurrentToolTip()->Owner().GetComponentsInChildren<Engine::Text>())
                said += text->PlainText();
            EXPECT_EQ(said, Studio::Presentation::Localised("REGION_UNREVEALED"));
            Play("tap at 0.5 0.06\nwait 0.6");
            EXPECT_FALSE(ToolTips().IsOpen());
        }
    }
}

const auto Shapes = testing::Values(Engine::Vec2i(1024, 768), Engine::Vec2i(1280, 720), Engine::Vec2i(2520, 1080));

std::string ShapeAndAct(const testing::TestParamInfo<MapLands::ParamType>& info) {
    const auto& [size, act] = info.param;
    return fmt::format("{}x{}_{}", size.x, size.y, act.Name);
}

INSTANTIATE_TEST_SUITE_P(Shapes, MapLands, testing::Combine(Shapes, testing::ValuesIn(Acts)), ShapeAndAct);

}  // namespace
}  // namespace Korvex::Map
