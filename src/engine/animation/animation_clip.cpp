/*
 * Fills a clip from a map in which a few keys are settings and every other key names a track.
 * Tracks are finished only after the whole map is read, because Length, Loop and Relative may come
 * after the tracks they affect.
 */
#include "engine/animation/animation_clip.h"

#include "engine/base/text.h"
#include "engine/reflect/reader.h"

namespace Engine {

void AnimationClip::Load(const TypeInfo&, const DataNode& node, Reader& reader) {
    if (!reader.ExpectMap(node)) return;
    bool relative = false;
    for (const DataNode& entry : node.Items) {
        if (entry.Key == "Length") {
            reader.Read(Length_, entry);
        } else if (entry.Key == "Loop") {
            reader.Read(Loops_, entry);
        } else if (entry.Key == "Relative") {
            reader.Read(relative, entry);
        } else if (entry.Key == "Events") {
            Events_ = AnimationEvent::ReadAll(entry, reader);
        } else if (entry.Key == "RootMove") {
            RootMove_.Read(entry, reader);
        } else if (entry.Key == "RootTurn") {
            RootTurn_.Read(entry, reader);
        } else if (entry.Key == "Poses") {
            for (const DataNode& pose : entry.Items) ReadPose(pose, reader);
        } else {
            Tracks_[entry.Key].Read(entry, reader);
        }
    }

    // A written length can extend the clip but not cut it: 0.5 with a last key at 0.8 gives 0.8.
    Length_ = std::max(Length_, LastMoment());
    Loops_ = Loops_ && Length_ > 0.0f;
    for (auto& [name, track] : Tracks_) {
        if (relative) track.MakeRelative();
        if (Loops_) track.CloseLoop(Length_);
    }
}

void AnimationClip::ReadPose(const DataNode& pose, Reader& reader) {
    // The key "0.2 Out" gives the time 0.2; the whole key still goes to AddKey.
    const float time = ParseFloat(Split(pose.Key, ' ').front()).value_or(0.0f);
    if (pose.Text == "Rest") {
        // Reaches only tracks that exist by now, and skips those that already end at this moment.
        for (auto& [name, track] : Tracks_) {
            if (track.EndTime() != time) track.AddKey(pose.Key, pose, reader);
        }
        return;
    }
    if (!reader.ExpectMap(pose)) return;
    for (const DataNode& entry : pose.Items) {
        KeyTrack& track = Tracks_[entry.Key];
        if (track.IsEmpty() && time > 0.0f) track.AddKey("0", DataNode::Scalar("Rest"), reader);
        track.AddKey(pose.Key, entry, reader);
    }
}

float AnimationClip::LastMoment() const {
    // The last event is taken as the latest, since events are expected in order of time.
    float last = std::max({RootMove_.EndTime(), RootTurn_.EndTime(), Events_.empty() ? 0.0f : Events_.back().Time});
    for (const auto& [name, track] : Tracks_) last = std::max(last, track.EndTime());
    return last;
}

}  // namespace Engine
