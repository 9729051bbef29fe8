// The authored state machine of an animator, usually written inline:
//
//     Animator:
//       Controller:
//         States:                                   # the first one is where it starts
//           Hidden: {Clip: {CanvasGroup.Alpha: 0}, Tag: disabled, On: {start: Intro}}
//           Intro: {Clip: {CanvasGroup.Alpha: {0: 0, 0.3: 1}}, Next: Shown, Behaviours: [!IntroBehaviour {}]}
//           Shown: {Tag: enabled, On: {complete: Hidden}}
//           pulse: {Clip: {Icon/Scale: {0: 1, 0.1: 1.2, 0.3: 1}}, From: Any}
//
// Triggers and bools need no declaration: those that transitions name exist.
#pragma once

#include <set>

#include "engine/animation/animation_clip.h"
#include "engine/animation/state_behaviour.h"
#include "engine/reflect/type_info.h"

namespace Engine {

struct AnimatorTransition {
    static void Describe(Type<AnimatorTransition>& type);

    /// Names or tags of states, or "Any".
    std::vector<std::string> From;
    std::string To;
    /// The trigger that it needs and consumes.
    std::string On;
    /// The bool that it needs: "isMoving" or "not isMoving".
    std::string If;
    /// How much of the clip must have played, from 0 to 1.
    float At = 0.0f;
};

struct AnimatorState {
    static void Describe(Type<AnimatorState>& type);

    std::shared_ptr<AnimationClip> Clip;
    std::string Tag;
    float Speed = 1.0f;
    /// Seconds over which the pose blends into this state; by default the controller's.
    std::optional<float> Fade;
    /// A float that chooses the clip's moment in place of time: -1 is its start and 1 its end.
    std::string Scrub;
    std::vector<std::shared_ptr<StateBehaviour>> Behaviours;
    /// An event written without a text carries the state's name, unless its action is listed here.
    OrderedMap<std::string, std::string> EventTexts;

    /// The state that follows when the clip has ended.
    std::string Next;
    /// Where each trigger leads from here.
    OrderedMap<std::string, std::string> On;
    /// The states from which the trigger of this state's own name leads here.
    std::vector<std::string> From;

    struct Exit {
        AnimatorTransition Rule;
        size_t Target;
    };

    /// Worked out on loading, in order of precedence: the layer's `Transitions`, `On`, other states' `From`, `Next`.
    std::vector<Exit> Exits;
};

struct AnimatorLayer {
    static void Describe(Type<AnimatorLayer>& type);

    std::optional<size_t> FindState(std::string_view name) const;
    void LinkStates();
    void Check(Problems& problems) const;

    /// Optional; `Animator::GetLayerIndex` finds a layer by it.
    std::string Name;
    OrderedMap<std::string, AnimatorState> States;
    std::vector<AnimatorTransition> Transitions;
    float Weight = 1.0f;

private:
    std::vector<AnimatorTransition> AllTransitions() const;
};

/// Shared by every animator that uses it, and never changed once loaded. Its own states are layer 0.
class AnimatorController : public Asset, public AnimatorLayer {
public:
    static void Describe(Type<AnimatorController>& type);

    size_t LayerCount() const { return Layers.size() + 1; }
    const AnimatorLayer& Layer(size_t index) const { return index == 0 ? *this : Layers[index - 1]; }

    bool UsesTrigger(std::string_view name) const { return Triggers_.contains(name); }
    bool UsesBool(std::string_view name) const { return Bools_.contains(name); }

    bool IsShared() const override { return true; }
    void OnLoaded() override;

    /// Layers 1 and up. Their values are added to those of layer 0.
    std::vector<AnimatorLayer> Layers;
    OrderedMap<std::string, float> Floats;
    /// These hear of every state of every layer.
    std::vector<std::shared_ptr<StateBehaviour>> Behaviours;
    float Fade = 0.0f;

    /// A trigger set twice is consumed twice, so that two waiters each get their own run of the state.
    bool QueueTriggers = false;

    /// For figures: bones that a clip leaves out return to rest (elsewhere a value stays as it was last set), a figure
    /// may lack some bones, and a headless game poses them only for a screenshot.
    bool Skeletal = false;

private:
    std::set<std::string, std::less<>> Triggers_;
    std::set<std::string, std::less<>> Bools_;
};

/// Splits "not isMoving" into the bool's name and the value that it must have.
std::pair<std::string_view, bool> ParseCondition(std::string_view condition);

}  // namespace Engine
