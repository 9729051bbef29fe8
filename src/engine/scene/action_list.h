// Authored calls, such as what a button or an animation event does.
#pragma once

#include "engine/reflect/data_node.h"
#include "engine/scene/component.h"

namespace Engine {

class Reader;

/// Authored calls, such as what a button does. A field of this type is one call or a list of them:
///
///     OnClick: Close                      the nearest component, here or above, that has the action
///     OnClick: [Popup.Select(2), Hint.SetActive(false)]
///
/// Every object has the action `SetActive`. A call with no written argument receives the one that `Invoke` is given.
class ActionList {
public:
    void Invoke(const DataNode& argument = {}) const;
    void Invoke(bool argument) const;
    void Invoke(int argument) const;
    void Invoke(float argument) const;
    void Invoke(const std::string& argument) const;

    bool IsEmpty() const { return Calls_.empty(); }

    void Read(const DataNode& node, Reader& reader);
    void CopyFrom(const ActionList& other, Copier& copier);

private:
    struct Call {
        /// A component, or the object of a `SetActive`.
        Ref<Object> Target;
        std::string Action;
        DataNode Argument;
    };

    void ReadCall(const DataNode& node, Reader& reader);

    std::vector<Call> Calls_;
};

/// Calls the action of that name on every component of `object` that has one. False when none has.
bool SendAction(SceneObject& object, std::string_view action, const DataNode& argument = {});

}  // namespace Engine
