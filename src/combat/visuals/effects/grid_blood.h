// The blood left on a room's floor. Each room has one `GridBloodManager`, held by the room's lighting zone, which keeps
// a small square splat texture over the room's grid: hits paint splats into it, a `GridBloodDecorator` paints the
// room's initial blood, and the floor plane's material reads it as "_SplatTex".
//
// A texel t = column + row x N; world x chooses the row and world z the column (growing z, falling column). A clean
// texel is (0.5, 0.5, 0, 0); a painted one carries the splat's direction in red and green, 1 in blue and its fill times
// the floor mask in alpha. The first and the last texel never stain.
#pragma once

#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace Engine {
class Mesh;
class ParticleSystem;
class Renderer;
class Texture;
}  // namespace Engine

namespace Korvex::Combat {

class CharacterLocalVFX;
class GridBloodDecorator;

class GridBloodManager : public Engine::Component {
public:
    static void Describe(Engine::Type<GridBloodManager>& type);

    /// A hit's blood at the impact point: the splash at once, the stain a tenth of a second later.
    void PlayBloodFX(Engine::Ref<Engine::SceneObject> impactTransform);
    /// Back to clean, or to the decorator's blood one frame later.
    void ResetBlood();
    /// Makes this the blood painter of every character of the room.
    void SetThisAsActiveManagerOnVFXList();
    /// The room's floor mask, from its lighting zone; `alphaSize` is not used.
    void PopulateAlphaArray(int alphaSize, std::vector<float> alphaArray);
    void SetVFXControllerList(std::vector<Engine::Ref<CharacterLocalVFX>> vfxControllers);
    /// Rebuilds the blood from decoration marks: each mark's position chooses the texel, its forward the direction and
    /// its local x scale the strength.
    void UpdateTexture2DFromTransformArray(const std::vector<Engine::Ref<Engine::SceneObject>>& bloodTransforms,
                                           Engine::Ref<GridBloodDecorator> decorator);

    std::shared_ptr<Engine::Texture> CreateSplatTexture2D(int size);
    /// The texel under a world position, or -1 outside the grid.
    int Map3DPositionTo2DIndex(Engine::Vec3 worldPosition);
    void UpdateBloodData(int texelIndex, Engine::Vec3 forwardWS, float timeScale);
    void UpdateTexture2D(int texelIndex, Engine::Vec3 forwardWS);
    void UpdateMaterials();

    std::shared_ptr<Engine::Texture> BloodSplatTexture;
    Engine::Ref<Engine::SceneObject> BloodSplashRoot;
    Engine::Ref<Engine::ParticleSystem> BloodSplashFX;
    Engine::Ref<Engine::Renderer> BloodPlaneRenderer;
    Engine::Ref<Engine::SceneObject> Zone;
    Engine::Vec3 ProbeGridMin{0.0f};
    Engine::Vec3 ProbeGridMax{0.0f};
    int GridDimension = 9;
    Engine::Vec2 GridIndices{0.0f};
    int GridIndex = 0;
    std::vector<Engine::Color> ColorArray;
    std::vector<Engine::Vec3> DirectionArray;
    std::vector<float> FillArray;
    std::vector<float> AlphaArray;
    std::vector<Engine::Ref<CharacterLocalVFX>> CharacterVFXControllers;
    Engine::Ref<GridBloodDecorator> Decorator;

private:
    void OnEnable() override;
    void OnStart() override;
    Engine::Task<> AnimateBloodTextureVoid(int texelIndex, Engine::Vec3 forwardWS);
    /// A hit can come before the first reset, as when blood was switched off before the room started.
    void EnsureArrays();
    void Upload();
    void Paint(int texel, Engine::Vec3 triple, float rate);
    /// The floor plane draws only its triangles that lie over a stained texel: a clean one shows nothing, and the
    /// plane's shader is dear on a software renderer. Nothing at all while the floor is clean.
    void ShowStainedTexels(const std::vector<bool>& stained);

    /// The plane as authored, and the part of it that is drawn.
    std::shared_ptr<Engine::Mesh> WholePlane_;
    std::shared_ptr<Engine::Mesh> StainedPlane_;
};

/// The blood a room starts with, painted by its manager one frame after it is enabled.
class GridBloodDecorator : public Engine::Component {
public:
    static void Describe(Engine::Type<GridBloodDecorator>& type);

    /// The room's manager: a child named "GridBloodManager" of this object's grandparent.
    void FindManager();
    Engine::Task<> PopulateBlood();

    Engine::Ref<GridBloodManager> Manager;
    std::vector<Engine::Ref<Engine::SceneObject>> BloodEventTransforms;

private:
    void OnEnable() override;
};

}  // namespace Korvex::Combat
