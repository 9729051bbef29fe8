/*
 * Imitates a client whose start completes on the next update, with its flag, count and callback in
 * one application-wide State. Init stores the hide callback at once, and CoverGame calls it.
 */
#include "platform/device/social_client.h"

#include "engine/application/globals.h"
#include "engine/async/waits.h"

namespace Platform::SocialClient {
namespace {

struct State {
    bool Initialized = false;
    int Activations = 0;
    std::function<void(bool)> OnHideGame;
};

State& Client() {
    return Engine::Global<State>();
}

Engine::Task<> InitAsync(std::function<void()> onInit) {
    co_await Engine::NextUpdate();
    // Set before the callback, so that `onInit` already finds IsInitialized() true.
    Client().Initialized = true;
    if (onInit) onInit();
}

}  // namespace

bool IsInitialized() {
    return Client().Initialized;
}

void Init(std::function<void()> onInit, std::function<void(bool isGameShown)> onHideGame) {
    Client().OnHideGame = std::move(onHideGame);
    InitAsync(std::move(onInit)).Forget();
}

void ActivateApp() {
    ++Client().Activations;
}

int Activations() {
    return Client().Activations;
}

void CoverGame(bool covered) {
    // The callback takes whether the game is shown, the reverse of `covered`. Before Init there is
    // none to call.
    if (Client().OnHideGame) Client().OnHideGame(!covered);
}

}  // namespace Platform::SocialClient
