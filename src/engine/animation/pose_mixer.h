// Mixing clips into a pose, in layers. Animators and directors each own one.
#pragma once

#include "engine/animation/animated_property.h"
#include "engine/animation/animation_clip.h"

namespace Engine {

/// Turns clips into values on the objects below a root. Each layer shows one clip, and can fade from whatever it showed
/// before; the layers above the first are added to it. Owned by an animator or a timeline.
class PoseMixer {
public:
    /// With `restoresRest`, values that the first layer's clip leaves out return to rest.
    PoseMixer(SceneObject& root, size_t layerCount, bool restoresRest);

    /// Finds the clip's targets and notes their rest values. The clip must outlive the mixer.
    void Bind(const AnimationClip& clip);

    /// Works out a layer's values. `blend` goes from 0, the values at `BeginFade`, to 1, those of the clip alone.
    void Sample(size_t layer, const AnimationClip* clip, float time, float blend = 1.0f, float weight = 1.0f);
    void BeginFade(size_t layer);

    /// Writes the values that have been sampled since the last time.
    void Apply();

private:
    struct Layer {
        std::vector<Vec4> Values;
        std::vector<Vec4> FadingFrom;
        float Weight = 1.0f;
    };

    size_t SlotOf(const std::string& name);
    Vec4 RestOf(size_t layer, size_t slot) const { return layer == 0 ? Properties_[slot].Rest() : Vec4(0.0f); }
    void Blend(Layer& layer, size_t slot, float blend) const;

    SceneObject& Root_;
    bool RestoresRest_;
    std::vector<AnimatedProperty> Properties_;
    std::vector<bool> Sampled_;
    std::unordered_map<std::string, size_t> SlotsByName_;
    /// For each of a clip's tracks, its index in `Properties_`.
    std::unordered_map<const AnimationClip*, std::vector<size_t>> SlotsByClip_;
    std::vector<Layer> Layers_;
};

/// Reports the clip's tracks that name nothing below `root`.
void CheckTracks(const AnimationClip& clip, SceneObject& root, std::vector<std::string>& problems);

}  // namespace Engine
