/*
 * Describes a timeline's parts to content, tidies them after loading and works out the total
 * length. The director relies on `OnLoaded` having removed empty entries, since it follows the
 * pointers without testing them.
 */
#include "engine/animation/timeline/timeline_asset.h"

#include "engine/animation/timeline/playables.h"
#include "engine/reflect/type.h"

namespace Engine {

void PlayableAsset::Describe(Type<PlayableAsset>& type) {
    type.Field("Start", &PlayableAsset::Start);
    type.Field("Duration", &PlayableAsset::Duration);
    type.Field("Keys", &PlayableAsset::Keys);
}

void Marker::Describe(Type<Marker>& type) {
    type.Field("Time", &Marker::Time, Required);
}

void TimelineAsset::Describe(Type<TimelineAsset>& type) {
    // Sets only a lower bound: with 3 here and a clip that ends at 5, the timeline lasts 5.
    type.Field("Duration", &TimelineAsset::LeastDuration_);
    type.Field("Animation", &TimelineAsset::Animation_);
    type.Field("Tracks", &TimelineAsset::Tracks);
    type.Field("Signals", &TimelineAsset::Signals);
    type.Field("Markers", &TimelineAsset::Markers);
}

void TimelineAsset::OnLoaded() {
    std::erase(Markers, nullptr);
    for (auto& [name, clips] : Tracks) std::erase(clips, nullptr);
    if (!Animation_) return;
    const auto playable = std::make_shared<AnimationPlayable>();
    // Moved out of the member, so a second call would not add the track again.
    playable->Clip = std::exchange(Animation_, nullptr);
    Tracks["Animation"].push_back(playable);
}

double TimelineAsset::Duration() const {
    double duration = LeastDuration_;
    for (const auto& [name, clips] : Tracks) {
        for (const auto& clip : clips) duration = std::max(duration, clip->End());
    }
    for (const auto& marker : Markers) duration = std::max(duration, marker->Time);
    // Looks at the last signal alone, which relies on `Events` being in order of time.
    return Signals.Events.empty() ? duration : std::max<double>(duration, Signals.Events.back().Time);
}

}  // namespace Engine
