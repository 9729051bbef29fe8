// The social network's client, started from the boot scene.
#pragma once

#include "engine/scene/component.h"

namespace Studio::Accounts {

/// Starts the social network's client, and stops the game's clock while that client's own screens cover it. A
/// component of the boot scene.
class FacebookComponent : public Engine::Component {
public:
    static void Describe(Engine::Type<FacebookComponent>& type);

private:
    void OnWake() override;
    static void InitCallback();
    static void OnHideUnity(bool isGameShown);
};

}  // namespace Studio::Accounts
