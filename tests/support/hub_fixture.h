#pragma once

#include <stdexcept>

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "support/game_fixture.h"

namespace Testing {

/// The real game with all of its services, launched by a returning player and resting in the hub.
///
/// A derived fixture's constructor can set `SavePatch` to start from something other than the default save.
class HubFixture : public GameFixture {
protected:
    HubFixture();
    void SetUp() override;

    /// Launches the game unless it is running, and waits until the loading screen has gone.
    void ReachHub();

    /// The first component of the class on the object at the path or below it, inactive ones included. Throws without
    /// one, so that a test stops at the missing screen rather than at a null reference.
    template <class T>
    static T& Find(const std::string& root) {
        Engine::SceneObject* object = Engine::Scenes().FindObject(root);
        T* found = object ? object->GetComponentInChildren<T>(Engine::Inactive::Include) : nullptr;
        if (!found) throw std::runtime_error("no such component under " + root);
        return *found;
    }

    /// Where the interface object at the path is drawn on the screen. Throws without one.
    static Engine::Rect ScreenRectAt(const std::string& path) {
        Engine::SceneObject* object = Engine::Scenes().FindObject(path);
        if (!object) throw std::runtime_error("no " + path);
        return Engine::RectTransform::Of(*object).ScreenRect();
    }

    /// JSON that is merged into the default save, after the town's guide is marked seen; null removes a member.
    std::string SavePatch = "{}";

    /// Members of a `SavePatch` for a player of the second act, whose buildings pay daily, with the calendar's reward
    /// of the day taken, so that start-up ends in the town.
    static constexpr const char* SecondActDayTaken =
        R"("MapData": {"LoopIndex": {"Value": 1}},
           "DailyLoginData": {"_ID": {"Value": "Vigil"}, "_NextClaimIndex": {"Value": 1}, "_LastClaimedTime": {"Value": 1e12}})";
};

}  // namespace Testing
