/*
 * Turns authored calls such as Popup.Select(2) into targets, action names and arguments, and
 * performs them later. `ReadCall` finds the receiver and tries the argument without performing the
 * action, so mistakes show while reading. `Invoke` then runs the calls in order, and `SendAction`
 * reaches components by action name with no list. Both log a failing action and carry on.
 */
#include "engine/scene/action_list.h"

#include "engine/base/text.h"
#include "engine/reflect/type_registry.h"

namespace Engine {
namespace {

constexpr std::string_view SetActiveAction = "SetActive";

Object* FindReceiver(SceneObject& object, std::string_view action) {
    // This name goes to the object itself, ahead of any component's action of the same name.
    if (action == SetActiveAction) return &object;
    for (const auto& component : object.Components()) {
        if (Types().FindAction(*component, action)) return component.get();
    }
    return nullptr;
}

enum class Effect { CheckOnly, Perform };

void Perform(Object& target, std::string_view name, const DataNode& argument, Reader& reader, Effect effect) {
    if (auto* object = dynamic_cast<SceneObject*>(&target)) {
        // Without an argument, `SetActive` means true.
        bool active = true;
        if (!argument.IsNull()) reader.Read(active, argument);
        if (effect == Effect::Perform) object->SetActive(active);
    } else if (const BoundAction action = Types().FindAction(target, name)) {
        // While the argument is read, the holder is the component's own object, not the one whose
        // field is being read; the former holder is put back afterwards.
        SceneObject* outer = std::exchange(reader.Holder, &static_cast<Component&>(target).Owner());
        action.Info->Invoke(effect == Effect::Perform ? action.Instance : nullptr, action.Info->Member, argument,
                            reader);
        reader.Holder = outer;
    }
}

void PerformAndReport(Object& target, std::string_view name, const DataNode& argument) {
    try {
        Reader reader;
        Perform(target, name, argument, reader, Effect::Perform);
    } catch (const std::exception& error) {
        Log::Error("{}.{} failed: {}", DisplayName(typeid(target)), name, error.what());
    }
}

}  // namespace

void ActionList::Invoke(const DataNode& argument) const {
    for (const Call& call : Calls_) {
        // A target that no longer exists is skipped. An argument written in the call wins over the
        // one given here.
        if (call.Target) PerformAndReport(*call.Target, call.Action, call.Argument.IsNull() ? argument : call.Argument);
    }
}

void ActionList::Invoke(bool argument) const {
    // Values go through text, so they arrive in the same form as a written argument: 2 becomes the
    // scalar "2".
    Invoke(fmt::to_string(argument));
}
void ActionList::Invoke(int argument) const {
    Invoke(fmt::to_string(argument));
}
void ActionList::Invoke(float argument) const {
    Invoke(fmt::to_string(argument));
}
void ActionList::Invoke(const std::string& argument) const {
    Invoke(DataNode::Scalar(argument));
}

void ActionList::Read(const DataNode& node, Reader& reader) {
    Calls_.clear();
    for (const DataNode& call : node.AsList()) ReadCall(call, reader);
}

void ActionList::ReadCall(const DataNode& node, Reader& reader) {
    const std::string& text = node.Text;
    const size_t open = text.find('(');
    if (!reader.Holder || text.empty() || (open != text.npos && !text.ends_with(')'))) {
        return reader.Error(node, "expected a call such as Close or Popup.Select(2), inside a scene or template");
    }
    // The search runs backwards from the bracket, so a dot inside the argument, as in
    // Bar.Fill(0.5), does not count.
    const size_t dot = text.rfind('.', open);
    // Without a dot, `dot` + 1 wraps to 0 and the whole name is the action. For Popup.Select(2),
    // `dot` is 5 and `open` 12, which gives Select and the argument 2.
    Call call{.Action = text.substr(0, open).substr(dot + 1)};
    if (open != text.npos) call.Argument = DataNode::Scalar(text.substr(open + 1, text.size() - open - 2), node.Place);

    SceneObject* object = dot == text.npos ? reader.Holder : reader.Holder->FindNearest(text.substr(0, dot));
    // A bare action climbs from the holder through its parents until something answers. With a
    // name before the dot, only the object found for it is asked.
    for (; object && !call.Target; object = dot == text.npos ? object->Parent() : nullptr) {
        call.Target = FindReceiver(*object, call.Action);
    }
    if (!call.Target) return reader.Error(node, fmt::format("nothing here answers to '{}'", text));
    Perform(*call.Target, call.Action, call.Argument, reader, Effect::CheckOnly);
    Calls_.push_back(std::move(call));
}

void ActionList::CopyFrom(const ActionList& other, Copier& copier) {
    Calls_ = other.Calls_;
    for (Call& call : Calls_) {
        // Targets that were copied too are replaced by their copies; the others stay, so a copied
        // button still calls what lies outside the copy.
        if (Object* copy = copier.CopyOf(call.Target.Get())) call.Target = copy;
    }
}

bool SendAction(SceneObject& object, std::string_view action, const DataNode& argument) {
    bool received = false;
    for (Component* component : object.GetComponents<Component>()) {
        if (!Types().FindAction(*component, action)) continue;
        PerformAndReport(*component, action, argument);
        // Counts as received even if the action failed, since the failure has already been logged.
        received = true;
    }
    return received;
}

}  // namespace Engine
