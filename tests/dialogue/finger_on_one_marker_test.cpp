// On the war map the guide's finger shows one marker, though another stands close beside it: a hand that lies between
// two seals, its tip on the rim of one, leaves the player to guess which of them to tap.
#include <glm/geometric.hpp>

#include "core/core_manager.h"
#include "dialogue/dialogue_box.h"
#include "dialogue/dialogue_system.h"
#include "dialogue/hints/hint_placement.h"
#include "dialogue/hints/hint_point.h"
#include "dialogue/hints/kept_in_sight.h"
#include "dialogue/hints/tap_here.h"
#include "engine/scene/world.h"
#include "support/drawn_hand.h"
#include "support/guide_steps.h"
#include "support/hub_fixture.h"
#include "support/screen_boxes.h"

namespace {

using Studio::Dialogue::KeptInSight;

class FingerOnOneMarker : public Testing::HubFixture {
protected:
    FingerOnOneMarker() { Options.Application.Size = {1024, 768}; }
};

// The markers are laid out anew with each launch's dice. Among these layouts the first mission's seal stands close
// beside another marker, below the region's middle, where the hand found most room between them.
TEST_F(FingerOnOneMarker, TheHandLiesNearerTheMarkerItPointsAtThanAnyOther) {
    for (const int seed : {1, 2, 6}) {
        SCOPED_TRACE(seed);
        Options.Application.Seed = seed;
        Play(Testing::StartInTheTown("guide_at_map") + Testing::TapTheFinger(10) +
             "wait state Campaign within 20\nread line within 20\nwait 4\nexpect hint on target within 10");
        const auto* dialogue =
            dynamic_cast<const Studio::Dialogue::DialogueSystem*>(Studio::Core::CoreManager::Dialogue());
        ASSERT_TRUE(dialogue && dialogue->Box());
        const Studio::Dialogue::TapHere* finger = dialogue->Box()->TapHere.Get();
        ASSERT_TRUE(finger && finger->Transform && finger->Hand);
        const Engine::Camera* cam = finger->Cam.Get();
        const Engine::Vec2 hand = Testing::HandDrawn(*finger->Hand).Center();
        const Engine::Vec2 target = Studio::Dialogue::PointedRect(*finger->Transform, cam).Center();
        int others = 0;
        for (const KeptInSight* marker : Engine::Scenes().FindComponents<KeptInSight>()) {
            const Engine::SceneObject& owner = marker->Owner();
            if (marker->As != KeptInSight::Kind::Marker || !marker->IsActiveAndEnabled()) continue;
            if (owner.IsChildOf(*finger->Transform) || finger->Transform->IsChildOf(owner)) continue;
            const Engine::Vec2 other = Studio::Dialogue::PointedRect(owner, cam).Center();
            // A place that holds no mission keeps its plate, undrawn.
            if (!Studio::Dialogue::DrawnAt(owner, other, *cam)) continue;
            ++others;
            EXPECT_LT(glm::distance(hand, target), glm::distance(hand, other))
                << "the hand's middle " << Testing::Show({hand, {0, 0}}) << " lies nearer the marker at "
                << Testing::Show({other, {0, 0}}) << " than " << finger->Transform->Name();
        }
        EXPECT_GE(others, 3) << "the map shows too few other markers to tell";
        Play("go to state Hub");
    }
}

}  // namespace
