// On the war map the guide's finger shows one marker, though another stands close beside it: a hand that lies between
// two seals, its tip on the rim of one, or a hand shrunk to a speck to fit between them, leaves the player to guess
// which of them to tap, and one that lies over the region's bar hides how far the player has come. At every shape of
// the screen, while the table draws back for the mentor's box.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "core/core_manager.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/map_data.h"
#include "dialogue/dialogue_box.h"
#include "dialogue/dialogue_system.h"
#include "dialogue/hints/hint_placement.h"
#include "dialogue/hints/hint_point.h"
#include "dialogue/hints/kept_in_sight.h"
#include "dialogue/hints/tap_here.h"
#include "engine/base/rectangles.h"
#include "engine/scene/world.h"
#include "support/drawn_hand.h"
#include "support/guide_steps.h"
#include "support/hub_fixture.h"
#include "support/screen_boxes.h"
#include "support/screen_shapes.h"
#include "world/map/screen/map_region.h"

namespace {

using Studio::Dialogue::KeptInSight;

class FingerOnOneMarker : public Testing::ShapedHubFixture {};

/// How far inside the drawn rim of the seal meant its fingertip rests at the least, as a share of the seal's width.
constexpr float TipInside = 0.08f;
/// How much nearer the seal meant than any other the middle of the hand lies, as a share of the seal's width.
constexpr float HandNearer = 0.25f;
/// The smallest that the hand is drawn there, as a share of its full size: smaller, it is missed at a glance.
constexpr float SmallestHand = 0.75f;

struct Pointing {
    const char* What;
    const char* Save;
    /// From the town to the guide's finger on the marker.
    std::string Script;
    std::vector<int> Seeds;
    /// Moves one mission of the region to this free place of its map before the map opens; none keeps the save's.
    std::vector<int> Moves{-1};
};

/// Moves the first mission of the first region that holds missions to `position`, unless one stands there already.
bool MoveAMissionTo(int position) {
    for (const auto& region : Studio::Core::CoreManager::DB()->Get<Korvex::Map::MapData>()->MapRegions) {
        if (region->ActiveEncounters.Count() == 0) continue;
        for (const auto& entry : region->ActiveEncounters)
            if (entry->PositionIndex.Value() == position) return false;
        (*region->ActiveEncounters.begin())->PositionIndex.SetValue(position);
        return true;
    }
    return false;
}

/// Where a marker's seal is drawn: its plate, which a mission's power is written under.
Engine::Rect SealOf(const Engine::SceneObject& marker, const Engine::Camera* cam) {
    for (const KeptInSight* plate : marker.GetComponentsInChildren<KeptInSight>())
        if (plate->As == KeptInSight::Kind::Marker && plate->IsActiveAndEnabled())
            return Studio::Dialogue::PointedRect(plate->Owner(), cam);
    return Studio::Dialogue::PointedRect(marker, cam);
}

// The markers are laid out anew with each launch's dice. Among these layouts the first mission's seal stands close
// beside another marker, below the region's middle, where the hand found most room between them; in the layouts of
// seeds 6 and 8 the first seal stands low in a row of three, where the hand once shrank into the forest between two of
// them, and then, on seed 8, lay over the region's bar under the seal. The region's master stands ringed by her
// missions, one of them above and right of her, where the hand once lay on another seal; with a mission moved to the
// place just below her, the wider screens left her only a small hand, or one that touched that seal. Her layout is the
// save's, whatever the dice.
TEST_P(FingerOnOneMarker, TheHandLiesOnNoOtherMarkerAndNearerTheOneItPointsAt) {
    const std::vector<Pointing> table{
        {"the first mission's seal",
         "guide_at_map",
         Testing::TapTheFinger(10) +
             "wait state Campaign within 20\nread line within 20\nwait 4\nexpect hint on target within 10",
         {1, 2, 6, 8}},
        {"the region's master",
         "guide_at_region_master",
         "wait object Dialogue/Box/TapHere within 10\nwait 1\n"
         "tap NavBar/Campaign\nwait state Campaign within 30\nwait text \"master of this region\" within 20\n"
         "wait 4\nexpect hint on target within 10",
         {1},
         // The save's layout leaves the master's upper right free, and the hand lies there; in the player's a mission
         // stood there. The save's layout, then one mission moved to each free place of the region in turn.
         {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const Pointing& pointing : table) {
        for (const int seed : pointing.Seeds)
            for (const int move : pointing.Moves) {
                SCOPED_TRACE(testing::Message()
                             << pointing.What << ", seed " << seed << ", a mission moved to " << move);
                Options.Application.Seed = seed;
                Play(Testing::StartInTheTown(pointing.Save));
                if (move >= 0 && !MoveAMissionTo(move)) {
                    Play("go to state Hub");
                    continue;
                }
                Play(pointing.Script);
                const auto* dialogue =
                    dynamic_cast<const Studio::Dialogue::DialogueSystem*>(Studio::Core::CoreManager::Dialogue());
                ASSERT_TRUE(dialogue && dialogue->Box());
                const Studio::Dialogue::TapHere* finger = dialogue->Box()->TapHere.Get();
                ASSERT_TRUE(finger && finger->Transform && finger->Hand);
                const Engine::Camera* cam = finger->Cam.Get();
                const Engine::Rect drawnHand = Testing::HandDrawn(*finger->Hand);
                const Engine::Vec2 hand = drawnHand.Center();
                // The seal meant is its marker's plate, without the power written under it.
                const Engine::Rect meant = SealOf(*finger->Transform, cam);
                const Engine::Vec2 target = meant.Center();
                // The tip well inside the seal's picture, as it is drawn all round it, and the hand at a size that
                // reads.
                const Engine::Vec2 tip(finger->Hand->Position());
                const float side = std::min(meant.Size.x, meant.Size.y);
                for (int way = 0; way < 8; ++way) {
                    const float angle = static_cast<float>(way) * 0.785398f;
                    const Engine::Vec2 around = tip + Engine::Vec2(std::cos(angle), std::sin(angle)) * side * TipInside;
                    EXPECT_TRUE(Studio::Dialogue::DrawnAt(*finger->Transform, around, *cam))
                        << "the fingertip at " << Testing::Show({tip, {0, 0}}) << " lies on the rim of the seal "
                        << Testing::Show(meant);
                }
                EXPECT_GE(finger->Hand->LocalScale().x, SmallestHand) << "the hand is drawn too small to read";
                std::vector<std::pair<std::string, Engine::Rect>> rivals;
                int others = 0;
                for (const KeptInSight* marker : Engine::Scenes().FindComponents<KeptInSight>()) {
                    const Engine::SceneObject& owner = marker->Owner();
                    if (marker->As != KeptInSight::Kind::Marker || !marker->IsActiveAndEnabled()) continue;
                    if (owner.IsChildOf(*finger->Transform) || finger->Transform->IsChildOf(owner)) continue;
                    const Engine::Rect picture = Studio::Dialogue::PointedRect(owner, cam);
                    const Engine::Vec2 other = picture.Center();
                    // A place that holds no mission keeps its plate, undrawn.
                    if (!Studio::Dialogue::DrawnAt(owner, other, *cam)) continue;
                    ++others;
                    rivals.emplace_back(owner.Name(), picture);
                    EXPECT_LT(glm::distance(hand, target), glm::distance(hand, other))
                        << "the hand's middle " << Testing::Show({hand, {0, 0}}) << " lies nearer the marker at "
                        << Testing::Show({other, {0, 0}}) << " than " << finger->Transform->Name();
                    EXPECT_LE(Engine::SharedArea(drawnHand, picture), 0.0f)
                        << "the hand " << Testing::Show(drawnHand) << " lies over the marker " << owner.Name() << " at "
                        << Testing::Show(picture) << ", pointing at " << finger->Transform->Name();
                }
                EXPECT_GE(others, 3) << "the map shows too few other markers to tell";
                const Engine::SceneObject* icon = Testing::TapHandIcon();
                ASSERT_TRUE(icon);
                // Nor over the region's bar, which says how far the player has come towards its master.
                for (const Korvex::Map::MapRegion* region : Engine::Scenes().FindComponents<Korvex::Map::MapRegion>()) {
                    if (!region->ProgressBarObject || !region->ProgressBarObject->ActiveInHierarchy()) continue;
                    for (const KeptInSight* part : region->ProgressBarObject->GetComponentsInChildren<KeptInSight>()) {
                        if (!part->IsActiveAndEnabled()) continue;
                        const Engine::Rect bar = Studio::Dialogue::PointedRect(part->Owner(), cam);
                        // Weighed by what the hand's picture draws, as the player sees it: the finger leaves much of
                        // the box about it empty, and a bar under that empty corner is read whole. The picture's dark
                        // rim counts as drawn where it is more than half opaque, as it hides what lies under it.
                        EXPECT_FALSE(Testing::HandCovers(*icon, bar))
                            << "the hand " << Testing::Show(drawnHand) << " lies over the region's "
                            << part->Owner().Name() << " at " << Testing::Show(bar) << ", pointing at "
                            << finger->Transform->Name();
                    }
                }
                EXPECT_TRUE(
                    Testing::PointsPlainlyAt(tip, drawnHand, meant, rivals, side * TipInside, side * HandNearer))
                    << "pointing at " << finger->Transform->Name();
                Play("go to state Hub");
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, FingerOnOneMarker, Testing::ScreenShapes, Testing::ShapeName);

}  // namespace
