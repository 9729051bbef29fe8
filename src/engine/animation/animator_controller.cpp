/*
 * Gathers the different ways of writing a transition into one list per layer and resolves it into
 * exits that name their target state by index. OnLoaded links the controller's own states and
 * those of its further layers, then collects the trigger and bool names that the finished exits
 * mention. Check walks the same list of transitions, so it reports the names that linking would
 * silently pass over.
 */
#include "engine/animation/animator_controller.h"

#include "engine/reflect/type.h"

namespace Engine {
namespace {

bool Selects(const std::string& selector, const std::pair<std::string, AnimatorState>& state) {
    return selector == "Any" || selector == state.first || selector == state.second.Tag;
}

}  // namespace

void AnimatorTransition::Describe(Type<AnimatorTransition>& type) {
    type.Field("From", &AnimatorTransition::From, Required);
    type.Field("To", &AnimatorTransition::To, Required);
    type.Field("On", &AnimatorTransition::On);
    type.Field("If", &AnimatorTransition::If);
    type.Field("At", &AnimatorTransition::At);
}

void AnimatorState::Describe(Type<AnimatorState>& type) {
    type.Field("Clip", &AnimatorState::Clip);
    type.Field("Tag", &AnimatorState::Tag);
    type.Field("Speed", &AnimatorState::Speed);
    type.Field("Fade", &AnimatorState::Fade);
    type.Field("Scrub", &AnimatorState::Scrub);
    type.Field("Behaviours", &AnimatorState::Behaviours);
    type.Field("EventTexts", &AnimatorState::EventTexts);
    type.Field("Next", &AnimatorState::Next);
    type.Field("On", &AnimatorState::On);
    type.Field("From", &AnimatorState::From);
}

void AnimatorLayer::Describe(Type<AnimatorLayer>& type) {
    type.Field("Name", &AnimatorLayer::Name);
    type.Field("States", &AnimatorLayer::States, Required);
    type.Field("Transitions", &AnimatorLayer::Transitions);
    type.Field("Weight", &AnimatorLayer::Weight);
    type.Check(&AnimatorLayer::Check);
}

// The index is a position in `States`, the same numbering that `EntryAt` and `Exit::Target` use,
// so it holds only while the order of the states stays as it is.
std::optional<size_t> AnimatorLayer::FindState(std::string_view name) const {
    for (size_t index = 0; index < States.size(); ++index) {
        if (States.EntryAt(index).first == name) return index;
    }
    return std::nullopt;
}

// The order of the four groups matters, because the animator takes the first open exit. A state
// `pulse` with `From: Any` becomes a rule from "Any" to `pulse` on the trigger `pulse`.
std::vector<AnimatorTransition> AnimatorLayer::AllTransitions() const {
    std::vector<AnimatorTransition> all = Transitions;
    for (const auto& [name, state] : States) {
        for (const auto& [trigger, target] : state.On) all.push_back({.From = {name}, .To = target, .On = trigger});
    }
    for (const auto& [name, state] : States) {
        if (!state.From.empty()) all.push_back({.From = state.From, .To = name, .On = name});
    }
    for (const auto& [name, state] : States) {
        // With no trigger or bool, `At = 1.0f` alone holds this rule back until the clip has
        // ended. Being last, it yields to a pending trigger at that moment.
        if (!state.Next.empty()) all.push_back({.From = {name}, .To = state.Next, .At = 1.0f});
    }
    return all;
}

// Appends to `Exits` without clearing them, so a second call would double every exit. The outer
// loop runs over transitions, which keeps their precedence within each state. "Any" selects the
// target too, so such a state can restart itself.
void AnimatorLayer::LinkStates() {
    for (const AnimatorTransition& transition : AllTransitions()) {
        const std::optional<size_t> target = FindState(transition.To);
        for (auto& state : States) {
            const auto selects = [&](const std::string& selector) { return Selects(selector, state); };
            if (target && std::ranges::any_of(transition.From, selects)) {
                state.second.Exits.push_back({transition, *target});
            }
        }
    }
}

void AnimatorLayer::Check(Problems& problems) const {
    for (const AnimatorTransition& transition : AllTransitions()) {
        if (!FindState(transition.To)) problems.push_back(fmt::format("there is no state '{}'", transition.To));
        for (const std::string& selector : transition.From) {
            if (std::ranges::none_of(States, [&](const auto& state) { return Selects(selector, state); })) {
                problems.push_back(fmt::format("there is no state or tag '{}'", selector));
            }
        }
    }
    for (const auto& [name, state] : States) {
        // Advance divides by the speed to turn clip time back into seconds.
        if (state.Speed <= 0.0f) problems.push_back(fmt::format("the speed of '{}' must be above 0", name));
    }
}

void AnimatorController::Describe(Type<AnimatorController>& type) {
    type.Extends<AnimatorLayer>();
    type.Field("Layers", &AnimatorController::Layers);
    type.Field("Floats", &AnimatorController::Floats);
    type.Field("Behaviours", &AnimatorController::Behaviours);
    type.Field("Fade", &AnimatorController::Fade);
    type.Field("QueueTriggers", &AnimatorController::QueueTriggers);
    type.Field("Skeletal", &AnimatorController::Skeletal);
}

void AnimatorController::OnLoaded() {
    // Linking comes first, since the loops below read the names from `Exits`, which are empty
    // until then.
    LinkStates();
    for (AnimatorLayer& layer : Layers) layer.LinkStates();
    for (size_t index = 0; index < LayerCount(); ++index) {
        for (const auto& [name, state] : Layer(index).States) {
            for (const AnimatorState::Exit& exit : state.Exits) {
                if (!exit.Rule.On.empty()) Triggers_.insert(exit.Rule.On);
                // The parsed name is only a view, and `emplace` builds the set's own string from
                // it.
                if (!exit.Rule.If.empty()) Bools_.emplace(ParseCondition(exit.Rule.If).first);
            }
        }
    }
}

// "not isMoving" gives {"isMoving", false} and "isMoving" gives {"isMoving", true}. The prefix
// includes the blank, so a bool called "nothing" is not negated. The name points into `condition`,
// which must outlive it.
std::pair<std::string_view, bool> ParseCondition(std::string_view condition) {
    constexpr std::string_view Negation = "not ";
    const bool negated = condition.starts_with(Negation);
    return {condition.substr(negated ? Negation.size() : 0), !negated};
}

}  // namespace Engine
