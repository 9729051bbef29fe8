// The mask on the act's boss node: one fragment per region of the act, the look of the ready boss, and the overlays
// that celebrate a collected fragment and the unlocked boss. In the last act the node shows a portal instead.
#pragma once

#include "engine/async/task.h"
#include "engine/reflect/enum_table.h"
#include "engine/scene/component.h"

namespace Engine {
class ParticleSystem;
class PlayableDirector;
class SpriteRenderer;
class TimelineAsset;
class WorldText;
}  // namespace Engine

namespace Korvex::Map {

class MapRegionVisual;

class BossMaskVisual : public Engine::Component {
public:
    ENGINE_NESTED_ENUM(MapLoopBossVisualMode, Mask, Portal);
    /// Element 0 is the locked look, element 1 the obtained one.
    using Piece = std::vector<Engine::Ref<Engine::SpriteRenderer>>;

    static void Describe(Engine::Type<BossMaskVisual>& type);

    void SetNumRegionsUnlocked(int numRegions) { NumRegionsUnlocked = numRegions; }
    void SetRegionCompletion(int region, bool completed);
    /// Redraws the mask from the counts and flags.
    void UpdateMaskGraphics();
    void UpdateBossMaskVisualMode();
    void CheckIfAllActiveRegionsComplete();
    void DisableAll();
    void DistributeBossFragments();
    void SetFinalBossReadyVFX(bool ready);
    void AnimateBossFragmentUnlock(int regionIndex);
    Engine::Task<> CollectRegionFragmentAsync(int regionIndex);
    void CollectRegionFragment(int regionIndex) { CollectRegionFragmentAsync(regionIndex).Forget(); }
    Engine::Task<> ShowBossUnlockedOverlayAsync();
    void ShowBossUnlockedOverlay() { ShowBossUnlockedOverlayAsync().Forget(); }
    void HideAllCollectionFragments();
    void HideFragmentCollectionOverlay();

    int NumRegionsUnlocked = 1;
    std::array<bool, 3> RegionFragmentObtained{};
    bool AllRegionsComplete = false;
    bool IsWaitingForBossUnlockSequenceToPlay = false;
    Piece FinalBossFragment_1_SpriteRenderers;
    Piece FinalBossFragment_2_SpriteRenderers;
    Piece FinalBossFragment_3_SpriteRenderers;
    Piece FinalBossFragment_Face_SpriteRenderers;
    Piece FinalBossFragment_Full_SpriteRenderers;
    /// The piece of each region for the present number of regions.
    std::vector<Piece> FinalBossShards;
    Engine::Ref<Engine::PlayableDirector> ArtifactCollectionSplashDirector;
    Engine::Ref<Engine::PlayableDirector> BossUnlockSplashDirector;
    Engine::Ref<Engine::PlayableDirector> MaskCollectionDirector;
    std::shared_ptr<Engine::TimelineAsset> ArtifactCollectionPlayable;
    std::shared_ptr<Engine::TimelineAsset> FinalBossFragment_1_Playable;
    std::shared_ptr<Engine::TimelineAsset> FinalBossFragment_2_Playable;
    std::shared_ptr<Engine::TimelineAsset> FinalBossFragment_3_Playable;
    std::shared_ptr<Engine::TimelineAsset> FinalBossFragment_Face_Playable;
    std::shared_ptr<Engine::TimelineAsset> FinalBossFragment_Full_Playable;
    /// By number of regions, from one.
    std::vector<std::shared_ptr<Engine::TimelineAsset>> BossUnlocked_Splash_Playables;
    Engine::Ref<Engine::SceneObject> CollectionMessageRoot;
    /// One picture per container index, 0 to 5.
    std::vector<Engine::Ref<Engine::SceneObject>> CollectionMessageFragmentSpriteRenderers;
    Engine::Ref<Engine::WorldText> CollectionText;
    Engine::Ref<Engine::WorldText> BossUnlockedText;
    Engine::Ref<Engine::ParticleSystem> FinalBossReadyVFX;
    Engine::Ref<Engine::SceneObject> FinalBossReadySupportingObjects;
    std::vector<Engine::Ref<MapRegionVisual>> Regions;
    Engine::Ref<Engine::SceneObject> Arrow;
    Engine::Ref<Engine::SceneObject> VisualRootBossMask;
    Engine::Ref<Engine::SceneObject> VisualRootPortal;
    MapLoopBossVisualMode BossIconVisualMode = MapLoopBossVisualMode::Mask;
};

}  // namespace Korvex::Map
