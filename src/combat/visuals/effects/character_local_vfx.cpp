#include "combat/visuals/effects/character_local_vfx.h"

#include "engine/reflect/type.h"
#include "engine/render/renderers/particle_system.h"
#include "engine/render/renderers/renderer.h"

namespace Korvex::Combat {

void CharacterLocalVFX::Describe(Engine::Type<CharacterLocalVFX>& type) {
    type.Field("Blood", &CharacterLocalVFX::Blood);
    type.Field("AttackVFX", &CharacterLocalVFX::AttackVFX);
    type.Field("AttackImpactVFX", &CharacterLocalVFX::AttackImpactVFX);
    type.Field("CriticalAttackVFX", &CharacterLocalVFX::CriticalAttackVFX);
    type.Field("CriticalAttackImpactVFX", &CharacterLocalVFX::CriticalAttackImpactVFX);
    type.Field("VFXSlots", &CharacterLocalVFX::VFXSlots);
    type.Field("ImpactPoints", &CharacterLocalVFX::ImpactPoints);
    type.Field("ErosionRenderables", &CharacterLocalVFX::ErosionRenderables);
    type.Field("DeathVFX", &CharacterLocalVFX::DeathVFX);
    type.Field("BloodVFX", &CharacterLocalVFX::BloodVFX);
    type.Field("DeathFadeDuration", &CharacterLocalVFX::DeathFadeDuration);
    type.Action("DeathFade", &CharacterLocalVFX::DeathFade);
    type.Action("AlphaClipFadeInEvent", &CharacterLocalVFX::AlphaClipFadeIn);
    type.Action("AlphaClipFadeOutEvent", &CharacterLocalVFX::AlphaClipFadeOut);
}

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
    if (DeathVFX) {
        if (auto* particles = DeathVFX->GetComponentInChildren<Engine::ParticleSystem>(Engine::Inactive::Include)) {
            DeathVFX->SetActive(true);
            particles->Play();
        }
    }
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
}

Engine::SceneObject& CharacterLocalVFX::GetImpactTransform(int slot) {
    if (slot >= 0 && slot < static_cast<int>(ImpactPoints.size()) && ImpactPoints[slot]) return *ImpactPoints[slot];
    return Owner();
}

Engine::SceneObject& CharacterLocalVFX::GetBlendedImpactTransform() {
    if (!BlendedImpactTransform_) BlendedImpactTransform_ = Engine::SceneObject::Create("BlendedImpact", &Owner());
    return *BlendedImpactTransform_;
}

void CharacterLocalVFX::PlayBloodFX(Engine::SceneObject& at) {
    if (Blood != Bloodtype::Organic || !BloodVFX) return;
    BloodVFX->SetPosition(at.Position());
    BloodVFX->SetActive(true);
    if (auto* particles = BloodVFX->GetComponentInChildren<Engine::ParticleSystem>(Engine::Inactive::Include)) {
        particles->Play();
    }
}

}  // namespace Korvex::Combat
