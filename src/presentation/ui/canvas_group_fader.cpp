/*
 * Fades canvas groups frame by frame, either one fader alone or a whole set that shares one alpha.
 * A lone fader writes straight to its canvas group, while the set goes through each fader's
 * SetAlpha and so respects locks on every step. Locks and running fades are checked when a fade is
 * asked for. In the set, two wait handles keep opposite fades apart: each direction waits for the
 * other's handle, resets its own, and sets it again at the end.
 */
#include "presentation/ui/canvas_group_fader.h"

#include <cmath>
#include <limits>

#include "engine/async/clock.h"
#include "engine/reflect/type.h"
#include "engine/ui/canvas_group.h"

namespace Studio::Presentation {

// A null caller gives false, so a dialogue lock refuses a fade requested without a caller.
bool IsDialogueCaller(const Engine::Object* callingObject) {
    return dynamic_cast<const IDialogueFadeCaller*>(callingObject) != nullptr;
}

// Beside 1 the tolerance is a millionth: 0.9999995 counts as 1 and 0.9999 does not. Beside 0 the
// relative part is smaller than the value itself, so only the tiny floor decides, and an alpha of
// 0.0001 is still not 0.
bool AlphaApproximately(float a, float b) {
    const float floor = 8.0f * std::numeric_limits<float>::min();
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), floor);
}

void CanvasGroupFader::Describe(Engine::Type<CanvasGroupFader>& type) {
    type.Field("CanvasGroup", &CanvasGroupFader::CanvasGroup);
    type.Field("DialogueLocked", &CanvasGroupFader::DialogueLocked);
    type.Field("Locked", &CanvasGroupFader::Locked);
}

float CanvasGroupFader::Alpha() const {
    return CanvasGroup ? CanvasGroup->Alpha : 0.0f;
}

void CanvasGroupFader::SetAlpha(float alpha) {
    if (Locked || DialogueLocked || !CanvasGroup) return;
    // Both comparisons need the old alpha, so it is overwritten last. An equal value leaves the
    // blocking as it was.
    if (alpha > CanvasGroup->Alpha) CanvasGroup->BlocksRaycasts = true;
    if (alpha < CanvasGroup->Alpha) CanvasGroup->BlocksRaycasts = false;
    CanvasGroup->Alpha = alpha;
}

bool CanvasGroupFader::Refuses(const Engine::Object* callingObject) const {
    // Locked refuses every caller, dialogue steps included; DialogueLocked lets those through.
    return (DialogueLocked && !IsDialogueCaller(callingObject)) || Locked;
}

Engine::Task<> CanvasGroupFader::FadeInAsync(Engine::Object* callingObject, float fadeTime) {
    // Without a canvas group Alpha() is 0, so a fade-out completes at once, while a fade-in still
    // runs for its full time and writes nothing.
    if (Refuses(callingObject) || FadingIn || AlphaApproximately(Alpha(), 1.0f)) return {};
    return FadeAsync(true, fadeTime);
}

Engine::Task<> CanvasGroupFader::FadeOutAsync(Engine::Object* callingObject, float fadeTime) {
    if (Refuses(callingObject) || FadingOut || AlphaApproximately(Alpha(), 0.0f)) return {};
    return FadeAsync(false, fadeTime);
}

Engine::Task<> CanvasGroupFader::FadeAsync(bool in, float fadeTime) {
    // The fade writes the group's alpha itself, so a lock set meanwhile does not stop it.
    const auto write = [this](float alpha) {
        if (CanvasGroup) CanvasGroup->Alpha = alpha;
    };
    // A time of 0 skips the loop, which would otherwise divide by it, and goes straight to the end
    // state.
    if (fadeTime != 0.0f) {
        bool& fading = in ? FadingIn : FadingOut;
        fading = true;
        for (float t = 0; t <= fadeTime;) {
            write(in ? t / fadeTime : 1.0f - t / fadeTime);
            t += Engine::Time().DeltaTime();
            co_await Engine::NextUpdate();
        }
        fading = false;
    }
    // The loop rarely lands on the end exactly: with a time of 1 and frames of 0.3 it writes 0,
    // 0.3, 0.6 and 0.9. This line supplies the missing 1.
    write(in ? 1.0f : 0.0f);
    // Taps and blocking change once the ramp is over, so during the fade the group keeps the
    // behaviour it had before.
    if (CanvasGroup) CanvasGroup->Interactable = CanvasGroup->BlocksRaycasts = in;
}

void CanvasGroupFaderGroup::Describe(Engine::Type<CanvasGroupFaderGroup>& type) {
    type.Field("Alpha", &CanvasGroupFaderGroup::Alpha);
}

void CanvasGroupFaderGroup::OnStart() {
    Faders.clear();
    // Inactive children are included, since a hidden panel's fader must follow the group too once
    // the panel is shown.
    for (auto* fader : Owner().GetComponentsInChildren<CanvasGroupFader>(Engine::Inactive::Include))
        Faders.emplace_back(fader);
}

bool CanvasGroupFaderGroup::Visible() const {
    return AlphaApproximately(Alpha, 1.0f);
}

// Marking the faders as well makes their own FadeInAsync return at once, so no separate fade
// competes with the group's ramp.
void CanvasGroupFaderGroup::SetFadingIn(bool fading) {
    FadingIn_ = fading;
    for (const auto& fader : Faders)
        if (fader) fader->FadingIn = fading;
}

void CanvasGroupFaderGroup::SetFadingOut(bool fading) {
    FadingOut_ = fading;
    for (const auto& fader : Faders)
        if (fader) fader->FadingOut = fading;
}

void CanvasGroupFaderGroup::SetDialogueLocked(bool locked) {
    DialogueLocked_ = locked;
    for (const auto& fader : Faders)
        if (fader) fader->DialogueLocked = locked;
}

// The group's alpha follows the ramp only through a fader that may move: with every fader locked it stays put.
void CanvasGroupFaderGroup::Increment(float value) {
    for (const auto& fader : Faders) {
        if (!fader || fader->Locked || fader->DialogueLocked) continue;
        // A fader already above the value keeps its alpha: at 0.25, one standing at 0.6 waits
        // until the ramp passes it.
        if (value > fader->Alpha()) fader->SetAlpha(value);
        Alpha = value;
    }
}

void CanvasGroupFaderGroup::Decrement(float value) {
    for (const auto& fader : Faders) {
        if (!fader || fader->Locked || fader->DialogueLocked) continue;
        if (value < fader->Alpha()) fader->SetAlpha(value);
        Alpha = value;
    }
}

Engine::Task<> CanvasGroupFaderGroup::FadeInAsync(Engine::Object* callingObject, float fadeTime) {
    if ((DialogueLocked_ && !IsDialogueCaller(callingObject)) || FadingIn_) co_return;
    // Both handles begin set, so this passes at once unless a fade-out is under way.
    co_await FadeOutWaitHandle.WaitAsync();
    FadeInWaitHandle.Reset();
    if (fadeTime != 0.0f && !Visible()) {
        SetFadingIn(true);
        // The time shrinks with what is left to cover: a fadeTime of 2 at an Alpha of 0.75 gives
        // 0.5 seconds. The ramp still counts up from near 0, and Increment holds the faders until
        // it overtakes them.
        const float duration = fadeTime * (1.0f - Alpha);
        for (float elapsed = Engine::Time().DeltaTime(); elapsed <= duration;) {
            Increment(elapsed / duration);
            elapsed += Engine::Time().DeltaTime();
            co_await Engine::NextUpdate();
        }
    }
    Increment(1.0f);
    SetFadingIn(false);
    // Set last, after the final alpha and the flags, so that a waiting fade-out starts from a
    // finished state.
    FadeInWaitHandle.Set();
}

Engine::Task<> CanvasGroupFaderGroup::FadeOutAsync(Engine::Object* callingObject, float fadeTime) {
    if ((DialogueLocked_ && !IsDialogueCaller(callingObject)) || FadingOut_) co_return;
    co_await FadeInWaitHandle.WaitAsync();
    FadeOutWaitHandle.Reset();
    if (fadeTime != 0.0f && !AlphaApproximately(Alpha, 0.0f)) {
        SetFadingOut(true);
        // Mirrors the fade-in: a fadeTime of 2 at an Alpha of 0.25 takes 0.5 seconds.
        const float duration = fadeTime * Alpha;
        for (float elapsed = Engine::Time().DeltaTime(); elapsed <= duration;) {
            Decrement(1.0f - elapsed / duration);
            elapsed += Engine::Time().DeltaTime();
            co_await Engine::NextUpdate();
        }
    }
    Decrement(0.0f);
    SetFadingOut(false);
    FadeOutWaitHandle.Set();
}

}  // namespace Studio::Presentation
