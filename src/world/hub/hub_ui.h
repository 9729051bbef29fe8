// The overlay drawn over the town: the player's avatar, the daily-login button and a wait indicator. It fades out
// while a building is revealed and while a hub dialogue box shows, and back afterwards. On the hub scene's canvas.
// Until the campaign opens the daily rewards, a locked chest stands in their button's place and says when they open.
#pragma once

#include "core/events/events.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "widgets/town_overlay.h"
#include "world/hub/i_avatar_choices.h"

namespace Studio::Presentation {
class AlphaFader;
}

namespace Korvex::Buildings {

class HubUI : public Widgets::TownOverlay {
public:
    static void Describe(Engine::Type<HubUI>& type);

    /// At once, or fading in from where it stands.
    void Show(bool instant);
    /// Fades out from where it stands.
    void Hide();
    /// Fills the avatar; not awaited.
    Engine::Task<> InitialiseAvatarAsync();

    Engine::Ref<Engine::SceneObject> CheatsButton;
    Engine::Ref<Engine::SceneObject> DailyLoginButton;
    /// In the button's place while the feature is closed; its tooltip source is given the words.
    Engine::Ref<Engine::SceneObject> DailyLoginLocked;
    /// Shown while a building's screen loads.
    Engine::Ref<Engine::SceneObject> HubWaitObject;
    /// Offers the avatar's frames and portraits.
    Engine::Ref<IAvatarChoices> Settings;
    Engine::Ref<Engine::Image> AvatarFrameImage;
    Engine::Ref<Engine::Image> AvatarClassImage;
    Engine::Ref<Engine::SceneObject> AvatarClassLoadingWidget;
    Engine::Ref<Engine::CanvasGroup> CanvasGroup;
    Engine::Ref<Studio::Presentation::AlphaFader> Fader;

private:
    void OnWake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    void ShowDailyLogin();

    void ShowOverlay() override { Show(false); }
    void HideOverlay() override { Hide(); }
    void EventLogged(const Studio::Core::EventsBase::EventArgs& event) { FollowTownEvent(event); }
    Engine::Task<> FadeAsync(bool in);
};

}  // namespace Korvex::Buildings
