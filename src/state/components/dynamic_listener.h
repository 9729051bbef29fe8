// Components that follow one state, which content names.
#pragma once

#include "engine/scene/component.h"
#include "state/states.h"

namespace Studio::StateManagement {

/// Called after the state's regular handlers, from its start until it is destroyed.
class DynamicListenerBase : public Engine::Component {
public:
    static void Describe(Engine::Type<DynamicListenerBase>& type);

    virtual void OnEnterState() = 0;
    virtual void OnExitState() = 0;

    StateProperty TypeName = StateOf<State::StartUp>();

protected:
    void OnStart() override;
    void OnDestroy() override;
};

/// Shows its objects while its state is current.
class ObjectStateListener : public DynamicListenerBase {
public:
    static void Describe(Engine::Type<ObjectStateListener>& type);

    void OnEnterState() override { Show(true); }
    void OnExitState() override { Show(false); }

    std::vector<Engine::Ref<Engine::SceneObject>> Objects;

private:
    void Show(bool shown) const;
};

}  // namespace Studio::StateManagement
