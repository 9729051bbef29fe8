// The social network's own client, which logs the player in and shows its screens over the game. The desktop has none:
// this stand-in initialises on the next frame and never covers the game by itself.
#pragma once

#include <functional>

namespace Platform::SocialClient {

bool IsInitialized();

/// `onInit` follows on a later frame; `onHideGame` whenever the client's own screen opens (false) or closes (true).
void Init(std::function<void()> onInit, std::function<void(bool isGameShown)> onHideGame);

/// Tells the network that the game has been opened.
void ActivateApp();
int Activations();

/// What the client does when its own screen covers the game or leaves it. The desktop client has no screen of its own;
/// tests and scripts play it.
void CoverGame(bool covered);

}  // namespace Platform::SocialClient
