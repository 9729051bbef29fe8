/*
 * Keeps the town's overlay in step with the player's profile, the daily-login feature and the
 * fades asked of it. Waking starts the avatar load and the event subscription, which last beyond a
 * single showing; enabling brings the overlay up at full opacity. Showing and hiding switch touch
 * input at once and leave the opacity to a shared fade, which may be interrupted at any point. The
 * linked widgets are mostly optional, and a missing one skips its own step.
 */
#include "world/hub/hub_ui.h"

#include "core/core_manager.h"
#include "core/feature_controller.h"
#include "core/services/i_localisation_manager.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/player_data.h"
#include "economy/daily_login/daily_login_system.h"
#include "engine/reflect/type.h"
#include "engine/render/resources/texture.h"
#include "heroes/character_factory.h"
#include "presentation/tooltips/tool_tip_components.h"
#include "presentation/ui/tweeners/simple_tweener.h"
#include "state/state_manager.h"
#include "world/map/feature_unlocks.h"

namespace Korvex::Buildings {

using Studio::Core::CoreManager;

void HubUI::Describe(Engine::Type<HubUI>& type) {
    type.Field("CheatsButton", &HubUI::CheatsButton);
    type.Field("DailyLoginButton", &HubUI::DailyLoginButton);
    type.Field("DailyLoginLocked", &HubUI::DailyLoginLocked);
    type.Field("HubWaitObject", &HubUI::HubWaitObject);
    type.Field("Settings", &HubUI::Settings);
    type.Field("AvatarFrameImage", &HubUI::AvatarFrameImage);
    type.Field("AvatarClassImage", &HubUI::AvatarClassImage);
    type.Field("AvatarClassLoadingWidget", &HubUI::AvatarClassLoadingWidget);
    type.Field("CanvasGroup", &HubUI::CanvasGroup, Engine::Required);
    type.Field("Fader", &HubUI::Fader, Engine::Required);
}

// The avatar options are set up before the avatar is filled, because filling it asks `Settings`
// for the frame. The subscription runs from wake to destruction, so disabling the overlay does not
// end it.
void HubUI::OnWake() {
    if (Settings) Settings->SetupAvatars();
    static_cast<void>(InitialiseAvatarAsync());
    Studio::Core::EventsBase::EventLoggedEvent().Subscribe(this, &HubUI::EventLogged);
}

void HubUI::OnDestroy() {
    if (Settings) Settings->CleanAvatars();
    Studio::Core::EventsBase::EventLoggedEvent().Unsubscribe(this, &HubUI::EventLogged);
}

void HubUI::OnEnable() {
    if (CheatsButton) CheatsButton->SetActive(false);
    ShowDailyLogin();
    Show(true);
}

// Button and locked chest are never both shown: with a current month, one or the other is; without
// one, neither. The note adds one to the opening loop, so loop 2 is announced as act 3.
void HubUI::ShowDailyLogin() {
    const auto* calendar = CoreManager::Get<Economy::DailyLoginSystem>();
    const bool hasMonth = calendar && calendar->GetCurrentMonth();
    const bool open = FeatureController::IsFeatureUnlocked(Feature::DailyLogin);
    if (DailyLoginButton) DailyLoginButton->SetActive(open && hasMonth);
    if (!DailyLoginLocked) return;
    DailyLoginLocked->SetActive(!open && hasMonth);
    if (auto* words = DailyLoginLocked->GetComponent<Studio::Presentation::ToolTipComponent>()) {
        // Acts are counted from one where loops are counted from nought.
        words->MessageKey =
            Studio::Presentation::Localised("CALENDAR_LOCKED_NOTE", Map::OpeningLoop(Feature::DailyLogin) + 1);
    }
}

void HubUI::OnDisable() {
    if (CheatsButton) CheatsButton->SetActive(false);
}

// Touches are taken from the first moment, even while the overlay is still fading in. The instant
// way stops the fader before setting the opacity, so that a running fade does not write over it.
void HubUI::Show(bool instant) {
    if (CanvasGroup) CanvasGroup->BlocksRaycasts = true;
    if (instant) {
        if (Fader) Fader->Stop();
        if (CanvasGroup) CanvasGroup->Alpha = 1;
        return;
    }
    static_cast<void>(FadeAsync(true));
}

void HubUI::Hide() {
    // Buttons that fade out take no taps: a finger there reaches the town behind, as the eye does.
    if (CanvasGroup) CanvasGroup->BlocksRaycasts = false;
    static_cast<void>(FadeAsync(false));
}

// Stops the running fade, lets an update pass and renews the cancellation source before the next
// tween starts. The tween's first argument is the reverse of `in`: true fades out. Without a
// canvas group, -1 is passed in place of a starting opacity.
Engine::Task<> HubUI::FadeAsync(bool in) {
    if (!Fader) co_return;
    Fader->Stop();
    co_await Engine::NextUpdate();
    Fader->ResetCancellationSource();
    // From the current opacity, so that a fade that interrupts another goes on from where that one stopped.
    static_cast<void>(Fader->TweenAsync(!in, std::nullopt, CanvasGroup ? CanvasGroup->Alpha : -1));
}

// The frame is set before any waiting; the portrait has to be fetched, and its image stays
// transparent until then. An empty saved class falls back to the gunslinger.
Engine::Task<> HubUI::InitialiseAvatarAsync() {
    auto* database = CoreManager::DB();
    const auto profile = database ? database->Get<Studio::Data::Database::ProfileData>() : nullptr;
    if (Settings && profile && AvatarFrameImage) {
        if (auto frame = Settings->AvatarFrameFor(profile->AvatarFrame_.Value())) AvatarFrameImage->Sprite = frame;
    }
    auto* factory = CoreManager::Get<Characters::CharacterFactory>();
    if (!profile || !factory || !AvatarClassImage) co_return;
    if (AvatarClassLoadingWidget) AvatarClassLoadingWidget->SetActive(true);
    AvatarClassImage->Color = Engine::Color(1.0f, 1.0f, 1.0f, 0.0f);
    const std::string chosen = profile->AvatarClass_.Value();
    const auto sprite = co_await factory->GetCharacterImage(Characters::CharacterSubObjectTypes::Thumb,
                                                            chosen.empty() ? "Class_Gunslinger" : chosen,
                                                            profile->AvatarFaction_.Value());
    // The image may have gone during the wait, so it is checked again. If no sprite came back, the
    // earlier one stays, but the loading widget is still hidden and the image made visible.
    if (!AvatarClassImage) co_return;
    if (sprite) AvatarClassImage->Sprite = sprite;
    if (AvatarClassLoadingWidget) AvatarClassLoadingWidget->SetActive(false);
    AvatarClassImage->Color = Engine::Color(1.0f);
}

}  // namespace Korvex::Buildings
