// Raises a designer's event channel from a scene binding: an animation event, a timeline signal or a button.
#pragma once

#include "core/events/game_event.h"

namespace Korvex::Combat {

class GameEventInvoker : public Engine::Component {
public:
    static void Describe(Engine::Type<GameEventInvoker>& type);

    /// Does nothing until the channel has loaded.
    void InvokeGameEvent();

    std::shared_ptr<Studio::Core::GameEvent> GameEventToInvoke;
    /// Loaded when no channel is set.
    Studio::Core::AssetReferenceGameEvent GameEventRef;

private:
    void OnWake() override;
    Engine::Task<> LoadAsync();
};

}  // namespace Korvex::Combat
