#include "engine/input/finger.h"

#include "engine/application/application.h"

namespace Engine {

float Finger::ScalingFactor() {
    return 1080.0f / static_cast<float>(std::min(App().ScreenSize().x, App().ScreenSize().y));
}

void FingerTracker::BeginFrame() {
    if (Finger_ && Finger_->Up) Finger_.reset();
    if (!Finger_) return;
    Finger_->Down = false;
    Finger_->LastScreenPosition = Finger_->ScreenPosition;
    // Real time, not the frames' capped steps: a press held through a few slow frames is still held as long.
    Finger_->Age = static_cast<float>(Time().RealTime() - PressedInFrame_);
}

void FingerTracker::Press(Vec2 position, bool overInterface, bool dragOnly, double seconds) {
    Finger_ = {position, position, position};
    PressedInFrame_ = Time().RealTime();
    PressedAt_ = seconds;
    Finger_->StartedOverInterface = overInterface;
    Finger_->DragOnly = dragOnly;
    Finger_->Down = true;
    FingerDown.Raise(*Finger_);
}

void FingerTracker::Move(Vec2 position) {
    if (!Finger_ || Finger_->Up) return;
    Finger_->ScreenPosition = position;
    const float distance = glm::distance(position, Finger_->StartScreenPosition) * Finger::ScalingFactor();
    Finger_->ScaledMovement = std::max(Finger_->ScaledMovement, distance);
}

void FingerTracker::Release(bool mayTap, double seconds) {
    if (!Finger_ || std::exchange(Finger_->Up, true)) return;
    // The stamps tell a press and a release that came in one frame apart, and a quick tap from one that a stalled
    // frame seemed to stretch.
    if (seconds >= 0 && PressedAt_ >= 0) Finger_->Age = static_cast<float>(std::max(seconds - PressedAt_, 0.0));
    Finger_->Tap = mayTap && !Finger_->DragOnly && !Finger_->IsOld() && Finger_->ScaledMovement < Finger::TapMovement;
    Finger_->Cancelled = !mayTap;
    if (Finger_->Tap) FingerTap.Raise(*Finger_);
    FingerUp.Raise(*Finger_);
    if (!mayTap) Finger_.reset();
}

void FingerTracker::EndFrame() {
    if (Finger_ && !Finger_->Up) FingerUpdate.Raise(*Finger_);
}

}  // namespace Engine
