/*
 * Builds mixer groups from nested maps, each group owning its parent, so a gain is a product taken
 * up that chain.
 */
#include "engine/audio/audio_mixer.h"

#include "engine/reflect/type.h"

namespace Engine {

float AudioMixerGroup::Gain() const {
    constexpr float silence = -79.9f;
    // -20 decibels give 0.1; under a parent at -20 the product is 0.01.
    return (Decibels <= silence ? 0.0f : std::pow(10.0f, Decibels / 20.0f)) * (Parent ? Parent->Gain() : 1.0f);
}

void AudioMixer::Describe(Type<AudioMixer>& type) {
    type.Field("Groups", &AudioMixer::Groups_, Required);
}

void AudioMixer::Tree::Add(const DataNode& node, const std::shared_ptr<AudioMixerGroup>& parent, Reader& reader) {
    if (!reader.ExpectMap(node)) return;
    for (const DataNode& entry : node.Items) {
        const auto group = std::make_shared<AudioMixerGroup>(AudioMixerGroup{.Parent = parent});
        // One flat table serves the whole tree, so a name may not recur even under another parent.
        if (!ByName.TryAdd(entry.Key, group)) reader.Error(entry, "there are two groups named " + entry.Key);
        Add(entry, group, reader);
    }
}

}  // namespace Engine
