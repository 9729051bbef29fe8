/*
 * Collects the screen rectangles of the active building headings and buttons, for a message to
 * avoid. The result is a snapshot: a caller has to ask again once something has moved or appeared.
 */
#include "world/hub/towns_names_and_buttons.h"

#include "buildings/building_config.h"
#include "engine/application/application.h"
#include "engine/scene/world.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/rect_transform.h"

namespace Korvex::Buildings {

std::vector<Engine::Rect> TownsNamesAndButtons() {
    const Engine::Vec2 screen(Engine::App().ScreenSize());
    std::vector<Engine::Rect> taken;
    const auto add = [&](const Engine::SceneObject& object) {
        const auto* rect = object.GetComponent<Engine::RectTransform>();
        if (!rect || !object.ActiveInHierarchy()) return;
        const Engine::Rect area = rect->ScreenRect();
        // The limit is half the screen's area, for headings too. On a 1000 by 2000 screen a
        // rectangle of 1000 by 999 is kept, and one of 1000 by 1000 is left out.
        if (area.Size.x * area.Size.y < screen.x * screen.y / 2) taken.push_back(area);
    };
    for (const BuildingHeading* heading : Engine::Scenes().FindComponents<BuildingHeading>())
        for (const auto& shown : {heading->Default, heading->Locked, heading->Reveal})
            if (shown) add(*shown);
    for (const Engine::Button* button : Engine::Scenes().FindComponents<Engine::Button>()) add(button->Owner());
    return taken;
}

}  // namespace Korvex::Buildings
