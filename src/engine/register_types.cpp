/*
 * Registers the engine's classes under the names that content uses, some here and the rest through
 * the animation, render and interface folders. A name that is already taken throws, so this runs
 * once for each registry.
 */
#include "engine/register_types.h"

#include "engine/animation/register_types.h"
#include "engine/assets/template.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/register_types.h"
#include "engine/ui/register_types.h"

namespace Engine {

void RegisterTypes(TypeRegistry& registry) {
    registry.Add<Template>("Template");
    registry.Add<SceneTemplate>("Scene");
    RegisterAnimationTypes(registry);
    RegisterRenderTypes(registry);
    RegisterInterfaceTypes(registry);
    registry.Add<AudioClip>("AudioClip");
    registry.Add<AudioMixer>("AudioMixer");
}

}  // namespace Engine
