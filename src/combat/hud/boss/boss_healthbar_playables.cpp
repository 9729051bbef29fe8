/*
 * Lets a timeline drive the boss bars through per-clip behaviours. An asset's `CreatePlayable`
 * makes a behaviour from its template, `OnPlayableCreate` looks up the presenter once, and
 * `ProcessFrame` then writes the current `Alpha` to it on each call. The banner's sound is
 * separate and goes straight to the audio manager.
 */
#include "combat/hud/boss/boss_healthbar_playables.h"

#include "combat/hud/canvas_health_bar_controller.h"
#include "combat/scene/combat_visualiser.h"
#include "core/core_manager.h"
#include "engine/reflect/type.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "presentation/audio/i_audio_manager.h"
#include "presentation/ui/canvas_group_fader.h"

namespace Korvex::Combat {

using Studio::Presentation::AudioChannel;
using Studio::Presentation::SoundEvent;

void BossHealthbarFadeUIBehaviour::Describe(Engine::Type<BossHealthbarFadeUIBehaviour>& type) {
    type.Field("Alpha", &BossHealthbarFadeUIBehaviour::Alpha);
}

void BossHealthbarFadeUIBehaviour::OnPlayableCreate(const Engine::Playable&) {
    CombatVisualiser = Engine::Scenes().FindComponent<Combat::CombatVisualiser>();
}

void BossHealthbarFadeUIBehaviour::ProcessFrame(const Engine::Playable&) {
    // The group is tested on each frame as well as the presenter, since a presenter may have no
    // group assigned.
    if (CombatVisualiser && CombatVisualiser->BossHealthBarsCanvasGroup) {
        CombatVisualiser->BossHealthBarsCanvasGroup->SetAlpha(Alpha);
    }
}

void BossHealthbarFadeUIAsset::Describe(Engine::Type<BossHealthbarFadeUIAsset>& type) {
    type.Extends<Engine::PlayableAsset>();
    // The data key is lower case, unlike the member, because `template` is a reserved word in C++.
    type.Field("template", &BossHealthbarFadeUIAsset::Template);
}

std::shared_ptr<Engine::PlayableBehaviour> BossHealthbarFadeUIAsset::CreatePlayable() const {
    auto behaviour = std::make_shared<BossHealthbarFadeUIBehaviour>();
    // Only `Alpha` is carried over; the presenter is left for `OnPlayableCreate` to find. Each
    // playable gets its own behaviour, so a change to its `Alpha` does not reach the template.
    behaviour->Alpha = Template.Alpha;
    return behaviour;
}

void BossHealthbarFillBehaviour::Describe(Engine::Type<BossHealthbarFillBehaviour>& type) {
    type.Field("Alpha", &BossHealthbarFillBehaviour::Alpha);
}

void BossHealthbarFillBehaviour::OnPlayableCreate(const Engine::Playable&) {
    CombatVisualiser = Engine::Scenes().FindComponent<Combat::CombatVisualiser>();
}

void BossHealthbarFillBehaviour::ProcessFrame(const Engine::Playable&) {
    if (!CombatVisualiser) return;
    const CanvasHealthBarController* bar = CombatVisualiser->BossHealthBarController.Get();
    // Here `Alpha` is a share of the bar's length and not an opacity: 0.25 asks for a quarter
    // fill. The pointer's `const` covers the controller, not the image it refers to.
    if (bar && bar->HealthbarImage) bar->HealthbarImage->FillAmount = Alpha;
}

void BossHealthbarFillAsset::Describe(Engine::Type<BossHealthbarFillAsset>& type) {
    type.Extends<Engine::PlayableAsset>();
    type.Field("template", &BossHealthbarFillAsset::Template);
}

std::shared_ptr<Engine::PlayableBehaviour> BossHealthbarFillAsset::CreatePlayable() const {
    auto behaviour = std::make_shared<BossHealthbarFillBehaviour>();
    behaviour->Alpha = Template.Alpha;
    return behaviour;
}

void BossIntroUI::Describe(Engine::Type<BossIntroUI>& type) {
    type.Action("PlaySound", &BossIntroUI::PlaySound);
}

void BossIntroUI::PlaySound() {
    // Without an audio manager the banner simply stays silent.
    if (auto* audio = Studio::Core::CoreManager::AudioManager()) {
        audio->PlayOneShot(SoundEvent::SfxBossBanner, 0, AudioChannel::Invalid);
    }
}

}  // namespace Korvex::Combat
