/*
 * Reads authored state names into values by searching one fixed list, and reports names that do
 * not fit. Both Read methods go through Named, which scans All, so a state class left out of the
 * list cannot be read from data even though StateOf still gives its value.
 */
#include "state/state_type.h"

#include "engine/reflect/reader.h"
#include "state/states.h"

namespace Studio::StateManagement {

std::span<const StateType> StateType::All() {
    namespace S = Korvex::State;
    // Static, because the returned span points into this array and must outlive the call.
    static constexpr StateType states[] = {
        StateOf<S::All>(),        StateOf<S::StartUp>(),
        StateOf<S::Previous>(),   StateOf<S::Invalid>(),
        StateOf<S::Blackboard>(), StateOf<S::Hub>(),
        StateOf<S::Shop>(),       StateOf<S::CinematicState>(),
        StateOf<S::Combat>(),     StateOf<S::CombatTransition>(),
        StateOf<S::FTUE>(),       StateOf<S::Empty>(),
        StateOf<S::Campaign>(),   StateOf<S::Embark>(),
        StateOf<S::PostBattle>(), StateOf<S::Dungeon>(),
        StateOf<S::DailyLogin>(), StateOf<S::EndOfAct>(),
        StateOf<S::EndOfGame>(),  StateOf<S::Barracks>(),
        StateOf<S::Dismiss>(),    StateOf<S::Inspect>(),
        StateOf<S::Forge>(),      StateOf<S::Guild>(),
        StateOf<S::Caravan>(),    StateOf<S::Gacha>(),
        StateOf<S::NewHero>(),    StateOf<S::Market>(),
        StateOf<S::Inn>(),        StateOf<S::Faction>(),
        StateOf<S::Merge>(),      StateOf<S::Lore>(),
    };
    return states;
}

StateType StateType::Named(std::string_view name) {
    // The projection follows Traits_ unchecked, which holds because StateOf gives each entry real
    // traits.
    const auto found = std::ranges::find(All(), name, [](StateType state) { return state.Traits_->Name; });
    return found == All().end() ? StateType() : *found;
}

void StateType::Read(const Engine::DataNode& node, Engine::Reader& reader) {
    *this = Named(node.Text);
    // An unmatched name leaves the field as none; a null node may do so without an error.
    if (!*this && !node.IsNull()) reader.Error(node, fmt::format("'{}' is not a state", node.Text));
}

void MajorStateProperty::Read(const Engine::DataNode& node, Engine::Reader& reader) {
    StateType::Read(node, reader);
    // Testing for none first avoids a second error on a name that the base has already reported.
    // "Shop" is found but lacks IMajorState, so it is reported here.
    if (*this && !IsMajor()) reader.Error(node, fmt::format("'{}' is not a major state", node.Text));
}

}  // namespace Studio::StateManagement
