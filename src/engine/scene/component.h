// Components: the behaviour and data attached to scene objects. This header brings what nearly all of them use.
#pragma once

#include <span>

#include "engine/async/event.h"
#include "engine/async/waits.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/scene/scene_object.h"

namespace Engine {

/// Owned by its scene object. The life cycle is wake, enable, start, the frame callbacks, disable, destroy.
///
/// A constructor has no side effects, since templates hold components that never wake. An exception that leaves a
/// callback is logged and the frame goes on. Tasks keep running while their component is inactive or destroyed.
class Component : public Object {
public:
    Component() = default;
    Component(const Component&) = delete;

    /// Throws `DestroyedObjectError` once the component has been destroyed.
    SceneObject& Owner() const;

    /// The component's own flag; content sets it with "Enabled".
    bool Enabled() const { return Enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return Enabled_ && Owner_ && Owner_->ActiveInHierarchy(); }
    bool HasWoken() const { return Woken_; }

    /// Removes this component alone, at the end of the frame.
    void Destroy();

    /// Cancelled when the component is destroyed.
    CancellationToken DestroyToken();

    /// Called after an animation has written to described fields.
    virtual void OnFieldsAnimated() {}

protected:
    /// Once, when the object first becomes active, even if the component is not enabled. A whole subtree wakes before
    /// any of it is enabled.
    virtual void OnWake() {}
    virtual void OnEnable() {}
    /// Once, before the first frame callback.
    virtual void OnStart() {}
    virtual void OnDisable() {}
    /// Only for a component that has woken. Handles to whatever is destroyed along with it are still alive.
    virtual void OnDestroy() {}

    /// Calls `step` after the late updates of every frame in which the object is active, from the next one until the
    /// component is destroyed: for work that must see where everything has gone in the frame, before it is drawn.
    void AfterEveryLateUpdate(std::function<void()> step);

    /// These reach every component that has woken.
    virtual void OnParentChanged() {}
    /// A child was added, removed, reordered, shown or hidden.
    virtual void OnChildrenChanged() {}

    /// These reach the components of active objects. Losing and gaining alternate.
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class SceneObject;
    friend class World;

    enum Tick { Update, Animate, LateUpdate, TickCount };

    // The frame callbacks, in their order. A component that does not override one is dropped from that pass.
    virtual void OnUpdate() { Idle_[Update] = true; }
    /// For timelines and animators: after the tasks that were due in this frame.
    virtual void OnAnimate() { Idle_[Animate] = true; }
    virtual void OnLateUpdate() { Idle_[LateUpdate] = true; }

    /// Wakes, enables or disables each component as its flags now ask.
    static void Refresh(std::span<const std::shared_ptr<Component>> components);
    void SetRunning(bool running);
    void Call(void (Component::*callback)());
    void Call(void (Component::*callback)(bool), bool argument);
    void ReportFailure(const std::exception& error) const;
    void Detach();
    Task<> AfterEveryLateUpdateAsync(std::function<void()> step);

    SceneObject* Owner_ = nullptr;
    bool Enabled_ = true;
    bool Woken_ = false;
    /// Between `OnEnable` and `OnDisable`.
    bool Running_ = false;
    bool Started_ = false;
    bool Ending_ = false;
    bool Idle_[TickCount] = {};
    std::optional<CancellationSource> Destroyed_;
};

/// Switches a component's object on or off when there is one, for the links that a screen may leave unset.
template <std::derived_from<Component> T>
void SetActive(const Ref<T>& component, bool active) {
    if (component) component->Owner().SetActive(active);
}

}  // namespace Engine
