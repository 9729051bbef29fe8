/*
 * Adds the settings screen's config, components and credits table to the engine's type registry,
 * each under a fixed name.
 */
#include "screens/settings/register_types.h"

#include "engine/reflect/type_registry.h"
#include "screens/settings/avatar_selection.h"
#include "screens/settings/credits_table.h"
#include "screens/settings/credits_view.h"
#include "screens/settings/profile_name_input.h"
#include "screens/settings/settings_menu.h"

namespace Korvex::SettingsScreens {

using namespace Studio::Presentation;

// Each name is a literal of its own, so renaming a class in C++ leaves its registered name as it
// was. A new component of this screen needs a line here to be registered along with the others.
void RegisterTypes(Engine::TypeRegistry& registry) {
    registry.Add<SettingsConfig>("SettingsConfig");
    registry.Add<SettingsMenu>("SettingsMenu");
    registry.Add<ProfileNameInput>("ProfileNameInput");
    registry.Add<AvatarSelection>("AvatarSelection");
    registry.Add<AvatarClassOption>("AvatarClassOption");
    registry.Add<AvatarFrameOption>("AvatarFrameOption");
    registry.Add<CreditsTable>("CreditsTable");
    registry.Add<CreditsView>("CreditsView");
    registry.Add<CreditsItem>("CreditsItem");
    registry.Add<GraphicsToggle>("GraphicsToggle");
    registry.Add<PowerToggle>("PowerToggle");
    registry.Add<GraphicsToggleGroup>("GraphicsToggleGroup");
    registry.Add<PowerToggleGroup>("PowerToggleGroup");
}

}  // namespace Korvex::SettingsScreens
