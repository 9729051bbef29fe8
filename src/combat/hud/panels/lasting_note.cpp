/*
 * Shows a short text for as long as it takes to read, then fades it out, on the way shrinking it
 * into a control if the text belongs to one. `Show` sets the words, the deadline and the size and
 * switches the object on; from then on `OnUpdate` moves the alpha, calls `Hide` at a press or at
 * the deadline, and switches the object off once nothing is visible. `Shown_` says what is wanted,
 * and the alpha of `Look` follows it. Time is unscaled throughout, so a stopped game clock does
 * not hold the note up.
 */
#include "combat/hud/panels/lasting_note.h"

#include "combat/hud/combat_ui_input_system.h"
#include "combat/hud/controls/end_turn_refusal.h"
#include "combat/hud/controls/held_control_note.h"
#include "combat/hud/controls/held_note_taps.h"
#include "combat/hud/controls/pause_button.h"
#include "combat/hud/panels/back_key_note.h"
#include "core/services/i_localisation_manager.h"
#include "engine/animation/curve.h"
#include "engine/application/globals.h"
#include "engine/async/clock.h"
#include "engine/base/rectangles.h"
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
    type.Field("GoesInto", &LastingNote::GoesInto);
    type.Field("GoesIntoFor", &LastingNote::GoesIntoFor, Engine::NameIn("Text"));
    type.Field("IntoTime", &LastingNote::IntoTime);
    type.Field("LeastPixels", &LastingNote::LeastPixels);
    type.Field("KeepsAbove", &LastingNote::KeepsAbove);
    type.Field("WidestWidth", &LastingNote::WidestWidth);
}

void LastingNote::OnWake() {
    // When `Show` is what first activates the object, `Shown_` is already true, so waking does not
    // switch the note off again. `Show` must therefore set the flag before it calls `SetActive`.
    if (!Shown_) Owner().SetActive(false);
}

void LastingNote::Show(const std::string& text) {
    if (Text) Text->SetText(text);
    // The comparison is between localised words, not keys, since callers hand over finished text.
    GoesInto_ = GoesInto && !GoesIntoFor.empty() && text == Studio::Presentation::Localised(GoesIntoFor);
    // A new text can arrive while the last one is still shrinking away, so the pose is put back
    // first.
    PoseInto(0);
    const int characters = Text ? Text->CharacterCount() : 0;
    Shown_ = true;
    // Remembered so that the press that brought the note up does not also dismiss it in the same
    // frame.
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
    // Taken once, before the first change: later fittings start from these values, so growth from
    // one text never carries over to the next.
    if (!Authored_) Authored_ = Authored{Text->FontSize(), note.Size().x, note.Size().y};
    const auto* canvas = Owner().GetComponentInParent<Engine::Canvas>();
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    // Turns screen pixels into canvas units: 24 pixels at a scale of 0.5 need a font size of 48.
    // It only ever raises the authored size.
    const float least = LeastPixels > 0 && scale > 0 ? LeastPixels / scale : 0.0f;
    Text->SetFontSize(std::max(Authored_->FontSize, least));
    FitHeight(note, Authored_->Width);
    if (!KeepsAbove) return;
    // The screen's y runs up: the note's lowest edge must stay above the control's highest.
    const float floor = Engine::RectTransform::Of(*KeepsAbove).ScreenRect().Max().y;
    constexpr float step = 20.0f;
    // A wider note wraps into fewer rows and so reaches less far down. From 300 with a widest of
    // 350 it tries 320, 340 and 350, then stops even if it still hangs too low.
    for (float width = Authored_->Width; note.ScreenRect().Min.y < floor && width < WidestWidth;) {
        width = std::min(WidestWidth, width + step);
        FitHeight(note, width);
    }
}

void LastingNote::FitHeight(Engine::RectTransform& note, float width) {
    Engine::RectTransform& words = Engine::RectTransform::Of(Text->Owner());
    // Back to the authored height first, so that a note made tall by an earlier width can become
    // lower again. The layout is rebuilt before measuring because the height of the words depends
    // on their width.
    note.SetSize(Engine::Vec2(width, Authored_->Height));
    note.RebuildLayout();
    // Anchored at its top, it grows down, away from the buttons above it.
    const float around = note.Size().y - words.Size().y;
    // With a note 80 high and words 60 high, 20 lie around them; words that want 90 make the note
    // 110. It never gets lower than authored.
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

// At 15 characters a second, 60 characters stay for 4 seconds; 15 would take 1, so a
// `ShortestSeconds` of 2 wins. A rate of zero leaves just the shortest time.
double LastingNote::ReadingSeconds(int characters) const {
    const double reading =
        CharactersReadPerSecond > 0.0f ? characters / static_cast<double>(CharactersReadPerSecond) : 0.0;
    return std::max(static_cast<double>(ShortestSeconds), reading);
}

// Gathers, without repeats, the keys of the speakers whose note is this one. A new kind of speaker
// has to be added here, or `LargestScreenRect` will not reckon with its words.
std::vector<std::string> LastingNote::SaidKeys() const {
    std::vector<std::string> keys;
    const auto add = [&](const Engine::Ref<LastingNote>& note, const std::string& key) {
        if (note.Get() == this && !key.empty() && std::ranges::find(keys, key) == keys.end()) keys.push_back(key);
    };
    // Its speakers stand anywhere in the HUD, some of them on controls that are away for now.
    const Engine::SceneObject& hud = Owner().Root();
    for (const auto* held : hud.GetComponentsInChildren<HeldControlNote>(Engine::Inactive::Include)) {
        add(held->Note, held->Text);
        add(held->Note, held->TextWhileOn);
    }
    for (const auto* refusal : hud.GetComponentsInChildren<EndTurnRefusal>(Engine::Inactive::Include)) {
        add(refusal->Note, refusal->FoesActText);
        add(refusal->Note, refusal->WaitText);
    }
    for (const auto* taps : hud.GetComponentsInChildren<HeldNoteTaps>(Engine::Inactive::Include))
        add(taps->Note, taps->Text);
    for (const auto* pause : hud.GetComponentsInChildren<PauseButton>(Engine::Inactive::Include)) {
        add(pause->Note, pause->WaitingText);
        add(pause->Note, pause->FoesWaitingText);
    }
    for (const auto* backKey : hud.GetComponentsInChildren<BackKeyNote>(Engine::Inactive::Include))
        add(backKey->Note, backKey->Text);
    for (const auto* input : hud.GetComponentsInChildren<CombatUIInputSystem>(Engine::Inactive::Include))
        add(input->AutoPlayNote, CombatUIInputSystem::AutoPlayOnText);
    return keys;
}

// Tries on each text the note can be given and joins the screen areas, then puts back the words,
// font size and size it found. With no keys it gives the present area.
Engine::Rect LastingNote::LargestScreenRect() {
    Engine::RectTransform& note = Engine::RectTransform::Of(Owner());
    if (!Text) return note.ScreenRect();
    const std::string said = Text->GetText();
    const float fontSize = Text->FontSize();
    const Engine::Vec2 size = note.Size();
    std::optional<Engine::Rect> largest;
    for (const std::string& key : SaidKeys()) {
        Text->SetText(Studio::Presentation::Localised(key));
        FitToScreen();
        const Engine::Rect seen = note.ScreenRect();
        largest = largest ? Engine::Union(*largest, seen) : seen;
    }
    Text->SetText(said);
    Text->SetFontSize(fontSize);
    note.SetSize(size);
    note.RebuildLayout();
    return largest.value_or(note.ScreenRect());
}

void LastingNote::OnUpdate() {
    const double now = Engine::Time().UnscaledTime();
    if (Shown_ && ((Engine::Input().WasPressed() && Engine::Time().FrameCount() != ShownInFrame_) || now >= Until_))
        Hide();
    // Going into its control, it fades as it shrinks there, over the longer time of that way.
    const bool into = !Shown_ && GoesInto_ && GoesInto && GoesInto->ActiveInHierarchy();
    const float time = into ? IntoTime : FadeTime;
    // At a `FadeTime` of 0.2, a frame of 0.05 seconds moves the alpha by a quarter; a time of zero
    // finishes in one frame.
    const float step = time > 0 ? Engine::Time().UnscaledDeltaTime() / time : 1.0f;
    if (Look) Look->Alpha = std::clamp(Look->Alpha + (Shown_ ? step : -step), 0.0f, 1.0f);
    if (into && Look) {
        // The shrinking and the fading take the same step, so from full alpha both end together.
        // Hidden at an alpha of 0.5, the note vanishes halfway there.
        Into_ = std::min(1.0f, Into_ + step);
        PoseInto(Into_);
    }
    if (!Shown_ && (!Look || Look->Alpha <= 0)) {
        PoseInto(0);
        Owner().SetActive(false);
    }
}

void LastingNote::PoseInto(float share) {
    Into_ = share;
    if (!Look) return;
    Engine::SceneObject& look = Look->Owner();
    Engine::RectTransform& rect = Engine::RectTransform::Of(look);
    if (share <= 0 || !GoesInto_ || !GoesInto) {
        rect.SetAnchoredPosition(Engine::Vec2(0));
        look.SetLocalScale({1, 1, 1});
        return;
    }
    // From the note's middle towards the control's, in the note's own units, and down to a tenth of its size there.
    constexpr float Smallest = 0.1f;
    const Engine::Rect note = Engine::RectTransform::Of(Owner()).ScreenRect();
    const Engine::Vec2 size = Engine::RectTransform::Of(Owner()).Size();
    if (size.x <= 0 || note.Size.x <= 0) return;
    // Screen pixels to one unit of the note: 300 units across 600 pixels give 2, so a control 400
    // pixels away is 200 units off. The check above keeps both divisions from zero.
    const float unit = note.Size.x / size.x;
    const Engine::Vec2 to = Engine::RectTransform::Of(*GoesInto).ScreenRect().Center();
    const float eased = Engine::Curve::EaseInOut().Evaluate(share);
    rect.SetAnchoredPosition((to - note.Center()) / unit * eased);
    // Runs from 1 down to `Smallest`: halfway through the easing it is 1 - 0.9 * 0.5 = 0.55.
    const float scale = 1 + (Smallest - 1) * eased;
    look.SetLocalScale({scale, scale, 1});
}

}  // namespace Korvex::Combat
