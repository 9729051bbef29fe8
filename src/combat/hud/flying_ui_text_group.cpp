#include "combat/hud/flying_ui_text_group.h"

#include "engine/async/clock.h"
#include "engine/reflect/type.h"
#include "engine/ui/text.h"

void FlyingUIText::Describe(Engine::Type<FlyingUIText>& type) {
    type.Field("UIText", &FlyingUIText::UIText, Engine::Required);
    type.Field("DisplayTime", &FlyingUIText::DisplayTime);
    type.Field("Speed", &FlyingUIText::Speed);
    type.Field("XOffsetScaleCurve", &FlyingUIText::XOffsetScaleCurve);
    type.Field("YOffsetScaleCurve", &FlyingUIText::YOffsetScaleCurve);
    type.Field("ZOffsetScaleCurve", &FlyingUIText::ZOffsetScaleCurve);
    type.Field("SpeedScale", &FlyingUIText::SpeedScale);
    type.Field("ScaleCurve", &FlyingUIText::ScaleCurve);
    type.Field("AlphaCurve", &FlyingUIText::AlphaCurve);
}

void FlyingUIText::SetTextAlpha(float alpha) {
    if (UIText) UIText->Color.a = alpha;
}

void FlyingUIText::OnDisable() {
    CurrentTime = 0;
    SetTextAlpha(0);
    Owner().SetLocalScale({1, 1, 1});
    Owner().SetLocalPosition({});
    if (UIText) UIText->SetEnabled(false);
}

void FlyingUIText::OnEnable() {
    SetTextAlpha(0);
    if (UIText) UIText->SetEnabled(true);
}

void FlyingUIText::OnUpdate() {
    const float dt = Engine::Time().DeltaTime();
    if (CurrentTime > TimeBetweenTexts) TimeBetweenTextsWaitHandle.Set();
    const float u = DisplayTime > 0 ? CurrentTime / DisplayTime : 1.0f;
    if (u >= 1) {
        CompleteEvent.Raise(this);
        TimeBetweenTextsWaitHandle.Set();
        CompleteWaitHandle.Set();
        SetEnabled(false);
        return;
    }
    SetTextAlpha(AlphaCurve.Evaluate(u));
    const float scale = ScaleCurve.Evaluate(u);
    Owner().SetLocalScale({scale, scale, scale});
    const Engine::Vec3 velocity{XOffsetScaleCurve.Evaluate(u), YOffsetScaleCurve.Evaluate(u),
                                ZOffsetScaleCurve.Evaluate(u)};
    Owner().SetLocalPosition(Owner().LocalPosition() + velocity * (Speed * dt * SpeedScale.Evaluate(u)));
    CurrentTime += dt;
}

void FlyingUITextGroup::Describe(Engine::Type<FlyingUITextGroup>& type) {
    type.Field("FlyingTexts", &FlyingUITextGroup::FlyingTexts);
    type.Field("TextColor", &FlyingUITextGroup::TextColor);
    type.Field("DelayBetweenTexts", &FlyingUITextGroup::DelayBetweenTexts);
}

void FlyingUITextGroup::OnWake() {
    for (const auto& text : FlyingTexts) {
        if (!text) continue;
        AvailableTexts.push_back(text);
        text->CompleteEvent.Subscribe(this, &FlyingUITextGroup::OnFlyingTextComplete);
        text->TimeBetweenTexts = DelayBetweenTexts;
    }
    TimeSinceLastShow = DelayBetweenTexts;
    ReleaseLoopAsync().Forget();
}

void FlyingUITextGroup::OnUpdate() {
    TimeSinceLastShow = std::clamp(TimeSinceLastShow + Engine::Time().DeltaTime(), 0.0f, DelayBetweenTexts);
}

Engine::Task<> FlyingUITextGroup::ReleaseLoopAsync() {
    const Engine::CancellationToken destroyed = DestroyToken();
    while (!destroyed.IsCancellationRequested() && IsActiveAndEnabled()) {
        if (!QueuedTexts.empty()) {
            co_await Engine::WaitUntil([this] { return TimeSinceLastShow >= DelayBetweenTexts; }, destroyed);
            TimeSinceLastShow = 0;
            const Engine::Ref<FlyingUIText> next = QueuedTexts.front();
            QueuedTexts.pop_front();
            if (next) next->SetEnabled(true);
        }
        co_await Engine::NextUpdate(destroyed);
    }
}

void FlyingUITextGroup::ShowFlyingText(const std::string& toShow) {
    while (!AvailableTexts.empty() && !AvailableTexts.front()) AvailableTexts.pop_front();
    if (AvailableTexts.empty()) return;
    FlyingUIText& item = *AvailableTexts.front();
    AvailableTexts.pop_front();
    if (item.UIText) {
        item.UIText->SetText(toShow);
        item.UIText->Color = TextColor;
    }
    QueuedTexts.emplace_back(&item);
}

void FlyingUITextGroup::OnFlyingTextComplete(FlyingUIText* text) { AvailableTexts.emplace_back(text); }
