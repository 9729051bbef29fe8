// States as types and as values. A state is an empty class that serves as a key; `StateOf<Hub>()` is its value.
#pragma once

#include <concepts>
#include <span>
#include <string>

namespace Engine {
struct DataNode;
class Reader;
}  // namespace Engine

namespace Studio::StateManagement {

namespace State {
struct Base {};
}  // namespace State

/// A major state owns the heavy data, such as a scene, that the minor states under it share.
struct IMajorState {};

/// A battle-like state: dialogue boxes take their battle form.
struct IGameplayState {};

/// Going back to this state goes to `S` instead.
template <class S>
struct IDisallowedAsPreviousState {
    using GoBackTo = S;
};

template <class S>
concept StateClass = std::derived_from<S, State::Base>;

/// One state class, or none. As a field it is authored by the state's name.
class StateType {
public:
    struct Traits {
        std::string_view Name;
        bool IsMajor;
        bool IsGameplay;
        const Traits* GoBackTo;
    };

    constexpr StateType() = default;
    constexpr explicit StateType(const Traits* traits) : Traits_(traits) {}

    /// None when no state has that name.
    static StateType Named(std::string_view name);

    /// Every state class, the pseudo-states included.
    static std::span<const StateType> All();

    /// The class's name without its namespace; "Invalid" for none.
    std::string Name() const { return std::string(Traits_ ? Traits_->Name : "Invalid"); }
    bool IsMajor() const { return Traits_ && Traits_->IsMajor; }
    bool IsGameplay() const { return Traits_ && Traits_->IsGameplay; }

    /// Where going back to this state leads.
    StateType AsPreviousState() const { return Traits_ && Traits_->GoBackTo ? StateType(Traits_->GoBackTo) : *this; }

    template <StateClass S>
    bool Is() const;

    explicit operator bool() const { return Traits_ != nullptr; }
    bool operator==(const StateType&) const = default;

    void Read(const Engine::DataNode& node, Engine::Reader& reader);

private:
    const Traits* Traits_ = nullptr;
};

using StateProperty = StateType;

/// A field that accepts only major states.
struct MajorStateProperty : StateType {
    MajorStateProperty() = default;
    MajorStateProperty(StateType state) : StateType(state) {}

    void Read(const Engine::DataNode& node, Engine::Reader& reader);
};

namespace Detail {

template <class S>
constexpr const StateType::Traits* GoBackTraits();

template <class S>
inline constexpr StateType::Traits TraitsOf{S::Name, std::derived_from<S, IMajorState>,
                                            std::derived_from<S, IGameplayState>, GoBackTraits<S>()};

template <class S>
constexpr const StateType::Traits* GoBackTraits() {
    if constexpr (requires { typename S::GoBackTo; }) return &TraitsOf<typename S::GoBackTo>;
    return nullptr;
}

}  // namespace Detail

template <StateClass S>
constexpr StateType StateOf() {
    return StateType(&Detail::TraitsOf<S>);
}

template <StateClass S>
bool StateType::Is() const {
    return *this == StateOf<S>();
}

}  // namespace Studio::StateManagement
