// The modal overlay shown while the game waits for a server or a store. While it shows, no interface input gets
// through. Lives on the boot scene for the run.
#pragma once

#include "engine/scene/component.h"

namespace Studio::Presentation {

class ServerWait : public Engine::Component {
public:
    static void Describe(Engine::Type<ServerWait>& type);

    /// Calls are not counted: one `Hide` ends any number of `Show`s. Without an overlay in the scene they still
    /// switch the interface's input off and on.
    static void Show();
    static void Hide();
    /// Shows it, and completes after at least that much game time, still showing; the caller hides it.
    static Engine::Task<> ShowAsync(int minimumShowTimeMilliseconds);
    static bool Showing();

private:
    void OnWake() override;

    /// Inactive until shown.
    Engine::Ref<Engine::SceneObject> Content;
};

}  // namespace Studio::Presentation
