/*
 * Announces game events to listeners, and builds and matches the parameters that describe them.
 * Parameters given as text or as inspectable entries go through one path: they become triples of
 * kind, value and threshold, and each kind is looked up by name in a fixed table to make its
 * object. CheckParams compares a list of criteria with a list of inputs.
 */
#include "core/events/events.h"

#include "core/core_extensions.h"
#include "core/studio_debug.h"
#include "engine/application/globals.h"
#include "engine/reflect/type.h"

namespace Studio::Core {
namespace {

using ParamFactory = std::shared_ptr<EventsBase::ParamBase> (*)();

template <class Kind>
std::shared_ptr<EventsBase::ParamBase> Make() {
    return std::make_shared<Kind>();
}

// The names are matched exactly, case included. A kind without a row here is reported by CheckKind
// and makes CreateParam throw.
constexpr std::pair<std::string_view, ParamFactory> ParamTypes[] = {
    {"ID", Make<Events::ID>},
    {"FactionID", Make<Events::FactionID>},
    {"State", Make<Events::State>},
    {"Battle", Make<Events::Battle>},
    {"TileIndex", Make<Events::TileIndex>},
    {"RoomIndex", Make<Events::RoomIndex>},
    {"Count", Make<Events::Count>},
    {"HashID", Make<Events::HashID>},
    {"BattleInput", Make<Events::BattleInput>},
    {"Alignment", Make<Events::Alignment>},
    {"Role", Make<Events::Role>},
    {"DialogueBoxType", Make<Events::DialogueBoxType>},
};

ParamFactory FindKind(std::string_view name) {
    for (const auto& [kind, factory] : ParamTypes) {
        if (kind == name) return factory;
    }
    return nullptr;
}

}  // namespace

void InspectableParam::Describe(Engine::Type<InspectableParam>& type) {
    type.Field("ParamType", &InspectableParam::ParamType, Engine::Required);
    type.Field("ParamValue", &InspectableParam::ParamValue);
    type.Field("ParamThreshold", &InspectableParam::ParamThreshold);
    type.Check(&InspectableParam::CheckKind);
}

void InspectableParam::CheckKind(Engine::Problems& problems) const {
    if (!FindKind(ParamType)) problems.push_back(fmt::format("'{}' is not a kind of event parameter", ParamType));
}

Engine::Event<const EventsBase::EventArgs&>& EventsBase::EventLoggedEvent() {
    return Engine::Global<Engine::Event<const EventArgs&>>();
}

Engine::Event<const EventsBase::EventArgsBatched&>& EventsBase::EventLoggedBatchedEvent() {
    return Engine::Global<Engine::Event<const EventArgsBatched&>>();
}

void EventsBase::LogEvent(EventType type, int value, ParamList eventParameters) {
    // An event with value 0 is dropped, while a negative one goes out.
    if (value != 0) EventLoggedEvent().Raise({type, value, std::move(eventParameters)});
}

// Raises only the batched event, not the single one, and does not filter out zero values.
void EventsBase::LogEvents(std::vector<EventArgs> events) {
    EventLoggedBatchedEvent().Raise({std::move(events)});
}

std::shared_ptr<EventsBase::ParamBase> EventsBase::CreateParam(std::string_view type, std::string_view value,
                                                               std::string_view threshold) {
    const ParamFactory factory = FindKind(type);
    if (!factory) throw std::invalid_argument(fmt::format("'{}' is not a kind of event parameter", type));
    const std::shared_ptr<ParamBase> param = factory();
    param->FromString(value);
    // A threshold that is no number counts as 0.
    param->ParamThreshold = Engine::ParseInt(threshold).value_or(0);
    return param;
}

EventsBase::ParamList EventsBase::GetParamsFromString(std::string_view input) {
    const std::vector<std::string> pieces = CoreExtensions::SplitToStrings(input, '|');
    // Each parameter takes three pieces: "ID|7|2|Count|3|0" makes two. Any other count rejects the
    // whole text with a logged error, whereas an unknown kind throws from CreateParam.
    if (pieces.size() % 3 != 0) {
        StudioDebug::LogError("Error in AchievementContent, uneven number of parameters specified: {}", input);
        return {};
    }
    ParamList params;
    for (size_t index = 0; index < pieces.size(); index += 3) {
        params.push_back(CreateParam(pieces[index], pieces[index + 1], pieces[index + 2]));
    }
    return params;
}

EventsBase::ParamList EventsBase::GetParamsFromInspectableParams(std::span<const InspectableParam> inParams) {
    std::string text;
    for (const InspectableParam& param : inParams) {
        // An empty value becomes "0" so that its place in the triple stays filled.
        const std::string value = param.ParamValue.empty() ? "0" : param.ParamValue;
        // The last triple ends in a bar too, so this counts on the split making no piece of the
        // empty end. A value must not hold a bar itself, or the pieces after it shift.
        text += fmt::format("{}|{}|{}|", param.ParamType, value, param.ParamThreshold);
    }
    return GetParamsFromString(text);
}

bool EventsBase::CheckParams(const ParamList& criteriaList, const ParamList& inputList) {
    // An empty criteria list succeeds, and one input may meet several criteria. The threshold is
    // checked on the first input that Compare accepts: against a criterion of 3, an input with 3
    // passes and one with 2 fails.
    return std::ranges::all_of(criteriaList, [&](const auto& criterion) {
        const auto found =
            std::ranges::find_if(inputList, [&](const auto& input) { return input->Compare(*criterion); });
        return found != inputList.end() && (*found)->ParamThreshold >= criterion->ParamThreshold;
    });
}

}  // namespace Studio::Core
