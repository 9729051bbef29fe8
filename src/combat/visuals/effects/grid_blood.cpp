/*
 * Paints hits and decoration marks into a small square texture over a room's floor, and cuts the
 * floor plane's mesh down to the triangles that show them. A hit goes from world position to texel
 * index, then through the fill and direction arrays into colours, which are uploaded together with
 * a newly cut mesh. A decorator's marks take the same path after the floor is cleared, and the
 * manager remembers that decorator so that a reset repaints its blood. Building the texture makes
 * a new object, so the material has to be given it again afterwards.
 */
#include "combat/visuals/effects/grid_blood.h"

#include "combat/visuals/effects/character_local_vfx.h"
#include "core/core_manager.h"
#include "engine/base/numbers.h"
#include "engine/reflect/type.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/renderers/particle_system.h"
#include "engine/render/renderers/renderer.h"
#include "engine/render/resources/texture.h"
#include "presentation/audio/i_audio_manager.h"

namespace Korvex::Combat {

using Engine::Color;
using Engine::Ref;
using Engine::SceneObject;
using Engine::Vec3;

namespace {

const Color CleanTexel{0.5f, 0.5f, 0.0f, 0.0f};
// Half stands for no direction, since a painted texel stores 0.5 - 0.5 x component: 1 becomes 0,
// and -1 becomes 1.
const Vec3 CleanDirection{0.5f, 0.5f, 0.0f};

/// Halves to even, as every rounding of the game.
int RoundDirection(float value) {
    return static_cast<int>(std::nearbyint(value));
}

}  // namespace

void GridBloodManager::Describe(Engine::Type<GridBloodManager>& type) {
    type.Field("BloodSplashRoot", &GridBloodManager::BloodSplashRoot);
    type.Field("BloodSplashFX", &GridBloodManager::BloodSplashFX);
    type.Field("BloodPlaneRenderer", &GridBloodManager::BloodPlaneRenderer);
    type.Field("Zone", &GridBloodManager::Zone);
    type.Field("ProbeGridMin", &GridBloodManager::ProbeGridMin);
    type.Field("ProbeGridMax", &GridBloodManager::ProbeGridMax);
    type.Field("GridDimension", &GridBloodManager::GridDimension);
    type.Field("Decorator", &GridBloodManager::Decorator);
}

void GridBloodManager::OnStart() {
    ResetBlood();
}

void GridBloodManager::OnEnable() {
    SetThisAsActiveManagerOnVFXList();
}

void GridBloodManager::SetThisAsActiveManagerOnVFXList() {
    for (const Ref<CharacterLocalVFX>& controller : CharacterVFXControllers) {
        if (controller) controller->ActiveBloodManager = Ref<GridBloodManager>(this);
    }
}

// Only stores the list. Characters new to it learn of this manager when
// SetThisAsActiveManagerOnVFXList next runs, and those dropped from it keep the manager they had.
void GridBloodManager::SetVFXControllerList(std::vector<Ref<CharacterLocalVFX>> vfxControllers) {
    CharacterVFXControllers = std::move(vfxControllers);
}

// The mask is multiplied in when a texel is painted, so stains already in ColorArray keep the old
// one until they are painted again.
void GridBloodManager::PopulateAlphaArray(int, std::vector<float> alphaArray) {
    AlphaArray = std::move(alphaArray);
    // A decoration painted before the mask came would stay invisible: it paints again with the mask.
    if (Decorator) Decorator->PopulateBlood().Forget();
}

// Clears all three arrays as well, so earlier stains are lost. Upload sizes the texture by
// GridDimension, so `size` has to be that same number, as it is in the calls here.
std::shared_ptr<Engine::Texture> GridBloodManager::CreateSplatTexture2D(int size) {
    const size_t count = static_cast<size_t>(std::max(size, 0)) * static_cast<size_t>(std::max(size, 0));
    DirectionArray.assign(count, CleanDirection);
    FillArray.assign(count, 0.0f);
    ColorArray.assign(count, CleanTexel);
    auto texture = std::make_shared<Engine::Texture>();
    texture->Mipmaps = false;
    texture->Repeat = false;
    BloodSplatTexture = texture;
    Upload();
    return texture;
}

// Rebuilds only on a mismatch, such as a GridDimension changed since the last build. Paint relies
// on this, as it indexes the arrays without a check.
void GridBloodManager::EnsureArrays() {
    const size_t count = static_cast<size_t>(GridDimension) * static_cast<size_t>(GridDimension);
    if (ColorArray.size() != count || DirectionArray.size() != count || FillArray.size() != count || !BloodSplatTexture)
        CreateSplatTexture2D(GridDimension);
}

void GridBloodManager::Upload() {
    if (!BloodSplatTexture) return;
    std::vector<Engine::Pixel> pixels;
    pixels.reserve(ColorArray.size());
    for (const Color& color : ColorArray) pixels.push_back(Engine::ToPixel(color));
    // The floor's shader spills a texel's blue times the root of its alpha.
    std::vector<bool> stained;
    // Judged on the converted pixel, not the float colour, so a stain too faint to survive the
    // conversion counts as clean.
    for (const Engine::Pixel& pixel : pixels) stained.push_back(pixel.b > 0 && pixel.a > 0);
    BloodSplatTexture->SetPixels({GridDimension, GridDimension}, std::move(pixels));
    ShowStainedTexels(stained);
}

void GridBloodManager::ShowStainedTexels(const std::vector<bool>& stained) {
    auto* plane = dynamic_cast<Engine::MeshRenderer*>(BloodPlaneRenderer.Get());
    const int n = GridDimension;
    if (!plane || n <= 0 || stained.size() != static_cast<size_t>(n) * static_cast<size_t>(n)) return;
    // The plane's own mesh is taken once, and again if something else puts a new mesh on the
    // plane. While the plane holds the cut mesh the stored whole one stays, because cutting a cut
    // mesh would lose triangles for good.
    if (plane->Mesh != StainedPlane_ || !WholePlane_) WholePlane_ = plane->Mesh;
    if (!WholePlane_) return;
    const Engine::MeshData& whole = WholePlane_->Geometry();
    // The same frame as _SplatMin and _SplatSize in UpdateMaterials. The two must agree, or the
    // triangles kept would not be those under the stains.
    const Vec3 origin = (Zone ? Zone->Position() : Vec3(0.0f)) + ProbeGridMin;
    const Vec3 extent = glm::max(ProbeGridMax - ProbeGridMin, Vec3(0.001f));
    const Engine::Mat4& toWorld = plane->Owner().WorldMatrix();
    // Where the shader finds a texel, in texels. A pixel is shaded at its middle, which may lie a little outside the
    // triangle that covers some of its samples, so each triangle also looks a quarter texel around it.
    const auto along = [&](uint32_t index) {
        const Vec3 world = toWorld * Engine::Vec4(whole.Vertices.at(index).Position, 1.0f);
        return Engine::Vec2(world.x - origin.x, world.z - origin.z) / Engine::Vec2(extent.x, extent.z) *
               static_cast<float>(n);
    };
    const auto clamped = [n](float value) { return std::clamp(static_cast<int>(std::floor(value)), 0, n - 1); };
    // All vertices are copied and only the index list is cut, so the kept indices need no
    // renumbering.
    Engine::MeshData shown{whole.Vertices, {}};
    for (size_t first = 0; first + 2 < whole.Indices.size(); first += 3) {
        const Engine::Vec2 a = along(whole.Indices[first]);
        const Engine::Vec2 b = along(whole.Indices[first + 1]);
        const Engine::Vec2 c = along(whole.Indices[first + 2]);
        const Engine::Vec2 low = glm::min(a, glm::min(b, c)) - 0.25f;
        const Engine::Vec2 high = glm::max(a, glm::max(b, c)) + 0.25f;
        // World x chooses the row, and world z counts the column down from the far edge.
        bool any = false;
        for (int row = clamped(low.x); row <= clamped(high.x) && !any; ++row) {
            // With N = 9, a triangle from z 3 to 4 in texels is widened to 2.75 to 4.25 and looks
            // at columns floor(4.75) = 4 to floor(6.25) = 6.
            for (int column = clamped(static_cast<float>(n) - high.y);
                 column <= clamped(static_cast<float>(n) - low.y) && !any; ++column) {
                any = stained.at(static_cast<size_t>(row * n + column));
            }
        }
        if (any)
            shown.Indices.insert(shown.Indices.end(), whole.Indices.begin() + first, whole.Indices.begin() + first + 3);
    }
    plane->SetEnabled(!shown.Indices.empty());
    if (!StainedPlane_) StainedPlane_ = std::make_shared<Engine::Mesh>();
    StainedPlane_->SetGeometry(std::move(shown));
    plane->Mesh = StainedPlane_;
}

int GridBloodManager::Map3DPositionTo2DIndex(Vec3 worldPosition) {
    const Vec3 zone = Zone ? Zone->Position() : Vec3(0.0f);
    const Vec3 origin = zone + ProbeGridMin;
    const Vec3 far = zone + ProbeGridMax;
    if (worldPosition.x < origin.x || worldPosition.x > far.x || worldPosition.z < origin.z || worldPosition.z > far.z)
        return -1;
    const Vec3 extent = ProbeGridMax - ProbeGridMin;
    const float n = static_cast<float>(GridDimension);
    const float u = (worldPosition.x - origin.x) / (extent.x / n);
    const float v = (worldPosition.z - origin.z) / (extent.z / n);
    GridIndices = {u, v};
    GridIndex = GridDimension * static_cast<int>(std::trunc(u)) + (GridDimension - static_cast<int>(std::ceil(v)));
    return GridIndex;
}

// The latest splat replaces the direction, while the fill moves a share of the way to 1 and so
// cannot pass it: two hits at rate 0.8 give 0.8, then 0.96. The caller keeps the texel within the
// arrays.
void GridBloodManager::Paint(int texel, Vec3 triple, float rate) {
    const size_t at = static_cast<size_t>(texel);
    DirectionArray[at] = triple;
    FillArray[at] += (1.0f - FillArray[at]) * Engine::Clamp01(rate);
    // A mask that has not come yet, or is short, hides the stain.
    const float mask = at < AlphaArray.size() ? AlphaArray[at] : 0.0f;
    ColorArray[at] = Color(triple, FillArray[at] * mask);
}

// Paints the texel hit and up to two more along the forward, each more weakly. Forward +x rounds
// to a = 0, b = -1, so with N = 9 a hit on 40 also paints 49 and 58, one and two rows on; forward
// +z gives a = 1 and reaches 39 and 38. A vertical forward rounds to no step, and all three paints
// fall on one texel, filling it to 0.8, 0.9 and 0.9125.
void GridBloodManager::UpdateBloodData(int t, Vec3 forward, float timeScale) {
    EnsureArrays();
    const int n = GridDimension;
    const int last = n * n - 1;
    const int a = RoundDirection(glm::dot(forward, Vec3(0.0f, 0.0f, 1.0f)));
    const int b = RoundDirection(glm::dot(forward, Vec3(-1.0f, 0.0f, 0.0f)));
    const int e = t - n * b - a;
    const int f = t - 2 * n * b - 2 * a;
    // A step along the row may not wrap into the next one.
    const auto sameRow = [n, t](int other) { return other >= 0 && t >= 0 && other / n == t / n; };
    const bool useE = a == 0 || sameRow(e);
    const bool useF = a == 0 || sameRow(f);
    const Vec3 triple(0.5f - 0.5f * static_cast<float>(a), 0.5f - 0.5f * static_cast<float>(b), 1.0f);
    if (t > 0 && t < last) Paint(t, triple, timeScale * 0.8f);
    if (useE && e >= 1 && e < last) Paint(e, triple, timeScale * 0.5f);
    if (useF && f >= 1 && f < last) Paint(f, triple, timeScale * 0.125f);
}

void GridBloodManager::UpdateTexture2D(int t, Vec3 forward) {
    EnsureArrays();
    UpdateBloodData(t, forward, 1.0f);
    Upload();
}

void GridBloodManager::UpdateMaterials() {
    if (!BloodPlaneRenderer) return;
    Engine::Material& material = BloodPlaneRenderer->OwnMaterial();
    material.SetTexture("_SplatTex", BloodSplatTexture);
    // Where the texture lies, for the floor shader.
    const Vec3 zone = Zone ? Zone->Position() : Vec3(0.0f);
    material.SetVector("_SplatMin", Engine::Vec4(zone + ProbeGridMin, 0.0f));
    material.SetVector("_SplatSize", Engine::Vec4(ProbeGridMax - ProbeGridMin, static_cast<float>(GridDimension)));
}

void GridBloodManager::UpdateTexture2DFromTransformArray(const std::vector<Ref<SceneObject>>& bloodTransforms,
                                                         Ref<GridBloodDecorator> decorator) {
    CreateSplatTexture2D(GridDimension);
    for (const Ref<SceneObject>& mark : bloodTransforms) {
        if (!mark) continue;
        const int t = Map3DPositionTo2DIndex(mark->Position());
        // The scale multiplies the rates: a mark of x scale 0.5 fills its clean texel to 0.4, and
        // one of 1.25 or more fills it at once.
        if (t >= 0) UpdateBloodData(t, mark->Forward(), mark->LocalScale().x);
    }
    // One upload for all marks, since each upload also cuts the floor mesh again.
    Upload();
    UpdateMaterials();
    Decorator = decorator;
}

void GridBloodManager::ResetBlood() {
    if (Decorator) {
        Decorator->PopulateBlood().Forget();
        return;
    }
    CreateSplatTexture2D(GridDimension);
    UpdateMaterials();
}

void GridBloodManager::PlayBloodFX(Ref<SceneObject> impactTransform) {
    if (!impactTransform) return;
    const int t = Map3DPositionTo2DIndex(impactTransform->Position());
    // The texel and the forward are passed as values, so the stain does not depend on the impact
    // object during the delay. Outside the grid only the stain is dropped; splash and sound still
    // play.
    if (t >= 0) AnimateBloodTextureVoid(t, impactTransform->Forward()).Forget();
    if (BloodSplashFX) {
        if (BloodSplashRoot) {
            BloodSplashRoot->SetPosition(impactTransform->Position());
            BloodSplashRoot->SetRotation(impactTransform->Rotation());
        }
        BloodSplashFX->Play(Engine::ParticleSystem::Children::Include);
    }
    if (auto* audio = Studio::Core::CoreManager::AudioManager())
        audio->PlayOneShot(Studio::Presentation::SoundEvent::SfxFxBlood);
}

Engine::Task<> GridBloodManager::AnimateBloodTextureVoid(int t, Vec3 forward) {
    // The token is a local copy, tested after the wait before any member is touched, since the
    // manager may have been destroyed meanwhile.
    const Engine::CancellationToken token = DestroyToken();
    co_await Engine::Delay(0.1);
    if (token.IsCancellationRequested()) co_return;
    UpdateTexture2D(t, forward);
    UpdateMaterials();
}

void GridBloodDecorator::Describe(Engine::Type<GridBloodDecorator>& type) {
    type.Field("Manager", &GridBloodDecorator::Manager);
    type.Field("BloodEventTransforms", &GridBloodDecorator::BloodEventTransforms);
}

void GridBloodDecorator::OnEnable() {
    FindManager();
    PopulateBlood().Forget();
}

void GridBloodDecorator::FindManager() {
    SceneObject* parent = Owner().Parent();
    SceneObject* grandparent = parent ? parent->Parent() : nullptr;
    if (!grandparent) return;
    if (SceneObject* found = grandparent->FindChild("GridBloodManager"))
        if (auto* manager = found->GetComponent<GridBloodManager>()) Manager = Ref<GridBloodManager>(manager);
}

Engine::Task<> GridBloodDecorator::PopulateBlood() {
    co_await Engine::NextUpdate();
    // The manager stores the decorator it is given, which is how a later ResetBlood comes back to
    // this method.
    if (Manager) Manager->UpdateTexture2DFromTransformArray(BloodEventTransforms, Ref<GridBloodDecorator>(this));
}

}  // namespace Korvex::Combat
