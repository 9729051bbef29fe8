// The war map's markers are a fingertip's size wherever a player meets them, and stand apart: while the mentor speaks
// beside them, with the table drawn back for his box as far as it needs, and once he is gone, with one, two and three
// lands on the table and a won land's laurel under its markers, from 4:3 to 21:9. No marker's plate touches another's,
// and nothing that the table draws for one marker or land lies over the power of another marker or a land's name.
#include <fmt/format.h>

#include "core/core_manager.h"
#include "core/services/i_dialogue_system.h"
#include "dialogue/hints/hint_placement.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "support/hub_fixture.h"
#include "support/screen_boxes.h"
#include "world/map/map_system.h"
#include "world/map/screen/encounter_nodes.h"
#include "world/map/screen/map_content.h"
#include "world/map/screen/map_region.h"

namespace Korvex::Map {
namespace {

using Engine::Rect;
using Testing::Overlap;
using Testing::Show;

/// The least side of a marker's plate that a finger finds at once and comfortably, in the screen's own pixels.
constexpr float Fingertip = 56.0f;

/// Something that the table draws, whose it is and what it is.
struct Drawn {
    std::string Whose;
    std::string What;
    Rect Rect;
};

/// What the table shows now: the markers' plates, the powers written under them, the lands' names, and every other mark
/// of a marker or a land (a power's star, a won land's laurel, its bar).
struct Table {
    std::vector<Drawn> Plates, Numbers, Names, Marks;
};

Rect Around(const std::vector<Rect>& rects) {
    Rect around = rects.front();
    for (const Rect& rect : rects) {
        const Engine::Vec2 low = glm::min(around.Min, rect.Min), high = glm::max(around.Max(), rect.Max());
        around = {low, high - low};
    }
    return around;
}

class MapMarkerSize : public Testing::HubFixture, public testing::WithParamInterface<Engine::Vec2i> {
protected:
    MapMarkerSize() { Options.Application.Size = GetParam(); }

    static Table Shown() {
        Table table;
        const auto* map = Studio::Core::CoreManager::Get<MapSystem>();
        const Engine::Camera* camera = map && map->Content() ? map->Content()->MapCamera() : nullptr;
        if (!camera) return table;
        const auto add = [&](std::vector<Drawn>& into, const std::string& whose, const Engine::SceneObject* owner,
                             const char* path, bool label) {
            const Engine::SceneObject* object = owner ? owner->FindChild(path) : nullptr;
            if (!object || !object->ActiveInHierarchy()) return;
            into.push_back({whose, path,
                            label ? Around(Studio::Dialogue::TargetLabels(*object, camera))
                                  : Studio::Dialogue::PointedRect(*object, camera)});
        };
        for (const EncounterNodeBase* node : Engine::Scenes().FindComponents<EncounterNodeBase>()) {
            const Engine::SceneObject& owner = node->Owner();
            const Engine::SceneObject* plate = owner.FindChild("Plate");
            if (node->EncounterID().empty() || !plate || !owner.ActiveInHierarchy()) continue;
            const std::string& whose = node->EncounterID();
            add(table.Plates, whose, &owner, "Plate", false);
            add(table.Plates, whose, &owner, "Replay/Disc", false);
            add(table.Numbers, whose, &owner, "Rating", true);
            add(table.Numbers, whose, &owner, "Replay/Rating", true);
            add(table.Marks, whose, &owner, "Power", false);
            add(table.Marks, whose, &owner, "Replay/Power", false);
        }
        for (const MapRegion* region : Engine::Scenes().FindComponents<MapRegion>()) {
            const Engine::SceneObject& owner = region->Owner();
            const std::string whose = owner.Name();
            add(table.Names, whose, &owner, "Visual/Title", true);
            add(table.Marks, whose, &owner, "Completed", false);
            add(table.Marks, whose, &owner, "Bar/Track", false);
            add(table.Marks, whose, &owner, "Bar/Shard", false);
        }
        return table;
    }

    /// Every marker a fingertip's size, no two plates touching, and nothing of one marker or land over another's power
    /// or over a land's name.
    static void ExpectRoomy(const std::string& when) {
        const Table table = Shown();
        ASSERT_FALSE(table.Plates.empty()) << when << ": no marker is shown";
        const auto side = [](const Drawn& plate) { return std::min(plate.Rect.Size.x, plate.Rect.Size.y); };
        const Drawn& smallest =
            *std::ranges::min_element(table.Plates, {}, [&](const Drawn& plate) { return side(plate); });
        EXPECT_GE(side(smallest), Fingertip) << when << ": " << smallest.Whose << " is drawn " << Show(smallest.Rect);
        const auto expectClear = [&](const std::vector<Drawn>& over, const std::vector<Drawn>& under, bool ownToo) {
            for (const Drawn& mark : over) {
                for (const Drawn& shown : under) {
                    if (&mark == &shown || (!ownToo && mark.Whose == shown.Whose)) continue;
                    EXPECT_FALSE(Overlap(mark.Rect, shown.Rect))
                        << when << ": " << mark.Whose << "'s " << mark.What << " " << Show(mark.Rect) << " lies over "
                        << shown.Whose << "'s " << shown.What << " " << Show(shown.Rect);
                }
            }
        };
        expectClear(table.Plates, table.Plates, false);
        for (const std::vector<Drawn>* over : {&table.Plates, &table.Numbers, &table.Marks}) {
            expectClear(*over, table.Numbers, false);
            expectClear(*over, table.Names, true);
        }
    }
};

// With the mentor's first words on the first act's map, his pointing at its first story mission, on the second act's
// map with his words over its two lands, and at the region's master; then with nobody speaking, on the first act's map
// with its land won, and on the third act's with three lands.
TEST_P(MapMarkerSize, EveryMarkerIsAFingersSizeAndStandsApartWhileTheMentorSpeaksAndAfter) {
    struct Visit {
        const char* Save;
        const char* Reach;
    };
    const std::string mentor = "wait object Dialogue/Box/Content/Hub within 20\nwait line within 20\nwait 2";
    for (const Visit& visit :
         {Visit{"guide_at_map", "wait text \"Tap the war map\" within 10\ntap hint\nwait state Campaign within 20"},
          Visit{"second_act",
                "wait state DailyLogin within 30\nwait 1\ntap Day1/Collect\nwait object PopUpCanvas/Rewards within 5\n"
                "tap Rewards/Window/Buttons/Continue\nwait no object PopUpCanvas/Rewards\ntap Header/BackButton\n"
                "wait state Hub\nwait object Dialogue/Box/TapHere/Hand within 10\ntap NavBar/Campaign\nwait state "
                "Campaign within 30"}}) {
        SCOPED_TRACE(visit.Save);
        Play(fmt::format("start from {}\nwait no object LoadingScreen within 60\n{}\n{}", visit.Save, visit.Reach,
                         mentor));
        int lines = 0;
        while (Studio::Core::CoreManager::Dialogue()->IsRunning() && lines++ < 4) {
            ExpectRoomy(fmt::format("{}, beside the mentor's line {}", visit.Save, lines));
            Play("read any line within 3\nwait 1");
        }
    }
    // The region's master's word waits for a tap on her marker, with the table drawn back under his box.
    Play(
        "start from guide_at_region_master\nwait state Hub within 60\nwait no object LoadingScreen within 30\n"
        "wait object Dialogue/Box/TapHere within 10\nwait 1\n"
        "tap NavBar/Campaign\nwait state Campaign within 30\nwait object Dialogue/Box/TapHere within 20\nwait 3");
    ExpectRoomy("beside the word on the master");
    for (const char* save : {"known_town", "act_one_boss", "third_act"}) {
        Play(fmt::format("start from {}\nwait no object LoadingScreen within 60\nwait 3\ngo to state Campaign\nwait 6",
                         save));
        ASSERT_FALSE(Studio::Core::CoreManager::Dialogue()->IsRunning()) << save;
        ExpectRoomy(fmt::format("{} with nobody speaking", save));
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, MapMarkerSize,
                         testing::Values(Engine::Vec2i{1024, 768}, Engine::Vec2i{1280, 720}, Engine::Vec2i{1920, 1080},
                                         Engine::Vec2i{2520, 1080}),
                         [](const testing::TestParamInfo<Engine::Vec2i>& info) {
                             return fmt::format("{}x{}", info.param.x, info.param.y);
                         });

}  // namespace
}  // namespace Korvex::Map
