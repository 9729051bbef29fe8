// What the battle's rules ask of the picture of one of their entities. The presentation's entity visual implements
// it; an entity that nobody shows has none, and then the rules ask nothing.
#pragma once

namespace Engine {
class SceneObject;
}

namespace Korvex::Combat {

class IEntityVisual {
public:
    virtual ~IEntityVisual() = default;

    /// The object that carries the picture: the rules place it with the entity, and hide it until it enters.
    virtual Engine::SceneObject& VisualObject() const = 0;
    /// Whether it has a status bar, which it shows on entering.
    virtual bool HasStatusBar() const = 0;

    virtual void EnterVisualisation() = 0;
    virtual void RemoveFromVisualisation() = 0;
    virtual void ClearModifierVisuals() = 0;
    /// Whether the battle may start again: a picture still playing out its end may refuse.
    virtual bool CanReset() const = 0;
    virtual void ResetVisualEntity() = 0;
    /// The entity has just taken its first cells.
    virtual void OccupyGridInitial() = 0;
    virtual void FadeOut(bool instant, float fadeTimeOverride) = 0;
};

}  // namespace Korvex::Combat
