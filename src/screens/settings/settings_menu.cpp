/*
 * Fills the settings screen at each showing and passes the player's changes on to the audio,
 * notification, preference and device services. OnEnable reads the current values into the
 * controls, and the handlers write them back one at a time. Graphics and power toggles find their
 * menu through MenuOf and report a level to it; a graphics level above the device's default waits
 * in PendingGraphicsValue until a prompt is answered. OnDisable undoes what OnEnable did outside
 * the screen's own display: the button subscription and the hub camera's lock. Credits and the
 * avatar image load in tasks that the rest of the screen does not wait for.
 */
#include "screens/settings/settings_menu.h"

#include "screens/settings/avatar_selection.h"
#include "screens/settings/credits_view.h"

#include <cmath>

#include "core/back_button/system_button_events.h"
#include "core/core_manager.h"
#include "core/device/kernel.h"
#include "core/services/i_accounts_manager.h"
#include "core/services/i_localisation_manager.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/map_data.h"
#include "data/save/records/player_data.h"
#include "economy/popups/pop_up_handler.h"
#include "economy/popups/purchase_confirmation.h"
#include "engine/application/application.h"
#include "engine/application/preferences.h"
#include "engine/reflect/type.h"
#include "engine/render/resources/texture.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "heroes/character_factory.h"
#include "online/notifications/i_push_notification_system.h"
#include "platform/device/clipboard.h"
#include "presentation/audio/i_audio_manager.h"
#include "presentation/ui/controls/hold_button.h"
#include "state/state_manager.h"
#include "widgets/mini_scene.h"
#include "world/hub/hub_camera_drag.h"
#include "world/hub/hub_controller.h"

namespace Studio::Presentation {

using Core::CoreManager;
using Core::DeviceGraphicsLevel;
using Core::DevicePowerProfile;
using Core::Kernel;

void SettingsConfig::Describe(Engine::Type<SettingsConfig>& type) {
    type.Field("PlayerRenameCost", &SettingsConfig::PlayerRenameCost);
}

void GraphicsToggle::Describe(Engine::Type<GraphicsToggle>& type) {
    type.Field("Level", &GraphicsToggle::Level);
    type.Field("Toggle", &GraphicsToggle::Toggle, Engine::Required);
    type.Field("Default", &GraphicsToggle::Default);
    type.Field("Parent", &GraphicsToggle::Parent);
    type.Action("OnClick", &GraphicsToggle::OnClick);
}

namespace {

/// The menu that a row's toggle answers to: the authored one, else the one it lies in.
template <class Choice>
SettingsMenu* MenuOf(Choice& choice) {
    // The menu found is kept in Parent, so the search up the hierarchy is not repeated at the next
    // click.
    if (!choice.Parent) {
        const auto menus = choice.Owner().template GetComponentsInParent<SettingsMenu>();
        if (!menus.empty()) choice.Parent = menus.front();
    }
    return choice.Parent.Get();
}

}  // namespace

void GraphicsToggle::OnClick() {
    if (!Toggle || !Toggle->IsOn()) return;
    if (auto* menu = MenuOf(*this)) menu->OnGraphicsLevelChanged(Level);
}

void PowerToggle::Describe(Engine::Type<PowerToggle>& type) {
    type.Field("Level", &PowerToggle::Level);
    type.Field("Toggle", &PowerToggle::Toggle, Engine::Required);
    type.Field("Default", &PowerToggle::Default);
    type.Field("Parent", &PowerToggle::Parent);
    type.Action("OnClick", &PowerToggle::OnClick);
}

void PowerToggle::OnClick() {
    // Moving from one choice to another changes two toggles; the one that went off stops here, so
    // the menu hears of the new level only.
    if (!Toggle || !Toggle->IsOn()) return;
    if (auto* menu = MenuOf(*this)) menu->OnPowerLevelChanged(Level);
}

namespace {

template <class Choice, class Row, class Level>
void SetupRow(Row& row, Level defaultLevel) {
    // Setup runs at every showing, so without this the row would list its toggles again each time.
    row.Toggles.clear();
    for (Choice* choice : row.Owner().template GetComponentsInChildren<Choice>(Engine::Inactive::Include)) {
        row.Toggles.emplace_back(choice);
        if (choice->Default) choice->Default->SetActive(choice->Level == defaultLevel);
    }
}

template <class Row, class Level>
void SetRowWithoutNotify(Row& row, Level level) {
    for (const auto& choice : row.Toggles) {
        // Set silently, since a notified change would come back through OnClick as if the player
        // had picked the level.
        if (choice && choice->Toggle) choice->Toggle->SetIsOnWithoutNotify(choice->Level == level);
    }
}

}  // namespace

void GraphicsToggleGroup::Describe(Engine::Type<GraphicsToggleGroup>& type) {
    type.Field("Toggles", &GraphicsToggleGroup::Toggles);
}

void GraphicsToggleGroup::Setup(DeviceGraphicsLevel defaultLevel) {
    SetupRow<GraphicsToggle>(*this, defaultLevel);
}
void GraphicsToggleGroup::SetToggleWithoutNotify(DeviceGraphicsLevel level) {
    SetRowWithoutNotify(*this, level);
}

void PowerToggleGroup::Describe(Engine::Type<PowerToggleGroup>& type) {
    type.Field("Toggles", &PowerToggleGroup::Toggles);
}

void PowerToggleGroup::Setup(DevicePowerProfile defaultLevel) {
    SetupRow<PowerToggle>(*this, defaultLevel);
}
void PowerToggleGroup::SetToggleWithoutNotify(DevicePowerProfile level) {
    SetRowWithoutNotify(*this, level);
}

// This and the next two methods serve the IAvatarChoices interface, so that callers can reach the
// picker without knowing this screen. Without a picker they do nothing, or give no frame.
void SettingsMenu::SetupAvatars() {
    if (AvatarSelection) AvatarSelection->Setup();
}

void SettingsMenu::CleanAvatars() {
    if (AvatarSelection) AvatarSelection->Clean();
}

std::shared_ptr<Engine::Sprite> SettingsMenu::AvatarFrameFor(const std::string& saved) const {
    return AvatarSelection ? AvatarSelection->FrameFor(saved) : nullptr;
}

void SettingsMenu::Describe(Engine::Type<SettingsMenu>& type) {
    type.Field("Parent", &SettingsMenu::Parent);
    type.Field("Config", &SettingsMenu::Config);
    type.Field("UserID", &SettingsMenu::UserID);
    type.Field("Level", &SettingsMenu::Level);
    type.Field("Version", &SettingsMenu::Version);
    type.Field("MusicValue", &SettingsMenu::MusicValue);
    type.Field("SFXValue", &SettingsMenu::SFXValue);
    type.Field("ProfileName", &SettingsMenu::ProfileName);
    type.Field("Note", &SettingsMenu::Note);
    type.Field("MainScroll", &SettingsMenu::MainScroll);
    type.Field("MusicSlider", &SettingsMenu::MusicSlider);
    type.Field("SFXSlider", &SettingsMenu::SFXSlider);
    type.Field("NotificationsToggle", &SettingsMenu::NotificationsToggle);
    type.Field("CombatBloodEffectsToggle", &SettingsMenu::CombatBloodEffectsToggle);
    type.Field("CombatAttackRangeToggle", &SettingsMenu::CombatAttackRangeToggle);
    type.Field("GraphicsGroup", &SettingsMenu::GraphicsGroup);
    type.Field("PowerGroup", &SettingsMenu::PowerGroup);
    type.Field("AccountsButton", &SettingsMenu::AccountsButton);
    type.Field("CreditsButton", &SettingsMenu::CreditsButton);
    type.Field("Credits", &SettingsMenu::Credits);
    type.Field("Tabs", &SettingsMenu::Tabs);
    type.Field("AvatarSelection", &SettingsMenu::AvatarSelection);
    type.Field("AvatarFrameImage", &SettingsMenu::AvatarFrameImage);
    type.Field("AvatarClassImage", &SettingsMenu::AvatarClassImage);
    // Graphics and power changes have no action here, because their toggles call the menu
    // directly.
    type.Action("OnMusicVolumeChanged", &SettingsMenu::OnMusicVolumeChanged);
    type.Action("OnSFXVolumeChanged", &SettingsMenu::OnSFXVolumeChanged);
    type.Action("NotificationToggle", &SettingsMenu::NotificationToggle);
    type.Action("OnBloodEffectsToggle", &SettingsMenu::OnBloodEffectsToggle);
    type.Action("OnAttackRangeToggle", &SettingsMenu::OnAttackRangeToggle);
    type.Action("CopyUID", &SettingsMenu::CopyUID);
    type.Action("Close", &SettingsMenu::Close);
}

// With an odd length the second half is the longer one: "ABCDE" reverses to "EDCBA", splits into
// "ED" and "CBA", and comes out as "CBAED". An empty id stays empty.
std::string SettingsMenu::EncryptID(std::string_view id) {
    if (id.empty()) return {};
    const std::string reversed(id.rbegin(), id.rend());
    const size_t half = reversed.size() / 2;
    return reversed.substr(half) + reversed.substr(0, half);
}

// 0.125 gives 12.5 and is shown as 12, while 0.375 gives 37.5 and is shown as 38.
int SettingsMenu::VolumePercent(float value) {
    // The default rounding mode sends halves to the even neighbour.
    return static_cast<int>(std::nearbyint(static_cast<double>(value) * 100.0));
}

void SettingsMenu::OnEnable() {
    if (Tabs) Tabs->Setup({"profile", "settings", "credits"}, "profile");
    if (Note) Note->SetText({});
    if (MainScroll) MainScroll->SetNormalizedPosition({0, 1});
    if (Credits) Credits->Owner().SetActive(false);
    // Not awaited, so the rest of the screen is filled while the credits load.
    PopulateCredits().Forget();
    if (auto* audio = CoreManager::AudioManager()) {
        // Unlike the toggles further down, the sliders are set with notification. A change handler
        // that runs because of it just writes back the volume that was read.
        if (MusicSlider) MusicSlider->SetValue(audio->GetGroupVolume(SoundGroup::Music));
        if (SFXSlider) SFXSlider->SetValue(audio->GetGroupVolume(SoundGroup::SFX));
    }
    // An unchanged value raises no change, so the numbers are shown here too.
    if (MusicValue && MusicSlider) MusicValue->SetText(std::to_string(VolumePercent(MusicSlider->Value())));
    if (SFXValue && SFXSlider) SFXValue->SetText(std::to_string(VolumePercent(SFXSlider->Value())));
    // Keeps drags on this screen from moving the hub behind it; OnDisable gives the camera back.
    SetHubCameraEnabled(false);

    auto* accounts = CoreManager::AccountsManager();
    // Without a signed-in user the id is empty, and the label shows its text with nothing filled
    // in.
    const std::string id = accounts && accounts->CurrentUser() ? accounts->UserID() : std::string();
    if (UserID) UserID->SetText(Localised("SETTINGS_ACCOUNTID", EncryptID(id)));
    auto* database = CoreManager::DB();
    const auto map = database ? database->Get<Korvex::Map::MapData>() : nullptr;
    // LoopIndex counts from 0 and the label from 1, so index 0 reads as level 1, as does a missing
    // map record.
    if (Level) Level->SetText(Localised("SETTINGS_LEVEL", (map ? map->LoopIndex.Value() : 0) + 1));
    if (Version) Version->SetText(Engine::App().Options().Version);

    // The switches are set silently, so that opening the screen does not store or send a setting
    // the player never touched.
    if (auto* notifications = CoreManager::PushNotifications(); notifications && NotificationsToggle)
        NotificationsToggle->SetIsOnWithoutNotify(notifications->CheckNotifiationsEnabled());
    // Both combat switches count as on until the player has turned them off, hence the fallback of
    // 1.
    if (CombatBloodEffectsToggle)
        CombatBloodEffectsToggle->SetIsOnWithoutNotify(Engine::Prefs().GetInt(CombatBloodEffectsPref, 1) == 1);
    if (CombatAttackRangeToggle)
        CombatAttackRangeToggle->SetIsOnWithoutNotify(Engine::Prefs().GetInt(CombatBAttackRangePref, 1) == 1);

    // Setup has to come first: it collects the toggles that SetToggleWithoutNotify then goes
    // through. The default level only places the marker, while the current level decides which
    // toggle is on.
    if (GraphicsGroup) {
        GraphicsGroup->Setup(Kernel::DefaultGraphicsLevel());
        GraphicsGroup->SetToggleWithoutNotify(Kernel::GraphicsLevel());
    }
    if (PowerGroup) {
        PowerGroup->Setup(Kernel::DefaultPowerProfile());
        PowerGroup->SetToggleWithoutNotify(Kernel::PowerProfile());
    }
    // Paired with the Clear in OnDisable, so repeated showings do not pile up subscriptions and
    // open the account options several times for one tap.
    if (AccountsButton) AccountsButton->Clicked.Subscribe(this, &SettingsMenu::OpenAccountOptions);
    // The looks to choose from grow as heroes are met, so the picker is filled at each showing.
    if (AvatarSelection) AvatarSelection->Setup();
    InitialiseAvatarAsync().Forget();
    UpdateName();
}

// The picker is cleaned when the screen is destroyed, not each time it is hidden.
void SettingsMenu::OnDestroy() {
    if (AvatarSelection) AvatarSelection->Clean();
}

void SettingsMenu::OnDisable() {
    if (AccountsButton) AccountsButton->Clicked.Clear();
    // The core manager can already be gone when the screen is disabled during shutdown, and the
    // hub is looked up through it.
    if (!CoreManager::IsNull()) SetHubCameraEnabled(true);
}

// Switches only the drag component, so the camera itself goes on rendering. If the hub, its scene,
// the camera or the component is missing, nothing happens.
void SettingsMenu::SetHubCameraEnabled(bool enabled) {
    auto* hub = CoreManager::Get<Korvex::Buildings::HubController>();
    auto* scene = hub ? hub->GetMiniScene("Hub") : nullptr;
    if (!scene || !scene->Camera) return;
    if (auto* drag = scene->Camera->Owner().GetComponent<Korvex::Buildings::HubCameraDrag>()) drag->SetEnabled(enabled);
}

void SettingsMenu::OpenAccountOptions() {
    if (auto* accounts = CoreManager::AccountsManager()) accounts->ShowInGameAccountOptions();
}

Engine::Task<> SettingsMenu::PopulateCredits() {
    // Hidden first, so the button cannot open a column that is still empty. If there is no credits
    // view it stays hidden.
    if (CreditsButton) CreditsButton->SetActive(false);
    if (!Credits) co_return;
    // The column is built only once, so a later showing has to send it back to the top itself.
    Credits->ResetScroll();
    co_await Credits->PopulateCredits();
    if (CreditsButton) CreditsButton->SetActive(true);
}

// Parent, when set, is the object to hide in place of the menu's own.
void SettingsMenu::Close() {
    if (Parent)
        Parent->SetActive(false);
    else
        Owner().SetActive(false);
}

void SettingsMenu::OnMusicVolumeChanged() {
    if (!MusicSlider) return;
    if (auto* audio = CoreManager::AudioManager()) audio->SetGroupVolume(SoundGroup::Music, MusicSlider->Value());
    if (MusicValue) MusicValue->SetText(std::to_string(VolumePercent(MusicSlider->Value())));
}

void SettingsMenu::OnSFXVolumeChanged() {
    if (!SFXSlider) return;
    if (auto* audio = CoreManager::AudioManager()) audio->SetGroupVolume(SoundGroup::SFX, SFXSlider->Value());
    if (SFXValue) SFXValue->SetText(std::to_string(VolumePercent(SFXSlider->Value())));
}

void SettingsMenu::NotificationToggle() {
    if (!NotificationsToggle) return;
    if (auto* notifications = CoreManager::PushNotifications())
        notifications->SetNotificationsEnabled(NotificationsToggle->IsOn());
}

void SettingsMenu::OnBloodEffectsToggle(bool value) {
    // Stored as 1 or 0 to match OnEnable, which takes 1 alone as on.
    Engine::Prefs().SetInt(CombatBloodEffectsPref, value ? 1 : 0);
}

void SettingsMenu::OnAttackRangeToggle(bool value) {
    Engine::Prefs().SetInt(CombatBAttackRangePref, value ? 1 : 0);
}

void SettingsMenu::OnGraphicsLevelChanged(DeviceGraphicsLevel level) {
    // Picking the current level again needs neither a prompt nor a new render pipeline.
    if (level == Kernel::GraphicsLevel()) return;
    // Relies on the levels being declared from lowest to highest. Anything up to the device's
    // default is applied at once; only a higher one has to be confirmed.
    if (level <= Kernel::DefaultGraphicsLevel()) {
        UpdateGraphicsLevel(level);
        return;
    }
    // Kept until the prompt is answered. Meanwhile the row already shows the new choice, though
    // the kernel still runs at the old level.
    PendingGraphicsValue = level;
    auto* popups = CoreManager::Get<Shop::PopUpHandler>();
    auto* prompt = popups ? popups->RequestPopUp(Core::ProjectSpecific::PopUpType::BasicConfirmation,
                                                 "SETTINGS_GRAPHICS_WARNING_H", "SETTINGS_GRAPHICS_WARNING_B",
                                                 "SETTINGS_GRAPHICS_WARNING_BUTTON", -1)
                          : nullptr;
    // With no prompt there is no way to confirm, so the row goes back to the level in force.
    if (!prompt) {
        CancelGraphicsChange();
        return;
    }
    // Looks the handler up at the moment of the tap instead of holding on to a pointer from when
    // the prompt opened.
    const auto close = [] {
        if (auto* handler = CoreManager::Get<Shop::PopUpHandler>()) handler->RemovePopUp();
    };
    if (prompt->Confirm)
        prompt->Confirm->Clicked.Subscribe(this, [this, close] {
            close();
            ConfirmGraphicsChange();
        });
    // The cancel button, the background and the system's back button all end here, so each way of
    // leaving the prompt also resets the row.
    const auto cancel = [this, close] {
        close();
        CancelGraphicsChange();
    };
    if (prompt->Cancel) prompt->Cancel->Clicked.Subscribe(this, cancel);
    if (prompt->BGButton) prompt->BGButton->Clicked.Subscribe(this, cancel);
    if (prompt->SystemButtonHandler) prompt->SystemButtonHandler->BackButtonPressed.Subscribe(this, cancel);
}

void SettingsMenu::UpdateGraphicsLevel(DeviceGraphicsLevel value) {
    Kernel::SetGraphicsLevel(value);
    // Choosing the default removes the override instead of storing it, so the preference exists
    // only while the player's level differs from the device's own.
    if (value == Kernel::DefaultGraphicsLevel()) {
        Engine::Prefs().DeleteKey(GraphicsOverridePref);
    } else {
        // Saved as the enumerator's number, so renumbering the levels would change the meaning of
        // choices already stored.
        Engine::Prefs().SetInt(GraphicsOverridePref, static_cast<int>(value));
    }
    // Comes after SetGraphicsLevel, so the pipeline is refreshed with the new level already in
    // place.
    if (!StateManagement::StateManager::IsNull())
        StateManagement::StateManager::Instance()->UpdateRenderPipelineAsset();
}

void SettingsMenu::ConfirmGraphicsChange() {
    UpdateGraphicsLevel(PendingGraphicsValue);
}

void SettingsMenu::CancelGraphicsChange() {
    // The kernel's level was never changed, so putting the row back is all there is to undo.
    if (GraphicsGroup) GraphicsGroup->SetToggleWithoutNotify(Kernel::GraphicsLevel());
}

// Applied at once whatever the level, with no prompt, and stored by the same rule as the graphics
// level: the default leaves no override. The frame rate is updated last, once the new profile is
// set.
void SettingsMenu::OnPowerLevelChanged(DevicePowerProfile level) {
    Kernel::SetPowerProfile(level);
    if (level == Kernel::DefaultPowerProfile()) {
        Engine::Prefs().DeleteKey(PowerOverridePref);
    } else {
        Engine::Prefs().SetInt(PowerOverridePref, static_cast<int>(level));
    }
    Kernel::UpdateTargetFramerate();
}

void SettingsMenu::CopyUID() {
    auto* accounts = CoreManager::AccountsManager();
    const std::string id = accounts && accounts->CurrentUser() ? accounts->UserID() : std::string();
    // Copies the id in the same form as the label shows it. Without an id the clipboard is left
    // alone and the note says so.
    if (!id.empty()) Platform::Clipboard::SetText(EncryptID(id));
    if (Note) Note->SetText(Localised(id.empty() ? "SETTINGS_NO_ID" : "SETTINGS_ID_COPIED"));
}

// Called at each showing and again by the rename panel once a new name is saved. Without a profile
// the label keeps its text.
void SettingsMenu::UpdateName() {
    auto* database = CoreManager::DB();
    const auto profile = database ? database->Get<Data::Database::ProfileData>() : nullptr;
    if (ProfileName && profile) ProfileName->SetText(profile->GetName());
}

Engine::Task<> SettingsMenu::InitialiseAvatarAsync() {
    auto* database = CoreManager::DB();
    const auto profile = database ? database->Get<Data::Database::ProfileData>() : nullptr;
    if (profile && AvatarFrameImage && AvatarSelection) {
        // An unknown frame leaves the present image in place instead of blanking it.
        if (auto frame = AvatarSelection->FrameFor(profile->AvatarFrame_.Value())) AvatarFrameImage->Sprite = frame;
    }
    auto* factory = CoreManager::Get<Korvex::Characters::CharacterFactory>();
    if (!profile || !factory || !AvatarClassImage) co_return;
    // A profile with no class chosen yet is shown as "Class_Gunslinger".
    const std::string chosen = profile->AvatarClass_.Value();
    const auto sprite = co_await factory->GetCharacterImage(Korvex::Characters::CharacterSubObjectTypes::Thumb,
                                                            chosen.empty() ? "Class_Gunslinger" : chosen,
                                                            profile->AvatarFaction_.Value());
    // The image is tested again because it may have gone while the sprite was loading; if no
    // sprite came, the old one stays.
    if (AvatarClassImage && sprite) AvatarClassImage->Sprite = sprite;
}

}  // namespace Studio::Presentation
