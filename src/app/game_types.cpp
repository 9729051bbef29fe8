/*
 * Fills a registry with the engine's classes, then those of each module, then the application's
 * own, so that content can refer to them by name. `GameTypes` does this once and keeps the result
 * for the rest of the run, and the launch options pass its address to the engine. A new class has
 * to be added either here or in the function of its module before content can name it.
 */
#include "app/game_types.h"

#include "app/boot/blackboard.h"
#include "app/boot/mv_core_manager.h"
#include "app/boot/mv_screen_transition.h"
#include "app/boot/save_upgrader.h"
#include "app/cheats/cheat_menu.h"
#include "app/cheats/combat_cheat_menu.h"
#include "app/cheats/development_only.h"
#include "app/dev/animation_viewer.h"
#include "app/dev/graphics_dev_tools.h"
#include "app/dev/randomize_equipment.h"
#include "combat/behaviours/register_types.h"
#include "combat/effects/register_types.h"
#include "combat/grid/register_types.h"
#include "combat/hud/register_types.h"
#include "combat/scene/register_types.h"
#include "combat/simulation/register_types.h"
#include "combat/visuals/register_types.h"
#include "core/register_types.h"
#include "data/content/register_types.h"
#include "data/save/register_types.h"
#include "dialogue/register_types.h"
#include "economy/register_types.h"
#include "engine/reflect/type_registry.h"
#include "engine/register_types.h"
#include "heroes/register_types.h"
#include "online/register_types.h"
#include "presentation/register_types.h"
#include "screens/buildings/register_types.h"
#include "screens/heroes/register_types.h"
#include "screens/settings/register_types.h"
#include "state/register_types.h"
#include "widgets/register_types.h"
#include "world/hub/register_types.h"
#include "world/map/register_types.h"

namespace Korvex {

// Keeps no state of its own and adds to whatever registry it is given, so a caller may fill a
// separate one without touching the shared one.
void RegisterGameTypes(Engine::TypeRegistry& registry) {
    // Each module lists its classes in a function of this same name, told apart only by the
    // namespace. A new class in a module goes into that module's list and leaves this function as
    // it is.
    Engine::RegisterTypes(registry);
    Studio::Core::RegisterTypes(registry);
    Studio::StateManagement::RegisterTypes(registry);
    Studio::Data::Database::RegisterTypes(registry);
    Studio::Data::Content::RegisterTypes(registry);
    Studio::Presentation::RegisterTypes(registry);
    Korvex::SettingsScreens::RegisterTypes(registry);
    Korvex::Characters::RegisterTypes(registry);
    Studio::Dialogue::RegisterTypes(registry);
    Studio::Online::RegisterTypes(registry);
    Korvex::Economy::RegisterTypes(registry);
    ArenaGrid::RegisterTypes(registry);
    CombatEffects::RegisterTypes(registry);
    Korvex::Combat::RegisterTypes(registry);
    Korvex::Combat::Behaviours::RegisterTypes(registry);
    Korvex::Combat::Visuals::RegisterTypes(registry);
    Korvex::Combat::Presenter::RegisterTypes(registry);
    Korvex::Combat::Hud::RegisterTypes(registry);
    Korvex::Map::RegisterTypes(registry);
    Korvex::Buildings::RegisterTypes(registry);
    Korvex::Widgets::RegisterTypes(registry);
    Korvex::HeroScreens::RegisterTypes(registry);
    Korvex::BuildingScreens::RegisterTypes(registry);

    // The application's classes are added one by one. The string is what content spells, and it is
    // separate from the C++ name: a class can be renamed freely, but a changed string cuts off
    // content that still uses the old one.
    registry.Add<MvCoreManager>("MvCoreManager");
    registry.Add<MvScreenTransition>("MvScreenTransition");
    registry.Add<SaveUpgrader>("SaveUpgrader");
    registry.Add<Blackboard>("Blackboard");
    registry.Add<BlackboardController>("BlackboardController");
    // The strings leave out the namespace, so `Cheats::CheatMenu` is plain `CheatMenu` to content.
    // Two classes with the same short name in different namespaces would need different strings.
    registry.Add<Cheats::CheatMenu>("CheatMenu");
    registry.Add<Cheats::CombatCheatMenu>("CombatCheatMenu");
    // No build switch surrounds the cheat and development classes, so they are registered in every
    // build.
    registry.Add<Cheats::DevelopmentOnly>("DevelopmentOnly");
    registry.Add<AnimationViewerCharacterDev>("AnimationViewerCharacterDev");
    registry.Add<AnimationViewerAudioListenerDev>("AnimationViewerAudioListenerDev");
    registry.Add<AnimationViewerCameraDev>("AnimationViewerCameraDev");
    registry.Add<Dev_Aim>("Dev_Aim");
    registry.Add<GraphicsPipelineControllerDev>("GraphicsPipelineControllerDev");
    // An asset class and a component class go through the same call, so one registry serves both.
    registry.Add<Prototype::Equipment>("Equipment");
    registry.Add<Prototype::RandomizeEquipment>("RandomizeEquipment");
    registry.Add<FogControllerDev>("FogControllerDev");
    registry.Add<DemoCameraLerp>("DemoCameraLerp");
    registry.Add<DemoController>("DemoController");
}

const Engine::TypeRegistry& GameTypes() {
    // Built at the first call, and once even if several threads arrive together, so it does not
    // depend on the order in which other files set up their globals. The lambda fills a registry
    // that can still change, and the result is constant from then on.
    static const Engine::TypeRegistry types = [] {
        Engine::TypeRegistry registry;
        RegisterGameTypes(registry);
        return registry;
    }();
    // The reference stays good until the program exits, which `GameOptions` relies on when it
    // stores the address.
    return types;
}

}  // namespace Korvex
