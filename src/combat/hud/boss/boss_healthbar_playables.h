// Timeline clips by which a boss's intro shows the boss bars: one sets the opacity of the bar group, the other the
// fill of the boss's bar. Each clip's behaviour finds the scene's battle presenter when it is made, and does nothing
// without one. Between clips nothing is written, so the last value stays. `BossIntroUI` plays the banner's sound.
#pragma once

#include "engine/animation/timeline/timeline_asset.h"
#include "engine/scene/component.h"

namespace Korvex::Combat {

class CombatVisualiser;

class BossHealthbarFadeUIBehaviour : public Engine::PlayableBehaviour {
public:
    static void Describe(Engine::Type<BossHealthbarFadeUIBehaviour>& type);

    void OnPlayableCreate(const Engine::Playable& playable) override;
    void ProcessFrame(const Engine::Playable& playable) override;

    /// The opacity, from 0 to 1; the clip's keys animate it.
    float Alpha = 1.0f;
    Engine::Ref<Combat::CombatVisualiser> CombatVisualiser;
};

class BossHealthbarFadeUIAsset : public Engine::PlayableAsset {
public:
    static void Describe(Engine::Type<BossHealthbarFadeUIAsset>& type);

    std::shared_ptr<Engine::PlayableBehaviour> CreatePlayable() const override;

    BossHealthbarFadeUIBehaviour Template;
};

class BossHealthbarFillBehaviour : public Engine::PlayableBehaviour {
public:
    static void Describe(Engine::Type<BossHealthbarFillBehaviour>& type);

    void OnPlayableCreate(const Engine::Playable& playable) override;
    void ProcessFrame(const Engine::Playable& playable) override;

    /// The fill, from 0 to 1.
    float Alpha = 1.0f;
    Engine::Ref<Combat::CombatVisualiser> CombatVisualiser;
};

class BossHealthbarFillAsset : public Engine::PlayableAsset {
public:
    static void Describe(Engine::Type<BossHealthbarFillAsset>& type);

    std::shared_ptr<Engine::PlayableBehaviour> CreatePlayable() const override;

    BossHealthbarFillBehaviour Template;
};

/// For the boss banner's animation to call.
class BossIntroUI : public Engine::Component {
public:
    static void Describe(Engine::Type<BossIntroUI>& type);

    void PlaySound();
};

}  // namespace Korvex::Combat
