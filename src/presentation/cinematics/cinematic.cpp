/*
 * Describes the cinematic data for reflection and plays a single cinematic. `Run` waits on the
 * director's clock and `Skip` only moves that clock, so the two need no shared flag.
 */
#include "presentation/cinematics/cinematic.h"

#include "core/events/inspectable_event.h"
#include "engine/animation/timeline/playable_director.h"
#include "engine/async/waits.h"
#include "engine/reflect/type.h"

namespace Studio::Cinematics {

namespace {

/// Compared in double precision, as the single-precision tenth it was authored as.
constexpr double EndThreshold = static_cast<double>(0.1f);

}  // namespace

void CinematicMetadata::Describe(Engine::Type<CinematicMetadata>& type) {
    type.Field("CinematicID", &CinematicMetadata::CinematicID, Engine::Required);
    type.Field("AssociatedAct", &CinematicMetadata::AssociatedAct);
    type.Field("TriggerType", &CinematicMetadata::TriggerType);
    type.Field("TriggerParams", &CinematicMetadata::TriggerParams);
    type.Field("CinematicDataRef", &CinematicMetadata::CinematicDataRef, Engine::Required);
}

void CinematicMaster::Describe(Engine::Type<CinematicMaster>& type) {
    type.Field("CinematicSourcePath", &CinematicMaster::CinematicSourcePath);
    type.Field("Cinematics", &CinematicMaster::Cinematics);
}

void Cinematic::Describe(Engine::Type<Cinematic>& type) {
    type.Field("TriggerEvent", &Cinematic::TriggerEvent);
    type.Field("CinematicID", &Cinematic::CinematicID, Engine::Required);
    type.Field("AssociatedAct", &Cinematic::AssociatedAct);
    type.Field("Director", &Cinematic::Director, Engine::Required);
    type.Action("Skip", &Cinematic::Skip);
}

Engine::Task<> Cinematic::Run() {
    Owner().SetActive(true);
    // The wait captures this copy and not `this`, so its test does not touch the component. The
    // reference is tested each time, and an empty one ends the wait.
    const Engine::Ref<Engine::PlayableDirector> director = Director;
    if (!director) co_return;
    director->Play();
    // A piece of 12 seconds completes once its time passes about 11.9. After `Skip` the difference
    // is 0, so the next test succeeds.
    co_await Engine::WaitUntil(
        [director] { return !director || director->Duration() - director->Time() < EndThreshold; });
}

void Cinematic::Skip() {
    if (Director) Director->SetTime(Director->Duration());
}

}  // namespace Studio::Cinematics
