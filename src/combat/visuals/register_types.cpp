/*
 * Adds the combat visuals' classes to the engine's type registry, each under a string that spells
 * its class name. It is one straight run of `Add` calls with no conditions, and the only state it
 * touches is the registry passed in. The entries go in blocks: attack event counts, the stage with
 * its entity visuals, animation parts, handlers mixed with effect controllers, and finally
 * commands. Nothing here ties a handler to its commands; the command runner does that while
 * playing, by C++ class and executor UID, and never through these strings.
 */
#include "combat/visuals/register_types.h"

#include "combat/visuals/animation/animation_accessor.h"
#include "combat/visuals/animation/animation_routers.h"
#include "combat/visuals/animation/attack_event_counts.h"
#include "combat/visuals/commands/scene_commands.h"
#include "combat/visuals/commands/status_commands.h"
#include "combat/visuals/effects/arc_indicators.h"
#include "combat/visuals/effects/character_local_vfx.h"
#include "combat/visuals/effects/grid_blood.h"
#include "combat/visuals/effects/line_vfx.h"
#include "combat/visuals/effects/local_vfx.h"
#include "combat/visuals/effects/smothered_flames.h"
#include "combat/visuals/effects/vfx_controllers.h"
#include "combat/visuals/entities/board_feature_note.h"
#include "combat/visuals/entities/combatant_visual.h"
#include "combat/visuals/entities/figure_aside.h"
#include "combat/visuals/entities/prop_glow.h"
#include "combat/visuals/entities/prop_visuals.h"
#include "combat/visuals/handlers/animation_visualisers.h"
#include "combat/visuals/handlers/effect_visualisers.h"
#include "combat/visuals/handlers/move_visualisers.h"
#include "combat/visuals/handlers/status_visualisers.h"
#include "combat/visuals/stage/visuals_stage.h"
#include "engine/reflect/type_registry.h"

namespace Korvex::Combat::Visuals {

// The template argument picks the class and the string is a plain literal, so the compiler doesn't
// compare the two: a renamed class needs both changed by hand. Unqualified names are looked up in
// `Korvex::Combat::Visuals` first and then in `Korvex::Combat`, where the status handlers are
// declared, so a class of the same name added to the inner namespace would be registered in place
// of the outer one.
void RegisterTypes(Engine::TypeRegistry& registry) {
    registry.Add<CEVCDuplicateAttackAnimationEventCount>("CEVCDuplicateAttackAnimationEventCount");
    registry.Add<CEVCDuplicateCriticalAnimationEventCount>("CEVCDuplicateCriticalAnimationEventCount");

    registry.Add<VisualsStage>("VisualsStage");
    registry.Add<CombatantVisual>("CombatantVisual");
    registry.Add<NonCombatantVisual>("NonCombatantVisual");
    registry.Add<PropGlowController>("PropGlowController");
    registry.Add<GlowPropertiesSetter>("GlowPropertiesSetter");
    registry.Add<EnvironmentVisual>("EnvironmentVisual");
    registry.Add<TileVisual>("TileVisual");
    registry.Add<BoardFeatureNote>("BoardFeatureNote");
    registry.Add<FigureAside>("FigureAside");
    registry.Add<CharacterLocalVFX>("CharacterLocalVFX");

    // `CESCVCombatantStatusChange` holds an `Engine::Ref` to a component of this class.
    registry.Add<AnimationAccessor>("AnimationAccessor");
    registry.Add<AnimationWaitBehaviour>("AnimationWaitBehaviour");

    registry.Add<AnimationRouter>("AnimationRouter");
    registry.Add<AnimationSoundEventRouter>("AnimationSoundEventRouter");
    registry.Add<AudioAnimEventListener>("AudioAnimEventListener");
    registry.Add<AttackHandler>("AttackHandler");

    // A handler and the commands it plays are separate types with separate entries.
    // `CESCVFlyingText`, for example, is added in this block, while the three commands it takes,
    // `CESCShowFlyingText`, `CESCShowStatChangeFlyingText` and `CESCWaitFlyingText`, come in the
    // last one.
    registry.Add<CESCVAnim>("CESCVAnim");
    registry.Add<CESCVAnimParam>("CESCVAnimParam");
    registry.Add<CESCVFace>("CESCVFace");
    registry.Add<CESCVSound>("CESCVSound");
    // Its nested `FlagToLocString` has a `Describe` of its own but no entry in this list; the same
    // goes for `StatToLocString` in `CESCVFlyingText`.
    registry.Add<CESCVCombatantStatusChange>("CESCVCombatantStatusChange");
    registry.Add<CESCVFlyingText>("CESCVFlyingText");
    registry.Add<CESCVVFX>("CESCVVFX");
    registry.Add<CESCVPersistentVisualEffect>("CESCVPersistentVisualEffect");
    registry.Add<SimpleVFXController>("SimpleVFXController");
    registry.Add<LineVFXController>("LineVFXController");
    registry.Add<TwoWayLineVFXController>("TwoWayLineVFXController");
    registry.Add<CEDeliveryVFX>("CEDeliveryVFX");
    registry.Add<InspectorVFXController>("InspectorVFXController");
    registry.Add<MultiLineVFXController>("MultiLineVFXController");
    registry.Add<LineDampener>("LineDampener");
    registry.Add<ArcIndicator>("ArcIndicator");
    registry.Add<AttackArcController>("AttackArcController");
    registry.Add<GridBloodManager>("GridBloodManager");
    registry.Add<GridBloodDecorator>("GridBloodDecorator");
    registry.Add<HazardLocalVFX>("HazardLocalVFX");
    registry.Add<SmotheredFlames>("SmotheredFlames");
    registry.Add<StaticTileLocalVFX>("StaticTileLocalVFX");
    registry.Add<NonCombatantLocalVFX>("NonCombatantLocalVFX");
    registry.Add<CESCVStaticVisualEffect>("CESCVStaticVisualEffect");
    registry.Add<CESCShowStaticVisualEffect>("CESCShowStaticVisualEffect");
    registry.Add<CESCHideStaticVisualEffect>("CESCHideStaticVisualEffect");
    registry.Add<SimplePersistentVisualEffectController>("SimplePersistentVisualEffectController");
    registry.Add<CESCVMove>("CESCVMove");
    registry.Add<CESCVMovePath>("CESCVMovePath");
    registry.Add<MovementStartInstruction>("MovementStartInstruction");
    registry.Add<MovementEndInstruction>("MovementEndInstruction");

    // The runner finds handlers by a command's exact class. A new command derived from one of
    // these therefore needs a handler registered for itself, since the base class's handler isn't
    // tried; without one it is skipped silently.
    registry.Add<CESCWaitForAttackAnimation>("CESCWaitForAttackAnimation");
    registry.Add<CESCCancelAnimMatchTarget>("CESCCancelAnimMatchTarget");
    // `CESCVCombatantStatusChange` plays this command and the three after it. This one lasts until
    // the reaction ends or a death has been held for `DeathDelay`, 0.5 seconds by default, so in a
    // series block the next item starts only after that.
    registry.Add<CESCWaitForHealthChange>("CESCWaitForHealthChange");
    registry.Add<CESCPlayHealthChange>("CESCPlayHealthChange");
    registry.Add<CESCStatusIcon>("CESCStatusIcon");
    registry.Add<CESCClearNegativeStatusIcons>("CESCClearNegativeStatusIcons");
    registry.Add<CESCShowFlyingText>("CESCShowFlyingText");
    registry.Add<CESCShowStatChangeFlyingText>("CESCShowStatChangeFlyingText");
    registry.Add<CESCWaitFlyingText>("CESCWaitFlyingText");
    registry.Add<CESCPlaySimpleVFX>("CESCPlaySimpleVFX");
    registry.Add<CESCWaitForSimpleVFX>("CESCWaitForSimpleVFX");
    registry.Add<CESCWaitForVFX>("CESCWaitForVFX");
    registry.Add<CESCPlayReturnVFX>("CESCPlayReturnVFX");
    // The ordinary and the critical impact are two classes and so two keys in the runner: a
    // handler registered for one isn't called for the other.
    registry.Add<CESCPlayAttackImpactVFX>("CESCPlayAttackImpactVFX");
    registry.Add<CESCPlayCriticalAttackImpactVFX>("CESCPlayCriticalAttackImpactVFX");
    registry.Add<CESCEntityFadeIn>("CESCEntityFadeIn");
    registry.Add<CESCCameraShake>("CESCCameraShake");
    registry.Add<CESCDelay>("CESCDelay");
    registry.Add<CESCCameraZoom>("CESCCameraZoom");
    registry.Add<CESCCameraSet>("CESCCameraSet");
    registry.Add<CESCCameraReset>("CESCCameraReset");
    registry.Add<CESCCameraPlayable>("CESCCameraPlayable");
    registry.Add<CESCCameraFocusReceivers>("CESCCameraFocusReceivers");
    // A different class from `CESCWaitForHealthChange` above, and not among the four that
    // `CESCVCombatantStatusChange` takes.
    registry.Add<CESCWaitForVisualHealthChange>("CESCWaitForVisualHealthChange");
    registry.Add<CESCSummonChildVisual>("CESCSummonChildVisual");
    registry.Add<CESCWaitForTargetVisualMove>("CESCWaitForTargetVisualMove");
}

}  // namespace Korvex::Combat::Visuals
