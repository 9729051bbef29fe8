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
    /// While a question is asked above the wait (the store's own purchase dialog), the wait still holds the input
    /// under it, but its hourglass steps aside: alone over the dialog it would read as a stray, or as the dialog busy.
    static void SetAskedAbove(bool asked);

private:
    void OnWake() override;
    void ShowIndicator() const;

    /// Inactive until shown.
    Engine::Ref<Engine::SceneObject> Content;
    /// The hourglass inside the content.
    Engine::Ref<Engine::SceneObject> Indicator;
    bool AskedAbove_ = false;
};

}  // namespace Studio::Presentation
