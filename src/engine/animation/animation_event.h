// The calls that clips and timelines make at their moments, and how they find the components that answer them.
#pragma once

#include <string>
#include <vector>

#include "engine/reflect/data_node.h"

namespace Engine {

class Reader;
class SceneObject;

/// A call at a moment of a clip or timeline: `Footstep`, `HandleEvent(attack, 1)`, `Popup.Close`. It reaches every
/// component that has an action of that name, on the playing object or on the named one.
///
/// An action takes nothing, one plain value, or the whole event: the word among its arguments is `Text`, a whole number
/// is `Int` and any number is `Float`.
struct AnimationEvent {
    /// Reads `{0.3: Call, 0.5: [Call, Call]}`, in order of time.
    static std::vector<AnimationEvent> ReadAll(const DataNode& node, Reader& reader);

    /// `defaultText` is the `Text` of an event that was written without one.
    void Send(SceneObject& object, const std::string& defaultText = {}) const;

    /// Reads the argument of an action.
    void Read(const DataNode& node, Reader& reader);

    float Time = 0.0f;
    std::string Target;
    /// The action's name.
    std::string Receiver;
    /// As written between the brackets.
    std::string Arguments;

    std::string Text;
    int Int = 0;
    float Float = 0.0f;
};

}  // namespace Engine
