// The effects of the hero inspect screen: animator triggers, particles and rising "+n" numbers when a hero levels up
// or ascends. Placed on the screen and in the inspect stage; the screen collects every one at each populate.
#pragma once

#include "engine/scene/component.h"

class FlyingUITextGroup;

namespace Engine {
class Animator;
class ParticleSystem;
}  // namespace Engine

namespace Korvex::HeroScreens {

class InspectVFXController : public Engine::Component {
public:
    static void Describe(Engine::Type<InspectVFXController>& type);

    void PlayLevelUpVFX(int powerLeveLDelta, int healthStatDelta, int strengthStatDelta, int defenseStatDelta,
                        int dexterityStatDelta, int levelDelta);
    void PlayAscendVFX(int powerLeveLDelta, int healthStatDelta, int strengthStatDelta, int defenseStatDelta,
                       int dexterityStatDelta);
    /// The level's number rises only for a gain of at least one.
    void SpawnFlyingNumbers(int powerLeveLDelta, int healthStatDelta, int strengthStatDelta, int defenseStatDelta,
                            int dexterityStatDelta, int levelDelta);
    /// Ends every celebration at once, rising numbers and particles alike: they belong to the hero they were played
    /// for, and the screen may show another next.
    void StopAll();
    void DebugPlayLevelUpVFX();
    void DebugPlayAscendVFX();

    std::vector<Engine::Ref<Engine::Animator>> Animators;
    std::vector<Engine::Ref<Engine::ParticleSystem>> ParticleSystems;
    std::vector<Engine::Ref<Engine::ParticleSystem>> AscendParticleSystems;
    // Each is optional.
    Engine::Ref<FlyingUITextGroup> PowerLevelFlyingUITextGroup;
    Engine::Ref<FlyingUITextGroup> HealthFlyingUITextGroup;
    Engine::Ref<FlyingUITextGroup> StrengthFlyingUITextGroup;
    Engine::Ref<FlyingUITextGroup> DefenseFlyingUITextGroup;
    Engine::Ref<FlyingUITextGroup> DexterityFlyingUITextGroup;
    Engine::Ref<FlyingUITextGroup> LevelFlyingUITextGroup;
    int DebugAmount = 0;
};

}  // namespace Korvex::HeroScreens
