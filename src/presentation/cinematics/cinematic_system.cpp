/*
 * Both event feeds, single and batched, end in `OnEventLogged`, which lets through the moment
 * before a state is entered. `OnStatePreEnter` then picks a cinematic from the loaded map, and
 * `Interrupt` stores it in `CurrentCinematic_` before injecting `CinematicState`. Entering that
 * state starts the coroutine that plays it; when it ends, the coroutine resumes the state flow,
 * and leaving the state releases the instance. `CurrentCinematic_` carries the choice between
 * these steps, and `IsRunning_` keeps two runs from overlapping.
 */
#include "presentation/cinematics/cinematic_system.h"

#include <algorithm>

#include "core/events/inspectable_event.h"
#include "core/studio_debug.h"
#include "data/save/records/shown_records.h"
#include "engine/reflect/type.h"
#include "state/state_manager.h"

namespace Studio::Cinematics {

using Core::CoreManager;
using Core::EventsBase;
using Core::EventType;
using StateManagement::StateManager;
using StateManagement::StateType;

void CinematicSystem::Describe(Engine::Type<CinematicSystem>& type) {
    type.Field("Master", &CinematicSystem::Master, Engine::Required);
    type.Field("CinematicRoot", &CinematicSystem::CinematicRoot, Engine::Required);
}

void CinematicSystem::OnListenerAwake() {
    if (CinematicRoot) CinematicRoot->SetActive(false);
    CoreManager::RegisterCoreGameplaySystem<CinematicSystem>(this);
    EventsBase::EventLoggedEvent().Subscribe(this, &CinematicSystem::HandleEventLogged);
    EventsBase::EventLoggedBatchedEvent().Subscribe(this, &CinematicSystem::HandleBatchedEventLogged);
}

void CinematicSystem::OnListenerDestroy() {
    // Another instance may hold the registration by now; it must not be removed on this one's
    // behalf.
    if (CoreManager::Get<CinematicSystem>() == this) CoreManager::DeregisterCoreGameplaySystem<CinematicSystem>(this);
    EventsBase::EventLoggedEvent().Unsubscribe(this, &CinematicSystem::HandleEventLogged);
    EventsBase::EventLoggedBatchedEvent().Unsubscribe(this, &CinematicSystem::HandleBatchedEventLogged);
}

void CinematicSystem::HandleEventLogged(const EventsBase::EventArgs& args) {
    OnEventLogged(args);
}

void CinematicSystem::HandleBatchedEventLogged(const EventsBase::EventArgsBatched& args) {
    for (const EventsBase::EventArgs& event : args.Events) OnEventLogged(event);
}

void CinematicSystem::OnEventLogged(const EventsBase::EventArgs& args) {
    if (args.Type != EventType::StatePreEnter) return;
    const auto* state = args.Find<Core::Events::State>();
    if (!state) return;
    // An injection from inside the cinematic state would consume the resumed target and enter nothing, leaving the
    // game there for good; a second cinematic of the same state plays at that state's next entry instead.
    if (StateManager::IsState<Korvex::State::CinematicState>()) return;
    OnStatePreEnter(state->Value);
}

bool CinematicSystem::IsSeen(const std::string& cinematicID) {
    return Data::Database::ShownRecords::IsShown(Data::Database::ShownKind::Cinematic, cinematicID);
}

// The trigger is authored as `StateEnter` but matched against the pre-enter event, so the
// cinematic plays before the state it names. The first match in map order wins; another cinematic
// for the same state has to wait for a later entry.
void CinematicSystem::OnStatePreEnter(const std::string& state) {
    for (const auto& [id, cin] : LoadedCinematics_) {
        if (!cin || !cin->TriggerEvent || cin->TriggerEvent->Type != EventType::StateEnter) continue;
        const EventsBase::ParamList params = cin->TriggerEvent->GetParams();
        // Parameters of other kinds fail the cast and are passed over; one that names the state is
        // enough.
        const bool named = std::ranges::any_of(params, [&state](const auto& param) {
            const auto* entered = dynamic_cast<const Core::Events::State*>(param.get());
            return entered && entered->Value == state;
        });
        // The shown record is looked up last, just for cinematics whose trigger already matches.
        if (!named || IsSeen(cin->CinematicID)) continue;
        return Interrupt(*cin);
    }
}

void CinematicSystem::Interrupt(Cinematic& cin) {
    // Set before the injection, because `OnEnterState` reads it to know what to play.
    CurrentCinematic_ = &cin;
    StateManager::InjectNewState<Korvex::State::CinematicState>();
}

void CinematicSystem::PreloadCinematic(std::string cinematicID) {
    if (!Master) return;
    const auto found = std::ranges::find(Master->Cinematics, cinematicID, &CinematicMetadata::CinematicID);
    if (found != Master->Cinematics.end()) LoadCinematic(*found).Forget();
}

// The metadata is taken by value, so it lives in the coroutine while the instantiation is awaited,
// whatever happens to the master list.
Engine::Task<> CinematicSystem::LoadCinematic(CinematicMetadata meta) {
    const Engine::Ref<Cinematic> cin = co_await meta.CinematicDataRef.InstantiateAsync(CinematicRoot);
    if (!cin) co_return;
    cin->Owner().SetActive(false);
    // The id is read from the instance itself, so a duplicate shows up only after instantiation.
    // The newcomer is released before the throw, and the map keeps the first one.
    if (LoadedCinematics_.Contains(cin->CinematicID)) {
        Engine::ReleaseInstance(cin->Owner());
        throw std::runtime_error("The cinematic " + cin->CinematicID + " is loaded already");
    }
    LoadedCinematics_.TryAdd(cin->CinematicID, cin);
}

void CinematicSystem::UnloadCinematic(Cinematic* cin) {
    if (!cin || !Master) return;
    const bool listed = std::ranges::find(Master->Cinematics, cin->CinematicID, &CinematicMetadata::CinematicID) !=
                        Master->Cinematics.end();
    if (listed) Engine::ReleaseInstance(cin->Owner());
}

void CinematicSystem::UnloadAllCinematics() {
    // `UnloadCinematic` leaves the map untouched, which is what allows calling it while iterating;
    // the entries go afterwards in one step.
    for (const auto& [id, cin] : LoadedCinematics_) UnloadCinematic(cin.Get());
    LoadedCinematics_.clear();
}

void CinematicSystem::OnEnterState(Korvex::State::CinematicState, StateType) {
    RunCinematicAsyncVoid(CurrentCinematic_);
}

void CinematicSystem::OnExitState(Korvex::State::CinematicState, StateType) {
    // `RunCinematicAsync` takes the finished cinematic out of the map but does not release it;
    // that happens here, while the reference is still set.
    UnloadCinematic(CurrentCinematic_.Get());
    CurrentCinematic_ = nullptr;
}

void CinematicSystem::RunCinematicAsyncVoid(Engine::Ref<Cinematic> cin) {
    RunCinematicAsync(std::move(cin)).Forget();
}

Engine::Task<> CinematicSystem::RunCinematicAsync(Engine::Ref<Cinematic> cin) {
    if (!cin) co_return Core::StudioDebug::LogError("Null cinematic passed to RunCinematicAsyncVoid");
    if (IsRunning_) co_return Core::StudioDebug::LogError("Can't run a cinematic while one is already running.");
    IsRunning_ = true;
    if (CinematicRoot) CinematicRoot->SetActive(true);
    CurrentCinematic_ = cin;
    // Copied because the id is needed after the await, when the instance may have been released.
    const std::string id = cin->CinematicID;

    co_await cin->Run();

    if (CinematicRoot) CinematicRoot->SetActive(false);
    // A cinematic counts as seen only once `Run` has finished. This must precede the resume:
    // should the resumed change announce the same state again, `IsSeen` keeps the cinematic from
    // interrupting it a second time.
    Data::Database::ShownRecords::Record(Data::Database::ShownKind::Cinematic, id);
    IsRunning_ = false;
    LoadedCinematics_.Remove(id);
    // A cinematic started directly through `RunCinematicAsyncVoid` may play outside
    // `CinematicState`, and then there is no interrupted change to resume.
    if (StateManager::IsState<Korvex::State::CinematicState>()) StateManager::ResumeStateFlow();
}

}  // namespace Studio::Cinematics
