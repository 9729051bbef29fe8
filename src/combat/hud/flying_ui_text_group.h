// Rising texts for plain interface screens, such as a stat's gain flying over it on a hero screen: the battle's
// floating texts without a world anchor and without waits.
#pragma once

#include <deque>

#include "engine/animation/curve.h"
#include "engine/async/signals.h"
#include "engine/scene/component.h"

namespace Engine {
class Text;
}

/// One pooled text; it is showing exactly while it is enabled.
class FlyingUIText : public Engine::Component {
public:
    static void Describe(Engine::Type<FlyingUIText>& type);

    Engine::Ref<Engine::Text> UIText;
    float DisplayTime = 1;
    float Speed = 1;
    Engine::Curve XOffsetScaleCurve;
    Engine::Curve YOffsetScaleCurve = Engine::Curve::Constant(1);
    Engine::Curve ZOffsetScaleCurve;
    Engine::Curve SpeedScale = Engine::Curve::Constant(1);
    Engine::Curve ScaleCurve = Engine::Curve::Constant(1);
    Engine::Curve AlphaCurve = Engine::Curve::Constant(1);
    Engine::Event<FlyingUIText*> CompleteEvent;
    float TimeBetweenTexts = 0;
    Engine::AsyncAutoResetEventAll TimeBetweenTextsWaitHandle;
    Engine::AsyncAutoResetEventAll CompleteWaitHandle;
    float CurrentTime = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnUpdate() override;
    void SetTextAlpha(float alpha);
};

class FlyingUITextGroup : public Engine::Component {
public:
    static void Describe(Engine::Type<FlyingUITextGroup>& type);

    /// Dropped when every item is busy.
    void ShowFlyingText(const std::string& toShow);
    void OnFlyingTextComplete(FlyingUIText* text);

    std::vector<Engine::Ref<FlyingUIText>> FlyingTexts;
    Engine::Color TextColor{1.0f};
    float DelayBetweenTexts = 0.5f;
    std::deque<Engine::Ref<FlyingUIText>> AvailableTexts;
    std::deque<Engine::Ref<FlyingUIText>> QueuedTexts;
    float TimeSinceLastShow = 0;

protected:
    void OnWake() override;

private:
    void OnUpdate() override;
    Engine::Task<> ReleaseLoopAsync();
};
