/*
 * Starts the social network's client when the component wakes, or only reports the app as active
 * if the client is already running.
 */
#include "online/popups/facebook_component.h"

#include "core/studio_debug.h"
#include "engine/application/application.h"
#include "engine/reflect/type.h"
#include "platform/device/social_client.h"

namespace Studio::Accounts {

void FacebookComponent::Describe(Engine::Type<FacebookComponent>& /*type*/) {}

void FacebookComponent::OnWake() {
    if (Platform::SocialClient::IsInitialized()) {
        Platform::SocialClient::ActivateApp();
    } else {
        Platform::SocialClient::Init(&FacebookComponent::InitCallback, &FacebookComponent::OnHideUnity);
    }
}

void FacebookComponent::InitCallback() {
    // The callback can arrive without a working client, so the state is checked again before
    // activation.
    if (Platform::SocialClient::IsInitialized()) {
        Platform::SocialClient::ActivateApp();
    } else {
        Core::StudioDebug::Log("The social network's client failed to initialise");
    }
}

void FacebookComponent::OnHideUnity(bool isGameShown) {
    // A scale of 0 stops scaled game time while the game is hidden.
    Engine::Time().Scale = isGameShown ? 1.0f : 0.0f;
}

}  // namespace Studio::Accounts
