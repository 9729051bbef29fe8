// A base for components that the engine finds without searching the scenes, such as renderers and lights.
#pragma once

#include <vector>

#include "engine/application/globals.h"
#include "engine/scene/component.h"

namespace Engine {

/// A component that can be found without a search of the scenes while it is active and enabled. A subclass that
/// overrides `OnEnable` or `OnDisable` calls these too.
template <class T>
class Listed : public Component {
public:
    /// In the order in which they were enabled. Copy the list before a loop that enables or disables any.
    static const std::vector<T*>& AllActive() { return Global<List>().Members; }

protected:
    void OnEnable() override { Global<List>().Members.push_back(static_cast<T*>(this)); }
    void OnDisable() override { std::erase(Global<List>().Members, static_cast<T*>(this)); }

private:
    struct List {
        std::vector<T*> Members;
    };
};

}  // namespace Engine
