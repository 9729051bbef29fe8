/*
 * Runs the look of a region as three loops that each advance one step a frame: the alpha fade, the
 * surface reveal and the progress bar. The fade and bar loops ease a current value towards a
 * target, so a call made while one is running only moves the target; a second reveal is dropped
 * instead. A won node enters through NodeCompleted, its shares come back from the line effect
 * through SingleTargetArrived, and ProgressReceived raises the target that ProgressLoopAsync
 * chases. ResetRegionBar has to come before any of this, with ContainerIndex already chosen, since
 * it picks the container renderer and sets the amounts.
 */
#include "world/map/screen/map_region_visual.h"

#include <cmath>

#include "core/core_manager.h"
#include "engine/application/application.h"
#include "engine/async/waits.h"
#include "engine/base/numbers.h"
#include "engine/reflect/type.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/renderers/particle_system.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/ui/world_text.h"
#include "presentation/audio/i_audio_manager.h"
#include "world/map/screen/encounter_nodes.h"

namespace Korvex::Map {

using Studio::Presentation::SoundEvent;

namespace {

float Frame() {
    return Engine::Time().DeltaTime();
}

// Without an audio manager the sound is dropped.
void Play(SoundEvent sound) {
    if (auto* audio = Studio::Core::CoreManager::AudioManager()) audio->PlayOneShot(sound);
}

}  // namespace

void RegionToNodePositions::Describe(Engine::Type<RegionToNodePositions>& type) {
    type.Field("Region", &RegionToNodePositions::Region, Engine::Required);
    type.Field("Positions", &RegionToNodePositions::Positions);
}

// Registers the laid-out values; the running alphas, amounts and flags stay out. MaxProgressAmount
// holds its authored value only until ResetRegionBar overwrites it.
void MapRegionVisual::Describe(Engine::Type<MapRegionVisual>& type) {
    type.Field("MapNodeVisuals", &MapRegionVisual::MapNodeVisuals);
    type.Field("BaseRegionRenderer", &MapRegionVisual::BaseRegionRenderer, Engine::Required);
    type.Field("RevealDuration", &MapRegionVisual::RevealDuration);
    type.Field("RevealChildrenTime", &MapRegionVisual::RevealChildrenTime);
    type.Field("RevealTiming", &MapRegionVisual::RevealTiming);
    type.Field("GlowTiming", &MapRegionVisual::GlowTiming);
    type.Field("ContainerIndex", &MapRegionVisual::ContainerIndex);
    type.Field("MaxProgressAmount", &MapRegionVisual::MaxProgressAmount);
    type.Field("ProgressAmountPerNode", &MapRegionVisual::ProgressAmountPerNode);
    type.Field("ProgressBarTransform", &MapRegionVisual::ProgressBarTransform);
    type.Field("XScaleMask", &MapRegionVisual::XScaleMask);
    type.Field("YZScaleMask", &MapRegionVisual::YZScaleMask);
    type.Field("FadeSmoothingSpeed", &MapRegionVisual::FadeSmoothingSpeed);
    type.Field("SpriteRenderers", &MapRegionVisual::SpriteRenderers);
    type.Field("ContainerContents", &MapRegionVisual::ContainerContents);
    type.Field("ProgressBarSpriteRenderer", &MapRegionVisual::ProgressBarSpriteRenderer);
    type.Field("MultiLineVFX", &MapRegionVisual::MultiLineVFX);
    type.Field("FilledRegionBarParticles", &MapRegionVisual::FilledRegionBarParticles);
    type.Field("TitleText", &MapRegionVisual::TitleText);
    type.Field("NodePositions", &MapRegionVisual::NodePositions);
    type.Field("EditorRegionType", &MapRegionVisual::EditorRegionType);
}

// A fresh source gives the progress loop and the line flights tokens that are not cancelled yet;
// OnDestroy cancels them.
void MapRegionVisual::OnWake() {
    DestroyCancellation_ = {};
}

Engine::Task<> MapRegionVisual::SetChildrenAlpha(float alpha, bool instant) {
    TargetAlpha = alpha;
    // A finished fade to 0 leaves the sprites disabled, so they have to be enabled before any new
    // fade can show.
    EnableSprites(true);
    // With current and target equal, the fade loop skips its steps and goes straight to writing
    // the final alpha. A loop already running does the same at its next check.
    if (instant) GlobalAlpha = TargetAlpha;
    if (!IsAnimatingAlpha) FadeLoopAsync().Forget();
    for (const auto& node : MapNodeVisuals) {
        if (node) node->SetChildrenAlpha(alpha, instant).Forget();
    }
    return {};
}

Engine::Task<> MapRegionVisual::FadeLoopAsync() {
    IsAnimatingAlpha = true;
    // Each step covers a fraction of what is left, so the target is approached but not met; the
    // last hundredth is snapped below. At 60 frames a second and speed 8, a fade from 1 to 0 goes
    // 1, 0.87, 0.75 and takes about 33 frames.
    while (std::abs(GlobalAlpha - TargetAlpha) > 0.01f) {
        GlobalAlpha = Engine::Lerp(GlobalAlpha, TargetAlpha, Frame() * FadeSmoothingSpeed);
        AssignAlpha();
        co_await Engine::NextUpdate();
    }
    GlobalAlpha = TargetAlpha;
    AssignAlpha();
    // The exact comparison works because GlobalAlpha was just copied from TargetAlpha.
    if (GlobalAlpha == 0) EnableSprites(false);
    IsAnimatingAlpha = false;
}

// Reads each colour back from its renderer first, so that a tint set elsewhere survives and only
// the alpha changes. SpriteColors is kept at the same length as SpriteRenderers, and an empty slot
// is skipped without shifting the others.
void MapRegionVisual::AssignAlpha() {
    if (SpriteColors.size() != SpriteRenderers.size()) SpriteColors.resize(SpriteRenderers.size(), Engine::Color{1});
    for (size_t i = 0; i < SpriteRenderers.size(); ++i) {
        if (!SpriteRenderers[i]) continue;
        SpriteColors[i] = SpriteRenderers[i]->Color;
        SpriteColors[i].a = GlobalAlpha;
        SpriteRenderers[i]->Color = SpriteColors[i];
    }
    if (TitleText) {
        TextColor = TitleText->Color;
        TextColor.a = GlobalAlpha;
        TitleText->Color = TextColor;
    }
}

void MapRegionVisual::EnableSprites(bool enabled) {
    for (const auto& sprite : SpriteRenderers) {
        if (sprite) sprite->SetEnabled(enabled);
    }
    if (TitleText) TitleText->SetEnabled(enabled);
}

void MapRegionVisual::SetSurface(float reveal, float glow) const {
    if (!BaseRegionRenderer) return;
    // On the shared material, as every renderer of this surface reveals together.
    Engine::Material& material = *BaseRegionRenderer->SharedMaterial();
    material.SetFloat("_Reveal", reveal);
    material.SetFloat("_Glow", glow);
}

// Sets surface and children to the same end state with no glow. Hiding also ends with the sprites
// disabled, through the fade to 0.
void MapRegionVisual::RevealInstant(bool reveal) {
    RevealCompletion = reveal ? 1.0f : 0.0f;
    SetSurface(RevealCompletion, 0);
    SetChildrenAlpha(RevealCompletion, true).Forget();
}

Engine::Task<> MapRegionVisual::RevealRegionAnimated() {
    // A caller that comes during a running reveal gets a task that ends at once, not one that
    // waits for that reveal.
    if (isAnimatingReveal) co_return;
    Play(SoundEvent::SfxMapRegionReveal);
    isAnimatingReveal = true;
    bool childrenRevealed = false;
    float elapsed = 0;
    // The test reads the completion of the frame before, so the curves are still evaluated once at
    // or past 1 before the loop ends.
    for (float completion = 0; completion < 1;) {
        // The flag starts the children's fade once. RevealChildrenTime must not exceed
        // RevealDuration, or the loop can end before the fade starts. With the defaults it starts
        // at 1.5 of 2 seconds, a completion of 0.75, just where GlowTiming peaks.
        if (elapsed >= RevealChildrenTime && !childrenRevealed) {
            SetChildrenAlpha(1, false).Forget();
            childrenRevealed = true;
        }
        completion = elapsed / RevealDuration;
        RevealCompletion = RevealTiming.Evaluate(completion);
        SetSurface(RevealCompletion, GlowTiming.Evaluate(completion));
        elapsed += Frame();
        co_await Engine::NextUpdate();
    }
    // The last step may overshoot and the curves may end elsewhere, so the finished state is set
    // outright.
    RevealCompletion = 1;
    SetSurface(1, 0);
    isAnimatingReveal = false;
}

// Inactive nodes count too, so hiding one does not shift the others onto the wrong positions.
std::vector<Engine::SceneObject*> MapRegionVisual::NodeObjects() const {
    std::vector<Engine::SceneObject*> nodes;
    for (auto* node : Owner().GetComponentsInChildren<MapEncounterNode>(Engine::Inactive::Include))
        nodes.push_back(&node->Owner());
    return nodes;
}

// A region kind with no entry leaves the nodes where they are. Nodes and positions are paired by
// index up to the shorter list: with five nodes and three positions, the first three move.
void MapRegionVisual::LoadNodePositions(EncounterRegionType type) {
    const auto entry = std::ranges::find(NodePositions, type, &RegionToNodePositions::Region);
    if (entry == NodePositions.end()) return;
    const std::vector<Engine::SceneObject*> nodes = NodeObjects();
    for (size_t i = 0; i < nodes.size() && i < entry->Positions.size(); ++i) nodes[i]->SetPosition(entry->Positions[i]);
}

// The reverse of LoadNodePositions, for the kind in EditorRegionType. It overwrites positions that
// the entry already has and adds none, so the entry must exist and be long enough beforehand.
void MapRegionVisual::SetNodePositions() {
    const auto entry = std::ranges::find(NodePositions, EditorRegionType, &RegionToNodePositions::Region);
    if (entry == NodePositions.end()) return;
    const std::vector<Engine::SceneObject*> nodes = NodeObjects();
    for (size_t i = 0; i < nodes.size() && i < entry->Positions.size(); ++i) entry->Positions[i] = nodes[i]->Position();
}

// An index past the end changes nothing, while a negative one matches no item and so hides them
// all. ContainerIndex is not touched; the glow and pulse follow that field, not this argument.
void MapRegionVisual::SetContainerItem(int index) {
    if (ContainerContents.empty() || index >= static_cast<int>(ContainerContents.size())) return;
    for (int item = 0; item < static_cast<int>(ContainerContents.size()); ++item) {
        if (ContainerContents[item]) ContainerContents[item]->SetActive(item == index);
    }
}

void MapRegionVisual::SetRegionTexture(std::shared_ptr<Engine::Texture> texture) {
    if (BaseRegionRenderer) BaseRegionRenderer->OwnMaterial().SetTexture("_MainTex", std::move(texture));
}

void MapRegionVisual::SetRegionTitle(std::string title) {
    if (TitleText) TitleText->SetText(std::move(title));
}

// The pulse also swells the container: 0 keeps its scale at 1, and 1 gives 1.25.
void MapRegionVisual::SetContainerLook(float glow, float pulse) const {
    if (CurrentContainerSpriteRenderer) {
        Engine::Material& material = CurrentContainerSpriteRenderer->OwnMaterial();
        material.SetFloat("_Lerp", glow);
        material.SetFloat("_ColorLerp", pulse);
    }
    if (ContainerIndex >= 0 && ContainerIndex < static_cast<int>(ContainerContents.size()) &&
        ContainerContents[ContainerIndex])
        ContainerContents[ContainerIndex]->SetLocalScale(Engine::Vec3(1 + pulse * 0.25f));
}

// Puts the bar at a starting amount with no animation, as current and target are set alike.
// maxProgressAmount must not be 0, because the bar's length is divided by it.
void MapRegionVisual::ResetRegionBar(float startingProgress, float maxProgressAmount) {
    if (FilledRegionBarParticles) FilledRegionBarParticles->Stop();
    // Cleared first, so that an index outside the container list does not keep the renderer of an
    // earlier reset. The search includes inactive objects, as SetContainerItem may have hidden the
    // art.
    CurrentContainerSpriteRenderer = {};
    if (ContainerIndex >= 0 && ContainerIndex < static_cast<int>(ContainerContents.size()) &&
        ContainerContents[ContainerIndex])
        CurrentContainerSpriteRenderer =
            ContainerContents[ContainerIndex]->GetComponentInChildren<Engine::SpriteRenderer>(
                Engine::Inactive::Include);
    IsRegionBarFilled = false;
    TargetProgressAnimationFactor = CurrentProgressAnimationFactor = 0;
    TargetBossShardGlow = CurrentBossShardGlow = 0;
    MaxProgressAmount = maxProgressAmount;
    CurrentProgressAmount = TargetProgressAmount = startingProgress;
    SetContainerLook(0, 0);
    if (ProgressBarSpriteRenderer) ProgressBarSpriteRenderer->OwnMaterial().SetFloat("_Lerp", 0);
    SetProgressBar(CurrentProgressAmount / MaxProgressAmount);
    // Comes last, because the lines above stop the particles and clear the filled flag that this
    // sets again. A region that starts full is marked so without the fill sound.
    if (MaxProgressAmount <= CurrentProgressAmount) RegionBarFilled();
}

void MapRegionVisual::SetProgressBar(float completion) {
    // The masks split the scale by axis, so only the length changes: with the default masks a
    // completion of 0.25 gives (0.25, 1, 1).
    if (ProgressBarTransform) ProgressBarTransform->SetLocalScale(XScaleMask * completion + YZScaleMask);
}

// Only the target of the glow is raised; the progress loop eases the shown glow up to it. The flag
// keeps that loop from filling the bar twice.
void MapRegionVisual::RegionBarFilled() {
    IsRegionBarFilled = true;
    if (FilledRegionBarParticles) FilledRegionBarParticles->Play();
    TargetBossShardGlow = 1;
}

Engine::Task<> MapRegionVisual::ProgressNodeCompleted(MapNodeVisual* visual) {
    // Counts the nodes still sending progress. AllTargetsArrived takes each one off again, and the
    // bar loop must not stop before the last.
    ++NumAnimatingNodes;
    EnableProgressBarAnimation();
    const bool lines = static_cast<bool>(MultiLineVFX);
    if (lines) {
        // Set before the effect plays, since the arrivals are reported to this receiver.
        MultiLineVFX->Receiver = this;
        MultiLineVFX
            ->PlayVFXAsync(visual ? Engine::Ref<Engine::SceneObject>(&visual->Owner()) : nullptr,
                           MultiLineVFX->EndPoint, DestroyCancellation_.Token())
            .Forget();
    } else {
        // A region laid out without lines gets the node's whole share at once, so its bar still fills.
        PulseBossShard();
        ProgressReceived(ProgressAmountPerNode);
    }
    Play(SoundEvent::SfxMapRegionFill);
    if (visual) co_await visual->ErosionAsync();
    // With no lines to report the end, the count is taken back here, once the erosion is over.
    if (!lines) AllTargetsArrived();
}

void MapRegionVisual::EnableProgressBarAnimation() {
    AnimateRegionProgress = true;
    // A second loop would ease every value twice a frame.
    if (!AsyncProgressAnimationActive) ProgressLoopAsync().Forget();
}

Engine::Task<> MapRegionVisual::ProgressLoopAsync() {
    AsyncProgressAnimationActive = true;
    // A full bar leaves AnimateRegionProgress set, so the loop also needs this token to end when
    // the object is destroyed.
    const Engine::CancellationToken destroyed = DestroyCancellation_.Token();
    while (AnimateRegionProgress && !destroyed.IsCancellationRequested()) {
        const float frame = Frame();
        // The rates differ so that the bar follows quickly and the pulse dies slowly. At 60 frames
        // a second, a bar going from 0 to 25 stands at about 13.3 after one step and 19.6 after
        // two.
        CurrentBossShardGlow = Engine::Lerp(CurrentBossShardGlow, TargetBossShardGlow, frame * 8);
        CurrentProgressAnimationFactor =
            Engine::Lerp(CurrentProgressAnimationFactor, TargetProgressAnimationFactor, frame * 4);
        CurrentProgressAmount = Engine::Lerp(CurrentProgressAmount, TargetProgressAmount, frame * 32);
        SetProgressBar(CurrentProgressAmount / MaxProgressAmount);
        SetContainerLook(CurrentBossShardGlow, CurrentProgressAnimationFactor);
        // The easing does not quite reach the maximum, so anything within 0.1 of it counts as full
        // and is pinned there. The target is pinned too, so that fractional shares that add up to
        // a hair less can still pass the exact comparison in AllTargetsArrived.
        if (!IsRegionBarFilled && std::abs(MaxProgressAmount - CurrentProgressAmount) < 0.1f) {
            if (CurrentProgressAmount < MaxProgressAmount) Play(SoundEvent::SfxMapRegionFilled);
            CurrentProgressAmount = TargetProgressAmount = MaxProgressAmount;
            RegionBarFilled();
        }
        co_await Engine::NextUpdate();
    }
    AsyncProgressAnimationActive = false;
}

// One line brings one part of the node's share: with 25 per node and five node visuals, each
// arrival adds 5. The check for an empty list avoids a division by zero.
void MapRegionVisual::SingleTargetArrived() {
    PulseBossShard();
    if (!MapNodeVisuals.empty()) ProgressReceived(ProgressAmountPerNode / static_cast<float>(MapNodeVisuals.size()));
}

// Jumps the shown glow and pulse to 1 and sets their targets lower, so the loop lets them fade. On
// a full bar the glow's target stays 1.
void MapRegionVisual::PulseBossShard() {
    CurrentBossShardGlow = 1;
    TargetBossShardGlow = IsRegionBarFilled ? 1.0f : 0.0f;
    TargetProgressAnimationFactor = 0;
    CurrentProgressAnimationFactor = 1;
}

void MapRegionVisual::ProgressReceived(float amount) {
    // Moves only the target. A surplus is lost: 90 plus 25 with a maximum of 100 gives 100.
    TargetProgressAmount = std::clamp(TargetProgressAmount + amount, 0.0f, MaxProgressAmount);
}

void MapRegionVisual::AllTargetsArrived() {
    // A full bar keeps glowing until the region is reset.
    if (--NumAnimatingNodes == 0 && TargetProgressAmount != MaxProgressAmount) DisableProgressBarAnimation();
}

// Ends the loop at its next check and puts the container at rest. The bar's length is left as it
// stands.
void MapRegionVisual::DisableProgressBarAnimation() {
    AnimateRegionProgress = false;
    TargetProgressAnimationFactor = CurrentProgressAnimationFactor = 0;
    TargetBossShardGlow = CurrentBossShardGlow = 0;
    SetContainerLook(0, 0);
    if (ProgressBarSpriteRenderer) ProgressBarSpriteRenderer->OwnMaterial().SetFloat("_Lerp", 0);
}

// An index out of range or a node that is not visible sends nothing to the bar.
void MapRegionVisual::NodeCompleted(int index) {
    if (index < 0 || index >= static_cast<int>(MapNodeVisuals.size())) return;
    if (MapNodeVisual* node = MapNodeVisuals[index].Get(); node && node->Visible) ProgressNodeCompleted(node).Forget();
}

void MapRegionVisual::DebugNodeCompleted(float progressAmount) {
    // A press during a running animation is ignored, so test nodes complete one at a time.
    if (NumAnimatingNodes > 0 || MapNodeVisuals.empty()) return;
    ProgressAmountPerNode = progressAmount;
    NodeCompleted(CurrentNodeIndex);
    // Wraps to the first node: with four visuals, 3 is followed by 0. The index moves on even when
    // NodeCompleted skipped a node that is not visible.
    CurrentNodeIndex = (CurrentNodeIndex + 1) % static_cast<int>(MapNodeVisuals.size());
}

void MapRegionVisual::DebugResetProgress(float startingProgress, float maxProgress) {
    ResetRegionBar(startingProgress, maxProgress);
    CurrentNodeIndex = 0;
    SetChildrenAlpha(1, true).Forget();
}

}  // namespace Korvex::Map
