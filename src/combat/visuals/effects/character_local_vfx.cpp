#include "combat/visuals/effects/character_local_vfx.h"

#include "combat/visuals/effects/grid_blood.h"
#include "combat/visuals/effects/line_vfx.h"
#include "combat/visuals/effects/local_vfx.h"

#include "engine/reflect/type.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/renderers/particle_system.h"
#include "engine/render/renderers/renderer.h"

namespace Korvex::Combat {

void CharacterLocalVFX::Describe(Engine::Type<CharacterLocalVFX>& type) {
    type.Field("Blood", &CharacterLocalVFX::Blood);
    type.Field("AttackVFX", &CharacterLocalVFX::AttackVFX);
    type.Field("AttackImpactVFX", &CharacterLocalVFX::AttackImpactVFX);
    type.Field("CriticalAttackVFX", &CharacterLocalVFX::CriticalAttackVFX);
    type.Field("CriticalAttackImpactVFX", &CharacterLocalVFX::CriticalAttackImpactVFX);
    type.Field("Ability1VFX", &CharacterLocalVFX::Ability1VFX);
    type.Field("Ability2VFX", &CharacterLocalVFX::Ability2VFX);
    type.Field("Ability3VFX", &CharacterLocalVFX::Ability3VFX);
    type.Field("VFXSlots", &CharacterLocalVFX::VFXSlots);
    type.Field("ImpactPoints", &CharacterLocalVFX::ImpactPoints);
    type.Field("ErosionRenderables", &CharacterLocalVFX::ErosionRenderables);
    type.Field("DeathVFX", &CharacterLocalVFX::DeathVFX);
    type.Field("DeathFadeDuration", &CharacterLocalVFX::DeathFadeDuration);
    type.Action("DeathFade", &CharacterLocalVFX::DeathFade);
    type.Action("PlayLocalVFX", &CharacterLocalVFX::PlayLocalVFX);
    type.Action("AlphaClipFadeInEvent", &CharacterLocalVFX::AlphaClipFadeIn);
    type.Action("AlphaClipFadeOutEvent", &CharacterLocalVFX::AlphaClipFadeOut);
}

namespace {

void PlayEffect(Engine::SceneObject& effect) {
    PlayEffectObject(effect);
}

}  // namespace

std::vector<Engine::Renderer*> CharacterLocalVFX::OpaqueRenderers() const {
    std::vector<Engine::Renderer*> renderers;
    for (const Engine::Ref<Engine::Renderer>& renderer : ErosionRenderables) {
        if (renderer) renderers.push_back(renderer.Get());
    }
    return renderers;
}

void CharacterLocalVFX::ResetLocalVFX() {}

void CharacterLocalVFX::AlphaClipFadeIn(float duration) {
    static_cast<void>(FadeAsync(CurrentAlphaClip, 0.0f, duration));
}

void CharacterLocalVFX::AlphaClipFadeOut(float duration) {
    static_cast<void>(FadeAsync(CurrentAlphaClip, 1.0f, duration));
}

void CharacterLocalVFX::DeathFade() {
    if (DeathVFX) PlayEffect(*DeathVFX);
    AlphaClipFadeOut(DeathFadeDuration);
}

Engine::Task<> CharacterLocalVFX::FadeAsync(float from, float to, float duration) {
    const int fade = ++Fade_;
    IsAlphaEroding_ = true;
    const Engine::CancellationToken token = DestroyToken();
    float elapsed = 0.0f;
    while (elapsed < duration) {
        ApplyAlphaClip(from + (to - from) * (elapsed / duration));
        co_await Engine::NextUpdate(token);
        if (fade != Fade_) co_return;
        elapsed += Engine::Time().DeltaTime();
    }
    ApplyAlphaClip(to);
    IsAlphaEroding_ = false;
}

void CharacterLocalVFX::ApplyAlphaClip(float cutoff) {
    CurrentAlphaClip = cutoff;
    for (Engine::Renderer* renderer : OpaqueRenderers()) {
        Engine::Material& material = renderer->OwnMaterial();
        material.SetKeyword("_ALPHATEST_ON", cutoff > 0.0f);
        material.SetFloat("_AlphaClip", cutoff > 0.0f ? 1.0f : 0.0f);
        material.SetFloat("_Cutoff", cutoff);
        // A fully dissolved model draws nothing at all, shadow included.
        renderer->SetEnabled(cutoff < 1.0f);
    }
    // Nor does it leave its shadow on the floor.
    for (Engine::ContactShadow* shadow : Owner().GetComponents<Engine::ContactShadow>())
        shadow->SetEnabled(cutoff < 1.0f);
}

Engine::SceneObject& CharacterLocalVFX::GetImpactTransform(int slot) {
    if (slot >= 0 && slot < static_cast<int>(ImpactPoints.size()) && ImpactPoints[slot]) return *ImpactPoints[slot];
    return Owner();
}

Engine::SceneObject& CharacterLocalVFX::GetBlendedImpactTransform() {
    if (!BlendedImpactTransform_) BlendedImpactTransform_ = Engine::SceneObject::Create("BlendedImpact", &Owner());
    return *BlendedImpactTransform_;
}

void CharacterLocalVFX::PlayLocalVFX(std::string set) {
    const std::vector<Engine::Ref<Engine::SceneObject>>* effects = set == "Attack"           ? &AttackVFX
                                                                   : set == "CriticalAttack" ? &CriticalAttackVFX
                                                                   : set == "Ability1"       ? &Ability1VFX
                                                                   : set == "Ability2"       ? &Ability2VFX
                                                                   : set == "Ability3"       ? &Ability3VFX
                                                                                             : nullptr;
    if (!effects) return;
    for (const Engine::Ref<Engine::SceneObject>& effect : *effects) {
        if (effect) PlayEffect(*effect);
    }
}

Engine::Task<> CharacterLocalVFX::PlayImpactVFX(bool critical, Engine::Ref<Engine::SceneObject>,
                                                Engine::Ref<Engine::SceneObject> target,
                                                Engine::Ref<CharacterLocalVFX> destination, bool hideBlood) {
    // A critical hit that has no impact of its own falls back to the attack's set.
    const bool ownCritical = !CriticalAttackImpactVFX.empty() && CriticalAttackImpactVFX.front();
    const auto& impacts = critical ? (ownCritical ? CriticalAttackImpactVFX : AttackVFX) : AttackImpactVFX;
    if (impacts.empty() || !impacts.front() || !target) co_return;
    const Engine::Ref<Engine::SceneObject> impact = impacts.front();
    const bool bleeds =
        !hideBlood && destination && destination.Get() != this && destination->Blood == Bloodtype::Organic;
    if (auto* line = impact->GetComponent<LineVFXController>()) {
        if (line->EndPoint) line->EndPoint->SetPosition(target->Position());
        const Engine::Ref<LineVFXController> played(line);
        line->PlayVFXAsync(line->StartPoint, line->EndPoint, {}).Forget();
        co_await played->WaitHandle.WaitAsync();
    } else {
        impact->SetPosition(target->Position());
        impact->SetRotation(target->Rotation());
        PlayEffect(*impact);
    }
    if (bleeds && target) PlayBloodFX(*target);
}

void CharacterLocalVFX::PlayBloodFX(Engine::SceneObject& at) {
    if (ActiveBloodManager) ActiveBloodManager->PlayBloodFX(Engine::Ref<Engine::SceneObject>(&at));
}

}  // namespace Korvex::Combat
