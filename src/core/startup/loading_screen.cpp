/*
 * Draws loading progress as a value that follows a target: Progress sets the target, and OnUpdate
 * moves the bar towards it and writes slider and text on each update. The object and its content
 * are switched separately, so that the backdrop can stand alone.
 */
#include "core/startup/loading_screen.h"

#include "core/device/kernel.h"
#include "engine/reflect/type.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/text.h"
#include "platform/device/clipboard.h"

namespace Studio::Core {

void LoadingScreen::Describe(Engine::Type<LoadingScreen>& type) {
    type.Field("ContentRoot", &LoadingScreen::ContentRoot, Engine::Required);
    type.Field("Title", &LoadingScreen::Title);
    type.Field("UserID", &LoadingScreen::UserID, Engine::Required);
    type.Field("UserIDRow", &LoadingScreen::UserIDRow);
    type.Field("ProgressText", &LoadingScreen::ProgressText, Engine::Required);
    type.Field("ProgressSlider", &LoadingScreen::ProgressSlider, Engine::Required);
    type.Field("Speed", &LoadingScreen::Speed);
    type.Action("CopyUIDToClipboard", &LoadingScreen::CopyUIDToClipboard);
}

void LoadingScreen::Show() {
    Owner().SetActive(true);
    ShowContent(true);
}

void LoadingScreen::Hide() {
    Owner().SetActive(false);
    // Undoes an earlier HideContent, which would otherwise outlast this one.
    ShowContent(true);
    Kernel::SetKernelCameraEnabled(false);
}

void LoadingScreen::HideContent() {
    ShowContent(false);
}

void LoadingScreen::ShowContent(bool shown) {
    ContentRoot->SetActive(shown);
    // The prompt's window stands where the name is, which would show round its edges.
    if (Title) Title->SetActive(shown);
}

void LoadingScreen::Progress(float percent, bool force) {
    // Without force a lower target holds the bar still: at 0.6 with a target of 0.4, it waits
    // until a target above 0.6 comes.
    TargetProgressAmount = percent;
    if (force) CurrentProgressAmount = percent;
}

void LoadingScreen::SetUserID(std::string shownId) {
    // Its label stays hidden until there is an id to label.
    if (UserIDRow) UserIDRow->SetActive(!shownId.empty());
    UserID->SetText(std::move(shownId));
}

void LoadingScreen::CopyUIDToClipboard() const {
    if (!UserID->GetText().empty()) Platform::Clipboard::SetText(UserID->GetText());
}

void LoadingScreen::OnUpdate() {
    if (CurrentProgressAmount < TargetProgressAmount) {
        // The sum is capped at the target: at Speed 0.9, a frame of 0.1 seconds would take 0.85 to
        // 0.94, but a target of 0.9 stops it there.
        CurrentProgressAmount =
            std::min(CurrentProgressAmount + Engine::Time().DeltaTime() * Speed, TargetProgressAmount);
    }
    ProgressSlider->SetValue(CurrentProgressAmount);
    ProgressText->SetText(std::to_string(Engine::RoundToInt(CurrentProgressAmount * 100.0f)));
}

}  // namespace Studio::Core
