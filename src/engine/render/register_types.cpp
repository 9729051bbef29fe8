/*
 * Enters the drawing classes in a type registry, tying each class to the string that content uses
 * to name it. The strings match the class names but are written out by hand, so renaming a class
 * leaves content valid as long as its string stays.
 */
#include "engine/render/register_types.h"

#include "engine/reflect/type_registry.h"
#include "engine/render/camera.h"
#include "engine/render/collider.h"
#include "engine/render/drawing.h"
#include "engine/render/lighting.h"
#include "engine/render/post_processing.h"
#include "engine/render/renderers/line_renderer.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/renderers/particle_system.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/render_texture.h"

namespace Engine {

// The base class Renderer is not entered, only kinds of it that can be drawn. The effects of a
// PostProcessProfile are not entered either, since the profile holds them by value.
void RegisterRenderTypes(TypeRegistry& registry) {
    registry.Add<Texture>("Texture");
    registry.Add<Sprite>("Sprite");
    registry.Add<RenderTexture>("RenderTexture");
    registry.Add<Shader>("Shader");
    registry.Add<Material>("Material");
    registry.Add<Mesh>("Mesh");
    registry.Add<Model>("Model");
    registry.Add<Atmosphere>("Atmosphere");
    registry.Add<RenderQuality>("RenderQuality");
    registry.Add<PostProcessProfile>("PostProcessProfile");

    registry.Add<Camera>("Camera");
    registry.Add<Light>("Light");
    registry.Add<PostProcessVolume>("PostProcessVolume");
    registry.Add<BoxCollider>("BoxCollider");
    registry.Add<SphereCollider>("SphereCollider");
    registry.Add<MeshRenderer>("MeshRenderer");
    registry.Add<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    registry.Add<ContactShadow>("ContactShadow");
    registry.Add<SpriteRenderer>("SpriteRenderer");
    registry.Add<LineRenderer>("LineRenderer");
    registry.Add<ParticleSystem>("ParticleSystem");
}

}  // namespace Engine
