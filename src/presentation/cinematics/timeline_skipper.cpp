/*
 * Taps are turned into jumps along a queue of skip markers that `OnStart` fills in time order.
 * `Skip` moves the director to the front marker, and `OnNotify` takes that marker off once the
 * director reports it. `InitialTapOccured` and `UserDidSkip` decide whether a tap shows a prompt
 * or jumps. The coroutines hold those states for a time that they or `OnUpdate` measure, and
 * `ResetText` brings everything back to the start.
 */
#include "presentation/cinematics/timeline_skipper.h"

#include <algorithm>

#include "core/core_manager.h"
#include "core/services/i_asset_preloader.h"
#include "core/services/i_localisation_manager.h"
#include "engine/animation/timeline/playable_director.h"
#include "engine/async/waits.h"
#include "engine/base/numbers.h"
#include "engine/input/input_system.h"
#include "engine/reflect/type.h"
#include "engine/ui/text.h"
#include "presentation/ui/tweeners/simple_tweener.h"

namespace Studio::Cinematics {

using Core::CoreManager;

namespace {

void SetShown(const Engine::Ref<Presentation::AlphaFader>& fader, bool shown) {
    if (fader) fader->Owner().SetActive(shown);
}

}  // namespace

void TimelineSkipMarker::Describe(Engine::Type<TimelineSkipMarker>& type) {
    type.Extends<Engine::Marker>();
}

void TimelineSkipper::Describe(Engine::Type<TimelineSkipper>& type) {
    type.Field("TapToSkipObjectAlphaFader", &TimelineSkipper::TapToSkipObjectAlphaFader);
    type.Field("NoSkipObjectAlphaFader", &TimelineSkipper::NoSkipObjectAlphaFader);
    type.Field("DownloadingPercentageAlphaFader", &TimelineSkipper::DownloadingPercentageAlphaFader);
    type.Field("DownloadingText", &TimelineSkipper::DownloadingText);
    type.Field("DownloadingLocSting", &TimelineSkipper::DownloadingLocSting, Engine::NameIn("Text"));
    type.Field("AlphaTweenTime", &TimelineSkipper::AlphaTweenTime);
    type.Field("NoInputResetTime", &TimelineSkipper::NoInputResetTime);
    type.Field("PreventSkipWhenDownloading", &TimelineSkipper::PreventSkipWhenDownloading);
    type.Field("EnableOneTapSkipping", &TimelineSkipper::EnableOneTapSkipping);
    type.Action("Skip", &TimelineSkipper::Skip);
}

void TimelineSkipper::OnStart() {
    SetShown(TapToSkipObjectAlphaFader, false);
    SetShown(NoSkipObjectAlphaFader, false);
    if (DownloadingText) DownloadingText->Owner().SetActive(false);
    for (const auto& fader : {TapToSkipObjectAlphaFader, NoSkipObjectAlphaFader, DownloadingPercentageAlphaFader}) {
        if (fader) fader->TweenTime = AlphaTweenTime;
    }

    Director = Owner().GetComponent<Engine::PlayableDirector>();
    std::vector<std::shared_ptr<const TimelineSkipMarker>> markers;
    if (Director && Director->Timeline()) {
        for (const auto& marker : Director->Timeline()->Markers) {
            if (auto skip = std::dynamic_pointer_cast<const TimelineSkipMarker>(marker)) markers.push_back(skip);
        }
    }
    // `Skip` relies on the earliest marker being in front: markers authored at 12, 4 and 9 seconds
    // are queued as 4, 9, 12. Markers with equal times keep their order in the timeline.
    std::ranges::stable_sort(markers, {}, &TimelineSkipMarker::Time);
    SkipMarkers.assign(markers.begin(), markers.end());
    // With one-tap skipping the first tap counts as already made, so `Skip` passes over the
    // prompt.
    InitialTapOccured = EnableOneTapSkipping;
}

// Without a preloader nothing counts as downloading; otherwise the download lasts until the wait
// handle is set.
bool TimelineSkipper::IsDownloading() const {
    auto* preloader = CoreManager::AssetPreloader();
    return preloader && !preloader->PreloaderWaitHandle().IsSet();
}

void TimelineSkipper::OnUpdate() {
    if (UserDidSkipWaitTime > 0) UserDidSkipWaitTime -= Engine::Time().DeltaTime();
    // `IsDownloading` is true only when there is a preloader, so the progress can be read without
    // another null check. The text is refreshed while hidden too, and is current when a tap shows
    // it.
    if (PreventSkipWhenDownloading && IsDownloading() && DownloadingText) {
        DownloadingText->SetText(
            Presentation::Localised(DownloadingLocSting, CoreManager::AssetPreloader()->DownloadProgress()));
    }
}

void TimelineSkipper::OnNotify(const Engine::Marker& marker) {
    // The front entry goes without being compared with the reported marker, so the queue depends
    // on markers being reported in time order.
    if (dynamic_cast<const TimelineSkipMarker*>(&marker) && !SkipMarkers.empty()) SkipMarkers.pop_front();
}

// The order of the checks matters: the prompt comes first, then the case of no marker left, then
// the download block, and only then the jump.
void TimelineSkipper::Skip() {
    if (!InitialTapOccured && !UserDidSkip) return InitialTap().Forget();
    if (SkipMarkers.empty()) return ResetText();
    if (PreventSkipWhenDownloading && IsDownloading()) {
        // In two-tap mode `InitialTap` has already shown the download text; one-tap mode never
        // gets there and needs its own notice.
        if (EnableOneTapSkipping) OneTapDownloadPreventedSkippingAsyncVoid().Forget();
        return;
    }
    if (UserDidSkip) {
        // The timeout coroutine is still waiting, so the tap only refills its countdown. With a
        // reset time of 2 seconds, a skip at 10 and a tap at 11.5 keep skipping on until 13.5.
        UserDidSkipWaitTime = NoInputResetTime;
    } else {
        UserDidSkipTimeout().Forget();
    }
    // The marker leaves the queue only when the director reports that it has passed it.
    if (Director) Director->SetTime(SkipMarkers.front()->Time);
}

Engine::Task<> TimelineSkipper::InitialTap() {
    InitialTapOccured = true;
    if (PreventSkipWhenDownloading && IsDownloading() && DownloadingText) {
        DownloadingText->Owner().SetActive(true);
    } else if (SkipMarkers.empty() && NoSkipObjectAlphaFader) {
        SetShown(NoSkipObjectAlphaFader, true);
    } else {
        SetShown(TapToSkipObjectAlphaFader, true);
    }
    // The wait is rounded to whole milliseconds: 0.1234 seconds becomes 123 and then 0.123.
    co_await Engine::Delay(Engine::RoundToInt(AlphaTweenTime * 1000.0f) / 1000.0);
    // If the player skipped in the meantime, `UserDidSkipTimeout` does the reset when its
    // countdown ends.
    if (!UserDidSkip) ResetText();
}

Engine::Task<> TimelineSkipper::UserDidSkipTimeout() {
    UserDidSkip = true;
    UserDidSkipWaitTime = NoInputResetTime;
    // `OnUpdate` counts the time down and `Skip` may refill it, so a fixed delay would end too
    // early. The countdown can step below zero, hence the comparison with `<=`.
    co_await Engine::WaitUntil([this] { return UserDidSkipWaitTime <= 0; });
    UserDidSkip = false;
    ResetText();
}

Engine::Task<> TimelineSkipper::OneTapDownloadPreventedSkippingAsyncVoid() {
    // One notice at a time: taps during its second neither restart nor lengthen it.
    if (OneTapDownloadPreventedSkip) co_return;
    OneTapDownloadPreventedSkip = true;
    if (PreventSkipWhenDownloading && IsDownloading() && DownloadingText) DownloadingText->Owner().SetActive(true);
    co_await Engine::Delay(1.0);
    ResetText();
    OneTapDownloadPreventedSkip = false;
}

void TimelineSkipper::ResetText() {
    SetShown(NoSkipObjectAlphaFader, false);
    SetShown(TapToSkipObjectAlphaFader, false);
    if (DownloadingText) DownloadingText->Owner().SetActive(false);
    // Back to the starting value: in two-tap mode the next tap shows the prompt again.
    InitialTapOccured = EnableOneTapSkipping;
}

void SkippableCinematicController::Describe(Engine::Type<SkippableCinematicController>& type) {
    type.Field("CinematicDirector", &SkippableCinematicController::CinematicDirector);
    type.Field("SkipToTimeInSeconds", &SkippableCinematicController::SkipToTimeInSeconds);
    type.Action("SkipCinematic", &SkippableCinematicController::SkipCinematic);
}

void SkippableCinematicController::SkipCinematic() {
    // The target is an absolute time, so with the default of 5 a press at 2 seconds and one at 8
    // both land on 5.
    if (CinematicDirector) CinematicDirector->SetTime(SkipToTimeInSeconds);
}

void SkippableCinematicController::OnUpdate() {
    if (Engine::Input().WasPressed()) SkipCinematic();
}

}  // namespace Studio::Cinematics
