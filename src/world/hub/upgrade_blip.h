// A level marker in a track row of a building's upgrade panel, and its level-up effect. The panel owns them.
#pragma once

#include "engine/animation/animator.h"

namespace Korvex {

class UpgradeBlipVFX : public Engine::Component {
public:
    static void Describe(Engine::Type<UpgradeBlipVFX>& type);

    /// Called by the level-up animation at the moment the marker changes.
    void ShowBlipChange() { Finished = true; }

    Engine::Ref<Engine::Animator> Animator;
    bool Finished = false;
};

class UpgradeBlip : public Engine::Component {
public:
    static void Describe(Engine::Type<UpgradeBlip>& type);

    void Clear();

    /// Out of reach, bought, or the next to buy.
    Engine::Ref<Engine::SceneObject> Locked;
    Engine::Ref<Engine::SceneObject> Unlocked;
    Engine::Ref<Engine::SceneObject> Next;
    Engine::Ref<UpgradeBlipVFX> BlipVFX;
};

}  // namespace Korvex
