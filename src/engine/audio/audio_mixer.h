// The mixer: the named groups that sounds play through, as an asset.
#pragma once

#include "engine/assets/asset.h"
#include "engine/base/ordered_map.h"

namespace Engine {

/// A node of the mixer. Its volume and pitch apply to all that plays through it and through the groups below it.
struct AudioMixerGroup {
    /// The whole way up; -80 decibels anywhere is silence.
    float Gain() const;
    float TotalPitch() const { return Parent ? Pitch * Parent->TotalPitch() : Pitch; }

    float Decibels = 0;
    float Pitch = 1;
    std::shared_ptr<AudioMixerGroup> Parent;
};

/// A tree of named groups, authored as nested maps: `Groups: {Music: {Battle: }, Effects: }`.
class AudioMixer : public Asset {
public:
    static void Describe(Type<AudioMixer>& type);

    std::shared_ptr<AudioMixerGroup> FindGroup(const std::string& name) const { return Groups_.ByName.ValueOr(name); }

private:
    struct Tree {
        void Read(const DataNode& node, Reader& reader) { Add(node, nullptr, reader); }
        void Add(const DataNode& node, const std::shared_ptr<AudioMixerGroup>& parent, Reader& reader);

        OrderedMap<std::string, std::shared_ptr<AudioMixerGroup>> ByName;
    };

    Tree Groups_;
};

}  // namespace Engine
