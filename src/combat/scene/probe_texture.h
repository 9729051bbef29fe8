// A room's lighting zone: a small grid of colours over the room, baked from light falling from above, light rising out
// of pits, a dim outer ambient, occluders and the room's lamps; lamps that pulse or move are refreshed every frame.
// One per room of the combat scene; the presenter fills its lists while it loads the room, then generates it.
#pragma once

#include <optional>

#include "engine/animation/curve.h"
#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace Engine {
class Material;
class Renderer;
class Texture;
}  // namespace Engine

namespace Korvex::Combat {

class CharacterLocalVFX;
class CombineMeshCustom;
class GridBloodManager;
class ProbeLight;

/// A lighting preset, on an authored object that an encounter theme names. Its colours default to black.
class ProbeTextureSettings : public Engine::Component {
public:
    static void Describe(Engine::Type<ProbeTextureSettings>& type);

    Engine::Color PitLightingColor{0.0f, 0.0f, 0.0f, 0.0f};
    Engine::Curve PitLightColorFade = Engine::Curve::EaseInOut();
    Engine::Curve PitOcclusionFade = Engine::Curve::EaseInOut();
    Engine::Color TopLightingColor{0.0f, 0.0f, 0.0f, 0.0f};
    Engine::Vec2 TopLightingCenter{0.0f, 0.0f};
    float TopLightingPower = 0.3f;
    float TopLightingStrength = 1.2f;
    Engine::Color OuterLightingColor{0.0f, 0.0f, 0.0f, 0.0f};
    float EdgeOcclusion = 0.0f;
    float BounceAmount = 0.15f;
};

/// The light of a lamp, in its cell of the zone.
class ProbeLight : public Engine::Component {
public:
    static void Describe(Engine::Type<ProbeLight>& type);

    Engine::Color LightColor{1.0f};
    float LightStrength = 1.0f;
    Engine::Curve BrightnessCurve = Engine::Curve::Constant(1.0f);
    bool PropagateDownwards = false;
    bool PropagateUpwards = false;
    float DownPropagationRatio = 0.5f;
    float UpPropagationRatio = 0.5f;
    int GridIndex = -1;
    int PreviousGridIndex = -1;
    /// A timed effect is playing.
    bool ActiveEffect = false;
    float EffectLength = 1.0f;
    /// Seconds since the zone's scene began.
    float StartTime = 0.0f;
};

/// How strongly a pit opening lights the cells above it.
class PitLight : public Engine::Component {
public:
    static void Describe(Engine::Type<PitLight>& type);

    float LightStrength = 1.0f;
};

/// Takes a share of the light out of its cell.
class Occluder : public Engine::Component {
public:
    static void Describe(Engine::Type<Occluder>& type);

    float OcclusionAmount = 1.0f;
};

class ProbeTexture : public Engine::Component {
public:
    using Objects = std::vector<Engine::Ref<Engine::SceneObject>>;
    using Materials = std::vector<std::shared_ptr<Engine::Material>>;

    static void Describe(Engine::Type<ProbeTexture>& type);

    /// Copies a preset's values; a null preset changes nothing.
    void LoadSettings(const Engine::Asset* settings);
    void LoadSettings(const ProbeTextureSettings& settings);
    /// Bakes the zone from what its lists hold.
    void Generate();
    /// The first half of `Generate`: the scenery's and the enemies' probe-lit materials are found and cloned anew.
    void StartMaterialSearch();
    /// The second half: the grid is baked into a new texture, which the clones and the combined meshes are given.
    void Rebuild();
    void FindAndCloneHeroMaterials(Engine::SceneObject& root);
    /// Lets the later zone share this zone's heroes.
    void CopyHeroMaterialsToZone(ProbeTexture& destination);
    /// Moves the heroes into this zone's light.
    void SetHeroMaterialProperties();
    /// Starts the timed effect of one of `EffectLights`, for authored events.
    void StartEffectLight(int index);
    void UpdateEffectLights();

    /// The fractional cell of a world position.
    Engine::Vec3 MapPositionToIndices(Engine::Vec3 position) const;
    /// The fractional cell of a lamp, whose `GridIndex` it stores, and with `init` its `PreviousGridIndex` too.
    Engine::Vec3 MapLightPositionToIndices(ProbeLight& light, bool init) const;
    /// The active objects with the tag inside the cube of 2 N units around the middle of the grid, borders included.
    Objects FindWithTagInsideBoundsAsList(const std::string& tag) const;
    Objects FindWithTagInsideBounds(const std::string& tag) const { return FindWithTagInsideBoundsAsList(tag); }
    /// Texel index of a cell, or -1 outside the grid.
    int TexelIndex(Engine::Vec3 cell) const;
    const std::vector<Engine::Color>& StaticColors() const { return staticColorArray; }
    const std::vector<Engine::Color>& Colors() const { return colorArray; }
    const std::vector<float>& FloorMask() const { return alphaArray; }

    // The preset's values, under the preset's names; a zone starts white.
    Engine::Color PitLightingColor{1.0f};
    Engine::Curve PitLightColorFade = Engine::Curve::EaseInOut();
    Engine::Curve PitOcclusionFade = Engine::Curve::EaseInOut();
    Engine::Color TopLightingColor{1.0f};
    Engine::Vec2 TopLightingCenter{4.0f, 4.0f};
    float TopLightingPower = 0.3f;
    float TopLightingStrength = 1.2f;
    Engine::Color OuterLightingColor{1.0f};
    float EdgeOcclusion = 0.0f;
    float BounceAmount = 0.15f;

    /// The preset that a zone placed by hand loads when it starts.
    std::shared_ptr<Engine::Asset> Settings;
    bool UpdateDynamic = true;
    Engine::Vec4 ProbeGridMin{-9.0f, -4.0f, -9.0f, 0.0f};
    Engine::Vec4 ProbeGridMax{9.0f, 5.0f, 9.0f, 0.0f};
    Objects OccluderObjects;
    Objects StaticLightObjects;
    Objects DynamicLightObjects;
    Objects PitOpeningObjects;
    Objects StaticMaterialSearchTransforms;
    Objects DynamicMaterialSearchTransforms;
    Objects EnemyMaterialSearchTransforms;
    Objects HeroMaterialSearchTransforms;
    std::vector<Engine::Ref<ProbeLight>> DynamicLights;
    /// Lamps that flare for a while when an event starts them.
    std::vector<Engine::Ref<ProbeLight>> EffectLights;
    std::vector<Engine::Ref<CombineMeshCustom>> CombinedMeshes;
    /// The effect components of every character of the zone, heroes included, and of the heroes alone.
    std::vector<Engine::Ref<CharacterLocalVFX>> CharacterVFXControllers;
    std::shared_ptr<std::vector<Engine::Ref<CharacterLocalVFX>>> HeroVFXControllers =
        std::make_shared<std::vector<Engine::Ref<CharacterLocalVFX>>>();
    /// The room's blood painter, given the zone's floor mask and characters.
    Engine::Ref<GridBloodManager> BloodManager;
    int GridDimension = 9;
    std::vector<float> GroundGrid;
    Engine::Ref<Engine::SceneObject> Zone;
    /// Only materials of this shader are lit by the zone.
    std::string ShaderName = "Shaders/Lit";
    /// The moving things' clones take the shader's simpler variant.
    bool UseFasterShader = false;
    /// A zone placed in a scene by hand sets itself up when it starts: its preset, the pits, occluders and lamps
    /// tagged around it, and the heroes under `HeroMaterialSearchTransforms`.
    bool UseEditorInit = false;
    /// The baked grid as the shaders see it, once generated.
    std::shared_ptr<Engine::Texture> texture;
    /// The materials that were found, in step with their clones.
    Materials RuntimeTextureProbeStaticMaterials;
    Materials RuntimeTextureProbeDynamicMaterials;
    Materials RuntimeTextureProbeEnemyMaterials;
    std::shared_ptr<Materials> RuntimeTextureProbeHeroMaterials = std::make_shared<Materials>();
    Materials ClonedRuntimeTextureProbeStaticMaterials;
    Materials ClonedRuntimeTextureProbeDynamicMaterials;
    Materials ClonedRuntimeTextureProbeEnemyMaterials;
    /// Every zone of a battle holds the same list: the heroes go from room to room.
    std::shared_ptr<Materials> ClonedRuntimeTextureProbeHeroMaterials = std::make_shared<Materials>();

private:
    void OnWake() override;
    void OnStart() override;
    void OnDestroy() override;
    /// Adds the effect components of the active objects under `root`.
    static void CollectVFXControllers(const Engine::SceneObject& root,
                                      std::vector<Engine::Ref<CharacterLocalVFX>>& into);
    void OnUpdate() override;
    /// Bakes the grid of N cubed cells: light from above, pits, occluders, lamps, then the faded border.
    void CreateTexture3D(int size);
    void ResetGrids(int n);
    /// The pits, occluders and lamps tagged inside the zone's cube, for a zone placed by hand.
    void FindTaggedObjects();
    /// The grid column (x, z) under an object, or none outside the grid.
    std::optional<Engine::Vec2i> ColumnInside(const Engine::SceneObject& object, int n) const;
    /// Each pit's column takes its pit's strength on the ground grid.
    void MarkPitColumns(int n);
    /// The top light fading in above the floor layer, the bounce on the floor, and the floor mask.
    void BakeLightFromAbove(int n);
    /// Each pit lights its column from below the floor and takes it out of the floor mask.
    void BakePitLight(int n);
    void ApplyOccluders();
    /// A lamp lights its cell, and with propagation the cells below and above it.
    void BakeStaticLights();
    /// The border columns above the floor are as opaque as they are bright.
    void FadeBorderColumns(int n);
    void UpdateDynamicLights();
    float SecondsSinceStart() const;
    void SetDynamicColor(int index, Engine::Color color);
    void AddToCell(int index, Engine::Color color);
    /// Gives the renderers under `root` clones of their probe-lit materials, named with `suffix` (the renderer's
    /// object's name is added for `perRenderer`). `shared` lets renderers of one source share one clone.
    void CloneMaterials(const Engine::SceneObject& root, Materials& sources, Materials& clones,
                        const std::string& suffix, bool shared, bool perRenderer);
    /// `lightProbeOffset` below 0 leaves the clones' own.
    void SetClonedMaterialProperties(const Materials& clones, const char* keyword, float lightProbeOffset) const;
    void Update3DTexture();

    std::vector<Engine::Color> colorArray;
    std::vector<Engine::Color> staticColorArray;
    std::vector<Engine::Color> dynamicColorArray;
    std::vector<float> alphaArray;
    bool Baked_ = false;
    std::vector<glm::u8vec4> Uploaded_;
    /// The lamps' cycle counts from the zone's scene.
    double WokeAt_ = 0.0;
};

}  // namespace Korvex::Combat
