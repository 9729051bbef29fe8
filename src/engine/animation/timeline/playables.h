// The engine's own kinds of timeline clip. Each names its `Target` as content does, starting from the director's
// object.
#pragma once

#include "engine/animation/timeline/timeline_asset.h"
#include "engine/scene/scene_object.h"

namespace Engine {

/// Plays an animation clip on an object, which keeps the last pose. Calls belong in the timeline's signals.
class AnimationPlayable : public PlayableAsset {
public:
    static void Describe(Type<AnimationPlayable>& type);

    std::shared_ptr<PlayableBehaviour> CreatePlayable() const override;
    /// Without a `Duration`, the clip's length.
    double Length() const override;

    std::string Target = ".";
    std::shared_ptr<AnimationClip> Clip;

private:
    void Check(Problems& problems) const;
};

/// Keeps an object active for just the length of the clip, and plays the object's own director in step with it.
class ControlPlayable : public PlayableAsset {
public:
    static void Describe(Type<ControlPlayable>& type);

    std::shared_ptr<PlayableBehaviour> CreatePlayable() const override;

    std::string Target;
    /// In place of `Target`, for a timeline that is put together in code.
    Ref<SceneObject> Controlled;
    bool ControlsActivation = true;
};

}  // namespace Engine
