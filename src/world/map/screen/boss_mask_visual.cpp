/*
 * Draws the boss mask from a region count and one flag per region, and plays the overlays for a
 * collected fragment and an unlocked boss. Setters only store the state; UpdateMaskGraphics turns
 * it into sprites, so it has to run after they change. The overlays are coroutines that start
 * timelines and sounds and wait between steps, reading the same region count to pick their
 * timelines. They leave the flags alone, so recording a fragment and animating it are separate
 * calls.
 */
#include "world/map/screen/boss_mask_visual.h"

#include "core/core_manager.h"
#include "engine/animation/timeline/playable_director.h"
#include "engine/async/waits.h"
#include "engine/reflect/type.h"
#include "engine/render/renderers/particle_system.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/ui/world_text.h"
#include "presentation/audio/i_audio_manager.h"
#include "world/map/screen/map_region_visual.h"

namespace Korvex::Map {

namespace {

// Looks past the end of a piece and empty references are skipped, so a piece may be authored with
// fewer sprites. Only the upper bound is tested: look must not be negative.
void EnableLook(const BossMaskVisual::Piece& piece, int look, bool enabled) {
    if (look < static_cast<int>(piece.size()) && piece[look]) piece[look]->SetEnabled(enabled);
}

void Play(Studio::Presentation::SoundEvent sound) {
    if (auto* audio = Studio::Core::CoreManager::AudioManager()) audio->PlayOneShot(sound);
}

}  // namespace

// Binds the authored references to their names. The running state, such as NumRegionsUnlocked,
// RegionFragmentObtained and BossIconVisualMode, is not listed and has to be set in code.
void BossMaskVisual::Describe(Engine::Type<BossMaskVisual>& type) {
    type.Field("FinalBossFragment_1_SpriteRenderers", &BossMaskVisual::FinalBossFragment_1_SpriteRenderers);
    type.Field("FinalBossFragment_2_SpriteRenderers", &BossMaskVisual::FinalBossFragment_2_SpriteRenderers);
    type.Field("FinalBossFragment_3_SpriteRenderers", &BossMaskVisual::FinalBossFragment_3_SpriteRenderers);
    type.Field("FinalBossFragment_Face_SpriteRenderers", &BossMaskVisual::FinalBossFragment_Face_SpriteRenderers);
    type.Field("FinalBossFragment_Full_SpriteRenderers", &BossMaskVisual::FinalBossFragment_Full_SpriteRenderers);
    type.Field("ArtifactCollectionSplashDirector", &BossMaskVisual::ArtifactCollectionSplashDirector);
    type.Field("BossUnlockSplashDirector", &BossMaskVisual::BossUnlockSplashDirector);
    type.Field("MaskCollectionDirector", &BossMaskVisual::MaskCollectionDirector);
    type.Field("ArtifactCollectionPlayable", &BossMaskVisual::ArtifactCollectionPlayable);
    type.Field("FinalBossFragment_1_Playable", &BossMaskVisual::FinalBossFragment_1_Playable);
    type.Field("FinalBossFragment_2_Playable", &BossMaskVisual::FinalBossFragment_2_Playable);
    type.Field("FinalBossFragment_3_Playable", &BossMaskVisual::FinalBossFragment_3_Playable);
    type.Field("FinalBossFragment_Face_Playable", &BossMaskVisual::FinalBossFragment_Face_Playable);
    type.Field("FinalBossFragment_Full_Playable", &BossMaskVisual::FinalBossFragment_Full_Playable);
    type.Field("BossUnlocked_Splash_Playables", &BossMaskVisual::BossUnlocked_Splash_Playables);
    type.Field("CollectionMessageRoot", &BossMaskVisual::CollectionMessageRoot);
    type.Field("CollectionMessageFragmentSpriteRenderers", &BossMaskVisual::CollectionMessageFragmentSpriteRenderers);
    type.Field("CollectionText", &BossMaskVisual::CollectionText);
    type.Field("BossUnlockedText", &BossMaskVisual::BossUnlockedText);
    type.Field("FinalBossReadyVFX", &BossMaskVisual::FinalBossReadyVFX);
    type.Field("FinalBossReadySupportingObjects", &BossMaskVisual::FinalBossReadySupportingObjects);
    type.Field("Regions", &BossMaskVisual::Regions);
    type.Field("Arrow", &BossMaskVisual::Arrow);
    type.Field("VisualRootBossMask", &BossMaskVisual::VisualRootBossMask);
    type.Field("VisualRootPortal", &BossMaskVisual::VisualRootPortal);
}

// Indices outside the three flags are ignored. The sprites stay as they are until the next
// UpdateMaskGraphics.
void BossMaskVisual::SetRegionCompletion(int region, bool completed) {
    if (region >= 0 && region < static_cast<int>(RegionFragmentObtained.size()))
        RegionFragmentObtained[region] = completed;
}

void BossMaskVisual::UpdateMaskGraphics() {
    UpdateBossMaskVisualMode();
    // In portal mode the mask's sprites, effect and AllRegionsComplete keep their last values,
    // since only the roots are switched.
    if (BossIconVisualMode != MapLoopBossVisualMode::Mask) return;
    // The order matters from here on. The completeness flag decides whether fragments are drawn at
    // all, everything must be dark before the chosen looks are lit, and the ready look comes last
    // because DisableAll would put it out again.
    CheckIfAllActiveRegionsComplete();
    DisableAll();
    DistributeBossFragments();
    SetFinalBossReadyVFX(AllRegionsComplete);
}

void BossMaskVisual::UpdateBossMaskVisualMode() {
    SetActive(VisualRootBossMask, BossIconVisualMode == MapLoopBossVisualMode::Mask);
    SetActive(VisualRootPortal, BossIconVisualMode == MapLoopBossVisualMode::Portal);
}

// Only the first NumRegionsUnlocked flags count, so a flag left over from a larger act has no
// effect. With two regions and flags {true, true, false} the count is 2 and the mask is complete;
// with three regions the same flags give 2 against 3. The clamp keeps the range inside the array,
// and a count of 0 matches zero regions.
void BossMaskVisual::CheckIfAllActiveRegionsComplete() {
    const int counted = std::clamp(NumRegionsUnlocked, 0, static_cast<int>(RegionFragmentObtained.size()));
    AllRegionsComplete = std::count(RegionFragmentObtained.begin(), RegionFragmentObtained.begin() + counted, true) ==
                         NumRegionsUnlocked;
}

// Covers the pieces of every layout, not just the present one, so that a change in the number of
// regions leaves no old fragment showing.
void BossMaskVisual::DisableAll() {
    for (const Piece* piece : {&FinalBossFragment_1_SpriteRenderers, &FinalBossFragment_2_SpriteRenderers,
                               &FinalBossFragment_3_SpriteRenderers, &FinalBossFragment_Face_SpriteRenderers,
                               &FinalBossFragment_Full_SpriteRenderers}) {
        EnableLook(*piece, 0, false);
        EnableLook(*piece, 1, false);
    }
}

// Chooses which piece stands for which region, then lights one of its two looks. The piece order
// is not the fragment numbering: with three regions and only region 0 obtained, fragment 2 shows
// its obtained look while fragments 1 and 3 show the locked one.
void BossMaskVisual::DistributeBossFragments() {
    switch (NumRegionsUnlocked) {
        case 3:
            FinalBossShards = {FinalBossFragment_2_SpriteRenderers, FinalBossFragment_1_SpriteRenderers,
                               FinalBossFragment_3_SpriteRenderers};
            break;
        case 2:
            FinalBossShards = {FinalBossFragment_2_SpriteRenderers, FinalBossFragment_Face_SpriteRenderers};
            break;
        case 1:
            FinalBossShards = {FinalBossFragment_Full_SpriteRenderers};
            break;
        default:
            // Other counts have no layout. Leaving here also keeps the loop below within the
            // shards and the three flags.
            return;
    }
    // A ready boss shows the whole mask instead.
    if (AllRegionsComplete) return;
    for (int region = 0; region < NumRegionsUnlocked; ++region) {
        EnableLook(FinalBossShards[region], 0, !RegionFragmentObtained[region]);
        EnableLook(FinalBossShards[region], 1, RegionFragmentObtained[region]);
    }
}

void BossMaskVisual::SetFinalBossReadyVFX(bool ready) {
    // Only the ready case touches the full mask's sprites. With a single region that same piece is
    // the region's fragment, and DistributeBossFragments has just lit its locked look, which must
    // stay when the boss is not ready.
    if (ready) {
        EnableLook(FinalBossFragment_Full_SpriteRenderers, 0, false);
        EnableLook(FinalBossFragment_Full_SpriteRenderers, 1, true);
        if (FinalBossReadyVFX) FinalBossReadyVFX->Play();
    } else if (FinalBossReadyVFX) {
        FinalBossReadyVFX->Stop();
        FinalBossReadyVFX->Clear();
    }
    SetActive(FinalBossReadySupportingObjects, ready);
}

// Plays the timeline for one region's fragment in the present layout. With two regions, index 1
// plays the face timeline; an index that does not fit the count picks none, and nothing plays.
void BossMaskVisual::AnimateBossFragmentUnlock(int regionIndex) {
    std::shared_ptr<Engine::TimelineAsset> timeline;
    // This table is its own: it differs from the pieces' for the first two of three regions.
    if (NumRegionsUnlocked == 3 && regionIndex >= 0 && regionIndex < 3) {
        timeline = std::array{FinalBossFragment_1_Playable, FinalBossFragment_2_Playable,
                              FinalBossFragment_3_Playable}[regionIndex];
    } else if (NumRegionsUnlocked == 2 && regionIndex >= 0 && regionIndex < 2) {
        timeline = regionIndex == 0 ? FinalBossFragment_1_Playable : FinalBossFragment_Face_Playable;
    } else if (NumRegionsUnlocked == 1 && regionIndex == 0) {
        timeline = FinalBossFragment_Full_Playable;
    }
    if (timeline && MaskCollectionDirector) MaskCollectionDirector->PlayTimeline(timeline);
}

// Runs the collection overlay for about 2.5 seconds: message, splash and sound at once, the mask's
// own fragment animation after 1.8, and the message hidden 0.7 later. Two indices are in play: the
// region's ContainerIndex selects the picture in the message, while regionIndex selects the
// fragment's timeline.
Engine::Task<> BossMaskVisual::CollectRegionFragmentAsync(int regionIndex) {
    const MapRegionVisual* region =
        regionIndex >= 0 && regionIndex < static_cast<int>(Regions.size()) ? Regions[regionIndex].Get() : nullptr;
    const int container = region ? region->ContainerIndex : -1;
    // Without a region visual, or with a container outside 0 to 5, the overlay ends before any
    // sound or wait.
    if (container < 0 || container > 5) co_return;

    // Hiding the overlay switches off its root alone, so the picture of the previous fragment is
    // still active beneath it and would appear beside the new one.
    HideAllCollectionFragments();
    if (container < static_cast<int>(CollectionMessageFragmentSpriteRenderers.size()))
        SetActive(CollectionMessageFragmentSpriteRenderers[container], true);
    if (CollectionText) CollectionText->SetEnabled(true);
    // The two texts are set as a pair, so the collection message never shows the unlock text with
    // it.
    if (BossUnlockedText) BossUnlockedText->SetEnabled(false);
    SetActive(CollectionMessageRoot, true);
    Play(Studio::Presentation::SoundEvent::SfxMapBossFill);
    if (ArtifactCollectionSplashDirector && ArtifactCollectionPlayable)
        ArtifactCollectionSplashDirector->PlayTimeline(ArtifactCollectionPlayable);
    co_await Engine::Delay(1.8);
    AnimateBossFragmentUnlock(regionIndex);
    co_await Engine::Delay(0.7);
    HideFragmentCollectionOverlay();
}

// Lasts about 2.3 seconds, and leaves every piece dark at the end; UpdateMaskGraphics has to run
// again to draw the ready mask.
Engine::Task<> BossMaskVisual::ShowBossUnlockedOverlayAsync() {
    Play(Studio::Presentation::SoundEvent::SfxMapBossFilled);
    // The timelines are listed from one region up, so three regions use element 2. A count of zero
    // gives -1 and plays no splash, though the sound and the waits still run.
    const int splash = NumRegionsUnlocked - 1;
    if (BossUnlockSplashDirector && splash >= 0 && splash < static_cast<int>(BossUnlocked_Splash_Playables.size()))
        BossUnlockSplashDirector->PlayTimeline(BossUnlocked_Splash_Playables[splash]);
    co_await Engine::Delay(0.5);
    // The pieces vanish under the splash.
    DisableAll();
    co_await Engine::Delay(1.8);
}

void BossMaskVisual::HideAllCollectionFragments() {
    for (const auto& picture : CollectionMessageFragmentSpriteRenderers) SetActive(picture, false);
}

void BossMaskVisual::HideFragmentCollectionOverlay() {
    SetActive(CollectionMessageRoot, false);
}

}  // namespace Korvex::Map
