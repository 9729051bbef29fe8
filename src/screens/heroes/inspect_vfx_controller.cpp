/*
 * Turns the gains of one hero's level-up or ascension into a single burst of effects. Both play
 * methods fire a trigger on the shared animators, hand the deltas to SpawnFlyingNumbers and then
 * start particles, each from its own list. SpawnFlyingNumbers clears the earlier numbers before it
 * raises new ones, and StopAll takes back whatever either method may have started. References are
 * tested before use, so an empty slot drops its own effect and leaves the others running.
 */
#include "screens/heroes/inspect_vfx_controller.h"

#include "combat/hud/flying_ui_text_group.h"
#include "engine/animation/animator.h"
#include "engine/reflect/type.h"
#include "engine/render/renderers/particle_system.h"

namespace Korvex::HeroScreens {

namespace {

/// Only a gain rises: a stat that this level leaves as it was shows nothing, rather than a green "+0" that reads as a
/// gain.
void Rise(const Engine::Ref<FlyingUITextGroup>& group, int delta) {
    if (group && delta > 0) group->ShowFlyingText("+" + std::to_string(delta));
}

// Children are played along with each system, so a list needs to name only the root of an effect.
// Empty entries are passed over.
void PlayAll(const std::vector<Engine::Ref<Engine::ParticleSystem>>& systems) {
    for (const auto& system : systems) {
        if (system) system->Play(Engine::ParticleSystem::Children::Include);
    }
}

}  // namespace

void InspectVFXController::Describe(Engine::Type<InspectVFXController>& type) {
    type.Field("Animators", &InspectVFXController::Animators);
    type.Field("ParticleSystems", &InspectVFXController::ParticleSystems);
    type.Field("AscendParticleSystems", &InspectVFXController::AscendParticleSystems);
    type.Field("PowerLevelFlyingUITextGroup", &InspectVFXController::PowerLevelFlyingUITextGroup);
    type.Field("HealthFlyingUITextGroup", &InspectVFXController::HealthFlyingUITextGroup);
    type.Field("StrengthFlyingUITextGroup", &InspectVFXController::StrengthFlyingUITextGroup);
    type.Field("DefenseFlyingUITextGroup", &InspectVFXController::DefenseFlyingUITextGroup);
    type.Field("DexterityFlyingUITextGroup", &InspectVFXController::DexterityFlyingUITextGroup);
    type.Field("LevelFlyingUITextGroup", &InspectVFXController::LevelFlyingUITextGroup);
    type.Field("DebugAmount", &InspectVFXController::DebugAmount);
    type.Action("DebugPlayLevelUpVFX", &InspectVFXController::DebugPlayLevelUpVFX);
    type.Action("DebugPlayAscendVFX", &InspectVFXController::DebugPlayAscendVFX);
}

// The deltas are passed on by position and are all plain ints, so a swapped pair would compile and
// show a gain over the wrong stat.
void InspectVFXController::PlayLevelUpVFX(int powerLeveLDelta, int healthStatDelta, int strengthStatDelta,
                                          int defenseStatDelta, int dexterityStatDelta, int levelDelta) {
    for (const auto& animator : Animators) {
        if (animator) animator->SetTrigger("LevelUp");
    }
    SpawnFlyingNumbers(powerLeveLDelta, healthStatDelta, strengthStatDelta, defenseStatDelta, dexterityStatDelta,
                       levelDelta);
    PlayAll(ParticleSystems);
}

void InspectVFXController::PlayAscendVFX(int powerLeveLDelta, int healthStatDelta, int strengthStatDelta,
                                         int defenseStatDelta, int dexterityStatDelta) {
    for (const auto& animator : Animators) {
        if (animator) animator->SetTrigger("Ascend");
    }
    // Ascending brings no level of its own: the 0 goes to Rise, which shows nothing for it, though
    // the level's group is still cleared.
    SpawnFlyingNumbers(powerLeveLDelta, healthStatDelta, strengthStatDelta, defenseStatDelta, dexterityStatDelta, 0);
    PlayAll(AscendParticleSystems);
}

void InspectVFXController::SpawnFlyingNumbers(int powerLeveLDelta, int healthStatDelta, int strengthStatDelta,
                                              int defenseStatDelta, int dexterityStatDelta, int levelDelta) {
    // Each gain counts from where the run of levels began, so an earlier one still rising would read as a second
    // reward: the new figure takes its place.
    for (const auto* group : {&PowerLevelFlyingUITextGroup, &HealthFlyingUITextGroup, &StrengthFlyingUITextGroup,
                              &DefenseFlyingUITextGroup, &DexterityFlyingUITextGroup, &LevelFlyingUITextGroup}) {
        // All six groups are ended, even those without a gain this time. Rise leaves a group alone
        // when its delta is 0 or less, so an old "+5" would otherwise stay beside the new figures.
        if (*group) (*group)->EndAll();
    }
    Rise(PowerLevelFlyingUITextGroup, powerLeveLDelta);
    Rise(HealthFlyingUITextGroup, healthStatDelta);
    Rise(StrengthFlyingUITextGroup, strengthStatDelta);
    Rise(DefenseFlyingUITextGroup, defenseStatDelta);
    Rise(DexterityFlyingUITextGroup, dexterityStatDelta);
    Rise(LevelFlyingUITextGroup, levelDelta);
}

void InspectVFXController::StopAll() {
    for (const auto& animator : Animators) {
        if (!animator) continue;
        // A trigger that no transition has used yet stays set, and would start the celebration
        // later, over another hero.
        animator->ResetTrigger("LevelUp");
        animator->ResetTrigger("Ascend");
    }
    // Both lists are gone through because nothing records which of the two effects was played
    // last.
    for (const auto* systems : {&ParticleSystems, &AscendParticleSystems}) {
        for (const auto& system : *systems) {
            if (!system) continue;
            system->Stop(Engine::ParticleSystem::Children::Include);
            system->Clear(Engine::ParticleSystem::Children::Include);
        }
    }
    for (const auto* group : {&PowerLevelFlyingUITextGroup, &HealthFlyingUITextGroup, &StrengthFlyingUITextGroup,
                              &DefenseFlyingUITextGroup, &DexterityFlyingUITextGroup, &LevelFlyingUITextGroup}) {
        if (*group) (*group)->EndAll();
    }
}

// The amount grows by one after each run and is shared with the ascend action. From the default 0
// the first run shows no numbers, the next shows "+1" on each stat.
void InspectVFXController::DebugPlayLevelUpVFX() {
    PlayLevelUpVFX(DebugAmount, DebugAmount, DebugAmount, DebugAmount, DebugAmount, DebugAmount);
    ++DebugAmount;
}

void InspectVFXController::DebugPlayAscendVFX() {
    PlayAscendVFX(DebugAmount, DebugAmount, DebugAmount, DebugAmount, DebugAmount);
    ++DebugAmount;
}

}  // namespace Korvex::HeroScreens
