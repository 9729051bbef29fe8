// What lies under the dialogue's own overlay, which stands in front of every screen: the button that a tap beside a
// tip was meant for, and the windows that open over what a hint points at.
#pragma once

#include <vector>
#include "engine/base/geometry.h"

#include "engine/scene/component.h"

namespace Engine {
class SceneObject;
template <class T>
class Type;
}  // namespace Engine

namespace Studio::Dialogue {

/// The frontmost interface object that stops the pointer at the point, leaving out everything below `overlay`; null
/// when there is none.
Engine::SceneObject* PickBeneath(Engine::Vec2 point, const Engine::SceneObject& overlay);

/// The nearest object at or above the picked one that answers the pointer: the button that such a tap would press.
Engine::SceneObject* PointerHandlerBeneath(Engine::Vec2 point, const Engine::SceneObject& overlay);

/// Whether a window that blocks the whole screen, and is not part of `overlay`, stands in front of `target` (a 3D
/// object is behind every window): a pause or any other pop-up. No finger reaches the target then, so no hint may
/// show it. A window that holds the target, such as the pop-up that a hint points into, does not cover it.
bool IsCoveredByWindow(const Engine::SceneObject& overlay, const Engine::SceneObject* target);

/// On a hint of the dialogue box: what the hint draws, its children, is hidden while a window covers what it shows,
/// and what was hidden so is shown again once the window has closed. The hint itself stays active, so a hint's loop
/// goes on meanwhile; a part that the loop shows and hides by itself, as a drag's ring round its goal, goes through
/// `SetShown`, so that it neither stands over the window nor comes back after its hint has put it away.
/// On the tip, it follows the hints instead, and hides only what it names: the panel with its skip button goes with
/// what the hint that is up shows, or with the battle when none is, so that it neither stands over the pause nor can be
/// tapped through it.
class HintCover : public Engine::Component {
public:
    static void Describe(Engine::Type<HintCover>& type);

    /// What the hint shows now, set by whoever places the hint.
    Engine::Ref<Engine::SceneObject> Target;
    /// The hints whose target this takes, when it stands on no hint of its own.
    std::vector<Engine::Ref<Engine::SceneObject>> Follows;
    /// What is hidden, when not the children.
    std::vector<Engine::Ref<Engine::SceneObject>> Hides;

    /// Shows or hides one of the hint's parts as the hint wants it: while a window covers what the hint shows, a
    /// part to be shown waits, hidden, until the window has closed.
    void SetShown(Engine::SceneObject& part, bool shown);

protected:
    void OnLateUpdate() override;

private:
    const Engine::SceneObject* Shown() const;
    std::vector<Engine::SceneObject*> Parts() const;

    bool Covered_ = false;
    /// The parts that the hint wants shown and that are hidden while the window stands.
    std::vector<Engine::Ref<Engine::SceneObject>> HeldBack_;
};

}  // namespace Studio::Dialogue
