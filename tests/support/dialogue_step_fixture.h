#pragma once

#include <stdexcept>
#include <string>

#include "dialogue/dialogue.h"
#include "engine/scene/scene_object.h"

namespace Testing {

/// A fixture that can also play one dialogue step on its own, built from its body as a dialogue would author it.
template <class Fixture>
class DialogueStepFixture : public Fixture {
protected:
    /// Builds the step and plays it to its end.
    template <class T>
    T& Run(const std::string& name, const std::string& body) {
        T& action = *this->Build(name + ": " + body).template GetComponent<T>();
        this->Await(action.Do({}));
        return action;
    }

    /// Builds a condition, as `IfShownAction: {SceneObjectPath: Lamp}`, with one step of its own under it, plays it
    /// as the game stands now and throws it away: whether the condition let its step run.
    bool StepRuns(const std::string& condition) {
        Engine::SceneObject& object = this->Build(condition + "\nChildren: {Said: {}}");
        auto* action = object.template GetComponent<Studio::Dialogue::IfAction>();
        if (!action) throw std::runtime_error("no condition in " + condition);
        this->Await(action->Do({}));
        const bool runs = object.Child(0).ActiveSelf();
        object.Destroy();
        this->Step();
        return runs;
    }
};

}  // namespace Testing
