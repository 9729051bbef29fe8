// The quit prompt, a confirmation of the pop-up handler that the hub opens on the back key. It sits in the hub scene.
#pragma once

#include "engine/scene/component.h"

namespace Studio::Core {

/// Asks whether to leave the game. It is the hub's answer to the back key.
class QuitHandler : public Engine::Component {
public:
    static void Describe(Engine::Type<QuitHandler>& type);

    /// Asks nothing while a change of state runs or the current state's screen has yet to come in.
    void ShowQuitPrompt();
    void Quit();

private:
    void ClosePrompt();
};

}  // namespace Studio::Core
