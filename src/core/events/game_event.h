// Event channels: assets that code raises and that authored listeners answer, with neither knowing the other.
#pragma once

#include "engine/assets/asset_reference.h"
#include "engine/reflect/type.h"
#include "engine/scene/action_list.h"

namespace Studio::Core {

template <class... Values>
class IGameEventListener {
public:
    virtual ~IGameEventListener() = default;
    virtual void OnGameEventRaised(Values... values) = 0;
};

/// The listeners of one channel. The one registered last is called first.
template <class... Values>
class ListenerList {
public:
    using Listener = IGameEventListener<Values...>;

    void Add(Listener& listener) { Listeners_.emplace_back(listener); }
    bool Contains(const Listener& listener) const { return Find(listener) != Listeners_.end(); }
    void Remove(const Listener& listener) {
        if (Contains(listener)) Listeners_.erase(Find(listener));
    }

    void Raise(Values... values) const {
        // By position, because a listener may remove itself and others.
        for (size_t index = Listeners_.size(); index-- > 0;) {
            if (index < Listeners_.size() && Listeners_[index]) Listeners_[index]->OnGameEventRaised(values...);
        }
    }

private:
    auto Find(const Listener& listener) const { return std::find(Listeners_.begin(), Listeners_.end(), &listener); }

    std::vector<Engine::Ref<Listener>> Listeners_;
};

/// A channel without a value, and the base of those with values.
class GameEvent : public Engine::Asset {
public:
    void RegisterEventListener(IGameEventListener<>& listener) { Listeners.Add(listener); }
    void DeregisterEventListener(IGameEventListener<>& listener) { Listeners.Remove(listener); }
    void Invoke() const { Listeners.Raise(); }

private:
    ListenerList<> Listeners;
};

template <class T>
class GameEventBaseOneParam : public GameEvent {
public:
    void RegisterListener(IGameEventListener<T>& listener) { Listeners.Add(listener); }
    void UnregisterListener(IGameEventListener<T>& listener) { Listeners.Remove(listener); }
    void Invoke(T value) const { Listeners.Raise(value); }

private:
    ListenerList<T> Listeners;
};

/// Unlike the other channels, it never holds a listener twice.
template <class T1, class T2>
class GameEventBaseTwoParam : public GameEvent {
public:
    void RegisterListener(IGameEventListener<T1, T2>& listener) {
        if (!Listeners.Contains(listener)) Listeners.Add(listener);
    }
    void UnregisterListener(IGameEventListener<T1, T2>& listener) { Listeners.Remove(listener); }
    void Invoke(T1 p1, T2 p2) const { Listeners.Raise(p1, p2); }

private:
    ListenerList<T1, T2> Listeners;
};

/// Runs its response whenever its channel is raised while it is enabled.
class GameEventListener : public Engine::Component, public IGameEventListener<> {
public:
    static void Describe(Engine::Type<GameEventListener>& type);

    void OnGameEventRaised() override { ResponseEvent.Invoke(); }

    std::shared_ptr<Core::GameEvent> GameEvent;
    Engine::ActionList ResponseEvent;

private:
    void OnEnable() override;
    void OnDisable() override;
};

using AssetReferenceGameEvent = Engine::AssetReferenceT<GameEvent>;

/// A listener of a channel with values, which it holds directly or loads when it starts. Authored calls take no
/// objects, so a component that needs the values subscribes to `Raised`.
template <class Channel, class... Values>
class GameEventValueListener : public Engine::Component, public IGameEventListener<Values...> {
public:
    static void Describe(Engine::Type<GameEventValueListener>& type) {
        type.Field("GameEventRef", &GameEventValueListener::GameEventRef);
        type.Field("GameEvent", &GameEventValueListener::GameEvent);
        type.Field("ResponseEvent", &GameEventValueListener::ResponseEvent);
    }

    void OnGameEventRaised(Values... values) override {
        Raised.Raise(values...);
        ResponseEvent.Invoke();
    }

    AssetReferenceGameEvent GameEventRef;
    std::shared_ptr<Channel> GameEvent;
    Engine::ActionList ResponseEvent;
    Engine::Event<Values...> Raised;

private:
    void OnEnable() override {
        if (GameEvent) GameEvent->RegisterListener(*this);
    }
    void OnDisable() override {
        if (GameEvent) GameEvent->UnregisterListener(*this);
    }
    void OnStart() override {
        if (!GameEvent && GameEventRef.IsValid()) LoadChannelAsync().Forget();
    }
    void OnDestroy() override { GameEventRef.ReleaseAsset(); }

    Engine::Task<> LoadChannelAsync() {
        const std::shared_ptr<Channel> channel = co_await GameEventRef.LoadAs<Channel>();
        if (IsDestroyed()) co_return;
        if (!channel) throw std::runtime_error(GameEventRef.Address() + " is not this listener's kind of channel");
        GameEvent = channel;
        if (IsActiveAndEnabled()) OnEnable();
    }
};

template <class T, class Channel>
using GameEventListenerBaseOneParam = GameEventValueListener<Channel, T>;

template <class T1, class T2, class Channel>
using GameEventListenerTwoParam = GameEventValueListener<Channel, T1, T2>;

/// Carries the selected object, or null when the selection is cleared.
class GameEvent_Transform : public GameEventBaseOneParam<Engine::SceneObject*> {};
class GameEventListener_Transform : public GameEventListenerBaseOneParam<Engine::SceneObject*, GameEvent_Transform> {};

}  // namespace Studio::Core
