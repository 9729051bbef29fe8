// Scenery drawn as a few merged meshes. `MeshCombine` merges the meshes under an object when the scene starts;
// `CombineMeshCustom` and `GrassMeshCombiner` switch merged meshes to their own baked light maps and draw order, as
// the room's lighting zone asks when it is built.
#pragma once

#include "engine/scene/component.h"

namespace Engine {
class MeshRenderer;
class Texture;
}  // namespace Engine

namespace Korvex::Combat {

class GrassMeshCombiner : public Engine::Component {
public:
    static void Describe(Engine::Type<GrassMeshCombiner>& type);

    void SetCustomBakeKeyword(bool enabled);

    std::shared_ptr<Engine::Texture> CustomLightmap;
    /// Found on the same object when not given.
    Engine::Ref<Engine::MeshRenderer> OutputMeshRenderer;

private:
    void OnStart() override { SetCustomBakeKeyword(true); }
};

class CombineMeshCustom : public Engine::Component {
public:
    static void Describe(Engine::Type<CombineMeshCustom>& type);

    /// Also switches the nested meshes and the grass.
    void SetCustomBakeKeyword(bool enabled);
    void SetSimpleDynamicKeyword(bool enabled);
    /// The draw queue of a material slot: the mesh's, its zone's and the slot's biases, within 50 of 2050.
    int RenderQueueOf(int slot) const;

    std::shared_ptr<Engine::Texture> CustomLightmap;
    std::vector<Engine::Ref<CombineMeshCustom>> CombinedChildren;
    std::vector<Engine::Ref<GrassMeshCombiner>> CombinedGrassChildren;
    Engine::Ref<Engine::MeshRenderer> OutputMeshRenderer;
    // Handed to the room's lighting zone.
    std::vector<Engine::Ref<Engine::SceneObject>> PitObjects;
    std::vector<Engine::Ref<Engine::SceneObject>> StaticLightObjects;
    std::vector<Engine::Ref<Engine::SceneObject>> DynamicLightObjects;
    int RenderPriority = 0;
    /// Weighs ten steps of `RenderPriority`.
    int ZoneRenderOffset = 0;
    std::vector<int> MultiMatRenderOffsets;
    bool EnableCustomLightmapAtStart = false;

private:
    void OnStart() override;
    Engine::MeshRenderer* Output();
};

/// Merges the meshes of the active objects under it into `CombineTarget`'s, and switches the originals off.
class MeshCombine : public Engine::Component {
public:
    static void Describe(Engine::Type<MeshCombine>& type);

    Engine::Ref<Engine::SceneObject> CombineTarget;

private:
    void OnStart() override;
};

}  // namespace Korvex::Combat
