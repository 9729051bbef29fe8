// The modal overlay shown while the game waits for a server or a store. It covers the screen, so no interface input
// gets through while it shows. Lives on the boot scene for the run.
#pragma once

#include "engine/scene/component.h"

namespace Studio::Presentation {

class ServerWait : public Engine::Component {
public:
    static void Describe(Engine::Type<ServerWait>& type);

    /// Calls are not counted: one `Hide` ends any number of `Show`s. Nothing happens without an overlay in the scene.
    static void Show();
    static void Hide();
    static bool IsShowing();

private:
    void OnWake() override;

    /// Inactive until shown.
    Engine::Ref<Engine::SceneObject> Overlay;
};

}  // namespace Studio::Presentation
