// A timeline clip that fades the presenter's full-screen black image: intros that begin or end on black author one.
// The clip leaves the image as its last frame set it.
#pragma once

#include "engine/animation/timeline/timeline_asset.h"

namespace Korvex::Combat {

class CombatVisualiser;

class CombatFadeToBlackBehaviour : public Engine::PlayableBehaviour {
public:
    static void Describe(Engine::Type<CombatFadeToBlackBehaviour>& type);

    void OnPlayableCreate(const Engine::Playable& playable) override;
    void ProcessFrame(const Engine::Playable& playable) override;

    /// 1 leaves the screen clear, 0 is fully black; the clip's keys animate it.
    float Alpha = 1.0f;
    Engine::Ref<Combat::CombatVisualiser> CombatVisualiser;
};

class CombatFadeToBlackAsset : public Engine::PlayableAsset {
public:
    static void Describe(Engine::Type<CombatFadeToBlackAsset>& type);

    std::shared_ptr<Engine::PlayableBehaviour> CreatePlayable() const override;

    /// What every run of the clip starts from.
    CombatFadeToBlackBehaviour Template;
};

}  // namespace Korvex::Combat
