#pragma once

#include <string>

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
};

}  // namespace Testing
