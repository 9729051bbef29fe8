// Keeps an interface element over a point of the battlefield, seen through whichever battle camera is drawing. It
// moves itself under the presenter's safe area when it starts; without a presenter in the scene it does nothing.
#pragma once

#include "engine/scene/component.h"

namespace Korvex::Combat {

class CombatVisualiser;

class WorldToCanvasTransformTracker : public Engine::Component {
public:
    static void Describe(Engine::Type<WorldToCanvasTransformTracker>& type);

    Engine::Ref<Engine::SceneObject> WorldSpaceAnchor;
    /// Follows the anchor every frame; otherwise it is placed once.
    bool DynamicAnchor = false;
    Engine::Ref<Combat::CombatVisualiser> CombatVisualiser;

private:
    void OnStart() override;
    void OnLateUpdate() override;
};

}  // namespace Korvex::Combat
