/*
 * A listener joins its channel on enabling and leaves it on disabling, so swapping the channel in
 * between would leave it registered with the old one.
 */
#include "core/events/game_event.h"

namespace Studio::Core {

void GameEventListener::Describe(Engine::Type<GameEventListener>& type) {
    type.Field("GameEvent", &GameEventListener::GameEvent);
    type.Field("ResponseEvent", &GameEventListener::ResponseEvent);
}

void GameEventListener::OnEnable() {
    if (GameEvent) GameEvent->RegisterEventListener(*this);
}

void GameEventListener::OnDisable() {
    if (GameEvent) GameEvent->DeregisterEventListener(*this);
}

}  // namespace Studio::Core
