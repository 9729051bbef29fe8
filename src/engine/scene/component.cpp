/*
 * Takes components through their life cycle by comparing flags and acting on the changes. Refresh
 * wakes a batch first and then hands each one to SetRunning, which enables or disables it and
 * queues its first start with the world. These callbacks go through Call, which logs a
 * std::exception so that the rest of the batch still gets its turn. Detach cuts the component off
 * from its owner.
 */
#include "engine/scene/component.h"

#include "engine/scene/world.h"

namespace Engine {

SceneObject& Component::Owner() const {
    if (!Owner_) Detail::ThrowDeadRef(IsDestroyed());
    return *Owner_;
}

void Component::SetEnabled(bool enabled) {
    Enabled_ = enabled;
    if (Woken_) SetRunning(IsActiveAndEnabled());
}

void Component::Destroy() {
    Scenes().DestroyAtEndOfFrame(*this);
}

CancellationToken Component::DestroyToken() {
    if (!Destroyed_) Destroyed_.emplace();
    // The source is made on first request, so one made after destruction has to be cancelled here.
    if (IsDestroyed()) Destroyed_->Cancel();
    return Destroyed_->Token();
}

void Component::AfterEveryLateUpdate(std::function<void()> step) {
    AfterEveryLateUpdateAsync(std::move(step)).Forget();
}

Task<> Component::AfterEveryLateUpdateAsync(std::function<void()> step) {
    const CancellationToken token = DestroyToken();
    while (!token.IsCancellationRequested()) {
        co_await NextPostLateUpdate(token);
        // Destruction may have ended the wait, and Owner would then throw, so the token is tested
        // again first.
        if (!token.IsCancellationRequested() && Owner().ActiveInHierarchy()) step();
    }
}

void Component::Refresh(std::span<const std::shared_ptr<Component>> components) {
    // Each is tested at its turn, because an earlier callback may have changed what is active.
    for (const auto& component : components) {
        const bool active = component->Owner_ && component->Owner_->ActiveInHierarchy() && !component->Ending_;
        if (active && !std::exchange(component->Woken_, true)) component->Call(&Component::OnWake);
    }
    for (const auto& component : components) component->SetRunning(component->IsActiveAndEnabled());
}

void Component::SetRunning(bool running) {
    running = running && Woken_ && !Ending_;
    // The flag changes before the callback runs, so a nested call sees the new state and a
    // repeated request does nothing.
    if (std::exchange(Running_, running) == running) return;
    if (running && !Started_) Scenes().QueueStart(*this);
    Call(running ? &Component::OnEnable : &Component::OnDisable);
}

void Component::Call(void (Component::*callback)()) {
    try {
        (this->*callback)();
    } catch (const std::exception& error) {
        ReportFailure(error);
    }
}

void Component::Call(void (Component::*callback)(bool), bool argument) {
    try {
        (this->*callback)(argument);
    } catch (const std::exception& error) {
        ReportFailure(error);
    }
}

void Component::ReportFailure(const std::exception& error) const {
    Log::Error("{} on '{}' failed: {}", DisplayName(typeid(*this)), Owner_ ? Owner_->Path() : "", error.what());
}

void Component::Detach() {
    Owner_ = nullptr;
    Running_ = false;
    MarkDestroyed();
}

}  // namespace Engine
