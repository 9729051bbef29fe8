// One hero slot of the team selection.
#pragma once

#include "engine/scene/component.h"
#include "world/map/roster_queries.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Korvex::Map {

class MapKorvexSelect;

class KorvexSlot : public Engine::Component {
public:
    static void Describe(Engine::Type<KorvexSlot>& type);

    /// Shows the hero, or an empty slot for null.
    Engine::Task<> Populate(Hero character);
    void Cleanup();
    /// Makes this the slot that the next pick fills, and opens the tray.
    void Click();
    /// Says whether the hero's power is enough for the encounter.
    void ShowRatingTooltip();

    const Hero& Character() const { return Character_; }

    Engine::Ref<Engine::SceneObject> Empty;
    Engine::Ref<Engine::SceneObject> Populated;
    Engine::Ref<Engine::SceneObject> Loading;
    Engine::Ref<MapKorvexSelect> Parent;
    Engine::Ref<Engine::Image> Frame;
    std::vector<Engine::Ref<Engine::Text>> Names;
    std::vector<Engine::Ref<Engine::Text>> ClassLevelInfos;
    Engine::Ref<Engine::SceneObject> Labels;
    Engine::Ref<Engine::SceneObject> SelectedObject;
    Engine::Ref<Engine::Text> Rating;
    /// The hero's portrait, where the slot would stand the hero's figure.
    Engine::Ref<Engine::Image> Portrait;
    int CurrentPopulateIndex = 0;

private:
    Hero Character_;
};

}  // namespace Korvex::Map
