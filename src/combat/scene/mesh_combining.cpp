/*
 * Switches baked light maps on for combined meshes, merges the meshes of an object's parts into
 * one, and fills a square grid with random tiles around pits. The bake switch runs down a tree of
 * combiners: each passes it to its child combiners and its grass before it touches its own
 * material. Building the grid is a chain in which each step needs the one before: old tiles go,
 * the tables are reset, pits are marked, tiles fill the free inner cells, and walls beside pits
 * are shown last.
 */
#include "combat/scene/mesh_combining.h"

#include "engine/application/globals.h"
#include "engine/assets/template.h"
#include "engine/base/random.h"
#include "engine/reflect/type.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/mesh.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/world.h"

namespace Korvex::Combat {

namespace {

constexpr const char* CustomBaked = "_CUSTOMBAKED";
constexpr const char* LightmapProperty = "_LightmapCustom";

// Writes the renderer it finds back into the caller's field, so the search on the component's own
// object is repeated only while nothing has been found.
Engine::MeshRenderer* FindOutput(Engine::Ref<Engine::MeshRenderer>& given, Engine::Component& self) {
    if (!given) given = self.Owner().GetComponent<Engine::MeshRenderer>();
    return given.Get();
}

// The light map goes both into the block that the component keeps, created on first use, and into
// the renderer's own properties.
void ApplyLightmap(std::optional<Engine::PropertyBlock>& block, const std::shared_ptr<Engine::Texture>& lightmap,
                   Engine::MeshRenderer& output) {
    if (!block) block.emplace();
    block->SetTexture(LightmapProperty, lightmap);
    output.Properties.SetTexture(LightmapProperty, lightmap);
}

}  // namespace

void GrassMeshCombiner::Describe(Engine::Type<GrassMeshCombiner>& type) {
    type.Field("CustomLightmap", &GrassMeshCombiner::CustomLightmap);
    type.Field("OutputMeshRenderer", &GrassMeshCombiner::OutputMeshRenderer);
}

// The keyword is set on the shared material, so it changes for whatever else uses that material.
// Switching off leaves the light map bound.
void GrassMeshCombiner::SetCustomBakeKeyword(bool enabled) {
    Engine::MeshRenderer* output = FindOutput(OutputMeshRenderer, *this);
    if (!output || !output->SharedMaterial()) return;
    output->SharedMaterial()->SetKeyword(CustomBaked, enabled);
    if (enabled) ApplyLightmap(OutputPropertyBlock, CustomLightmap, *output);
}

void CombineMeshCustom::Describe(Engine::Type<CombineMeshCustom>& type) {
    type.Field("CustomLightmap", &CombineMeshCustom::CustomLightmap);
    type.Field("CombinedChildren", &CombineMeshCustom::CombinedChildren);
    type.Field("CombinedGrassChildren", &CombineMeshCustom::CombinedGrassChildren);
    type.Field("OutputMeshRenderer", &CombineMeshCustom::OutputMeshRenderer);
    type.Field("PitObjects", &CombineMeshCustom::PitObjects);
    type.Field("StaticLightObjects", &CombineMeshCustom::StaticLightObjects);
    type.Field("DynamicLightObjects", &CombineMeshCustom::DynamicLightObjects);
    type.Field("RenderPriority", &CombineMeshCustom::RenderPriority);
    type.Field("ZoneRenderOffset", &CombineMeshCustom::ZoneRenderOffset);
    type.Field("MultiMatRenderOffsets", &CombineMeshCustom::MultiMatRenderOffsets);
    type.Field("EnableCustomLightmapAtStart", &CombineMeshCustom::EnableCustomLightmapAtStart);
    type.Field("Initialize3DTextureAtStart", &CombineMeshCustom::Initialize3DTextureAtStart);
    type.Field("AbsoluteGridMin", &CombineMeshCustom::AbsoluteGridMin);
    type.Field("AbsoluteGridMax", &CombineMeshCustom::AbsoluteGridMax);
}

void CombineMeshCustom::OnStart() {
    // This also reaches the children, whatever their own start flags say.
    if (EnableCustomLightmapAtStart) SetCustomBakeKeyword(true);
    if (Initialize3DTextureAtStart) Initialize3DTexture();
}

// Gives the material one opaque black pixel as its probe map, with the grid's corners as the probe
// bounds. Each property is tested first, so a material that has none of them keeps its values.
void CombineMeshCustom::Initialize3DTexture() {
    Engine::MeshRenderer* output = Output();
    if (!output) return;
    auto black = std::make_shared<Engine::Texture>();
    black->Mipmaps = false;
    black->SetPixels({1, 1}, {Engine::Pixel(0, 0, 0, 255)}, 1);
    // A renderer here has one material slot.
    Engine::Material& material = output->OwnMaterial();
    if (material.HasProperty("_ProbeMap")) material.SetTexture("_ProbeMap", black);
    if (material.HasProperty("ProbeExtentsWSMin")) material.SetVector("ProbeExtentsWSMin", AbsoluteGridMin);
    if (material.HasProperty("ProbeExtentsWSMax")) material.SetVector("ProbeExtentsWSMax", AbsoluteGridMax);
}

Engine::MeshRenderer* CombineMeshCustom::Output() {
    return FindOutput(OutputMeshRenderer, *this);
}

// A higher sum gives a lower queue number, and the clamp keeps the result between OpaqueQueue and
// OpaqueQueue + 100. With an offset of 5, a priority of 10 and a zone offset of 2 the sum is 5 +
// 10 - 20 = -5, which gives OpaqueQueue + 55. A slot outside the list counts as offset 0.
int CombineMeshCustom::RenderQueueOf(int slot) const {
    const int offset = slot >= 0 && slot < std::ssize(MultiMatRenderOffsets) ? MultiMatRenderOffsets[slot] : 0;
    return Engine::OpaqueQueue + 50 - std::clamp(offset + RenderPriority - 10 * ZoneRenderOffset, -50, 50);
}

void CombineMeshCustom::SetCustomBakeKeyword(bool enabled) {
    // Children come before the check of this one's own material, so a combiner that has no
    // renderer still passes the switch on. The links must not form a loop, as the recursion has no
    // other end.
    for (const Engine::Ref<CombineMeshCustom>& child : CombinedChildren) {
        if (child) child->SetCustomBakeKeyword(enabled);
    }
    for (const Engine::Ref<GrassMeshCombiner>& grass : CombinedGrassChildren) {
        if (grass) grass->SetCustomBakeKeyword(enabled);
    }
    Engine::MeshRenderer* output = Output();
    // A renderer here has one material, the first slot's.
    const std::shared_ptr<Engine::Material> material = output ? output->SharedMaterial() : nullptr;
    if (!material) return;
    material->SetKeyword(CustomBaked, enabled);
    // Switching off leaves the draw order and the light map as they were.
    if (!enabled) return;
    material->Queue = RenderQueueOf(0);
    ApplyLightmap(OutputPropertyBlock, CustomLightmap, *output);
}

// Unlike the bake keyword, this one stays with this renderer and is not passed to the children.
void CombineMeshCustom::SetSimpleDynamicKeyword(bool enabled) {
    if (Engine::MeshRenderer* output = Output(); output && output->SharedMaterial())
        output->SharedMaterial()->SetKeyword("_SIMPLEDYNAMIC", enabled);
}

void MeshCombine::Describe(Engine::Type<MeshCombine>& type) {
    type.Field("CombineTarget", &MeshCombine::CombineTarget, Engine::Required);
}

// Takes over geometry only: the parts' materials are not carried to the target. CombineTarget must
// be set.
void MeshCombine::OnStart() {
    Engine::MeshData merged;
    // Takes each part from its own space through the world into the target's. With an unrotated,
    // unscaled target at x = 10, the origin of a part at x = 12 lands at 2 and is still drawn at
    // 12.
    const Engine::Mat4 toTarget = glm::inverse(CombineTarget->WorldMatrix());
    for (Engine::MeshRenderer* part : Owner().GetComponentsInChildren<Engine::MeshRenderer>()) {
        // The target is left out so that its old mesh does not end up in the new one and it is not
        // switched off as a part.
        if (&part->Owner() == CombineTarget.Get() || !part->Mesh) continue;
        merged.Append(part->Mesh->Geometry(), toTarget * part->Owner().WorldMatrix());
        part->Owner().SetActive(false);
    }
    CombineTarget->SetActive(true);
    auto* target = CombineTarget->GetComponent<Engine::MeshRenderer>();
    if (!target) target = &CombineTarget->AddComponent<Engine::MeshRenderer>();
    target->Mesh = Engine::Mesh::Create(std::move(merged));
}

void GridAssembly::Describe(Engine::Type<GridAssembly>& type) {
    type.Field("Tileset", &GridAssembly::Tileset);
    type.Field("TileParent", &GridAssembly::TileParent, Engine::Required);
    type.Field("NumCellsPerAxis", &GridAssembly::NumCellsPerAxis);
    type.Field("GridExtents", &GridAssembly::GridExtents);
    type.Action("PopulateCells", &GridAssembly::PopulateCells);
}

// GridExtents holds the centre of cell 0 in x and z, and the cell's size along those axes in y and
// w. With x = 0 and y = 2, position 4 gives (4 + 1) / 2 = 2.5, the middle of cell 2, where
// PopulateCells puts tile 2. The fraction is kept, and the result may lie outside the grid.
Engine::Vec2 GridAssembly::MapPositionToIndices(Engine::Vec3 position) const {
    const Engine::Vec4 grid = GridExtents;
    return {(position.x - (grid.x - grid.y / 2)) / grid.y, (position.z - (grid.z - grid.w / 2)) / grid.w};
}

void GridAssembly::DeleteSpawnedObjects() {
    if (!TileParent) return;
    // Clears every child of TileParent, not just spawned tiles. Going from the last to the first
    // keeps the remaining indices valid while children disappear.
    for (int index = TileParent->ChildCount() - 1; index >= 0; --index) TileParent->Child(index).Destroy();
}

void GridAssembly::PrePopulatePits() {
    const int n = NumCellsPerAxis;
    for (Engine::SceneObject* pit : Engine::Scenes().FindObjectsWithTag("PitOpening")) {
        const Engine::Vec2 cell = MapPositionToIndices(pit->Position());
        // The range is tested before the cast, because -0.5 would be cut to 0 and mark a pit
        // outside the grid as one in the first cell.
        if (cell.x >= 0 && cell.x < static_cast<float>(n) && cell.y >= 0 && cell.y < static_cast<float>(n))
            GridContentsIndex[static_cast<size_t>(cell.x)][static_cast<size_t>(cell.y)] = 1;
    }
}

void GridAssembly::PopulateCells() {
    DeleteSpawnedObjects();
    // A negative count becomes 0 here, since the cast to size_t would turn it into a huge size.
    const int n = std::max(NumCellsPerAxis, 0);
    const auto size = static_cast<size_t>(n);
    GridContents.assign(size, std::vector<Engine::Ref<Engine::SceneObject>>(size));
    // In this table 0 is a free cell, 1 a pit and 2 a cell given to a tile.
    GridContentsIndex.assign(size, std::vector<int>(size, 0));
    PrePopulatePits();
    // The outer ring gets no tiles: of 5 cells per axis only 1 to 3 are filled, and a grid of 2 or
    // fewer gets none.
    for (int i = 1; i < n - 1; ++i) {
        for (int j = 1; j < n - 1; ++j) {
            int& content = GridContentsIndex[static_cast<size_t>(i)][static_cast<size_t>(j)];
            if (content != 0 || Tileset.empty() || !TileParent) continue;
            // Marked before the chosen entry is tested, so an empty Tileset entry leaves a 2 with
            // no object behind it; showWall therefore tests the handle too.
            content = 2;
            const auto& tile = Tileset[static_cast<size_t>(Engine::Rng().Range(0, static_cast<int>(Tileset.size())))];
            if (!tile) continue;
            Engine::SceneObject& spawned = Engine::Instantiate(*tile, TileParent.Get());
            spawned.SetPosition({GridExtents.x + GridExtents.y * static_cast<float>(i), 0.0f,
                                 GridExtents.z + GridExtents.w * static_cast<float>(j)});
            spawned.SetLocalRotation(
                Engine::FromEuler({0.0f, 90.0f * static_cast<float>(Engine::Rng().Range(0, 3)), 0.0f}));
            GridContents[static_cast<size_t>(i)][static_cast<size_t>(j)] = spawned;
        }
    }
    HideUnseenWalls();
}

// Despite its name this only switches objects on: the first child of a tile that follows a pit
// along either axis. A pit at (2, 3) shows the walls of the tiles at (2, 4) and (3, 3). The upper
// bounds on i and j keep the neighbour inside the tables.
void GridAssembly::HideUnseenWalls() {
    const int n = static_cast<int>(GridContentsIndex.size());
    const auto showWall = [&](int i, int j) {
        const Engine::Ref<Engine::SceneObject>& tile = GridContents[static_cast<size_t>(i)][static_cast<size_t>(j)];
        if (tile && tile->ChildCount() > 0) tile->Child(0).SetActive(true);
    };
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            if (GridContentsIndex[static_cast<size_t>(i)][static_cast<size_t>(j)] != 1) continue;
            if (j > 0 && j < n - 1 && GridContentsIndex[static_cast<size_t>(i)][static_cast<size_t>(j + 1)] == 2)
                showWall(i, j + 1);
            if (i <= n - 2 && GridContentsIndex[static_cast<size_t>(i + 1)][static_cast<size_t>(j)] == 2)
                showWall(i + 1, j);
        }
    }
}

}  // namespace Korvex::Combat
