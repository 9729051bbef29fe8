#pragma once

#include "core/events/events.h"
#include "engine/scene/component.h"

namespace Studio::Core {

/// An authored event to wait for: the trigger of a cinematic, or the end of a dialogue's wait.
class InspectableEvent : public Engine::Component, public ParamContainer {
public:
    static void Describe(Engine::Type<InspectableEvent>& type);

    EventsBase::ParamList GetParams() const { return EventsBase::GetParamsFromInspectableParams(Params); }
    std::shared_ptr<EventsBase::ParamBase> GetParam(int index) const override;

    bool Matches(const EventsBase::EventArgs& event) const;

    EventType Type = EventType::Invalid;
    std::vector<InspectableParam> Params;
};

}  // namespace Studio::Core
