// Scenery drawn as a few merged meshes. `MeshCombine` merges the meshes under an object when the scene starts;
// `CombineMeshCustom` and `GrassMeshCombiner` switch merged meshes to their own baked light maps and draw order, as
// the room's lighting zone asks when it is built. `GridAssembly` lays random floor tiles over an arena around its
// pits, for building arenas by hand.
#pragma once

#include "engine/base/geometry.h"
#include "engine/render/resources/material.h"
#include "engine/scene/component.h"

namespace Engine {
class MeshRenderer;
class Template;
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
    /// Carries the light map to the renderer; made when first needed.
    std::optional<Engine::PropertyBlock> OutputPropertyBlock;

private:
    void OnStart() override { SetCustomBakeKeyword(true); }
};

class CombineMeshCustom : public Engine::Component {
public:
    static void Describe(Engine::Type<CombineMeshCustom>& type);

    /// Also switches the nested meshes and the grass.
    void SetCustomBakeKeyword(bool enabled);
    void SetSimpleDynamicKeyword(bool enabled);
    /// Gives the mesh's probe-lit materials a black light grid, until a lighting zone gives them its own.
    void Initialize3DTexture();
    /// The draw queue of a material slot: the mesh's, its zone's and the slot's biases, within 50 of 2050.
    int RenderQueueOf(int slot) const;

    std::shared_ptr<Engine::Texture> CustomLightmap;
    std::vector<Engine::Ref<CombineMeshCustom>> CombinedChildren;
    std::vector<Engine::Ref<GrassMeshCombiner>> CombinedGrassChildren;
    Engine::Ref<Engine::MeshRenderer> OutputMeshRenderer;
    /// Carries the light map to the renderer; made when first needed.
    std::optional<Engine::PropertyBlock> OutputPropertyBlock;
    // Handed to the room's lighting zone.
    std::vector<Engine::Ref<Engine::SceneObject>> PitObjects;
    std::vector<Engine::Ref<Engine::SceneObject>> StaticLightObjects;
    std::vector<Engine::Ref<Engine::SceneObject>> DynamicLightObjects;
    int RenderPriority = 0;
    /// Weighs ten steps of `RenderPriority`.
    int ZoneRenderOffset = 0;
    std::vector<int> MultiMatRenderOffsets;
    bool EnableCustomLightmapAtStart = false;
    bool Initialize3DTextureAtStart = false;
    /// The world extents that go with the black light grid.
    Engine::Vec4 AbsoluteGridMin{0.0f, 0.0f, 0.0f, 0.0f};
    Engine::Vec4 AbsoluteGridMax{1.0f, 1.0f, 1.0f, 0.0f};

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

/// Fills a square grid with floor tiles picked at random, leaving its border ring and its pits empty, and shows the
/// wall piece (a tile's first child) of the tiles that face a pit.
class GridAssembly : public Engine::Component {
public:
    static void Describe(Engine::Type<GridAssembly>& type);

    void PopulateCells();
    /// Destroys the tiles under `TileParent`, the last one first.
    void DeleteSpawnedObjects();
    /// Marks the cells of the scene's objects tagged "PitOpening".
    void PrePopulatePits();
    void HideUnseenWalls();
    /// The fractional cell of a position on the grid: x in `x`, z in `y`.
    Engine::Vec2 MapPositionToIndices(Engine::Vec3 position) const;

    std::vector<std::shared_ptr<Engine::Template>> Tileset;
    Engine::Ref<Engine::SceneObject> TileParent;
    int NumCellsPerAxis = 9;
    /// The x origin, the x cell size, the z origin and the z cell size; a cell's centre is origin + size * index.
    Engine::Vec4 GridExtents{-8.0f, 2.0f, -15.0f, 2.0f};
    /// By column, then row.
    std::vector<std::vector<Engine::Ref<Engine::SceneObject>>> GridContents;
    /// 0 empty, 1 pit, 2 tile.
    std::vector<std::vector<int>> GridContentsIndex;
};

}  // namespace Korvex::Combat
