// Awaitable fades of interface groups, with the two locks the battle HUD and scripted dialogues rely on.
#pragma once

#include "engine/async/signals.h"
#include "engine/scene/component.h"

namespace Engine {
class CanvasGroup;
}

namespace Studio::Presentation {

/// What a scripted dialogue step derives from. Only such a caller may fade a dialogue-locked fader or group.
class IDialogueFadeCaller {
public:
    virtual ~IDialogueFadeCaller() = default;
};

/// Whether `callingObject` is a dialogue step.
bool IsDialogueCaller(const Engine::Object* callingObject);

/// Fades one canvas group in or out over time. Owned by its scene object; a fade keeps the fader alive until it ends.
class CanvasGroupFader : public Engine::Component {
public:
    static void Describe(Engine::Type<CanvasGroupFader>& type);

    /// 0 without a canvas group.
    float Alpha() const;
    /// Ignored while locked either way. Raising it makes the group block the pointer, lowering it lets the pointer
    /// through.
    void SetAlpha(float alpha);

    /// Completes at once, changing nothing, when a lock refuses the caller, when a fade this way runs or when the group
    /// is already there.
    Engine::Task<> FadeInAsync(Engine::Object* callingObject, float fadeTime);
    Engine::Task<> FadeOutAsync(Engine::Object* callingObject, float fadeTime);

    Engine::Ref<Engine::CanvasGroup> CanvasGroup;
    bool FadingIn = false;
    bool FadingOut = false;
    bool DialogueLocked = false;
    bool Locked = false;

private:
    bool Refuses(const Engine::Object* callingObject) const;
    Engine::Task<> FadeAsync(bool in, float fadeTime);
};

/// Drives every fader on its object and below it as one alpha. The faders are collected when the group starts.
class CanvasGroupFaderGroup : public Engine::Component {
public:
    static void Describe(Engine::Type<CanvasGroupFaderGroup>& type);

    bool Visible() const;
    bool FadingIn() const { return FadingIn_; }
    bool FadingOut() const { return FadingOut_; }
    bool DialogueLocked() const { return DialogueLocked_; }
    void SetFadingIn(bool fading);
    void SetFadingOut(bool fading);
    void SetDialogueLocked(bool locked);

    /// A fade-in waits for a running fade-out of the group, and the other way round.
    Engine::Task<> FadeInAsync(Engine::Object* callingObject, float fadeTime);
    Engine::Task<> FadeOutAsync(Engine::Object* callingObject, float fadeTime);

    /// Raises (or lowers) every free fader to `value`; locked ones keep their alpha.
    void Increment(float value);
    void Decrement(float value);

    std::vector<Engine::Ref<CanvasGroupFader>> Faders;
    float Alpha = 1.0f;
    Engine::AsyncManualResetEvent FadeInWaitHandle{true};
    Engine::AsyncManualResetEvent FadeOutWaitHandle{true};

protected:
    void OnStart() override;

private:
    bool FadingIn_ = false;
    bool FadingOut_ = false;
    bool DialogueLocked_ = false;
};

/// Differ by less than a millionth of the larger, with a floor for values near 0.
bool AlphaApproximately(float a, float b);

}  // namespace Studio::Presentation
