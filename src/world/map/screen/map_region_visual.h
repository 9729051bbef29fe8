// The look of one region of the campaign map: the reveal of its surface, the fade of its sprites, title and nodes, the
// node layout per region kind, the boss-fragment container art, and the progress bar with its fill animation, fed by
// lines that fly from a won node to the bar.
#pragma once

#include "combat/visuals/effects/line_vfx.h"
#include "core/encounter_region_type.h"
#include "engine/animation/curve.h"
#include "engine/async/cancellation.h"
#include "world/map/screen/map_node_visual.h"

namespace Engine {
class MeshRenderer;
class ParticleSystem;
class Texture;
}  // namespace Engine

namespace Korvex::Map {

/// Where the nodes of a region stand for one region kind, in the order of the region's nodes.
struct RegionToNodePositions {
    static void Describe(Engine::Type<RegionToNodePositions>& type);

    EncounterRegionType Region = EncounterRegionType::Forest;
    std::vector<Engine::Vec3> Positions;
};

class MapRegionVisual : public Engine::Component, public IMapAlphaController, public Combat::IMultilineVFXReceiver {
public:
    static void Describe(Engine::Type<MapRegionVisual>& type);

    /// Starts the fades of the region and of its nodes, and awaits neither.
    Engine::Task<> SetChildrenAlpha(float alpha, bool instant) override;
    void RevealInstant(bool reveal);
    Engine::Task<> RevealRegionAnimated();
    void LoadNodePositions(EncounterRegionType type);
    void SetContainerItem(int index);
    void ResetRegionBar(float startingProgress, float maxProgressAmount);
    void SetProgressBar(float completion);
    /// One completed story node sends its share to the bar while it erodes.
    Engine::Task<> ProgressNodeCompleted(MapNodeVisual* visual);

    // What the line effect reports as its lines reach the bar.
    void SingleTargetArrived() override;
    void AllTargetsArrived() override;

    void ProgressReceived(float amount);
    void PulseBossShard();
    void RegionBarFilled();
    void NodeCompleted(int index);

    // Layout and debugging tools
    void LoadNodePositions() { LoadNodePositions(EditorRegionType); }
    void SetNodePositions();
    void SetRegionTexture(std::shared_ptr<Engine::Texture> texture);
    void SetRegionTitle(std::string title);
    void DebugNodeCompleted(float progressAmount);
    void DebugResetProgress(float startingProgress, float maxProgress);

    std::vector<Engine::Ref<MapNodeVisual>> MapNodeVisuals;
    Engine::Ref<Engine::MeshRenderer> BaseRegionRenderer;
    float RevealCompletion = 0;
    float RevealDuration = 2;
    float RevealChildrenTime = 1.5f;
    Engine::Curve RevealTiming{{0, 0}, {1, 1}};
    Engine::Curve GlowTiming{{0.5f, 0}, {0.75f, 1}, {1, 0}};
    bool isAnimatingReveal = false;
    float GlobalAlpha = 1;
    int ContainerIndex = 0;
    float ProgressCompletion = 0;
    float MaxProgressAmount = 100;
    float CurrentProgressAmount = 0;
    float TargetProgressAmount = 0;
    float ProgressAmountPerNode = 25;
    Engine::Ref<Engine::SceneObject> ProgressBarTransform;
    Engine::Vec3 XScaleMask{1, 0, 0};
    Engine::Vec3 YZScaleMask{0, 1, 1};
    float FadeSmoothingSpeed = 8;
    std::vector<Engine::Ref<Engine::SpriteRenderer>> SpriteRenderers;
    std::vector<Engine::Ref<Engine::SceneObject>> ContainerContents;
    Engine::Ref<Engine::SpriteRenderer> CurrentContainerSpriteRenderer;
    Engine::Ref<Engine::SpriteRenderer> ProgressBarSpriteRenderer;
    /// One line per node visual, so that a node's lines together carry its whole share.
    Engine::Ref<Combat::MultiLineVFXController> MultiLineVFX;
    Engine::Ref<Engine::ParticleSystem> FilledRegionBarParticles;
    std::vector<Engine::Color> SpriteColors;
    Engine::Ref<Engine::WorldText> TitleText;
    Engine::Color TextColor{1};
    float TargetAlpha = 1;
    float TargetBossShardGlow = 0;
    float CurrentBossShardGlow = 0;
    float TargetProgressAnimationFactor = 0;
    float CurrentProgressAnimationFactor = 0;
    int CurrentNodeIndex = 0;
    std::vector<RegionToNodePositions> NodePositions;
    EncounterRegionType EditorRegionType = EncounterRegionType::Forest;
    int NumAnimatingNodes = 0;
    bool IsAnimatingAlpha = false;
    bool AnimateRegionProgress = false;
    bool AsyncProgressAnimationActive = false;
    bool IsRegionBarFilled = false;

private:
    void OnWake() override;
    void OnDestroy() override { DestroyCancellation_.Cancel(); }

    Engine::Task<> FadeLoopAsync();
    Engine::Task<> ProgressLoopAsync();
    void AssignAlpha();
    void EnableSprites(bool enabled);
    void SetSurface(float reveal, float glow) const;
    void EnableProgressBarAnimation();
    void DisableProgressBarAnimation();
    void SetContainerLook(float glow, float pulse) const;
    /// The map nodes under this visual, inactive ones included, in hierarchy order.
    std::vector<Engine::SceneObject*> NodeObjects() const;

    Engine::CancellationSource DestroyCancellation_;
};

}  // namespace Korvex::Map
