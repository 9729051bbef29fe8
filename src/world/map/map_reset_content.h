// The notice that names the act which has just begun. A screen's content; where it shows is up to the screen.
#pragma once

#include "state/components/state_content_component.h"

namespace Engine {
class Text;
}

namespace Korvex::Map {

class MapResetContent : public Studio::StateManagement::StateContentComponent {
public:
    static void Describe(Engine::Type<MapResetContent>& type);

    void Populate() override;
    void Depopulate() override {}
    /// Bound by the screen's own animation or controls.
    void PlayAudioMapReset();

    Engine::Ref<Engine::Text> BodyText;
};

}  // namespace Korvex::Map
