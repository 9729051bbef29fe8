/*
 * Builds typed parameters from the authored conditions afresh on each call and tests a logged
 * event against them.
 */
#include "core/events/inspectable_event.h"

#include "engine/reflect/type.h"

namespace Studio::Core {

void InspectableEvent::Describe(Engine::Type<InspectableEvent>& type) {
    type.Field("Type", &InspectableEvent::Type, Engine::Required);
    type.Field("Params", &InspectableEvent::Params);
}

std::shared_ptr<EventsBase::ParamBase> InspectableEvent::GetParam(int index) const {
    // The span of one converts just this condition; `at` throws std::out_of_range for a bad index,
    // a negative one included.
    const EventsBase::ParamList params = EventsBase::GetParamsFromInspectableParams({&Params.at(index), 1});
    return params.empty() ? nullptr : params.front();
}

bool InspectableEvent::Matches(const EventsBase::EventArgs& event) const {
    // The type is compared first, so an event of another type costs no conversion.
    return event.Type == Type && EventsBase::CheckParams(GetParams(), event.Params);
}

}  // namespace Studio::Core
