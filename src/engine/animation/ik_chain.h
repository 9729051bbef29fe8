// A chain of bones that reaches for a target after the animators have posed it. A component of the chain's root.
#pragma once

#include "engine/scene/component.h"

namespace Engine {

/// Bends the bones from its own object down to `Tip` so that the tip reaches for `Target`, by cyclic coordinate
/// descent. It works after the animators, on top of their pose.
class IKChain : public Component {
public:
    static void Describe(Type<IKChain>& type);

    Ref<SceneObject> Tip;
    /// Without one the chain is left alone.
    Ref<SceneObject> Target;
    int Iterations = 6;

private:
    void OnLateUpdate() override;
};

}  // namespace Engine
