#include "combat/hud/panels/lasting_note.h"

#include "engine/application/globals.h"
#include "engine/async/clock.h"
#include "engine/input/input_system.h"
#include "engine/reflect/type.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Korvex::Combat {

void LastingNote::Describe(Engine::Type<LastingNote>& type) {
    type.Field("Text", &LastingNote::Text, Engine::Required);
    type.Field("Look", &LastingNote::Look, Engine::Required);
    type.Field("CharactersReadPerSecond", &LastingNote::CharactersReadPerSecond);
    type.Field("ShortestSeconds", &LastingNote::ShortestSeconds);
    type.Field("FadeTime", &LastingNote::FadeTime);
    type.Field("LeastPixels", &LastingNote::LeastPixels);
}

void LastingNote::OnWake() {
    if (!Shown_) Owner().SetActive(false);
}

void LastingNote::Show(const std::string& text) {
    if (Text) Text->SetText(text);
    const int characters = Text ? Text->CharacterCount() : 0;
    Shown_ = true;
    ShownInFrame_ = Engine::Time().FrameCount();
    ShownAt_ = Engine::Time().UnscaledTime();
    Until_ = ShownAt_ + ReadingSeconds(characters);
    if (Look) Look->Alpha = 0;
    Owner().SetActive(true);
    FitToScreen();
}

void LastingNote::FitToScreen() {
    if (!Text) return;
    Engine::RectTransform& note = Engine::RectTransform::Of(Owner());
    Engine::RectTransform& words = Engine::RectTransform::Of(Text->Owner());
    if (!Authored_) Authored_ = Authored{Text->FontSize(), note.Size().y};
    const auto* canvas = Owner().GetComponentInParent<Engine::Canvas>();
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    const float least = LeastPixels > 0 && scale > 0 ? LeastPixels / scale : 0.0f;
    Text->SetFontSize(std::max(Authored_->FontSize, least));
    note.SetSize(1, Authored_->Height);
    note.RebuildLayout();
    // Anchored at its top, it grows down, away from the buttons above it.
    const float around = note.Size().y - words.Size().y;
    const float needed = Text->PreferredLength(1).value_or(0.0f) + around;
    if (needed > note.Size().y) {
        note.SetSize(1, needed);
        note.RebuildLayout();
    }
}

void LastingNote::Hide() {
    if (!Shown_) return;
    Shown_ = false;
    // It fades out from where it stands, or goes at once if it never showed.
    Until_ = Engine::Time().UnscaledTime();
    if (!Look || Look->Alpha <= 0) Owner().SetActive(false);
}

double LastingNote::ReadingSeconds(int characters) const {
    const double reading =
        CharactersReadPerSecond > 0.0f ? characters / static_cast<double>(CharactersReadPerSecond) : 0.0;
    return std::max(static_cast<double>(ShortestSeconds), reading);
}

void LastingNote::OnUpdate() {
    const double now = Engine::Time().UnscaledTime();
    if (Shown_ && ((Engine::Input().WasPressed() && Engine::Time().FrameCount() != ShownInFrame_) || now >= Until_))
        Hide();
    const float step = FadeTime > 0 ? Engine::Time().UnscaledDeltaTime() / FadeTime : 1.0f;
    if (Look) Look->Alpha = std::clamp(Look->Alpha + (Shown_ ? step : -step), 0.0f, 1.0f);
    if (!Shown_ && (!Look || Look->Alpha <= 0)) Owner().SetActive(false);
}

}  // namespace Korvex::Combat
