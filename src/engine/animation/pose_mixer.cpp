/*
 * Gives each animated property a slot shared by all layers and clips, and mixes the layers' values
 * there. Sample writes a layer's pose into its slots and marks them; Apply then writes the
 * weighted sums to the scene and clears the marks. BeginFade must come before the new pose is
 * sampled, since it keeps the old values to blend from.
 */
#include "engine/animation/pose_mixer.h"

namespace Engine {

PoseMixer::PoseMixer(SceneObject& root, size_t layerCount, bool restoresRest)
    : Root_(root), RestoresRest_(restoresRest), Layers_(layerCount) {}

void PoseMixer::Bind(const AnimationClip& clip) {
    const auto [entry, isNew] = SlotsByClip_.try_emplace(&clip);
    if (!isNew) return;
    // Slots are stored in the order of the clip's tracks, because Sample walks both side by side.
    for (const auto& [name, track] : clip.Tracks()) entry->second.push_back(SlotOf(name));
}

size_t PoseMixer::SlotOf(const std::string& name) {
    // A new name gets the next index, and the vectors below must grow with `Properties_` to stay
    // aligned.
    const auto [entry, isNew] = SlotsByName_.try_emplace(name, Properties_.size());
    if (isNew) {
        Properties_.emplace_back(Root_, name);
        Sampled_.push_back(false);
        for (size_t layer = 0; layer < Layers_.size(); ++layer) {
            Layers_[layer].Values.push_back(RestOf(layer, entry->second));
            Layers_[layer].FadingFrom.push_back(RestOf(layer, entry->second));
        }
    }
    return entry->second;
}

void PoseMixer::Sample(size_t layerIndex, const AnimationClip* clip, float time, float blend, float weight) {
    if (clip) Bind(*clip);
    Layer& layer = Layers_[layerIndex];
    layer.Weight = weight;
    // Returns what the clip leaves out to rest. On layer 0 without `RestoresRest_`, such values
    // stay as last set.
    if (RestoresRest_ || layerIndex > 0) {
        for (size_t slot = 0; slot < Properties_.size(); ++slot) {
            const Vec4 rest = RestOf(layerIndex, slot);
            if (layer.Values[slot] == rest) continue;
            layer.Values[slot] = rest;
            Blend(layer, slot, blend);
            Sampled_[slot] = true;
        }
    }
    if (!clip) return;
    auto track = clip->Tracks().begin();
    for (const size_t slot : SlotsByClip_[clip]) {
        layer.Values[slot] = (track++)->second.Evaluate(time, RestOf(layerIndex, slot));
        Blend(layer, slot, blend);
        Sampled_[slot] = true;
    }
}

void PoseMixer::Blend(Layer& layer, size_t slot, float blend) const {
    if (blend >= 1.0f) return;
    Vec4 away = layer.FadingFrom[slot] - layer.Values[slot];
    // Takes the shorter way round: from 350 to 10 degrees, 340 becomes -20, so halfway the angle
    // is 0.
    if (Properties_[slot].IsRotation()) away -= 360.0f * glm::round(away / 360.0f);
    layer.Values[slot] += away * (1.0f - blend);
}

void PoseMixer::BeginFade(size_t layer) {
    // The values may themselves be partly blended, so interrupting a fade causes no jump.
    Layers_[layer].FadingFrom = Layers_[layer].Values;
}

void PoseMixer::Apply() {
    for (size_t slot = 0; slot < Properties_.size(); ++slot) {
        // Properties that no layer sampled since the last call are not written, which leaves them
        // to other code.
        if (!Sampled_[slot]) continue;
        Sampled_[slot] = false;
        Vec4 value(0.0f);
        // Layers that were not sampled this time still count, with the values they last held.
        for (const Layer& layer : Layers_) value += layer.Values[slot] * layer.Weight;
        Properties_[slot].Write(value);
    }
}

void CheckTracks(const AnimationClip& clip, SceneObject& root, std::vector<std::string>& problems) {
    for (const auto& [name, track] : clip.Tracks()) {
        if (AnimatedProperty(root, name).IsBound()) continue;
        problems.push_back(fmt::format("the track '{}' names nothing that can be animated here", name));
    }
}

}  // namespace Engine
