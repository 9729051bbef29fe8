/*
 * Bakes a room's light into a cube of cells and hands it to materials as a 3D texture. `Generate`
 * gives the renderers cloned materials, has `Rebuild` fill the static grid and point the clones at
 * the texture, and uploads last. After that `OnUpdate` lays the moving and timed lamps over the
 * static colours and uploads what changed. A cell's colour lies at x + n * y + n * n * z, while
 * the grids with one value per column use x * n + z, or the same with z mirrored. The heroes'
 * material lists can be held by several zones at once.
 */
#include "combat/scene/probe_texture.h"

#include "combat/scene/mesh_combining.h"
#include "combat/visuals/effects/character_local_vfx.h"
#include "combat/visuals/effects/grid_blood.h"
#include "engine/application/globals.h"
#include "engine/assets/template.h"
#include "engine/async/clock.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/base/random.h"
#include "engine/reflect/copier.h"
#include "engine/reflect/type.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/renderers/renderer.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/world.h"

namespace Korvex::Combat {

using Engine::Color;
using Engine::Vec3;

namespace {

/// The layer of the floor: light below it comes only out of pits.
constexpr int FloorLayer = 4;

// The result's alpha is zero, so adding it to a cell leaves the cell's alpha alone; a caller that
// needs an alpha sets it afterwards.
Color Rgb(Color color, float factor) {
    return {color.r * factor, color.g * factor, color.b * factor, 0.0f};
}

// Asks that all the parents be switched on too, whereas `VisitSwitchedOn` looks at nothing above
// its root.
bool IsLive(const Engine::Ref<Engine::SceneObject>& object) {
    return object && object->ActiveInHierarchy();
}

/// The floor mask is stored row by row in x, with z running backwards.
size_t FloorMaskIndex(int x, int z, int n) {
    // With n = 16, the column x 2, z 3 lands at 2 * 16 + 12 = 44, whereas `GroundGrid` keeps it at
    // 35, so one index cannot stand in for the other.
    return static_cast<size_t>(x * n + (n - 1 - z));
}

}  // namespace

void ProbeTextureSettings::Describe(Engine::Type<ProbeTextureSettings>& type) {
    type.Field("PitLightingColor", &ProbeTextureSettings::PitLightingColor);
    type.Field("PitLightColorFade", &ProbeTextureSettings::PitLightColorFade);
    type.Field("PitOcclusionFade", &ProbeTextureSettings::PitOcclusionFade);
    type.Field("TopLightingColor", &ProbeTextureSettings::TopLightingColor);
    type.Field("TopLightingCenter", &ProbeTextureSettings::TopLightingCenter);
    type.Field("TopLightingPower", &ProbeTextureSettings::TopLightingPower);
    type.Field("TopLightingStrength", &ProbeTextureSettings::TopLightingStrength);
    type.Field("OuterLightingColor", &ProbeTextureSettings::OuterLightingColor);
    type.Field("EdgeOcclusion", &ProbeTextureSettings::EdgeOcclusion);
    type.Field("BounceAmount", &ProbeTextureSettings::BounceAmount);
}

void ProbeLight::Describe(Engine::Type<ProbeLight>& type) {
    type.Field("LightColor", &ProbeLight::LightColor);
    type.Field("LightStrength", &ProbeLight::LightStrength);
    type.Field("BrightnessCurve", &ProbeLight::BrightnessCurve);
    type.Field("PropagateDownwards", &ProbeLight::PropagateDownwards);
    type.Field("PropagateUpwards", &ProbeLight::PropagateUpwards);
    type.Field("DownPropagationRatio", &ProbeLight::DownPropagationRatio);
    type.Field("UpPropagationRatio", &ProbeLight::UpPropagationRatio);
    type.Field("EffectLength", &ProbeLight::EffectLength);
}

void PitLight::Describe(Engine::Type<PitLight>& type) {
    type.Field("LightStrength", &PitLight::LightStrength);
}

void Occluder::Describe(Engine::Type<Occluder>& type) {
    type.Field("OcclusionAmount", &Occluder::OcclusionAmount);
}

void ProbeTexture::Describe(Engine::Type<ProbeTexture>& type) {
    type.Field("Settings", &ProbeTexture::Settings);
    type.Field("UpdateDynamic", &ProbeTexture::UpdateDynamic);
    type.Field("ProbeGridMin", &ProbeTexture::ProbeGridMin);
    type.Field("ProbeGridMax", &ProbeTexture::ProbeGridMax);
    type.Field("GridDimension", &ProbeTexture::GridDimension);
    type.Field("Zone", &ProbeTexture::Zone);
    type.Field("BloodManager", &ProbeTexture::BloodManager);
    type.Field("StaticLightObjects", &ProbeTexture::StaticLightObjects);
    type.Field("DynamicLightObjects", &ProbeTexture::DynamicLightObjects);
    type.Field("EffectLights", &ProbeTexture::EffectLights);
    type.Field("PitOpeningObjects", &ProbeTexture::PitOpeningObjects);
    type.Field("OccluderObjects", &ProbeTexture::OccluderObjects);
    type.Field("StaticMaterialSearchTransforms", &ProbeTexture::StaticMaterialSearchTransforms);
    type.Field("DynamicMaterialSearchTransforms", &ProbeTexture::DynamicMaterialSearchTransforms);
    type.Field("EnemyMaterialSearchTransforms", &ProbeTexture::EnemyMaterialSearchTransforms);
    type.Field("HeroMaterialSearchTransforms", &ProbeTexture::HeroMaterialSearchTransforms);
    type.Field("ShaderName", &ProbeTexture::ShaderName);
    type.Field("UseFasterShader", &ProbeTexture::UseFasterShader);
    type.Field("UseEditorInit", &ProbeTexture::UseEditorInit);
    type.Action("StartEffectLight", &ProbeTexture::StartEffectLight);
    type.Action("Generate", &ProbeTexture::Generate);
}

void ProbeTexture::LoadSettings(const Engine::Asset* settings) {
    // A theme names its preset by the address of an object that carries it.
    const auto* preset = dynamic_cast<const Engine::Template*>(settings);
    // A null asset, one that is no template, or a root without the component leaves the current
    // values as they are.
    const ProbeTextureSettings* values = preset ? preset->Root().GetComponent<ProbeTextureSettings>() : nullptr;
    if (values) LoadSettings(*values);
}

// The values are copied, so a change to the preset shows only after another load and another bake.
void ProbeTexture::LoadSettings(const ProbeTextureSettings& settings) {
    PitLightingColor = settings.PitLightingColor;
    PitLightColorFade = settings.PitLightColorFade;
    PitOcclusionFade = settings.PitOcclusionFade;
    TopLightingColor = settings.TopLightingColor;
    TopLightingCenter = settings.TopLightingCenter;
    TopLightingPower = settings.TopLightingPower;
    TopLightingStrength = settings.TopLightingStrength;
    OuterLightingColor = settings.OuterLightingColor;
    EdgeOcclusion = settings.EdgeOcclusion;
    BounceAmount = settings.BounceAmount;
}

// Gives a fractional cell whose whole part is the cell. With a zone at 0, extents from -8 to 8 and
// 16 cells, a cell is 1 unit wide and a position of 0.5 maps to 8.5, which is cell 8. Nothing is
// clamped here; callers check the range.
Vec3 ProbeTexture::MapPositionToIndices(Vec3 position) const {
    const Vec3 zone = Zone ? Zone->Position() : Owner().Position();
    const Vec3 origin = zone + Vec3(ProbeGridMin);
    const Vec3 size = (Vec3(ProbeGridMax) - Vec3(ProbeGridMin)) / static_cast<float>(GridDimension);
    return (position - origin) / size;
}

// Returns the fractional cell so that the caller can step to the neighbours above and below. With
// `init` the previous cell is set as well, so that the first update does not take the lamp for one
// that has moved.
Vec3 ProbeTexture::MapLightPositionToIndices(ProbeLight& light, bool init) const {
    const Vec3 cell = MapPositionToIndices(light.Owner().Position());
    light.GridIndex = TexelIndex(cell);
    if (init) light.PreviousGridIndex = light.GridIndex;
    return cell;
}

ProbeTexture::Objects ProbeTexture::FindWithTagInsideBoundsAsList(const std::string& tag) const {
    const Vec3 zone = Zone ? Zone->Position() : Owner().Position();
    const Vec3 middle = zone + (Vec3(ProbeGridMin) + Vec3(ProbeGridMax)) / 2.0f;
    // The number of cells is used here as a distance in world units to each side of the middle: 16
    // cells accept objects up to 16 units away on each axis. What is found may therefore lie
    // outside the grid, and the bake checks each cell again.
    const auto reach = static_cast<float>(GridDimension);
    Objects found;
    for (Engine::SceneObject* object : Engine::Scenes().FindObjectsWithTag(tag)) {
        const Vec3 away = glm::abs(object->Position() - middle);
        if (away.x <= reach && away.y <= reach && away.z <= reach) found.emplace_back(object);
    }
    return found;
}

int ProbeTexture::TexelIndex(Vec3 cell) const {
    const int n = GridDimension;
    // Truncation toward zero, so that a point just outside the low side still falls into the first cell.
    const int x = static_cast<int>(cell.x), y = static_cast<int>(cell.y), z = static_cast<int>(cell.z);
    // -1 stands for outside the grid. The three axes are tested separately because an x that is
    // too large would otherwise give the valid index of a cell in the next row.
    if (x < 0 || y < 0 || z < 0 || x >= n || y >= n || z >= n) return -1;
    return x + n * y + n * n * z;
}

// Takes the -1 of `TexelIndex` and ignores it, so callers may pass a neighbour's index unchecked.
// Colours add up without a limit here; they are clamped only at the upload.
void ProbeTexture::AddToCell(int index, Color color) {
    if (index >= 0 && index < static_cast<int>(staticColorArray.size())) staticColorArray[index] += color;
}

// The material search comes first because `Rebuild` sets the texture and the keywords on the
// clones that it made.
void ProbeTexture::Generate() {
    StartMaterialSearch();
    Rebuild();
    if (UseEditorInit) {
        // New lists are made rather than the old ones cleared, since another zone may hold the old
        // ones.
        RuntimeTextureProbeHeroMaterials = std::make_shared<Materials>();
        ClonedRuntimeTextureProbeHeroMaterials = std::make_shared<Materials>();
        for (const Engine::Ref<Engine::SceneObject>& root : HeroMaterialSearchTransforms) {
            if (root) FindAndCloneHeroMaterials(*root);
        }
        SetHeroMaterialProperties();
    }
    // The moving lamps are added once before the upload, so that the first texture already shows
    // them, even if `UpdateDynamic` is off.
    UpdateDynamicLights();
    Update3DTexture();
    if (BloodManager) BloodManager->SetVFXControllerList(CharacterVFXControllers);
}

// Bakes again with the clones that are already there. The grid has to come before the materials:
// `SetClonedMaterialProperties` does nothing until the texture exists.
void ProbeTexture::Rebuild() {
    GroundGrid.assign(static_cast<size_t>(GridDimension * GridDimension), 0.0f);
    CreateTexture3D(GridDimension);
    // A negative offset leaves the material's own light probe offset in place, and a null keyword
    // switches none on.
    SetClonedMaterialProperties(ClonedRuntimeTextureProbeStaticMaterials, nullptr, -1.0f);
    SetClonedMaterialProperties(ClonedRuntimeTextureProbeDynamicMaterials, "_RUNTIMEMODESHADOW", -1.0f);
    SetClonedMaterialProperties(ClonedRuntimeTextureProbeEnemyMaterials, "_RUNTIMEMODE", 1.1f);
    for (const Engine::Ref<CombineMeshCustom>& mesh : CombinedMeshes) {
        if (mesh) mesh->SetCustomBakeKeyword(true);
    }
    for (const std::shared_ptr<Engine::Material>& clone : ClonedRuntimeTextureProbeDynamicMaterials) {
        if (clone) clone->SetKeyword("_SIMPLEDYNAMIC", UseFasterShader);
    }
}

// Without `UseEditorInit` the start does nothing, and `Generate` has to be called from elsewhere.
// The settings are loaded first because the bake reads the copied values.
void ProbeTexture::OnStart() {
    if (!UseEditorInit) return;
    if (Settings) LoadSettings(Settings.get());
    Generate();
}

void ProbeTexture::CollectVFXControllers(const Engine::SceneObject& root,
                                         std::vector<Engine::Ref<CharacterLocalVFX>>& into) {
    for (CharacterLocalVFX* controller : root.GetComponentsInChildren<CharacterLocalVFX>())
        into.emplace_back(controller);
}

void ProbeTexture::OnDestroy() {
    CombinedMeshes.clear();
    for (Objects* objects : {&OccluderObjects, &StaticLightObjects, &DynamicLightObjects, &PitOpeningObjects})
        objects->clear();
    for (Materials* materials : {&RuntimeTextureProbeStaticMaterials, &RuntimeTextureProbeDynamicMaterials,
                                 &RuntimeTextureProbeEnemyMaterials, &ClonedRuntimeTextureProbeStaticMaterials,
                                 &ClonedRuntimeTextureProbeDynamicMaterials, &ClonedRuntimeTextureProbeEnemyMaterials})
        materials->clear();
    // The heroes' lists are shared with the battle's other zones, which still light them.
    RuntimeTextureProbeHeroMaterials = std::make_shared<Materials>();
    ClonedRuntimeTextureProbeHeroMaterials = std::make_shared<Materials>();
    CharacterVFXControllers.clear();
}

void ProbeTexture::StartMaterialSearch() {
    RuntimeTextureProbeStaticMaterials.clear();
    RuntimeTextureProbeDynamicMaterials.clear();
    RuntimeTextureProbeEnemyMaterials.clear();
    ClonedRuntimeTextureProbeStaticMaterials.clear();
    ClonedRuntimeTextureProbeDynamicMaterials.clear();
    ClonedRuntimeTextureProbeEnemyMaterials.clear();
    // Ends the clones' names, so that those of different zones can be told apart.
    const std::string zone = Zone ? "_" + Zone->Name() : "";
    // The scenery shares one clone for each source, as the moving props do, so that it is still drawn together.
    for (const Engine::Ref<Engine::SceneObject>& root : StaticMaterialSearchTransforms) {
        if (root)
            CloneMaterials(*root, RuntimeTextureProbeStaticMaterials, ClonedRuntimeTextureProbeStaticMaterials, zone,
                           true, true);
    }
    for (const Engine::Ref<Engine::SceneObject>& root : DynamicMaterialSearchTransforms) {
        if (!root) continue;
        CloneMaterials(*root, RuntimeTextureProbeDynamicMaterials, ClonedRuntimeTextureProbeDynamicMaterials, zone,
                       true, false);
        CollectVFXControllers(*root, CharacterVFXControllers);
    }
    for (const Engine::Ref<Engine::SceneObject>& root : EnemyMaterialSearchTransforms) {
        if (!root) continue;
        // The enemies' effects come before their materials.
        CollectVFXControllers(*root, CharacterVFXControllers);
        CloneMaterials(*root, RuntimeTextureProbeEnemyMaterials, ClonedRuntimeTextureProbeEnemyMaterials, zone, false,
                       false);
    }
}

namespace {

/// The renderer that a search looks at on one object: a skinned one first for figures, a plain one first for props.
Engine::Renderer* SearchedRenderer(const Engine::SceneObject& object, bool skinnedFirst, bool skinnedToo) {
    // With `skinnedToo` off, an object that has only a skinned mesh yields null and the search
    // passes it by.
    Engine::Renderer* mesh = object.GetComponent<Engine::MeshRenderer>();
    Engine::Renderer* skinned = skinnedToo ? object.GetComponent<Engine::SkinnedMeshRenderer>() : nullptr;
    if (skinnedFirst) return skinned ? skinned : mesh;
    return mesh ? mesh : skinned;
}

/// The object and its descendants depth first in child order, leaving out whatever is switched off itself.
void VisitSwitchedOn(const Engine::SceneObject& object, const std::function<void(const Engine::SceneObject&)>& visit) {
    // One object that is switched off hides everything under it from the search, so those
    // renderers keep the materials they had.
    if (!object.ActiveSelf()) return;
    visit(object);
    for (int index = 0; index < object.ChildCount(); ++index) VisitSwitchedOn(object.Child(index), visit);
}

}  // namespace

// Replaces the material of each renderer under the root that uses the wanted shader with a clone.
// The kind of search is told by the address of `clones`, so callers must pass the member list
// itself: a copy of the enemies' list would be searched as props.
void ProbeTexture::CloneMaterials(const Engine::SceneObject& root, Materials& sources, Materials& clones,
                                  const std::string& suffix, bool shared, bool perRenderer) {
    const bool figures =
        &clones == ClonedRuntimeTextureProbeHeroMaterials.get() || &clones == &ClonedRuntimeTextureProbeEnemyMaterials;
    const bool skinnedToo = &clones != &ClonedRuntimeTextureProbeStaticMaterials;
    // Moving props and enemies report a skinned mesh without the wanted shader; heroes and static
    // scenery pass over it silently.
    const bool complains = figures ? &clones == &ClonedRuntimeTextureProbeEnemyMaterials : skinnedToo;
    VisitSwitchedOn(root, [&](const Engine::SceneObject& object) {
        Engine::Renderer* renderer = SearchedRenderer(object, figures, skinnedToo);
        if (!renderer) return;
        const bool skinned = dynamic_cast<Engine::SkinnedMeshRenderer*>(renderer) != nullptr;
        const std::shared_ptr<Engine::Material>& source = renderer->SharedMaterial();
        if (!source || !source->Shader || source->Shader->Address() != ShaderName) {
            if (skinned && complains) Engine::Log::Error("Missing material on " + object.Name());
            return;
        }
        std::shared_ptr<Engine::Material> clone;
        // A skinned figure is drawn on its own anyway, so it gets a clone of its own.
        if (shared && !skinned) {
            for (size_t index = 0; index < clones.size() && !clone; ++index) {
                // The second test catches a renderer that already wears a clone from this list, as
                // when two search roots overlap, and keeps a clone from being cloned again.
                if (sources[index] == source || clones[index] == source) clone = clones[index];
            }
        }
        if (!clone) {
            clone = Engine::Clone(*source);
            clone->SetName(source->Name() + suffix + (perRenderer && !shared ? "_" + object.Name() : ""));
            // Both lists grow together, so that one index names a source and its clone; the lookup
            // above relies on it.
            sources.push_back(source);
            clones.push_back(clone);
        }
        renderer->SetSharedMaterial(clone);
    });
}

// Tells the clones where to sample the grid. The corners are world positions taken at this moment,
// so a zone that is moved later needs another call, while the lamps' cells follow the zone at
// once.
void ProbeTexture::SetClonedMaterialProperties(const Materials& clones, const char* keyword,
                                               float lightProbeOffset) const {
    if (!texture) return;
    const Vec3 zone = Zone ? Zone->Position() : Owner().Position();
    for (const std::shared_ptr<Engine::Material>& clone : clones) {
        if (!clone) continue;
        clone->SetTexture("_ProbeMap", texture);
        clone->SetVector("ProbeExtentsWSMin", Engine::Vec4(zone + Vec3(ProbeGridMin), 0.0f));
        clone->SetVector("ProbeExtentsWSMax", Engine::Vec4(zone + Vec3(ProbeGridMax), 0.0f));
        if (keyword) clone->EnableKeyword(keyword);
        if (lightProbeOffset >= 0.0f) clone->SetFloat("_LightProbeOffset", lightProbeOffset);
    }
}

void ProbeTexture::Update3DTexture() {
    if (!texture) return;
    std::vector<Engine::Pixel> pixels(colorArray.size());
    for (size_t index = 0; index < colorArray.size(); ++index) {
        // Sums of several lamps may exceed 1. They are cut off only in the uploaded bytes, so the
        // float grids keep the full values and a lamp can be taken out again exactly.
        const Engine::Color clamped = glm::clamp(colorArray[index], Engine::Color(0.0f), Engine::Color(1.0f));
        pixels[index] = Engine::Pixel(glm::round(clamped * 255.0f));
    }
    // Uploaded again only when a lamp has changed something.
    if (pixels == Uploaded_) return;
    // The copy for the next comparison is kept before the move below empties `pixels`.
    Uploaded_ = pixels;
    texture->SetPixels({GridDimension, GridDimension}, std::move(pixels), GridDimension);
}

// Runs the bake in a fixed order, as later steps overwrite, scale or add to what earlier ones
// left. `size` has to equal `GridDimension`, because `TexelIndex` and the pit fade read the
// member. The pixels are not uploaded here; `Update3DTexture` does that.
void ProbeTexture::CreateTexture3D(int size) {
    ResetGrids(size);
    // The tag search replaces the four object lists; without it the lists are used as they were
    // filled.
    if (UseEditorInit) FindTaggedObjects();
    for (const Engine::Ref<Engine::SceneObject>& object : DynamicLightObjects) {
        if (object) {
            if (ProbeLight* light = object->GetComponent<ProbeLight>()) DynamicLights.emplace_back(light);
        }
    }
    // The light from above reads these marks to tell floor from pit, so they have to be in place
    // first.
    MarkPitColumns(size);
    BakeLightFromAbove(size);
    BakePitLight(size);
    ApplyOccluders();
    BakeStaticLights();
    // The moving lamps only learn their cells here; their light is added every frame.
    for (const Engine::Ref<ProbeLight>& light : DynamicLights) {
        if (light && light->Owner().ActiveInHierarchy()) MapLightPositionToIndices(*light, true);
    }
    FadeBorderColumns(size);
    // The shown grid starts as the static one; the lamps' updates then replace single cells with
    // static plus dynamic colour.
    colorArray = staticColorArray;
    if (BloodManager) BloodManager->PopulateAlphaArray(GridDimension, alphaArray);
    // The texture object is kept from one bake to the next, so materials that already point to it
    // see the new pixels.
    if (!texture) {
        texture = std::make_shared<Engine::Texture>();
        texture->Mipmaps = false;
    }
    Baked_ = true;
}

void ProbeTexture::ResetGrids(int n) {
    const auto cells = static_cast<size_t>(n * n * n);
    staticColorArray.assign(cells, Color(0.0f));
    dynamicColorArray.assign(cells, Color(0.0f));
    colorArray.assign(cells, Color(0.0f));
    alphaArray.assign(static_cast<size_t>(n * n), 0.0f);
    // Zero means solid floor; `MarkPitColumns` writes a pit's strength over it.
    GroundGrid.assign(static_cast<size_t>(n * n), 0.0f);
}

void ProbeTexture::FindTaggedObjects() {
    PitOpeningObjects = FindWithTagInsideBoundsAsList("PitOpening");
    OccluderObjects = FindWithTagInsideBoundsAsList("Occluder");
    StaticLightObjects = FindWithTagInsideBoundsAsList("ProbeLightStatic");
    DynamicLightObjects = FindWithTagInsideBoundsAsList("ProbeLightDynamic");
}

// Height is left out, so a pit counts wherever its object stands in the column. The result carries
// z in its `y`.
std::optional<Engine::Vec2i> ProbeTexture::ColumnInside(const Engine::SceneObject& object, int n) const {
    const Vec3 cell = MapPositionToIndices(object.Position());
    const Engine::Vec2i at(static_cast<int>(cell.x), static_cast<int>(cell.z));
    if (at.x < 0 || at.y < 0 || at.x >= n || at.y >= n) return std::nullopt;
    return at;
}

void ProbeTexture::MarkPitColumns(int n) {
    for (const Engine::Ref<Engine::SceneObject>& pit : PitOpeningObjects) {
        if (!IsLive(pit)) continue;
        if (const auto at = ColumnInside(*pit, n)) {
            const PitLight* light = pit->GetComponent<PitLight>();
            // A pit without a `PitLight` counts as strength 1. When two pits share a column, the
            // later one in the list sets it.
            GroundGrid[static_cast<size_t>(at->x * n + at->y)] = light ? light->LightStrength : 1.0f;
        }
    }
}

// Writes every cell of the cube, so whatever is to stay has to be baked after it. The colour is
// the light that bounces off the floor or comes from outside, and the alpha is the light from
// above.
void ProbeTexture::BakeLightFromAbove(int n) {
    for (int x = 0; x < n; ++x) {
        for (int y = 0; y < n; ++y) {
            for (int z = 0; z < n; ++z) {
                // The centre is given in cells, x and z, not in world units.
                const Engine::Vec2 offset =
                    TopLightingCenter - Engine::Vec2(static_cast<float>(x), static_cast<float>(z));
                const float squared = glm::dot(offset, offset);
                // The bake's constant: the preset's strength is carried but not read here.
                const float near = squared == 0.0f ? 1.0f : Engine::Clamp01(1.2f / squared);
                const float top = std::pow(near, TopLightingPower);
                // Nothing reaches layers 0 to 3. Layer 4 gets `top` + 0.25, and the layers from 5
                // up get `top` + 0.5, at most 1. Two cells from the centre with a power of 1,
                // `top` is 1.2 / 4 = 0.3, which gives 0.55 and then 0.8.
                const float alpha =
                    y <= 3
                        ? 0.0f
                        : Engine::Clamp01(Engine::Lerp(top, top + 0.5f, Engine::Clamp01(static_cast<float>(y) - 3.5f)));
                const bool interior = x > 0 && x < n - 1 && z > 0 && z < n - 1;
                // Only floor cells that are neither on the border nor over a pit take the bounced
                // colour; a nonzero mark in `GroundGrid` rules a column out.
                Color color = y == FloorLayer && interior && GroundGrid[static_cast<size_t>(x * n + z)] == 0.0f
                                  ? Rgb(TopLightingColor, BounceAmount)
                                  : Rgb(OuterLightingColor, EdgeOcclusion);
                color.a = alpha;
                staticColorArray[static_cast<size_t>(x + n * y + n * n * z)] = color;
                alphaArray[FloorMaskIndex(x, z, n)] = interior ? 1.0f : 0.0f;
            }
        }
    }
}

// Replaces the colours of a pit's column from the bottom up to the floor layer. The random
// sequence runs on from call to call on a thread, so a second bake gives the layers other
// strengths than the first.
void ProbeTexture::BakePitLight(int n) {
    static thread_local Engine::Random random(0x70b3);
    const auto cells = static_cast<int>(staticColorArray.size());
    for (const Engine::Ref<Engine::SceneObject>& pit : PitOpeningObjects) {
        if (!IsLive(pit)) continue;
        const auto at = ColumnInside(*pit, n);
        if (!at) continue;
        for (int y = 0; y <= FloorLayer; ++y) {
            // The fade curves are read by height over the whole grid, not over the pit: with 16
            // cells the floor layer reads them at 4 / 16 = 0.25.
            const float t = static_cast<float>(y) / static_cast<float>(GridDimension);
            const int index = at->x + n * y + n * n * at->y;
            if (index < 0 || index >= cells) {
                Engine::Log::Error(fmt::format("out of bounds{}", index));
                continue;
            }
            // Each layer draws its own factor. A draw of 0.8 with a fade of 0.5 and a pit strength
            // of 2 gives 0.8.
            const float strength = random.Range(0.6f, 1.0f) * PitLightColorFade.Evaluate(t) *
                                   GroundGrid[static_cast<size_t>(at->x * n + at->y)];
            Color color = Rgb(PitLightingColor, strength);
            color.a = PitOcclusionFade.Evaluate(t);
            staticColorArray[static_cast<size_t>(index)] = color;
        }
        // Takes the pit's column out of the floor mask, which `CreateTexture3D` passes to the
        // blood manager.
        alphaArray[FloorMaskIndex(at->x, at->y, n)] = 0.0f;
    }
}

void ProbeTexture::ApplyOccluders() {
    for (const Engine::Ref<Engine::SceneObject>& object : OccluderObjects) {
        if (!IsLive(object)) continue;
        const Occluder* occluder = object->GetComponent<Occluder>();
        const int index = occluder ? TexelIndex(MapPositionToIndices(object->Position())) : -1;
        // Scales the alpha along with the colour, and occluders in one cell multiply: two of 0.5
        // leave a quarter. Static lamps are added after this step and are not dimmed by it.
        if (index >= 0) staticColorArray[static_cast<size_t>(index)] *= 1.0f - occluder->OcclusionAmount;
    }
}

void ProbeTexture::BakeStaticLights() {
    for (const Engine::Ref<Engine::SceneObject>& object : StaticLightObjects) {
        if (!IsLive(object)) continue;
        ProbeLight* light = object->GetComponent<ProbeLight>();
        if (!light) continue;
        const Vec3 cell = MapLightPositionToIndices(*light, true);
        if (light->GridIndex < 0) continue;
        // The lamp's own cell receives its alpha too, whereas the cells above and below receive
        // colour only, through `Rgb`.
        AddToCell(light->GridIndex, light->LightColor);
        // Below a height of 1 the step down would end between -1 and 0, which truncates to 0 and
        // would light the lamp's own cell a second time. Upwards no such test is needed, as a cell
        // past the top gives -1.
        if (light->PropagateDownwards && cell.y >= 1.0f)
            AddToCell(TexelIndex(cell - Vec3(0, 1, 0)), Rgb(light->LightColor, light->DownPropagationRatio));
        if (light->PropagateUpwards)
            AddToCell(TexelIndex(cell + Vec3(0, 1, 0)), Rgb(light->LightColor, light->UpPropagationRatio));
    }
}

// Dims the light from above along the outer columns wherever their colour is dark. It runs after
// the static lamps, so a lamp at the border keeps more of that light.
void ProbeTexture::FadeBorderColumns(int n) {
    for (int x = 0; x < n; ++x) {
        for (int z = 0; z < n; ++z) {
            if (x != 0 && x != n - 1 && z != 0 && z != n - 1) continue;
            for (int y = FloorLayer; y < n; ++y) {
                Color& color = staticColorArray[static_cast<size_t>(x + n * y + n * n * z)];
                // A mean colour of 0.25 halves the alpha, and one of 0.5 or more leaves it as it
                // is.
                color.a *= Engine::Clamp01(2.0f * (color.r + color.g + color.b) / 3.0f);
            }
        }
    }
}

void ProbeTexture::OnWake() {
    WokeAt_ = Engine::Time().ScaledTime();
}

void ProbeTexture::OnUpdate() {
    // Timed effects depend on `UpdateDynamic` as well: with it off, a started effect does not
    // show.
    if (!UpdateDynamic || !Baked_ || (DynamicLights.empty() && EffectLights.empty())) return;
    UpdateDynamicLights();
    // Runs after the moving lamps, so in a shared cell a timed effect replaces the lamp's colour
    // for that frame.
    UpdateEffectLights();
    Update3DTexture();
}

float ProbeTexture::SecondsSinceStart() const {
    return static_cast<float>(Engine::Time().ScaledTime() - WokeAt_);
}

// Replaces the dynamic share of a cell rather than adding to it, and works the shown colour out
// from the static one, so repeated calls do not pile up. An index outside the grid, such as -1, is
// ignored.
void ProbeTexture::SetDynamicColor(int index, Engine::Color color) {
    if (index < 0 || index >= static_cast<int>(colorArray.size())) return;
    dynamicColorArray[static_cast<size_t>(index)] = color;
    colorArray[static_cast<size_t>(index)] = staticColorArray[static_cast<size_t>(index)] + color;
}

// An index out of range or an empty entry is ignored. The cell is looked up only here, so the
// light stays where it started even if its object moves; calling again starts the curve over.
void ProbeTexture::StartEffectLight(int index) {
    if (index < 0 || index >= std::ssize(EffectLights) || !EffectLights[static_cast<size_t>(index)]) return;
    ProbeLight& light = *EffectLights[static_cast<size_t>(index)];
    MapLightPositionToIndices(light, true);
    light.StartTime = SecondsSinceStart();
    light.ActiveEffect = true;
}

void ProbeTexture::UpdateEffectLights() {
    if (!Baked_) return;
    for (const Engine::Ref<ProbeLight>& light : EffectLights) {
        if (!light || !light->ActiveEffect) continue;
        const float elapsed = SecondsSinceStart() - light->StartTime;
        float value = 0.0f;
        // The value stays 0 on the frame that ends the effect, and that last write returns the
        // cell to its static colour. Later frames skip the light.
        if (elapsed > light->EffectLength) {
            light->ActiveEffect = false;
        } else {
            value = light->BrightnessCurve.Evaluate(std::fmod(elapsed / light->EffectLength, light->EffectLength));
        }
        // The lamp's strength is not applied to a timed effect.
        SetDynamicColor(light->GridIndex, light->LightColor * value);
    }
}

// Moves each lamp's colour to the cell where it stands now and gives the cell it left its static
// colour back.
void ProbeTexture::UpdateDynamicLights() {
    if (!Baked_) return;
    const float now = SecondsSinceStart();
    for (const Engine::Ref<ProbeLight>& light : DynamicLights) {
        if (!light) continue;
        // The curve is played over two seconds and repeats: at 3.5 seconds it is read at 1.5 * 0.5
        // = 0.75.
        const float brightness = light->BrightnessCurve.Evaluate(std::fmod(now, 2.0f) * 0.5f);
        MapLightPositionToIndices(*light, false);
        const bool active = light->Owner().ActiveInHierarchy();
        const float value = active ? brightness * light->LightStrength : 0.0f;
        const int previous = light->PreviousGridIndex;
        // A lamp that is switched off clears its old cell even if it has not moved. One that has
        // left the grid has a current index of -1, so its old cell is cleared and no new one is
        // written.
        if ((light->GridIndex != previous || !active) && previous >= 0) {
            dynamicColorArray[static_cast<size_t>(previous)] = Color(0.0f);
            colorArray[static_cast<size_t>(previous)] = staticColorArray[static_cast<size_t>(previous)];
        }
        if (const int current = light->GridIndex; current >= 0) {
            // Of several lamps in one cell, the last one listed wins.
            dynamicColorArray[static_cast<size_t>(current)] = light->LightColor * value;
            colorArray[static_cast<size_t>(current)] =
                staticColorArray[static_cast<size_t>(current)] + dynamicColorArray[static_cast<size_t>(current)];
        }
        // Set last, since the test above needs the cell of the frame before.
        light->PreviousGridIndex = light->GridIndex;
    }
}

// Adds one hero to the lists without clearing them, so it is called once for each hero. The
// materials come under light only with the next `SetHeroMaterialProperties`.
void ProbeTexture::FindAndCloneHeroMaterials(Engine::SceneObject& root) {
    CloneMaterials(root, *RuntimeTextureProbeHeroMaterials, *ClonedRuntimeTextureProbeHeroMaterials, "_CLONED", false,
                   false);
    std::vector<Engine::Ref<CharacterLocalVFX>> heroes;
    CollectVFXControllers(root, heroes);
    CharacterVFXControllers.insert(CharacterVFXControllers.end(), heroes.begin(), heroes.end());
    HeroVFXControllers->insert(HeroVFXControllers->end(), heroes.begin(), heroes.end());
}

// The destination takes the same hero lists, not copies, so a hero added later through either zone
// is in both. Its list of all controllers, however, gets only the heroes known now. The clones
// still sample the former zone's texture until `SetHeroMaterialProperties` runs on the
// destination.
void ProbeTexture::CopyHeroMaterialsToZone(ProbeTexture& destination) {
    destination.RuntimeTextureProbeHeroMaterials = RuntimeTextureProbeHeroMaterials;
    destination.ClonedRuntimeTextureProbeHeroMaterials = ClonedRuntimeTextureProbeHeroMaterials;
    destination.HeroVFXControllers = HeroVFXControllers;
    destination.CharacterVFXControllers.insert(destination.CharacterVFXControllers.end(), HeroVFXControllers->begin(),
                                               HeroVFXControllers->end());
    if (destination.BloodManager) destination.BloodManager->SetVFXControllerList(destination.CharacterVFXControllers);
}

// A clone holds one probe texture at a time, so the heroes are lit by the zone that called this
// last. Before the zone's first bake there is no texture and the call changes nothing.
void ProbeTexture::SetHeroMaterialProperties() {
    SetClonedMaterialProperties(*ClonedRuntimeTextureProbeHeroMaterials, "_RUNTIMEMODE", 1.1f);
}

}  // namespace Korvex::Combat
