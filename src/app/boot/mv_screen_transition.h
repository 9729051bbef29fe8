#pragma once

#include "state/transition/screen_transition.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Korvex {

/// The game's cover. On the way from the campaign map into a battle it shows the region and the place.
class MvScreenTransition : public Studio::StateManagement::ScreenTransition {
public:
    static void Describe(Engine::Type<MvScreenTransition>& type);

private:
    void OnShow() override;

    std::vector<Engine::Ref<Engine::SceneObject>> DefaultObjects;
    std::vector<Engine::Ref<Engine::SceneObject>> CampaignObjects;
    Engine::Ref<Engine::Image> RegionImage;
    Engine::Ref<Engine::Text> NodeID;
    Engine::Ref<Engine::Text> NodeDesc;
};

}  // namespace Korvex
