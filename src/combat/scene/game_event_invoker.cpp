/*
 * Waking starts a load that nothing waits for, so an invocation arriving before it ends finds no
 * channel and is dropped, not queued. A channel that is already set wins, and the asset reference
 * is then left unloaded.
 */
#include "combat/scene/game_event_invoker.h"

#include "engine/reflect/type.h"

namespace Korvex::Combat {

void GameEventInvoker::Describe(Engine::Type<GameEventInvoker>& type) {
    type.Field("GameEventToInvoke", &GameEventInvoker::GameEventToInvoke);
    type.Field("GameEventRef", &GameEventInvoker::GameEventRef);
    type.Action("InvokeGameEvent", &GameEventInvoker::InvokeGameEvent);
}

void GameEventInvoker::OnWake() {
    LoadAsync().Forget();
}

Engine::Task<> GameEventInvoker::LoadAsync() {
    if (GameEventToInvoke || !GameEventRef.IsValid()) co_return;
    GameEventToInvoke = co_await GameEventRef.LoadAssetAsync();
}

void GameEventInvoker::InvokeGameEvent() {
    if (GameEventToInvoke) GameEventToInvoke->Invoke();
}

}  // namespace Korvex::Combat
