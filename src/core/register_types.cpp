/*
 * Enters the core's types in the registry that the caller passes in, pairing each class with a
 * text name. It keeps no state of its own.
 */
#include "core/register_types.h"

#include "core/back_button/system_button_events.h"
#include "core/device/device_performance_evaluator.h"
#include "core/device/kernel.h"
#include "core/diagnostics/diagnostics.h"
#include "core/events/game_event.h"
#include "core/events/inspectable_event.h"
#include "core/input_gate.h"
#include "core/startup/app_version_popup.h"
#include "core/startup/loading_screen.h"
#include "core/startup/third_party_systems.h"
#include "engine/reflect/type_registry.h"

namespace Studio::Core {

void RegisterTypes(Engine::TypeRegistry& registry) {
    // The names are literals, not derived from the classes, so renaming a class leaves its
    // registered name as it was until the literal is changed too.
    registry.Add<Kernel>("Kernel");
    registry.Add<DevicePerformanceEvaluator>("DevicePerformanceEvaluator");

    registry.Add<EventSystemSingleton>("EventSystemSingleton");
    registry.Add<InputGroupComponent>("InputGroupComponent");
    registry.Add<InputGroups>("InputGroups");
    registry.Add<ReadingWindow>("ReadingWindow");

    registry.Add<GameEvent>("GameEvent");
    // The `_Transform` forms are types of their own, so the entry of the plain form does not cover
    // them.
    registry.Add<GameEvent_Transform>("GameEvent_Transform");
    registry.Add<GameEventListener>("GameEventListener");
    registry.Add<GameEventListener_Transform>("GameEventListener_Transform");
    registry.Add<InspectableEvent>("InspectableEvent");
    registry.Add<LoadingScreen>("LoadingScreen");
    registry.Add<ThirdPartySystems>("ThirdPartySystems");
    // The registered name leaves out the namespace, so a class of the same name in another
    // namespace would need a different one here.
    registry.Add<Accounts::AppVersionPopup>("AppVersionPopup");
    registry.Add<SystemButtonEventsHandler>("SystemButtonEventsHandler");
    registry.Add<SystemButtonEventsCaller>("SystemButtonEventsCaller");
    registry.Add<FPSDisplay>("FPSDisplay");
    registry.Add<DeviceInfoGetter>("DeviceInfoGetter");
    registry.Add<TestLoader>("TestLoader");
}

}  // namespace Studio::Core
