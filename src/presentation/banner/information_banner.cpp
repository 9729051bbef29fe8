/*
 * Shows one banner at a time and runs its fades as coroutines. `ShowInfoPopUp` sets the look and
 * starts `TimelineAsync`, which fades in, waits and hands over to `FadeOutAsync`, which hides the
 * banner and drops the cancellation source. The fade counters and the source are members, so shows
 * that overlap share them. `OnStart` has to run before the first show, because each show starts
 * from the position and height recorded there.
 */
#include "presentation/banner/information_banner.h"

#include "core/core_manager.h"
#include "core/services/i_localisation_manager.h"
#include "engine/application/application.h"
#include "engine/async/clock.h"
#include "engine/async/waits.h"
#include "engine/reflect/type.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "presentation/audio/i_audio_manager.h"

namespace Studio::Presentation {

using Core::CoreManager;

namespace {

// A text may be a localisation key or plain words: without a localisation service, or when the
// lookup fails, it is shown as it came.
std::string LocalisedOrAsGiven(const std::string& text) {
    std::string localised;
    const auto* localisation = CoreManager::Loc();
    return localisation && localisation->Localise(text, localised) ? localised : text;
}

}  // namespace

// The required references are the ones used without a null test. `Banner` and `CanvasGroup` are
// tested at each use and may be left out.
void InformationBanner::Describe(Engine::Type<InformationBanner>& type) {
    type.Field("Title", &InformationBanner::Title, Engine::Required);
    type.Field("Message", &InformationBanner::Message, Engine::Required);
    type.Field("Banner", &InformationBanner::Banner);
    type.Field("Root", &InformationBanner::Root, Engine::Required);
    type.Field("CanvasGroup", &InformationBanner::CanvasGroup);
    type.Field("FadeInTime", &InformationBanner::FadeInTime);
    type.Field("FadeOutTime", &InformationBanner::FadeOutTime);
    type.Field("DisplayTime", &InformationBanner::DisplayTime);
    type.Field("UntitledHeight", &InformationBanner::UntitledHeight);
    type.Field("PositiveColour", &InformationBanner::PositiveColour);
    type.Field("NeutralColour", &InformationBanner::NeutralColour);
    type.Field("NegativeColour", &InformationBanner::NegativeColour);
}

void InformationBanner::OnStart() {
    InitialRootPosition = Root->AnchoredPosition();
    InitialRootHeight = Root->Size().y;
    Hide();
}

// Without a canvas group the banner never counts as showing, so `Cancel` and `KeepClearOf` do
// nothing.
bool InformationBanner::IsShowing() const {
    return CanvasGroup && CanvasGroup->Owner().ActiveSelf();
}

float InformationBanner::Alpha() const {
    return CanvasGroup ? CanvasGroup->Alpha : 0;
}

void InformationBanner::SetAlpha(float alpha) const {
    if (CanvasGroup) CanvasGroup->Alpha = alpha;
}

void InformationBanner::Hide() const {
    if (CanvasGroup) CanvasGroup->Owner().SetActive(false);
}

void InformationBanner::ShowInfoPopUp(const std::string& title, const std::string& message, InformationType messageType,
                                      float displayTime, float yOffset) {
    if (Banner) {
        Banner->Color = messageType == InformationType::Positive  ? PositiveColour
                        : messageType == InformationType::Neutral ? NeutralColour
                                                                  : NegativeColour;
    }
    if (CanvasGroup) CanvasGroup->Owner().SetActive(true);
    // Measured from the recorded position, not the current one, so offsets do not add up and a
    // move by `KeepClearOf` lasts only until the next show.
    Root->SetAnchoredPosition({InitialRootPosition.x, InitialRootPosition.y + yOffset});
    SetAlpha(0);
    Owner().SetActive(true);
    Title->SetText(LocalisedOrAsGiven(title));
    Message->SetText(LocalisedOrAsGiven(message));
    // A message alone has no empty row above it.
    const bool untitled = Title->GetText().empty();
    // Tested after localisation, so a title whose translation is empty also counts as missing.
    Title->Owner().SetActive(!untitled);
    // Set on every show, so a titled message gets the full height back after an untitled one.
    Root->SetSize(1, untitled && UntitledHeight > 0 ? UntitledHeight : InitialRootHeight);
    if (displayTime == DefaultDisplayTime) displayTime = DisplayTime;

    // A show over a showing banner keeps its token: both timelines run on, and the first fade-out hides it.
    if (CancellationSource && CancellationSource->IsCancellationRequested()) CancellationSource.reset();
    if (!CancellationSource) CancellationSource.emplace();
    FadeInRemaining = FadeInTime;
    TimelineAsync(CancellationSource->Token(), displayTime, messageType).Forget();
}

// Returns true once the banner stands clear, even if it did not have to move. On false its
// position is unchanged.
bool InformationBanner::KeepClearOf(const std::vector<Engine::Rect>& taken, std::optional<float> gap) {
    if (!IsShowing()) return false;
    const Engine::Vec2 shown = Root->AnchoredPosition();
    const Engine::Vec2 units(std::abs(Root->Owner().WorldScale().x), std::abs(Root->Owner().WorldScale().y));
    // The scale turns screen distances into canvas units below, so it must not be zero.
    if (units.x <= 0 || units.y <= 0) return false;
    const Engine::Vec2 screen(Engine::App().ScreenSize());
    // Steps of a tenth of the banner's size: down to where its lower edge meets the screen's, then up to where its
    // upper edge meets the screen's, and on each row aside, as far as the screen's edges, nearest first. A step's room
    // is kept from what it leaves clear unless another gap is asked for.
    const Engine::Rect start = Root->ScreenRect();
    const Engine::Vec2 step = start.Size / 10.0f;
    // A zero step would keep the search loops from ever ending.
    if (step.x <= 0 || step.y <= 0) return false;
    const float room = std::max(0.0f, gap.value_or(step.y));
    // Areas exactly `room` apart are clear. With a room of 10, an upper edge at 190 clears a
    // neighbour that starts at 200.
    const auto clear = [&](const Engine::Rect& area) {
        return std::ranges::none_of(taken, [&](const Engine::Rect& other) {
            return area.Min.x < other.Max().x + room && other.Min.x < area.Max().x + room &&
                   area.Min.y < other.Max().y + room && other.Min.y < area.Max().y + room;
        });
    };
    // Zero or negative. A banner from 100 to 500 on a screen 640 wide may shift from -100 to 140;
    // with steps of 40 it tries 0, -40, 40, -80, 80 and 120. An edge already off the screen allows
    // no shift further that way.
    const float mostLeft = -std::max(0.0f, start.Min.x);
    const float mostRight = std::max(0.0f, screen.x - start.Max().x);
    const auto placeOnRow = [&](Engine::Rect area) {
        for (float aside = 0; aside <= std::max(-mostLeft, mostRight); aside += step.x) {
            for (const float shift : {-aside, aside}) {
                if (shift < mostLeft || shift > mostRight) continue;
                Engine::Rect moved = area;
                moved.Min.x += shift;
                if (!clear(moved)) continue;
                Root->SetAnchoredPosition({shown.x + shift / units.x, shown.y - (start.Min.y - area.Min.y) / units.y});
                return true;
            }
        }
        return false;
    };
    // Starts with the banner's own row, so a place that is already clear is kept.
    for (Engine::Rect area = start; area.Min.y >= 0; area.Min.y -= step.y) {
        if (placeOnRow(area)) return true;
    }
    // Reached only when no lower row had room, so a far place below wins over a near one above.
    for (Engine::Rect area{{start.Min.x, start.Min.y + step.y}, start.Size}; area.Max().y <= screen.y;
         area.Min.y += step.y) {
        if (placeOnRow(area)) return true;
    }
    return false;
}

void InformationBanner::ReplaceSource() {
    // Only the source whose token was cancelled: a show that came in the same frame as the cancel has put its own in
    // place already, and a later cancel must still reach that show's timeline.
    if (!CancellationSource || CancellationSource->IsCancellationRequested()) CancellationSource.emplace();
}

Engine::Task<> InformationBanner::TimelineAsync(Engine::CancellationToken token, float displayTime,
                                                InformationType messageType) {
    if (auto* audio = CoreManager::AudioManager()) {
        audio->PlayOneShot(messageType == InformationType::Negative  ? SoundEvent::SfxPopupNegative
                           : messageType == InformationType::Neutral ? SoundEvent::SfxPopupNeutral
                                                                     : SoundEvent::SfxPopupPositive);
    }
    // With a fade of 0.1 and frames of 0.04 the alpha goes 0, 0.4, 0.8 and then 1. A fade time of
    // 0 skips the loop and so the division. Overlapping timelines count the same member down
    // together, which shortens the fade.
    while (FadeInRemaining > 0) {
        SetAlpha((FadeInTime - FadeInRemaining) / FadeInTime);
        FadeInRemaining -= Engine::Time().DeltaTime();
        co_await Engine::NextUpdate();
        // Tested right after each wait, before the alpha is touched, so a cancelled timeline
        // cannot write over a newer show.
        if (token.IsCancellationRequested()) co_return ReplaceSource();
    }
    SetAlpha(1);
    // This countdown is the timeline's own, unlike the fade counters.
    while (displayTime > 0) {
        displayTime -= Engine::Time().DeltaTime();
        co_await Engine::NextUpdate();
        if (token.IsCancellationRequested()) co_return ReplaceSource();
    }
    FadeOutRemaining = FadeOutTime;
    FadeOutAsync(token).Forget();
}

Engine::Task<> InformationBanner::FadeOutAsync(Engine::CancellationToken token) {
    while (FadeOutRemaining > 0) {
        SetAlpha(1 - (FadeOutTime - FadeOutRemaining) / FadeOutTime);
        FadeOutRemaining -= Engine::Time().DeltaTime();
        co_await Engine::NextUpdate();
        if (token.IsCancellationRequested()) co_return ReplaceSource();
    }
    Hide();
    CancellationSource.reset();
}

// Hides at once; the coroutines end when they next resume and find their token cancelled.
void InformationBanner::Cancel() {
    if (!IsShowing()) return;
    if (CancellationSource) CancellationSource->Cancel();
    SetAlpha(0);
    Hide();
}

// Nothing is cancelled here: a running timeline goes on unseen, and its fade-out drops the source.
void InformationBanner::OnExitState(StateManagement::State::All, StateManagement::StateType) {
    Hide();
}

}  // namespace Studio::Presentation
