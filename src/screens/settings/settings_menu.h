#pragma once

#include "core/device/device_profile.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"
#include "world/hub/i_avatar_choices.h"

namespace Engine {
class Button;
class Image;
class ScrollRect;
class Slider;
class Text;
class Toggle;
}  // namespace Engine

namespace Studio::Presentation {

class AvatarSelection;
class CreditsView;
class TabButtons;
class SettingsMenu;

/// Prices and limits of the profile panel.
class SettingsConfig : public Engine::Asset {
public:
    static void Describe(Engine::Type<SettingsConfig>& type);

    /// In hard currency.
    int PlayerRenameCost = 0;
};

/// One choice of the graphics row.
class GraphicsToggle : public Engine::Component {
public:
    static void Describe(Engine::Type<GraphicsToggle>& type);

    /// Bound to the toggle's change; only a toggle that ends up on passes its level on.
    void OnClick();

    Core::DeviceGraphicsLevel Level = Core::DeviceGraphicsLevel::Low;
    Engine::Ref<Engine::Toggle> Toggle;
    /// Shown on the device's own level.
    Engine::Ref<Engine::SceneObject> Default;
    /// The menu it lies in when none is set.
    Engine::Ref<SettingsMenu> Parent;
};

/// One choice of the power row.
class PowerToggle : public Engine::Component {
public:
    static void Describe(Engine::Type<PowerToggle>& type);

    void OnClick();

    Core::DevicePowerProfile Level = Core::DevicePowerProfile::Low;
    Engine::Ref<Engine::Toggle> Toggle;
    Engine::Ref<Engine::SceneObject> Default;
    /// The menu it lies in when none is set.
    Engine::Ref<SettingsMenu> Parent;
};

class GraphicsToggleGroup : public Engine::Component {
public:
    static void Describe(Engine::Type<GraphicsToggleGroup>& type);

    /// Collects the row's toggles, inactive ones too, and marks the one for `defaultLevel`.
    void Setup(Core::DeviceGraphicsLevel defaultLevel);
    /// Turns on exactly the toggles of `level`, raising no change.
    void SetToggleWithoutNotify(Core::DeviceGraphicsLevel level);

    std::vector<Engine::Ref<GraphicsToggle>> Toggles;
};

class PowerToggleGroup : public Engine::Component {
public:
    static void Describe(Engine::Type<PowerToggleGroup>& type);

    void Setup(Core::DevicePowerProfile defaultLevel);
    void SetToggleWithoutNotify(Core::DevicePowerProfile level);

    std::vector<Engine::Ref<PowerToggle>> Toggles;
};

/// The town's profile-and-settings screen: the account, the volumes, the switches, the graphics and power levels.
/// Every showing reads its values afresh; the device-local choices are kept in the preferences.
class SettingsMenu : public Engine::Component, public Korvex::Buildings::IAvatarChoices {
public:
    static void Describe(Engine::Type<SettingsMenu>& type);

    void SetupAvatars() override;
    void CleanAvatars() override;
    std::shared_ptr<Engine::Sprite> AvatarFrameFor(const std::string& saved) const override;

    static constexpr const char* CombatBloodEffectsPref = "CombatBloodEffects";
    static constexpr const char* CombatBAttackRangePref = "CombatAttackRange";
    static constexpr const char* GraphicsOverridePref = "GraphicsOverride";
    static constexpr const char* PowerOverridePref = "PowerOverride";

    /// The form in which an account id is shown: reversed, then its halves swapped. No key: it only hides the id from a
    /// glance.
    static std::string EncryptID(std::string_view id);
    /// A volume of 0 to 1 as a whole percentage, halves going to the even neighbour.
    static int VolumePercent(float value);

    void OnMusicVolumeChanged();
    void OnSFXVolumeChanged();
    void NotificationToggle();
    void OnBloodEffectsToggle(bool value);
    void OnAttackRangeToggle(bool value);
    void OnGraphicsLevelChanged(Core::DeviceGraphicsLevel level);
    void OnPowerLevelChanged(Core::DevicePowerProfile level);
    void UpdateGraphicsLevel(Core::DeviceGraphicsLevel value);
    void ConfirmGraphicsChange();
    void CancelGraphicsChange();
    void CopyUID();
    void UpdateName();
    Engine::Task<> InitialiseAvatarAsync();
    void Close();
    Engine::Task<> PopulateCredits();

    Engine::Ref<Engine::SceneObject> Parent;
    std::shared_ptr<SettingsConfig> Config;
    Engine::Ref<Engine::Text> UserID;
    Engine::Ref<Engine::Text> Level;
    Engine::Ref<Engine::Text> Version;
    Engine::Ref<Engine::Text> MusicValue;
    Engine::Ref<Engine::Text> SFXValue;
    Engine::Ref<Engine::Text> ProfileName;
    /// A line under the account buttons: it answers a tap whose effect is out of sight (the clipboard, a message).
    Engine::Ref<Engine::Text> Note;
    Engine::Ref<Engine::ScrollRect> MainScroll;
    Engine::Ref<Engine::Slider> MusicSlider;
    Engine::Ref<Engine::Slider> SFXSlider;
    Engine::Ref<Engine::Toggle> NotificationsToggle;
    Engine::Ref<Engine::Toggle> CombatBloodEffectsToggle;
    Engine::Ref<Engine::Toggle> CombatAttackRangeToggle;
    Engine::Ref<GraphicsToggleGroup> GraphicsGroup;
    Engine::Ref<PowerToggleGroup> PowerGroup;
    Engine::Ref<Engine::Button> AccountsButton;
    /// Shown once the credits are there to see.
    Engine::Ref<Engine::SceneObject> CreditsButton;
    Engine::Ref<CreditsView> Credits;
    Engine::Ref<TabButtons> Tabs;
    Engine::Ref<AvatarSelection> AvatarSelection;
    Engine::Ref<Engine::Image> AvatarFrameImage;
    Engine::Ref<Engine::Image> AvatarClassImage;

    Core::DeviceGraphicsLevel PendingGraphicsValue = Core::DeviceGraphicsLevel::Low;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OpenAccountOptions();
    void SetHubCameraEnabled(bool enabled);
};

}  // namespace Studio::Presentation
