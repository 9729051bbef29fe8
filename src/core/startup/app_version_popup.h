// The version pop-up of start-up. The root object holds it, in the boot scene.
#pragma once

#include "core/startup/version_to_server.h"
#include "engine/scene/component.h"

namespace Engine {
class Text;
}

namespace Studio::Accounts {

/// Where start-up ends when this version of the app is no longer served, or its record carries a message.
/// It shows before any texts have been downloaded.
class AppVersionPopup : public Engine::Component {
public:
    static void Describe(Engine::Type<AppVersionPopup>& type);

    /// With no record it asks for an update.
    void ShowPopup(const std::optional<Core::VersionToServerEntry>& version);

    void Quit() const;
    void GoToStore() const;

private:
    Engine::Ref<Engine::Text> PopupHeader;
    Engine::Ref<Engine::Text> PopupBody;
    Engine::Ref<Engine::SceneObject> CloseButton;
    Engine::Ref<Engine::SceneObject> GoToStoreButton;
};

}  // namespace Studio::Accounts
