// The game event log: a synchronous broadcast of notable moments, which dialogues, cinematics and screens wait for.
//
//     EventsBase::LogEvent(EventType::EnterRoom, 1, Events::Battle(id), Events::RoomIndex(index));
#pragma once

#include <optional>
#include <span>

#include "core/events/event_type.h"
#include "core/hero_traits.h"
#include "core/tile_input_type.h"
#include "engine/async/event.h"
#include "engine/base/text.h"
#include "engine/reflect/type_info.h"

namespace Studio::Dialogue {
ENGINE_ENUM(DialogueBoxState, Tutorial, Hub, Gameplay);
}

namespace Studio::Core {

/// One authored condition on an event's parameters.
struct InspectableParam {
    static void Describe(Engine::Type<InspectableParam>& type);
    void CheckKind(Engine::Problems& problems) const;

    /// The name of a parameter kind, such as "Battle".
    std::string ParamType;
    std::string ParamValue = "0";
    int ParamThreshold = 0;
};

class EventsBase {
public:
    class ParamBase {
    public:
        virtual ~ParamBase() = default;

        /// True when `rhs` is of exactly this kind and has the same value.
        virtual bool Compare(const ParamBase& rhs) const = 0;
        virtual void FromString(std::string_view text) = 0;

        /// In a condition a minimum; in an event how many of the thing there are.
        int ParamThreshold = 0;
    };

    template <class T>
    class ParamGeneric : public ParamBase {
    public:
        ParamGeneric() = default;
        explicit ParamGeneric(T value, int threshold = 0) : Value(std::move(value)) { ParamThreshold = threshold; }

        bool Compare(const ParamBase& rhs) const override {
            return typeid(rhs) == typeid(*this) && static_cast<const ParamGeneric&>(rhs).Value == Value;
        }

        T Value{};
    };

    using ParamList = std::vector<std::shared_ptr<ParamBase>>;

    struct EventArgs {
        /// The first parameter of that kind or marker interface; null when there is none.
        template <class Kind>
        const Kind* Find() const {
            for (const auto& param : Params) {
                if (const auto* found = dynamic_cast<const Kind*>(param.get())) return found;
            }
            return nullptr;
        }

        EventType Type = EventType::Invalid;
        int Value = 0;
        ParamList Params;
    };

    struct EventArgsBatched {
        std::vector<EventArgs> Events;
    };

    static Engine::Event<const EventArgs&>& EventLoggedEvent();
    static Engine::Event<const EventArgsBatched&>& EventLoggedBatchedEvent();

    /// Returns when every subscriber has. A value of 0 logs nothing.
    static void LogEvent(EventType type, int value, ParamList eventParameters);

    template <std::derived_from<ParamBase>... Params>
    static void LogEvent(EventType type, int value, Params... params) {
        LogEvent(type, value, ParamList{std::make_shared<Params>(std::move(params))...});
    }

    template <std::derived_from<ParamBase>... Params>
    static EventArgs GetEventArgs(EventType type, int value, Params... params) {
        return {type, value, {std::make_shared<Params>(std::move(params))...}};
    }

    static void LogEvents(std::vector<EventArgs> events);

    /// Throws std::invalid_argument when `type` names no kind.
    static std::shared_ptr<ParamBase> CreateParam(std::string_view type, std::string_view value,
                                                  std::string_view threshold);

    /// Reads "kind|value|threshold|" for each parameter.
    static ParamList GetParamsFromString(std::string_view input);
    static ParamList GetParamsFromInspectableParams(std::span<const InspectableParam> inParams);

    /// Whether every criterion has an input of its kind and value that reaches its threshold.
    static bool CheckParams(const ParamList& criteriaList, const ParamList& inputList);
};

/// The game's parameter kinds.
class Events : public EventsBase {
public:
    struct IFactionParam {};
    struct IStateParam {};
    struct IBattleParam {};

    /// For an enumeration, a name that is none of its members gives `Unrecognised`.
    template <class T, auto Unrecognised = 0>
    class Param : public ParamGeneric<T> {
    public:
        using ParamGeneric<T>::ParamGeneric;

        void FromString(std::string_view text) override {
            if constexpr (std::is_enum_v<T>) {
                this->Value = text.empty() ? T{} : Engine::ParseEnum<T>(text).value_or(Unrecognised);
            } else if constexpr (std::is_integral_v<T>) {
                this->Value = Engine::ParseInt(text).value_or(0);
            } else {
                this->Value = text;
            }
        }
    };

    // clang-format off
    struct ID : Param<std::string> { using Param::Param; };
    struct FactionID : Param<std::string>, IFactionParam { using Param::Param; };
    struct State : Param<std::string>, IStateParam { using Param::Param; };
    struct Battle : Param<std::string>, IBattleParam { using Param::Param; };
    struct TileIndex : Param<int> { using Param::Param; };
    struct RoomIndex : Param<int> { using Param::Param; };
    struct Count : Param<int> { using Param::Param; };
    struct HashID : Param<int> { using Param::Param; };
    struct BattleInput : Param<Korvex::TileInputType, Korvex::TileInputType::Select> { using Param::Param; };
    struct Alignment : Param<Korvex::CharacterAlignment, Korvex::CharacterAlignment::Order> { using Param::Param; };
    struct Role : Param<Korvex::CharacterRole, Korvex::CharacterRole::Tank> { using Param::Param; };
    struct DialogueBoxType : Param<Dialogue::DialogueBoxState, Dialogue::DialogueBoxState::Hub> { using Param::Param; };
    // clang-format on

    static ReplacementPolicy GetReplacementPolicy(EventType /*type*/) { return ReplacementPolicy::Increment; }
};

/// Something that carries authored conditions.
class ParamContainer {
public:
    virtual ~ParamContainer() = default;
    virtual std::shared_ptr<EventsBase::ParamBase> GetParam(int index) const = 0;
};

}  // namespace Studio::Core
