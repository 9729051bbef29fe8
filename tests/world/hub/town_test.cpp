#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "state/state_manager.h"
#include "support/hub_fixture.h"
#include "world/hub/building_controller.h"
#include "world/hub/building_slot.h"
#include "world/hub/buildings/building_collection.h"
#include "world/hub/buildings/building_data.h"
#include "world/hub/hub_controller.h"
#include "world/hub/mini_scene.h"

namespace {

using namespace Korvex::Buildings;
using Studio::Core::CoreManager;

class Town : public Testing::HubFixture {
protected:
    BuildingSlot& Slot(const std::string& name) {
        return *Engine::Scenes().FindObject("Town/Buildings/" + name)->GetComponent<BuildingSlot>();
    }
    bool Shown(const std::string& path) { return Engine::Scenes().FindObject("Overlay/Headings/" + path) != nullptr; }
    Engine::Vec3 HeadingAt(const std::string& name) {
        return Engine::Scenes().FindObject("Overlay/Headings/" + name)->Position();
    }
};

TEST_F(Town, HeadingsFollowTheirBuildings) {
    Step(2);
    const Engine::Vec3 before = HeadingAt("Campaign");
    Play("tap at 0.5 0.55\nwait state Campaign\ngo to state Hub\nwait 1");
    EXPECT_NEAR(HeadingAt("Campaign").x, before.x, 1) << before.y << " " << HeadingAt("Campaign").y;
    EXPECT_NEAR(HeadingAt("Campaign").y, before.y, 1);
}

}  // namespace
