/*
 * Parses the calls written in clips and sends them to a scene object. ReadCall splits the text
 * into target, action and arguments; Send finds the target and passes the arguments on as a node,
 * which Read can turn back into Text, Int and Float.
 */
#include "engine/animation/animation_event.h"

#include "engine/base/text.h"
#include "engine/reflect/reader.h"
#include "engine/scene/action_list.h"

namespace Engine {
namespace {

AnimationEvent ReadCall(float time, const DataNode& node, Reader& reader) {
    const std::string& text = node.Text;
    const size_t open = text.find('(');
    if (text.empty() || (open != text.npos && !text.ends_with(')'))) {
        reader.Error(node, "expected a call such as Footstep or HandleEvent(1); quote one that holds a comma");
    }
    // The search starts at the bracket, so a dot in an argument such as 0.5 is not taken for the
    // target's. Without a dot, npos + 1 wraps to 0 and the whole name is the receiver.
    const size_t dot = text.rfind('.', open);
    AnimationEvent event{.Time = time, .Receiver = text.substr(0, open).substr(dot + 1)};
    if (dot != text.npos) event.Target = text.substr(0, dot);
    if (open != text.npos) event.Read(DataNode::Scalar(text.substr(open + 1, text.size() - open - 2)), reader);
    return event;
}

}  // namespace

std::vector<AnimationEvent> AnimationEvent::ReadAll(const DataNode& node, Reader& reader) {
    std::vector<AnimationEvent> events;
    if (!reader.ExpectMap(node)) return events;
    for (const DataNode& entry : node.Items) {
        float time = 0.0f;
        reader.Read(time, DataNode::Scalar(entry.Key, entry.Place));
        if (!events.empty() && time < events.back().Time) reader.Error(entry, "events go in order of time");
        for (const DataNode& call : entry.AsList()) events.push_back(ReadCall(time, call, reader));
    }
    return events;
}

void AnimationEvent::Send(SceneObject& object, const std::string& defaultText) const {
    DataNode argument = DataNode::Scalar(Arguments);
    // Read takes its initial Text from the node's key, so the default travels there.
    argument.Key = defaultText;
    if (SceneObject* target = Target.empty() ? &object : object.FindNearest(Target)) {
        SendAction(*target, Receiver, argument);
    }
}

void AnimationEvent::Read(const DataNode& node, Reader&) {
    Arguments = node.Text;
    Text = node.Key;
    for (const std::string& argument : Split(Arguments, ',')) {
        // The last number and the last word win. A number that does not parse as an integer sets
        // Float and leaves Int as it was.
        if (const std::optional<float> number = ParseFloat(argument)) {
            Float = *number;
            Int = ParseInt(argument).value_or(Int);
        } else if (!argument.empty()) {
            Text = Trim(argument);
        }
    }
}

}  // namespace Engine
