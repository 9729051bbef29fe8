// The cinematic service: it keeps cinematics loaded ahead of time and plays an unseen one when the state that triggers
// it is about to be entered. It interrupts that change of state, plays the cinematic in `CinematicState`, records it as
// seen, and resumes the change. A scene component; the game's subclass decides what is loaded when.
//
// The service owns the loaded instances, below `CinematicRoot`, until they have played or everything is unloaded.
#pragma once

#include "core/core_manager.h"
#include "engine/base/ordered_map.h"
#include "presentation/cinematics/cinematic.h"
#include "state/listener_handler_component.h"

namespace Studio::Cinematics {

class CinematicSystem : public StateManagement::ListenerHandlerComponent,
                        public Core::ICoreSystem<CinematicSystem>,
                        public StateManagement::IStateHandler<Korvex::State::CinematicState> {
public:
    static void Describe(Engine::Type<CinematicSystem>& type);

    /// Not awaited. An id that the master list does not hold does nothing.
    void PreloadCinematic(std::string cinematicID);
    /// Keeps the instance, inactive, under its own id. An id that is loaded already is refused.
    Engine::Task<> LoadCinematic(CinematicMetadata meta);
    /// Releases the instance through its master entry; the map keeps its entry.
    void UnloadCinematic(Cinematic* cin);
    void UnloadAllCinematics();
    /// Not awaited.
    void RunCinematicAsyncVoid(Engine::Ref<Cinematic> cin);

    bool IsRunning() const { return IsRunning_; }
    Cinematic* CurrentCinematic() const { return CurrentCinematic_.Get(); }
    const Engine::OrderedMap<std::string, Engine::Ref<Cinematic>>& LoadedCinematics() const {
        return LoadedCinematics_;
    }

    std::shared_ptr<CinematicMaster> Master;
    /// Active only while a cinematic runs.
    Engine::Ref<Engine::SceneObject> CinematicRoot;

protected:
    void OnListenerAwake() override;
    void OnListenerDestroy() override;
    void OnEnterState(Korvex::State::CinematicState, StateManagement::StateType previousState) override;
    void OnExitState(Korvex::State::CinematicState, StateManagement::StateType nextState) override;

    /// The trigger rule; `state` names the state about to be entered.
    virtual void OnStatePreEnter(const std::string& state);
    /// Makes it current, and has the state machine put `CinematicState` in place of the change under way.
    void Interrupt(Cinematic& cin);

    /// Seen by this player: one seen before the save has loaded, as the tutorial's is, counts as well.
    static bool IsSeen(const std::string& cinematicID);

    Engine::Ref<Cinematic> CurrentCinematic_;
    Engine::OrderedMap<std::string, Engine::Ref<Cinematic>> LoadedCinematics_;

private:
    void HandleEventLogged(const Core::EventsBase::EventArgs& args);
    void HandleBatchedEventLogged(const Core::EventsBase::EventArgsBatched& args);
    void OnEventLogged(const Core::EventsBase::EventArgs& args);
    Engine::Task<> RunCinematicAsync(Engine::Ref<Cinematic> cin);

    bool IsRunning_ = false;
};

}  // namespace Studio::Cinematics
