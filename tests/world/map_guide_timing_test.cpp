// A guide on the war map holds every tap from its start, shown or not. So it must speak as soon as the map has been
// drawn: a marker that stands there, untouched by a tap that a hidden line swallows, reads as a broken map.
#include "core/core_manager.h"
#include "core/services/i_dialogue_system.h"
#include "support/hub_fixture.h"
#include "world/map/map_system.h"
#include "world/map/screen/map_content.h"

namespace Korvex::Map {
namespace {

using Studio::Core::CoreManager;

class MapGuideTiming : public Testing::HubFixture {};

// The saves stand at the first mission and at the next story mission: each opens the map with a guide, the first of
// them with the region's first reveal.
TEST_F(MapGuideTiming, TheMentorSpeaksAsSoonAsTheMapTakesTaps) {
    for (const char* save : {"guide_at_map", "guide_at_next_story"}) {
        SCOPED_TRACE(save);
        Play(std::string("start from ") + save +
             "\nwait state Hub within 60\nwait no object LoadingScreen within 30\n"
             "wait 3\ngo to state Campaign");
        const auto* dialogue = CoreManager::Dialogue();
        ASSERT_TRUE(dialogue);
        StepUntil("the map to be drawn", [] {
            const auto* map = CoreManager::Get<MapSystem>();
            const MapContent* content = map ? map->Content() : nullptr;
            return content && !content->Building() && !content->AllEncountersOrdered.empty();
        });
        ASSERT_TRUE(dialogue->IsRunning()) << "no guide on the map";
        // The box slides in over a few frames after the mentor's first step.
        StepUntil("the mentor's words", [&] { return dialogue->IsBoxShown(); }, 1.0);
        Play("go to state Hub");
    }
}

}  // namespace
}  // namespace Korvex::Map
