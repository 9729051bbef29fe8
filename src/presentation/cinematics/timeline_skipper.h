// Letting the player skip through a timeline. A `TimelineSkipper` beside a director jumps to the timeline's skip
// markers: a first tap shows a prompt, a second tap within the prompt's time jumps, and from then on every tap jumps
// until the player has left it alone for a while. `SkippableCinematicController` is the bluntest form: any tap jumps to
// one fixed time.
#pragma once

#include <deque>

#include "engine/animation/timeline/timeline_asset.h"
#include "engine/scene/component.h"

namespace Engine {
class PlayableDirector;
class Text;
}  // namespace Engine

namespace Studio::Presentation {
class AlphaFader;
}

namespace Studio::Cinematics {

/// Where a skip lands. Markers are ordered by their time, earlier first.
class TimelineSkipMarker : public Engine::Marker {
public:
    static void Describe(Engine::Type<TimelineSkipMarker>& type);
};

class TimelineSkipper : public Engine::Component, public Engine::INotificationReceiver {
public:
    static void Describe(Engine::Type<TimelineSkipper>& type);

    /// The tap handler, bound to an authored control.
    void Skip();
    void OnNotify(const Engine::Marker& marker) override;

    Engine::Ref<Presentation::AlphaFader> TapToSkipObjectAlphaFader;
    /// Shown when no skip point is left.
    Engine::Ref<Presentation::AlphaFader> NoSkipObjectAlphaFader;
    Engine::Ref<Presentation::AlphaFader> DownloadingPercentageAlphaFader;
    Engine::Ref<Engine::Text> DownloadingText;
    /// A format whose `{0}` receives the percentage downloaded.
    std::string DownloadingLocSting;
    /// Seconds: the prompts' fade, and how long the first tap's prompt stays.
    float AlphaTweenTime = 2.0f;
    /// Seconds that skipping stays on after the last skip.
    float NoInputResetTime = 2.0f;
    bool PreventSkipWhenDownloading = false;
    bool EnableOneTapSkipping = false;

    Engine::Ref<Engine::PlayableDirector> Director;
    /// Those not yet passed, earliest first.
    std::deque<std::shared_ptr<const TimelineSkipMarker>> SkipMarkers;
    float UserDidSkipWaitTime = 0.0f;
    bool InitialTapOccured = false;
    bool UserDidSkip = false;
    bool OneTapDownloadPreventedSkip = false;

private:
    void OnStart() override;
    void OnUpdate() override;

    Engine::Task<> InitialTap();
    Engine::Task<> UserDidSkipTimeout();
    Engine::Task<> OneTapDownloadPreventedSkippingAsyncVoid();
    void ResetText();
    bool IsDownloading() const;
};

/// Any tap sets the director to one time.
class SkippableCinematicController : public Engine::Component {
public:
    static void Describe(Engine::Type<SkippableCinematicController>& type);

    void SkipCinematic();
    void Test() {}

    Engine::Ref<Engine::PlayableDirector> CinematicDirector;
    float SkipToTimeInSeconds = 5.0f;

private:
    void OnUpdate() override;
};

/// Marks a scene piece for skipping tools; it does nothing itself.
class TimeSkipper : public Engine::Component {
public:
    static void Describe(Engine::Type<TimeSkipper>&) {}
};

}  // namespace Studio::Cinematics
