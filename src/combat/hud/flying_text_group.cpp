#include "combat/hud/flying_text_group.h"

#include "core/core_manager.h"
#include "core/services/i_localisation_manager.h"
#include "engine/async/clock.h"
#include "engine/reflect/type.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"

namespace Korvex::Combat {

using Studio::Core::CoreManager;
using Studio::Presentation::Localised;

void FlyingText::Describe(Engine::Type<FlyingText>& type) {
    type.Field("WorldText", &FlyingText::WorldText);
    type.Field("DisplayTime", &FlyingText::DisplayTime);
    type.Field("Speed", &FlyingText::Speed);
    type.Field("XOffsetScaleCurve", &FlyingText::XOffsetScaleCurve);
    type.Field("YOffsetScaleCurve", &FlyingText::YOffsetScaleCurve);
    type.Field("ZOffsetScaleCurve", &FlyingText::ZOffsetScaleCurve);
    type.Field("SpeedScale", &FlyingText::SpeedScale);
    type.Field("ScaleCurve", &FlyingText::ScaleCurve);
    type.Field("AlphaCurve", &FlyingText::AlphaCurve);
}

void FlyingText::SetTextAlpha(float alpha) {
    if (WorldText) WorldText->Color.a = alpha;
}

void FlyingText::Clear() {
    CurrentTime = 0;
    SetTextAlpha(0);
    Owner().SetLocalScale({1, 1, 1});
    Owner().SetLocalPosition({});
    if (WorldText) WorldText->SetEnabled(false);
}

void FlyingText::OnWake() {
    Clear();
    if (WorldText) WorldText->SetText("");
}

void FlyingText::OnDisable() {
    Clear();
}

void FlyingText::OnEnable() {
    SetTextAlpha(0);
    if (WorldText) WorldText->SetEnabled(true);
    StartWaitHandle.Set();
}

void FlyingText::OnUpdate() {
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

void FlyingTextGroup::Describe(Engine::Type<FlyingTextGroup>& type) {
    type.Field("FlyingTexts", &FlyingTextGroup::FlyingTexts);
    type.Field("Normal", &FlyingTextGroup::Normal);
    type.Field("Damage", &FlyingTextGroup::Damage);
    type.Field("Heal", &FlyingTextGroup::Heal);
    type.Field("Shield", &FlyingTextGroup::Shield);
    type.Field("DelayBetweenTexts", &FlyingTextGroup::DelayBetweenTexts);
}

void FlyingTextGroup::OnWake() {
    for (const auto& text : FlyingTexts) {
        if (!text) continue;
        AvailableTexts.push_back(text);
        text->CompleteEvent.Subscribe(this, &FlyingTextGroup::OnFlyingTextComplete);
        text->TimeBetweenTexts = DelayBetweenTexts;
    }
    TimeSinceLastShow = DelayBetweenTexts;
    ReleaseLoopAsync().Forget();
}

void FlyingTextGroup::OnEnable() {
    // Disabling the group ends its loop, and a hero screen is disabled whenever the player leaves it: without a new
    // loop its gains would queue and never rise.
    if (!ReleaseLoopRunning_) ReleaseLoopAsync().Forget();
}

void FlyingTextGroup::Init(Engine::SceneObject* parent, Engine::Ref<Engine::SceneObject> worldSpaceAnchor,
                           Engine::Ref<Engine::Camera> uiCamera, Engine::Ref<Engine::Camera> alternativeCamera) {
    Owner().SetParent(parent, Engine::Keep::LocalPose);
    Owner().SetAsLastSibling();
    WorldSpaceAnchor = worldSpaceAnchor;
    Camera = uiCamera;
    AlternativeCamera = alternativeCamera;
}

void FlyingTextGroup::OnUpdate() {
    TimeSinceLastShow = std::clamp(TimeSinceLastShow + Engine::Time().DeltaTime(), 0.0f, DelayBetweenTexts);
}

void FlyingTextGroup::OnLateUpdate() {
    if (!WorldSpaceAnchor) return;
    const Engine::Camera* camera = Camera && Camera->IsActiveAndEnabled() ? Camera.Get() : AlternativeCamera.Get();
    if (!camera) return;
    const Engine::Vec3 screen = camera->WorldToScreenPoint(WorldSpaceAnchor->Position());
    Owner().SetPosition({screen.x, screen.y, 0});
}

Engine::Task<> FlyingTextGroup::ReleaseLoopAsync() {
    const Engine::CancellationToken destroyed = DestroyToken();
    ReleaseLoopRunning_ = true;
    while (!destroyed.IsCancellationRequested() && IsActiveAndEnabled()) {
        if (!QueuedTexts.empty()) {
            co_await Engine::WaitUntil([this] { return TimeSinceLastShow >= DelayBetweenTexts; }, destroyed);
            TimeSinceLastShow = 0;
            const Engine::Ref<FlyingText> next = QueuedTexts.front();
            QueuedTexts.pop_front();
            if (next) next->SetEnabled(true);
        }
        co_await Engine::NextUpdate(destroyed);
    }
    ReleaseLoopRunning_ = false;
}

FlyingText* FlyingTextGroup::Queue(const std::string& text, const Engine::Color* colour) {
    while (!AvailableTexts.empty() && !AvailableTexts.front()) AvailableTexts.pop_front();
    if (AvailableTexts.empty()) return nullptr;
    FlyingText& item = *AvailableTexts.front();
    AvailableTexts.pop_front();
    if (item.WorldText) {
        item.WorldText->SetText(text);
        if (colour) item.WorldText->Color = *colour;
    }
    QueuedTexts.emplace_back(&item);
    return &item;
}

FlyingText* FlyingTextGroup::ShowFlyingText(const std::string& toShow) {
    return Queue(toShow, nullptr);
}

FlyingText* FlyingTextGroup::ShowFlyingText(const std::string& stringToShow, Engine::Color colour, StatusType) {
    return Queue(stringToShow, &colour);
}

std::string FlyingTextGroup::CommandText(const std::string& prefix, const std::string& toShow) {
    const std::string text = Localised(toShow);
    const std::string prefixText = prefix.empty() ? std::string() : Localised(prefix);
    return prefixText.empty() ? text : Engine::Format("{0}\n{1}", prefixText, text);
}

FlyingText* FlyingTextGroup::ShowCommandText(const std::string& prefix, const std::string& toShow, bool doNotLocalise) {
    if (AvailableTexts.empty() || !CoreManager::Loc()) return nullptr;
    return Queue(doNotLocalise ? toShow : CommandText(prefix, toShow), nullptr);
}

Engine::Task<> FlyingTextGroup::WaitForCommandText(std::string prefix, std::string toShow, bool waitOnStart,
                                                   bool waitOnComplete, Engine::CancellationToken token) {
    if (AvailableTexts.empty() || !CoreManager::Loc()) co_return;
    FlyingText* item = Queue(CommandText(prefix, toShow), nullptr);
    if (!item) co_return;
    // The wait is registered before the loop can release the text, so it sees this showing.
    Engine::AsyncAutoResetEventAll& handle = waitOnComplete ? item->CompleteWaitHandle
                                             : waitOnStart  ? item->StartWaitHandle
                                                            : item->TimeBetweenTextsWaitHandle;
    co_await handle.WaitAsync(token);
}

void FlyingTextGroup::OnFlyingTextComplete(FlyingText* text) {
    AvailableTexts.emplace_back(text);
}

}  // namespace Korvex::Combat
