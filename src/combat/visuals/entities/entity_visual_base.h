#pragma once

#include "engine/scene/component.h"

namespace Korvex::Combat {

/// What the player sees of an entity.
/// TODO: this is only what the simulation calls.
class EntityVisualBase : public Engine::Component {
public:
    virtual void OccupyGridInitial() {}
    virtual void EnterVisualisation() {}
    virtual void RemoveFromVisualisation() {}
    virtual void ClearModifierVisuals() {}
    virtual bool CanReset() const { return true; }
    virtual void ResetVisualEntity() {}
    virtual void FadeOut(bool /*instant*/, float /*fadeTimeOverride*/) { Owner().SetActive(false); }

    Engine::Ref<Engine::SceneObject> StatusbarObject;
};

}  // namespace Korvex::Combat
