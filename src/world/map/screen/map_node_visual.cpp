/*
 * Drives how a map node looks: plain fades, the erosion of a finished node, the reveal of a new
 * one and the replay sequence. Fades move GlobalAlpha towards TargetAlpha frame by frame, and two
 * masks decide whether the icon and the rating follow it or hold an alpha of their own. The
 * animations are coroutines that share these fields, and a flag for each kind keeps a second loop
 * of that kind from starting; a later call changes the values that the running loop reads.
 */
#include "world/map/screen/map_node_visual.h"

#include <cmath>

#include "core/core_manager.h"
#include "engine/animation/timeline/playable_director.h"
#include "engine/application/application.h"
#include "engine/async/waits.h"
#include "engine/base/numbers.h"
#include "engine/reflect/type.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/ui/world_text.h"
#include "presentation/audio/i_audio_manager.h"

namespace Korvex::Map {

namespace {

float Frame() {
    return Engine::Time().DeltaTime();
}

/// Keeps the colour and writes the alpha; remembers what was written.
void WriteAlpha(Engine::Renderer* renderer, Engine::Color& kept, float alpha) {
    if (!renderer) return;
    kept = renderer->Color;
    kept.a = alpha;
    renderer->Color = kept;
}

void WriteAlpha(Engine::WorldText* text, Engine::Color& kept, float alpha) {
    if (!text) return;
    kept = text->Color;
    kept.a = alpha;
    text->Color = kept;
}

template <class T>
void Enable(const Engine::Ref<T>& renderer, bool enabled) {
    if (renderer) renderer->SetEnabled(enabled);
}

}  // namespace

void MapNodeVisual::Describe(Engine::Type<MapNodeVisual>& type) {
    type.Field("BGAlpha", &MapNodeVisual::BGAlpha);
    type.Field("FadeSmoothingSpeed", &MapNodeVisual::FadeSmoothingSpeed);
    type.Field("ErosionDuration", &MapNodeVisual::ErosionDuration);
    type.Field("GlowDuration", &MapNodeVisual::GlowDuration);
    type.Field("RevealGlowDuration", &MapNodeVisual::RevealGlowDuration);
    type.Field("NodeSpriteRenderer", &MapNodeVisual::NodeSpriteRenderer, Engine::Required);
    type.Field("PowerIconSpriteRenderer", &MapNodeVisual::PowerIconSpriteRenderer);
    type.Field("BGSpriteRenderer", &MapNodeVisual::BGSpriteRenderer);
    type.Field("Text", &MapNodeVisual::Text);
    type.Field("ErosionBlend", &MapNodeVisual::ErosionBlend);
    type.Field("Arrow", &MapNodeVisual::Arrow);
    type.Field("DefaultSpriteMaterial", &MapNodeVisual::DefaultSpriteMaterial);
    type.Field("ErodeSpriteMaterial", &MapNodeVisual::ErodeSpriteMaterial);
    type.Field("ReplayDirector", &MapNodeVisual::ReplayDirector);
    type.Field("ReplayNodeRoot", &MapNodeVisual::ReplayNodeRoot);
    type.Field("ReplayRating", &MapNodeVisual::ReplayRating);
}

void MapNodeVisual::SetNodeMask(bool visible) {
    Visible = visible;
    NodeAlpha = RatingAlpha = visible ? 1.0f : 0.0f;
    // Mask 0 lets a part follow GlobalAlpha, mask 1 pins it to its own alpha. A hidden node is
    // pinned at 0, so a later fade can neither brighten it nor switch its renderers back on.
    NodeAlphaMask = RatingAlphaMask = visible ? 0 : 1;
    Enable(NodeSpriteRenderer, visible);
    Enable(PowerIconSpriteRenderer, visible);
    Enable(Text, visible);
    Enable(BGSpriteRenderer, visible);
    AssignAlphaToRenderers();
}

void MapNodeVisual::AssignAlphaToRenderers() {
    // The mask makes Lerp a switch. With GlobalAlpha 0.4 and RatingAlpha 1, mask 0 gives 0.4 and
    // mask 1 gives 1.
    const float rating = Engine::Lerp(GlobalAlpha, RatingAlpha, static_cast<float>(RatingAlphaMask));
    WriteAlpha(NodeSpriteRenderer.Get(), NodeColor, Engine::Lerp(GlobalAlpha, NodeAlpha, float(NodeAlphaMask)));
    WriteAlpha(PowerIconSpriteRenderer.Get(), PowerIconColor, rating);
    WriteAlpha(Text.Get(), TextColor, rating);
    // The background is scaled by BGAlpha in both cases, so it stays fainter than the number on
    // it: at BGAlpha 0.5 and GlobalAlpha 0.4 it is drawn at 0.2.
    WriteAlpha(BGSpriteRenderer.Get(), BGColor,
               Engine::Lerp(GlobalAlpha * BGAlpha, BGAlpha * RatingAlpha, static_cast<float>(RatingAlphaMask)));
}

void MapNodeVisual::EnableRenderers(bool enabled) {
    // Pinned parts are passed over, so the end of a fade to 0 does not switch off an icon that is
    // still eroding.
    if (NodeAlphaMask == 0) Enable(NodeSpriteRenderer, enabled);
    if (RatingAlphaMask == 0) {
        Enable(PowerIconSpriteRenderer, enabled);
        Enable(Text, enabled);
        Enable(BGSpriteRenderer, enabled);
    }
}

Engine::Task<> MapNodeVisual::SetChildrenAlpha(float alpha, bool instant) {
    TargetAlpha = alpha;
    EnableRenderers(true);
    // With both values equal the fade loop has nothing left to do, so AnimateAlpha writes the
    // final alpha without waiting a frame.
    if (instant) GlobalAlpha = TargetAlpha;
    // A call during a fade only moves the target that the running fade follows.
    if (!isAnimatingAlpha) co_await AnimateAlpha();
}

// Fades the rating apart from the icon and leaves GlobalAlpha untouched, so the next
// AssignAlphaToRenderers overwrites what is written here.
void MapNodeVisual::SetRatingTargetAlpha(float powerAlpha) {
    const float rating = Engine::Lerp(powerAlpha, RatingAlpha, static_cast<float>(RatingAlphaMask));
    WriteAlpha(PowerIconSpriteRenderer.Get(), PowerIconColor, rating);
    WriteAlpha(Text.Get(), TextColor, rating);
    WriteAlpha(BGSpriteRenderer.Get(), BGColor,
               Engine::Lerp(BGAlpha * powerAlpha, BGAlpha * RatingAlpha, static_cast<float>(RatingAlphaMask)));
}

Engine::Task<> MapNodeVisual::AnimateAlpha() {
    isAnimatingAlpha = true;
    // Each frame covers a share of the distance left. At speed 5 and frames of 0.02 seconds that
    // is a tenth: 1 goes to 0.9, then 0.81 on the way to 0. Such steps do not land on the target,
    // hence the tolerance and the assignment after the loop.
    while (std::abs(GlobalAlpha - TargetAlpha) > 0.01f) {
        GlobalAlpha = Engine::Lerp(GlobalAlpha, TargetAlpha, Frame() * FadeSmoothingSpeed);
        AssignAlphaToRenderers();
        co_await Engine::NextUpdate();
    }
    GlobalAlpha = TargetAlpha;
    AssignAlphaToRenderers();
    // The exact comparison holds because GlobalAlpha has just been set to the target.
    if (GlobalAlpha == 0) EnableRenderers(false);
    isAnimatingAlpha = false;
}

void MapNodeVisual::SetErosionValues(float erosion, float glow) const {
    if (!NodeSpriteRenderer) return;
    Engine::Material& material = NodeSpriteRenderer->OwnMaterial();
    material.SetFloat("_Erode", erosion);
    material.SetFloat("_Lerp", glow);
}

Engine::Task<> MapNodeVisual::ErosionAsync() {
    if (NodeSpriteRenderer && ErodeSpriteMaterial) NodeSpriteRenderer->SetSharedMaterial(ErodeSpriteMaterial);
    WriteAlpha(NodeSpriteRenderer.Get(), NodeColor, 1);
    EnableRenderers(true);
    TargetAlpha = 0;
    Erosion = 0;
    NodeAlpha = RatingAlpha = 1;
    // The icon stays opaque while it erodes; the rating fades out with the node.
    NodeAlphaMask = 1;
    RatingAlphaMask = 0;
    // Not awaited, so the rating fades while the icon erodes; the caller waits for the erosion
    // alone.
    if (!isAnimatingAlpha) AnimateAlpha().Forget();
    if (!isAnimatingErosion) co_await AnimateErosion();
}

Engine::Task<> MapNodeVisual::RevealAsync() {
    if (NodeSpriteRenderer && ErodeSpriteMaterial) NodeSpriteRenderer->SetSharedMaterial(ErodeSpriteMaterial);
    WriteAlpha(NodeSpriteRenderer.Get(), NodeColor, 0);
    EnableRenderers(true);
    TargetAlpha = 1;
    // Starts fully eroded and runs back to 0, the reverse of ErosionAsync. Both masks are 0 here,
    // so the icon also fades in with GlobalAlpha.
    Erosion = 1;
    NodeAlpha = RatingAlpha = 0;
    NodeAlphaMask = RatingAlphaMask = 0;
    if (!isAnimatingAlpha) AnimateAlpha().Forget();
    if (!isAnimatingErosion) co_await AnimateReveal();
}

Engine::Task<> MapNodeVisual::AnimateErosion() {
    isAnimatingErosion = true;
    if (auto* audio = Studio::Core::CoreManager::AudioManager())
        audio->PlayOneShot(Studio::Presentation::SoundEvent::SfxMapNodeComplete);
    for (float elapsed = 0; elapsed / ErosionDuration < 1; elapsed += Frame()) {
        // Glow and erosion read the same curve at their own pace: with ErosionDuration 2 and
        // GlowDuration 1, at 0.5 seconds the glow reads it at 0.5 and the erosion at 0.25.
        const float glow = ErosionBlend.Evaluate(elapsed / GlowDuration);
        Erosion = ErosionBlend.Evaluate(elapsed / ErosionDuration);
        SetErosionValues(Erosion, glow);
        co_await Engine::NextUpdate();
    }
    if (NodeSpriteRenderer) {
        // The plain material would draw the icon whole again, so its alpha goes to 0 and the
        // renderer is switched off in the same step.
        NodeSpriteRenderer->SetSharedMaterial(DefaultSpriteMaterial);
        WriteAlpha(NodeSpriteRenderer.Get(), NodeColor, 0);
        NodeSpriteRenderer->SetEnabled(false);
    }
    Erosion = 0;
    NodeAlphaMask = 0;
    isAnimatingErosion = false;
}

Engine::Task<> MapNodeVisual::AnimateReveal() {
    // Shares its flag with AnimateErosion, since both write the same two material values.
    isAnimatingErosion = true;
    Enable(NodeSpriteRenderer, true);
    for (float elapsed = 0; elapsed / ErosionDuration < 1; elapsed += Frame()) {
        // One minus the curve plays it backwards; the clamp holds the result between 0 and 1 where
        // the curve overshoots.
        const float glow = Engine::Clamp01(1 - ErosionBlend.Evaluate(elapsed / RevealGlowDuration));
        Erosion = Engine::Clamp01(1 - ErosionBlend.Evaluate(elapsed / ErosionDuration));
        SetErosionValues(Erosion, glow);
        co_await Engine::NextUpdate();
    }
    if (NodeSpriteRenderer) {
        NodeSpriteRenderer->SetSharedMaterial(DefaultSpriteMaterial);
        WriteAlpha(NodeSpriteRenderer.Get(), NodeColor, 1);
    }
    NodeAlphaMask = 0;
    isAnimatingErosion = false;
}

Engine::Task<> MapNodeVisual::AnimateReplayNodeAsync() {
    GlobalAlpha = 0;
    AssignAlphaToRenderers();
    if (ReplayRating && Text) {
        ReplayRating->SetText(Text->GetText());
        // The alpha is set to 1 by hand, because the marker's own text may just have been faded to
        // 0 above.
        ReplayRating->Color = Engine::Color(Text->Color.r, Text->Color.g, Text->Color.b, 1);
    }
    if (ReplayNodeRoot) ReplayNodeRoot->SetActive(true);
    if (ReplayDirector) ReplayDirector->Play();
    // A fixed wait, not tied to the length of the director's timeline: a longer timeline would
    // still be playing when the marker returns.
    co_await Engine::Delay(1.5);
    GlobalAlpha = 1;
    AssignAlphaToRenderers();
    float power = 0;
    // Takes the rating back to 0 before the next frame, so that the icon returns at once and the
    // rating fades in after it.
    SetRatingTargetAlpha(0);
    // The stand-in's plate, star and number lie where the marker's own fade in, and stay until those are whole: taken
    // away first, they would leave the mission's number gone for a moment, and it would blink.
    while (std::abs(power - 1) > 0.01f) {
        power = Engine::Lerp(power, 1.0f, Frame() * FadeSmoothingSpeed);
        SetRatingTargetAlpha(power);
        co_await Engine::NextUpdate();
    }
    SetRatingTargetAlpha(1);
    if (ReplayNodeRoot) ReplayNodeRoot->SetActive(false);
}

}  // namespace Korvex::Map
