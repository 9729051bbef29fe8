/*
 * Runs one reusable bubble through three flags (opening, showing, closing) and uses them to decide
 * which taps reach the game. Both ways of showing work out screen corners and meet in Open, which
 * drops the request while any flag is set. The opening and closing coroutines each have a
 * cancellation source. Whoever cancels one also clears the flags, so a cancelled coroutine must
 * return without touching them. An animated close goes through CloseAsync, and an immediate one
 * through ForceClose or a change of state.
 */
#include "presentation/tooltips/tool_tip_manager.h"

#include "core/core_manager.h"
#include "core/events/events.h"
#include "core/services/i_localisation_manager.h"
#include "engine/application/application.h"
#include "engine/async/waits.h"
#include "engine/reflect/type.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "presentation/tooltips/tool_tip_components.h"

namespace Studio::Presentation {

using Core::CoreManager;

void ToolTipManager::Describe(Engine::Type<ToolTipManager>& type) {
    type.Field("Canvas", &ToolTipManager::Canvas, Engine::Required);
    type.Field("ScreenBounds", &ToolTipManager::ScreenBounds, Engine::Required);
    type.Field("ToolTipTemplate", &ToolTipManager::ToolTipTemplate, Engine::Required);
}

// Returns whether the tap may go on to its target. While a bubble opens, taps are refused, even on
// a source. A source's tap during closing or showing clears the bubble at once and passes. A tap
// elsewhere is used up by starting the animated close.
bool ToolTipManager::PermitInput(Engine::SceneObject* obj) {
    const bool source = obj && obj->GetComponentInParent<ToolTipComponentBase>();
    if (IsOpening || IsClosing) {
        if (source && IsClosing) {
            ForceClose();
            return true;
        }
        return false;
    }
    if (!IsShowing) return true;
    if (source) {
        ForceClose();
        return true;
    }
    CloseAsync().Forget();
    return false;
}

// A press outside the opening phase removes the bubble at once and goes through, whether or not
// the control is a source, where a tap might be used up by closing it.
bool ToolTipManager::PermitPress(Engine::SceneObject* control) {
    if (IsOpening) return PermitInput(control);
    if (IsShowing || IsClosing) ForceClose();
    return true;
}

void ToolTipManager::Show(const std::string& message, Engine::RectTransform* target, Engine::Color color,
                          bool requireLocalisation, bool ignoreMaxWidth, std::optional<std::string> spriteKey) {
    if (!target) return;
    Open(message, target->WorldCorners(), color, requireLocalisation, ignoreMaxWidth, std::move(spriteKey));
}

void ToolTipManager::ShowFromWorldObject(const std::string& message, const Engine::SceneObject& target, float yOffset,
                                         Engine::Color color, const Engine::Camera* cameraToUse,
                                         bool requireLocalisation, bool ignoreMaxWidth,
                                         std::optional<std::string> spriteKey) {
    ToolTip::Corners corners{};
    if (cameraToUse) {
        const Engine::Vec3 point = cameraToUse->WorldToScreenPoint(target.Position());
        // The offset is in canvas units and the scale factor turns it into screen pixels: 50 at a
        // scale of 2 lifts the point by 100. The four corners share that point, so the target has
        // no size.
        corners.fill({point.x, point.y + Canvas->ScaleFactor() * yOffset, 0});
    } else {
        Engine::Log::Warning("Invalid camera passed to ToolTip.");
    }
    Open(message, corners, color, requireLocalisation, ignoreMaxWidth, std::move(spriteKey));
}

void ToolTipManager::Open(std::string message, ToolTip::Corners corners, Engine::Color color, bool requireLocalisation,
                          bool ignoreMaxWidth, std::optional<std::string> spriteKey) {
    // A request is dropped here, not queued. A source tapped while a bubble shows still gets its
    // own, because the gate's ForceClose has cleared the flags before the tap goes through.
    if (IsShowing || IsOpening || IsClosing) return;
    if (requireLocalisation) {
        std::string text;
        // The text goes into a separate string, so a failed lookup leaves the message as it was
        // passed and the bubble shows that.
        if (const auto* localisation = CoreManager::Loc(); localisation && localisation->Localise(message, text))
            message = std::move(text);
    }
    if (!CurrentToolTip_) InitialiseInstance();
    OpenAsync(std::move(message), corners, color, ignoreMaxWidth, std::move(spriteKey)).Forget();
}

// The bubble is made once, but its bounds and canvas are set on each call. ForceClose comes
// through here too, so it also picks up a changed safe area.
void ToolTipManager::InitialiseInstance() {
    if (!CurrentToolTip_) {
        Engine::SceneObject& made = Engine::Instantiate(*ToolTipTemplate, ScreenBounds.Get());
        CurrentToolTip_ = made.GetComponent<ToolTip>();
    }
    const Engine::Rect safe = Engine::App().SafeArea();
    const Engine::Vec2 low = safe.Min;
    const Engine::Vec2 high = safe.Max();
    CurrentToolTip_->SetScreenBounds(
        {Engine::Vec3(low.x, low.y, 0), {low.x, high.y, 0}, {high.x, high.y, 0}, {high.x, low.y, 0}});
    CurrentToolTip_->SetCanvas(Canvas.Get());
}

Engine::Task<> ToolTipManager::OpenAsync(std::string message, ToolTip::Corners corners, Engine::Color color,
                                         bool ignoreMaxWidth, std::optional<std::string> spriteKey) {
    // Set before the wait, so that another Open in the meantime is dropped instead of starting a
    // second run on the same bubble.
    IsOpening = true;
    OpeningCancellationTokenSource.emplace();
    // The token is kept apart from its source because OnExitState resets the source during the
    // wait. Afterwards only the token can still tell that this run was cancelled.
    const Engine::CancellationToken token = OpeningCancellationTokenSource->Token();
    Core::Events::LogEvent(Core::EventType::TooltipOpened, 1);
    co_await CurrentToolTip_->AsyncShow(token, std::move(message), corners, color, ignoreMaxWidth,
                                        std::move(spriteKey));
    // Whoever cancelled has cleared the flags already.
    if (token.IsCancellationRequested()) co_return;
    IsOpening = false;
    OpeningCancellationTokenSource.reset();
    IsShowing = true;
}

void ToolTipManager::CloseIfShowing() {
    if (IsShowing && !IsClosing && !IsOpening) CloseAsync().Forget();
}

Engine::Task<> ToolTipManager::CloseOnceOpenedAsync() {
    // Five seconds of frames at most: a bubble whose opening never ends is left to the next tap.
    for (int frame = 0; frame < 300 && IsOpening; ++frame) co_await Engine::NextUpdate();
    // The flags are read afresh: if the opening was cancelled during the wait, nothing is showing
    // and nothing happens.
    CloseIfShowing();
}

// IsShowing stays true until the animation ends, so both flags are set meanwhile. This is why
// PermitInput tests for closing before it tests for showing.
Engine::Task<> ToolTipManager::CloseAsync() {
    IsClosing = true;
    ClosingCancellationTokenSource.emplace();
    const Engine::CancellationToken token = ClosingCancellationTokenSource->Token();
    co_await CurrentToolTip_->AsyncClose(token);
    // A force close or a change of state took over, and a newer tooltip may be opening or showing: leave it be.
    if (token.IsCancellationRequested()) co_return;
    IsClosing = false;
    ClosingCancellationTokenSource.reset();
    IsShowing = false;
}

void ToolTipManager::ForceClose() {
    // Cancel has to come before the reset, so that a CloseAsync still waiting finds its token
    // cancelled and leaves the flags to the next bubble.
    if (ClosingCancellationTokenSource) ClosingCancellationTokenSource->Cancel();
    ClosingCancellationTokenSource.reset();
    IsClosing = false;
    IsShowing = false;
    InitialiseInstance();
    // Not every source opens a tooltip of its own (a perk's tap opens its full text instead), and a bubble left on the
    // screen once nothing counts it as shown would stay there, since no tap puts it away any more.
    CurrentToolTip_->ForceReset();
}

void ToolTipManager::OnExitState(StateManagement::State::All, StateManagement::StateType) {
    if (OpeningCancellationTokenSource) OpeningCancellationTokenSource->Cancel();
    OpeningCancellationTokenSource.reset();
    IsOpening = false;
    if (ClosingCancellationTokenSource) ClosingCancellationTokenSource->Cancel();
    ClosingCancellationTokenSource.reset();
    IsClosing = false;
    // A state may end before the first tooltip was ever made, so unlike ForceClose this makes no
    // bubble just to reset it.
    if (CurrentToolTip_) CurrentToolTip_->ForceReset();
    IsShowing = false;
}

}  // namespace Studio::Presentation
