#include "engine/register_types.h"

#include "engine/animation/register_types.h"
#include "engine/assets/template.h"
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
}

}  // namespace Engine
