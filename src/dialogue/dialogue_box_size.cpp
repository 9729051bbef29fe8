// Where a chosen place puts the dialogue box's panel, and how tall it is there: as tall as its lines need, and as tall
// for every line that one speaker says in a row, so that the box never grows or shrinks from one of his lines to the
// next.
#include <algorithm>
#include <cmath>

#include "core/core_manager.h"
#include "dialogue/box_placing.h"
#include "dialogue/dialogue_box.h"
#include "dialogue/dialogue_system.h"
#include "dialogue/generic_actions.h"
#include "engine/application/application.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Studio::Dialogue {

namespace {

using namespace BoxPlacing;

/// A panel that fits its lines is never shorter than this many of them, in font sizes, so that it stays a panel.
constexpr float FewestLines = 1.2f;

/// How tall the panel must be for the lines that it shows, at their own size.
float NeededHeight(Engine::RectTransform& panel, const Engine::Text& body) {
    const float around = panel.Size().y - Engine::RectTransform::Of(body.Owner()).Size().y;
    return around + std::max(body.PreferredLength(1).value_or(0.0f), body.FontSize() * FewestLines);
}

/// Margins of a rectangle stretched over its parent, left, right, bottom and top, from its size delta and position.
Engine::Vec4 MarginsOf(Engine::Vec2 delta, Engine::Vec2 position, Engine::Vec2 pivot) {
    const float left = position.x - delta.x * pivot.x, bottom = position.y - delta.y * pivot.y;
    return {left, -delta.x - left, bottom, -delta.y - bottom};
}

void SetMargins(Engine::RectTransform& rect, const Engine::Vec4& margins) {
    const Engine::Vec2 delta{-(margins[0] + margins[1]), -(margins[2] + margins[3])};
    rect.SetSizeDelta(delta);
    rect.SetAnchoredPosition({margins[0] + delta.x * rect.Pivot().x, margins[2] + delta.y * rect.Pivot().y});
}

}  // namespace

void DialogueBox::FitToLines(Engine::RectTransform& panel, float tallest) {
    Engine::Text* body = BodyText.Get();
    if (!body || !body->Owner().IsChildOf(panel.Owner())) return;
    // The panel stands on the edge that it keeps, so it grows into the screen and gives the rest back. It is as tall
    // for every line that its speaker says in a row: a box that grows or shrinks under one voice reads as a jump.
    const float own = NeededHeight(panel, *body);
    const float needed = SizedForConversation_ ? std::max(own, ConversationHeight(panel, *body)) : own;
    panel.SetSizeDelta({panel.SizeDelta().x, std::min(needed, tallest)});
    panel.RebuildLayout();
}

DialogueBox::Conversation DialogueBox::CurrentConversation() const {
    auto* system = dynamic_cast<DialogueSystem*>(Core::CoreManager::Dialogue());
    const Dialogue* dialogue = system && system->IsRunning() ? system->CurrentDialogue() : nullptr;
    const DialogueCharacterDatabase* speakers = system ? system->CharacterDatabase() : nullptr;
    Conversation conversation;
    if (!dialogue || !speakers) return conversation;
    // Speakers who only talk and wait for the tap that goes on hold one conversation; a step that waits for the game,
    // points or changes the screen ends it, as the next words are said over something else.
    const auto& steps = dialogue->Actions;
    if (steps.empty()) return conversation;
    const auto talks = [](const DialogueAction* step) {
        return dynamic_cast<const ShowBoxAction*>(step) || dynamic_cast<const TextAction*>(step) ||
               dynamic_cast<const WaitForInputAction*>(step) || dynamic_cast<const HideBoxAction*>(step);
    };
    const int now = std::clamp(system->CurrentActionIdx(), 0, static_cast<int>(steps.size()) - 1);
    // The box shown last: its lines are the ones on the screen.
    int shown = now;
    while (shown > 0 && !dynamic_cast<const ShowBoxAction*>(steps[shown].Get())) --shown;
    int begin = shown;
    while (begin > 0 && (!steps[begin - 1] || talks(steps[begin - 1].Get()))) --begin;
    int end = shown;
    while (end < static_cast<int>(steps.size()) && (!steps[end] || talks(steps[end].Get()))) ++end;
    // Each box shown for a speaker gathers the lines after it, up to the next box or to its hiding; a plain tip's
    // lines are no speaker's.
    struct SpeakersBox {
        int Begin = 0;
        std::string Speaker, Lines;
    };
    std::vector<SpeakersBox> boxes;
    bool speaking = false;
    for (int index = begin; index < end; ++index) {
        const DialogueAction* step = steps[index].Get();
        if (!step || !step->Owner().ActiveInHierarchy()) continue;
        if (const auto* show = dynamic_cast<const ShowBoxAction*>(step)) {
            speaking = speakers->GetCharacter(show->Character) != nullptr;
            if (speaking) boxes.push_back({index, show->Character, {}});
        } else if (dynamic_cast<const HideBoxAction*>(step)) {
            speaking = false;
        } else if (const auto* line = dynamic_cast<const TextAction*>(step); line && speaking) {
            boxes.back().Lines += line->Line();
        }
    }
    // The lines of the speaker whose box shows, in it and in the boxes that he fills one after the other: his lines
    // share one size, and whoever speaks next has a box as tall as his own words, so that a short line before a long
    // one of another speaker is not left in a half empty box.
    const auto at = std::ranges::find_if(boxes, [shown](const SpeakersBox& box) { return box.Begin == shown; });
    if (at == boxes.end()) return conversation;
    auto first = at, last = at + 1;
    while (first != boxes.begin() && (first - 1)->Speaker == at->Speaker) --first;
    while (last != boxes.end() && last->Speaker == at->Speaker) ++last;
    conversation.Begin = first->Begin;
    for (auto box = first; box != last; ++box) {
        if (box == at && !box->Lines.empty()) conversation.Shown = static_cast<int>(conversation.Lines.size());
        if (!box->Lines.empty()) conversation.Lines.push_back(box->Lines);
    }
    return conversation;
}

float DialogueBox::ConversationHeight(Engine::RectTransform& panel, Engine::Text& body) {
    auto* system = dynamic_cast<DialogueSystem*>(Core::CoreManager::Dialogue());
    const Dialogue* dialogue = system && system->IsRunning() ? system->CurrentDialogue() : nullptr;
    if (!dialogue) return 0.0f;
    Conversation conversation = CurrentConversation();
    if (MeasuredIn_.Get() != dialogue || conversation.Begin != MeasuredBegin_) {
        MeasuredIn_ = Engine::Ref<const Dialogue>(dialogue);
        MeasuredBegin_ = conversation.Begin;
        MeasuredLines_ = std::move(conversation.Lines);
        MeasuredHeights_.clear();
    }
    // Measured once for each width that the lines are given, in the body itself, which is set back as it was: each of
    // the speaker's lines, and the step from one line of words to the next.
    const float width = Engine::RectTransform::Of(body.Owner()).Size().x;
    const float around = panel.Size().y - Engine::RectTransform::Of(body.Owner()).Size().y;
    auto measured = std::ranges::find_if(
        MeasuredHeights_, [width](const MeasuredHeight& height) { return std::abs(height.Width - width) < 0.5f; });
    if (measured == MeasuredHeights_.end()) {
        const std::string shown = body.GetText();
        MeasuredHeight height{width};
        for (const std::string& line : MeasuredLines_) {
            body.SetText(line);
            height.Lines.push_back(std::max(body.PreferredLength(1).value_or(0.0f), body.FontSize() * FewestLines));
        }
        body.SetText("M");
        const float one = body.PreferredLength(1).value_or(0.0f);
        body.SetText("M\nM");
        height.Step = body.PreferredLength(1).value_or(one) - one;
        body.SetText(shown);
        MeasuredHeights_.push_back(std::move(height));
        measured = MeasuredHeights_.end() - 1;
    }
    const std::vector<float>& lines = measured->Lines;
    float tallest = body.FontSize() * FewestLines;
    for (const float line : lines) tallest = std::max(tallest, line);
    // A shorter line keeps the box of the speaker's tallest while that leaves no more than one line of it empty:
    // more reads as a box that has lost its words.
    if (conversation.Shown < 0 || conversation.Shown >= static_cast<int>(lines.size())) return around + tallest;
    const float own = lines[conversation.Shown];
    return around + (tallest - own <= measured->Step + 0.5f ? tallest : own);
}

void DialogueBox::FitTipToLines(Engine::RectTransform& panel, float authored, float tallest, bool full, bool top) {
    Engine::Text* body = TutorialBodyText.Get();
    Engine::SceneObject* skipObject = panel.Owner().FindChild("SkipDialogue");
    if (!body || !skipObject) return;
    Engine::RectTransform& lines = Engine::RectTransform::Of(body->Owner());
    Engine::RectTransform& skip = Engine::RectTransform::Of(*skipObject);
    if (!TipAuthored_) {
        TipAuthored_ = TipAuthored{lines.SizeDelta(), lines.AnchoredPosition(), skip.AnchorMin(), skip.Pivot(),
                                   skip.AnchoredPosition()};
    }
    const TipAuthored& authoredTip = *TipAuthored_;
    const Engine::Vec4 beside = MarginsOf(authoredTip.BodyDelta, authoredTip.BodyPosition, lines.Pivot());
    // A tip that offers no skip gives its lines the button's room; else the button may stand under the lines, in the
    // corner below the one it is authored in, with the lines as wide as the panel.
    const auto* button = skipObject->GetComponent<Engine::Button>();
    const bool offered = button && button->Enabled();
    Engine::Vec4 under = beside;
    under[1] = beside[0];
    if (offered) under[2] += skip.Size().y;
    const auto arrange = [&](bool besideLines) {
        SetMargins(lines, besideLines ? beside : under);
        // At the foot of the screen the button stands in the panel's lower corner, on the edge that the panel keeps:
        // words added to the tip grow it upwards, away from the button, which stays under the finger that goes for it.
        const bool mirrored = offered && (!besideLines || !top);
        const Engine::Vec2 anchor =
            mirrored ? Engine::Vec2{authoredTip.SkipAnchor.x, 1 - authoredTip.SkipAnchor.y} : authoredTip.SkipAnchor;
        skip.SetAnchorMin(anchor);
        skip.SetAnchorMax(anchor);
        skip.SetPivot(mirrored ? Engine::Vec2{authoredTip.SkipPivot.x, 1 - authoredTip.SkipPivot.y}
                               : authoredTip.SkipPivot);
        skip.SetAnchoredPosition(mirrored ? Engine::Vec2{authoredTip.SkipPosition.x, -authoredTip.SkipPosition.y}
                                          : authoredTip.SkipPosition);
        // Beside the lines the panel keeps the button's authored height.
        return besideLines && offered ? std::max(NeededHeight(panel, *body), authored) : NeededHeight(panel, *body);
    };
    // As authored, a longer text is set smaller rather than hiding more of the screen; only words that do not fit even
    // then, or a panel grown to show them at their size, make it taller, with the button where that leaves it shorter.
    arrange(offered);
    panel.SetSize(1, authored);
    if (!body->Layout().Overflows && (!full || !Shrunk(*body))) return;
    const float underHeight = arrange(false);
    const float besideHeight = offered ? arrange(true) : underHeight;
    if (offered && underHeight < besideHeight) arrange(false);
    panel.SetSize(1, std::max(full ? authored : 0.0f, std::min(std::min(besideHeight, underHeight), tallest)));
    panel.RebuildLayout();
}

void DialogueBox::PutPanel(Engine::RectTransform& panel, const PanelPlace& place) {
    const bool tip = TutorialBox && panel.Owner().IsChildOf(*TutorialBox);
    if (tip) {
        for (const auto& handler : OrientationHandlers) {
            if (handler && &handler->Owner() == &panel.Owner())
                handler->Apply(place.Top ? DialogueOrientation::Top : DialogueOrientation::Bottom);
        }
        VerticalOrientation = place.Top ? DialogueOrientation::Top : DialogueOrientation::Bottom;
        // It stands on the edge of the screen that it keeps, and grows from there into the screen.
        panel.SetPivot({0.5f, place.Top ? 1.0f : 0.0f});
        panel.SetSizeDelta({-place.Cut, 0});
        panel.SetAnchoredPosition({place.Shift, place.Top ? -place.Lift : place.Lift});
        const float authored = panel.Size().y;
        const float scale = panel.Size().y != 0 ? panel.ScreenRect().Size.y / panel.Size().y : 0.0f;
        const float screenHeight = static_cast<float>(Engine::App().ScreenSize().y);
        if (scale > 0)
            FitTipToLines(panel, authored, std::max(authored, screenHeight * TallestTip / scale), place.Full,
                          place.Top);
    } else {
        if (!HubAuthored_) {
            HubAuthored_ = Authored{panel.AnchorMin(), panel.AnchorMax(), panel.Pivot(), panel.AnchoredPosition(),
                                    panel.SizeDelta()};
        }
        const Authored& foot = *HubAuthored_;
        // At the head, as far from its top as it stands from the foot.
        if (place.Top) {
            panel.SetAnchorMin({foot.AnchorMin.x, 1 - foot.AnchorMax.y});
            panel.SetAnchorMax({foot.AnchorMax.x, 1 - foot.AnchorMin.y});
            panel.SetPivot({foot.Pivot.x, 1 - foot.Pivot.y});
        } else {
            panel.SetAnchorMin(foot.AnchorMin);
            panel.SetAnchorMax(foot.AnchorMax);
            panel.SetPivot(foot.Pivot);
        }
        panel.SetSizeDelta(foot.SizeDelta - Engine::Vec2{place.Cut, 0});
        const float offEdge = foot.Position.y + place.Lift;
        panel.SetAnchoredPosition({foot.Position.x + place.Shift, place.Top ? -offEdge : offEdge});
        panel.RebuildLayout();
        // As tall as authored at most, unless its lines would be set too small to read there: then it grows as a tip
        // does.
        const float scale = panel.Size().y != 0 ? panel.ScreenRect().Size.y / panel.Size().y : 0.0f;
        const float screenHeight = static_cast<float>(Engine::App().ScreenSize().y);
        FitToLines(panel, foot.SizeDelta.y);
        if (BodyText && scale > 0 && Readability(*BodyText) < LeastReadable)
            FitToLines(panel, std::max(foot.SizeDelta.y, screenHeight * TallestTip / scale));
    }
    panel.RebuildLayout();
}

void DialogueBox::FitCombatBox(Engine::RectTransform& panel) {
    if (!CombatAuthored_) CombatAuthored_ = panel.SizeDelta().y;
    panel.SetSizeDelta({panel.SizeDelta().x, *CombatAuthored_});
    panel.RebuildLayout();
    // Standing on the foot of the screen, it gives the field back above its lines; lines that would be set too small
    // to read in its authored height grow it as the town's panel grows.
    const float scale = panel.Size().y != 0 ? panel.ScreenRect().Size.y / panel.Size().y : 0.0f;
    const float screenHeight = static_cast<float>(Engine::App().ScreenSize().y);
    FitToLines(panel, *CombatAuthored_);
    if (BodyText && scale > 0 && Readability(*BodyText) < LeastReadable)
        FitToLines(panel, std::max(*CombatAuthored_, screenHeight * TallestTip / scale));
}

}  // namespace Studio::Dialogue
