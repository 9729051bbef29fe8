// Where the dialogue box's panel stands: wherever it hides least of what the screen behind it shows, beside its
// speaker, by one rule for every dialogue, so that no step needs coordinates of its own.
#include <algorithm>
#include <cmath>

#include "core/core_manager.h"
#include "dialogue/box_placing.h"
#include "dialogue/dialogue_box.h"
#include "dialogue/dialogue_system.h"
#include "dialogue/generic_actions.h"
#include "dialogue/hints/hint_point.h"
#include "dialogue/hints/kept_in_sight.h"
#include "engine/application/application.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "state/state_manager.h"
#include "widgets/town_overlay.h"

namespace Studio::Dialogue {

namespace {

using namespace BoxPlacing;

/// A panel is narrowed to no less than this share of its width across the screen, and only while its lines and its
/// speaker's name still fit.
constexpr float NarrowestShare = 0.3f;
/// What a panel whose lines or name must be set smaller costs there, by the share of their size that they lose, and
/// one whose lines do not fit even then. Words that run out of their box cannot be read, and a speaker's name always
/// stands on one line: a place where either happens is taken only when there is no other.
constexpr float Cramped = 10.0f, Overflowing = 10 * InSight::Target, NameBroken = InSight::Target;
/// Between the frame of a panel lowered nearer the screen's edge than the screens' margin and that edge, in pixels: the
/// frame stays whole.
constexpr float EdgeGap = 2.0f;
/// A panel lifted off its edge reaches no further into the screen than this share of its height.
constexpr float MostLifted = 0.55f;
/// What lifting a panel off its edge into the middle of the screen costs, where it hides no more there: less than a
/// label.
constexpr float LiftCost = 0.25f;
/// What moving a panel from the foot of the screen to its head costs: more than a label that it would hide there, and
/// more than the sliver of a window's frame that a place at the foot may cross besides.
constexpr float HeadCost = 1.6f;
/// What a narrowed panel costs on the half of the screen away from the side that its speaker is given, however the
/// speaker then stands: more than a label, since that half belongs to whoever listens.
constexpr float OtherHalf = 2.1f;
/// A tip further than this share of the screen's height from what its finger shows costs as much as a label hidden.
constexpr float FarFromFinger = 0.4f;
/// What a place that leaves whole what the screen keeps whole may hide besides: a few labels, or a title. Where it
/// would hide more, the box is placed as though nothing were kept whole.
constexpr float WholeAtMost = 3 * InSight::Button;
/// What a speaker's panel that stands across the frame of a window that steps aside for it costs: more than sending
/// its speaker away, since the box then reads as pasted on the window that made it room.
constexpr float WindowCrossed = FigureGone + InSight::Label;
/// What a speaker's panel costs that stands across the frame of a panel beside words in it that the speaker speaks
/// of, as across a hero's sheet beside its level when he hails it: it reads as laid on what he speaks of. It keeps
/// beside the panel there, where that leaves his words room; over the panel's empty foot it covers nothing he means.
constexpr float SpokenOfCrossed = 2 * InSight::Label;

/// What a text costs where it must be set smaller than its size, or does not fit. Lines set much smaller are hard to
/// read: that costs as much as a button hidden, where the text is `lines`, wherever it stands. Where it is `kept`, in
/// the place that it stood in before, words set a little smaller cost nothing, so that the panel does not move for
/// them.
float Crowding(const Engine::Text* text, float overflowing, bool lines, bool kept = false) {
    if (!text || !text->IsActiveAndEnabled() || text->GetText().empty()) return 0;
    const Engine::TextLayout& layout = text->Layout();
    if (layout.Overflows) return overflowing;
    const float size = text->FontSize();
    if (size <= 0 || !Shrunk(*text)) return 0.0f;
    const float share = layout.FontSize / size;
    return (kept ? 0.0f : Cramped * (1 - share)) + (lines && share < LeastReadable ? InSight::Button : 0.0f);
}

/// What the speaker's name costs where it must be set smaller, or does not fit even then: a name set smaller fills its
/// place up to the skip button beside it and reads as run into it, which costs two labels besides, and one set much
/// smaller is as hard to read as lines are.
float NameCrowding(const Engine::Text& name) {
    const float crowded = Crowding(&name, NameBroken, true);
    return crowded > 0 ? crowded + 2 * InSight::Label : 0.0f;
}

/// How far apart two rectangles stand, along the axis on which they stand furthest apart; 0 where they overlap.
float GapBetween(const Engine::Rect& a, const Engine::Rect& b) {
    const Engine::Vec2 gap = glm::max(glm::max(a.Min - b.Max(), b.Min - a.Max()), Engine::Vec2(0));
    return std::max(gap.x, gap.y);
}

/// Whether the panel lies over a side of the frame of a window that steps aside for it.
bool CrossesWindow(const Engine::Rect& lines, std::span<const InSight> keep) {
    return std::ranges::any_of(keep,
                               [&](const InSight& thing) { return thing.WindowFrame && Overlap(lines, thing.Rect); });
}

/// Whether the panel lies over a side of the frame of a panel, level with the words in it that its speaker speaks of.
bool CrossesSpokenOf(const Engine::Rect& lines, std::span<const InSight> keep) {
    return std::ranges::any_of(keep,
                               [&](const InSight& thing) { return thing.HoldsSpokenOf && Overlap(lines, thing.Rect); });
}

}  // namespace

void DialogueBox::KeepPanelClearOf(const Engine::Rect& target) {
    // The hand lies beside its target, towards the middle of the screen: the words that say what it shows stay
    // clear of it, as a bar of buttons that the hand stands over sends them higher. What must show holds it.
    std::vector<InSight> keep = WhatMustShow();
    keep.push_back({target, InSight::Target});
    if (const std::optional<Engine::Rect> shown = ShownHand()) {
        const Engine::Rect hand = *shown;
        if (!PointedAt()) keep.push_back({hand, InSight::Button});
        // The hand may settle beside its target only after the box has taken its place for the line, as it does when
        // both come with the line's first word: a place that now lies on the hand is not
        // held while the line is written out, else the box stays over the finger until the player has read it all.
        // What it points at needs no such care: the held place gives way to it as it is.
        const Engine::RectTransform* panel = ShownPanel();
        if (panel && HoldsForTyping() && Overlap(panel->ScreenRect(), hand)) HeldFor_.clear();
    }
    KeepInSight(keep);
}

bool DialogueBox::HoldsForTyping() const {
    return BodyText && !BodyText->GetText().empty() && HeldFor_ == BodyText->GetText() &&
           BodyText->MaxVisibleCharacters < BodyText->CharacterCount();
}

void DialogueBox::OnLateUpdate() {
    // A hint's finger keeps the panel off its target as it moves; else the box looks again now and then, as the
    // screen behind it settles or scrolls.
    constexpr int Every = 10;
    ReadOn();
    UpdateNextMark();
    ShowPanelWithItsWords();
    if (TapHere && TapHere->Owner().ActiveInHierarchy()) return;
    // A new line changes the panel's height at once, before it is drawn at the old one.
    const bool retyped = BodyText && BodyText->GetText() != PlacedFor_;
    if (!ShownPanel() || (++LateUpdates_ % Every != 0 && !retyped)) return;
    PlacedFor_ = BodyText ? BodyText->GetText() : std::string();
    KeepInSight(WhatMustShow());
}

void DialogueBox::ShowPanelWithItsWords() {
    // A panel drawn before its first words reads as a box that has lost them, and one placed for no words stands
    // elsewhere once they come: so it shows from the frame that shows its first word, with that word in it.
    Engine::SceneObject* tip = TutorialBodyText ? TutorialBodyText->Owner().Parent() : nullptr;
    const bool worded = ShowsItsWords() && !WaitsForTheTown();
    for (Engine::SceneObject* panel : {tip, HubBox.Get(), CombatBox.Get()}) {
        auto* group = panel ? panel->GetComponent<Engine::CanvasGroup>() : nullptr;
        if (!group) continue;
        const bool shown = worded && BodyText->Owner().IsChildOf(*panel);
        group->Alpha = shown ? 1.0f : 0.0f;
        group->Interactable = shown;
    }
}

bool DialogueBox::ShowsItsWords() const {
    return BodyText && !BodyText->GetText().empty() && BodyText->MaxVisibleCharacters > 0;
}

bool DialogueBox::WaitsForTheTown() {
    bool fading = false;
    if (HubBox && HubBox->ActiveInHierarchy()) {
        for (const auto* overlay : Engine::Scenes().FindComponents<Korvex::Widgets::TownOverlay>())
            fading = fading || (overlay->Withdrawn() && Engine::CanvasGroup::Opacity(overlay->Owner()) >= 0.05f);
    }
    if (!fading) {
        TownWaitBegan_.reset();
        return false;
    }
    const double now = Engine::Time().ScaledTime();
    if (!TownWaitBegan_) TownWaitBegan_ = now;
    return now - *TownWaitBegan_ < LongestTownWait;
}

namespace {

std::string ScreenName() {
    return StateManagement::StateManager::CurrentState().Name();
}

}  // namespace

bool DialogueBox::InTheTown() {
    return ScreenName() == "Hub";
}

void DialogueBox::BeginPlacing(std::optional<bool> speakerLeft, const std::string& speaker) {
    // The next line of the same dialogue, in the same panel, with its speaker on the same side, stands where the last
    // one stood while that hides little more than the best place: the box does not jump from line to line.
    auto* system = dynamic_cast<DialogueSystem*>(Core::CoreManager::Dialogue());
    const Dialogue* dialogue = system && system->IsRunning() ? system->CurrentDialogue() : nullptr;
    const Engine::RectTransform* panel = ShownPanel();
    const Engine::SceneObject* panelObject = panel ? &panel->Owner() : nullptr;
    const bool sameSide = speakerLeft.has_value() == SpeakerShown_ && (!speakerLeft || *speakerLeft == AuthoredLeft_);
    Carried_ = dialogue && PlacedIn_.Get() == dialogue && PlacedPanel_.Get() == panelObject && PanelPlace_.has_value();
    PlacedIn_ = Engine::Ref<const Dialogue>(dialogue);
    PlacedPanel_ = Engine::Ref<const Engine::SceneObject>(panelObject);
    if (!Carried_) PanelPlace_.reset();
    if (!Carried_ || !sameSide) FigurePlace_.reset();
    // By side too: a panel narrowed beside a speaker on the right stands on the wrong half for him on the left.
    Speaker_ = speakerLeft && !speaker.empty() ? speaker + (*speakerLeft ? "|left" : "|right") : std::string();
    if (!Carried_ && !Speaker_.empty()) {
        const std::string screen = ScreenName();
        const auto before = std::ranges::find_if(SpeakerPlaces_, [&](const SpeakerPlace& place) {
            return place.Speaker == Speaker_ && place.Screen == screen && place.Panel.Get() == panelObject;
        });
        if (before != SpeakerPlaces_.end()) {
            PanelPlace_ = before->Place;
            PlacedOver_ = before->Over;
            Carried_ = true;
        }
    }
    // A speaker on the other side takes the panel with it, at the same end of the screen.
    Turned_ = Carried_ && !sameSide;
    SpeakerShown_ = speakerLeft.has_value();
    Listener_ = nullptr;
    if (!speakerLeft) return;
    AuthoredLeft_ = *speakerLeft;
    if (CharacterImageLeft && !HomeLeft_)
        HomeLeft_ = Engine::RectTransform::Of(CharacterImageLeft->Owner()).AnchoredPosition();
    if (CharacterImageRight && !HomeRight_)
        HomeRight_ = Engine::RectTransform::Of(CharacterImageRight->Owner()).AnchoredPosition();
    Engine::Image* other = (AuthoredLeft_ ? CharacterImageRight : CharacterImageLeft).Get();
    if (other && other == Crossed_.Get()) other->Owner().SetActive(false);
    Crossed_ = nullptr;
    MayCross_ = !other || !other->Owner().ActiveInHierarchy();
    Listener_ = MayCross_ ? nullptr : Engine::Ref<Engine::Image>(other);
    ListenerFacing_ = other && other->Owner().LocalScale().x < 0 ? -1.0f : 1.0f;
    ListenerScale_.reset();
}

void DialogueBox::KeepInSight(std::span<const InSight> all) {
    // What the screen keeps whole is kept so where some place leaves it whole; where none does, as on a hero's page
    // at 16:9, whose sheet leaves no room in its foot for a box beside the hero, the box is placed as on any screen,
    // by what it hides, rather than over the words that a place clear of them would cover.
    const std::optional<PanelPlace> placed = PanelPlace_;
    const bool carried = Carried_;
    const Engine::Ref<const Engine::SceneObject> over = PlacedOver_;
    std::vector<InSight> loose;
    std::ranges::copy_if(all, std::back_inserter(loose), [](const InSight& thing) { return !thing.KeptWhole; });
    // Whole, where that hides no more than a few labels, and leaves the box's words at a size to be read.
    const float hidden = PlacePanel(all);
    const bool readable = !BodyText || !BodyText->IsActiveAndEnabled() || Readability(*BodyText) >= LeastReadable;
    const bool broken = loose.size() < all.size() && (hidden >= WholeAtMost || !readable);
    if (broken) {
        PanelPlace_ = placed, Carried_ = carried, PlacedOver_ = over;
        PlacePanel(loose);
    }
    const std::span<const InSight> keep = broken ? std::span<const InSight>(loose) : all;
    PlaceFigure(keep);
    HeldFor_ = BodyText && PanelPlace_ ? BodyText->GetText() : std::string();
    // Once placed for its words, the box holds its place for the rest of the dialogue by the same rule as from line to
    // line: a hint that goes away, or a screen that settles behind it, does not send it to the other end.
    if (BodyText && !BodyText->GetText().empty() && PanelPlace_) Carried_ = true, Turned_ = false;
    if (Speaker_.empty() || !PanelPlace_ || !PlacedPanel_) return;
    const std::string screen = ScreenName();
    const auto before = std::ranges::find_if(SpeakerPlaces_, [&](const SpeakerPlace& place) {
        return place.Speaker == Speaker_ && place.Screen == screen && place.Panel.Get() == PlacedPanel_.Get();
    });
    if (before != SpeakerPlaces_.end())
        before->Place = *PanelPlace_, before->Over = PlacedOver_;
    else
        SpeakerPlaces_.push_back({Speaker_, screen, PlacedPanel_, PlacedOver_, *PanelPlace_});
}

Engine::RectTransform* DialogueBox::ShownPanel() const {
    if (!Content || !Content->ActiveInHierarchy()) return nullptr;
    Engine::SceneObject* tip = TutorialBodyText ? TutorialBodyText->Owner().Parent() : nullptr;
    for (Engine::SceneObject* panel : {tip, HubBox.Get(), CombatBox.Get()}) {
        if (panel && panel->ActiveInHierarchy()) return &Engine::RectTransform::Of(*panel);
    }
    return nullptr;
}

std::optional<float> DialogueBox::SpeakerPanelReach() const {
    if (!HubBox) return std::nullopt;
    const Engine::RectTransform& panel = Engine::RectTransform::Of(*HubBox);
    const Authored foot = HubAuthored_.value_or(
        Authored{panel.AnchorMin(), panel.AnchorMax(), panel.Pivot(), panel.AnchoredPosition(), panel.SizeDelta()});
    const auto* canvas = Owner().GetComponentInParent<Engine::Canvas>();
    if (!canvas || foot.AnchorMax.y > 0) return std::nullopt;
    return (foot.Position.y + foot.SizeDelta.y * (1 - foot.Pivot.y)) * canvas->ScaleFactor();
}

float DialogueBox::PlacePanel(std::span<const InSight> all) {
    SizedForConversation_ = true;
    // The box may stand over the screen's panels, which only its speaker keeps off.
    std::vector<InSight> kept;
    std::ranges::copy_if(all, std::back_inserter(kept),
                         [](const InSight& thing) { return thing.Weight != InSight::Panel; });
    const std::span<const InSight> keep = kept;
    Engine::RectTransform* panel = ShownPanel();
    if (!panel) return 0.0f;
    // The battle's speaker box keeps to its place beside the battle's buttons, as tall as its lines.
    if (CombatBox && &panel->Owner() == CombatBox.Get()) {
        FitCombatBox(*panel);
        return 0.0f;
    }
    bool canTop = true;
    if (TutorialBox && panel->Owner().IsChildOf(*TutorialBox)) {
        canTop = std::ranges::any_of(OrientationHandlers, [panel](const auto& handler) {
            return handler && &handler->Owner() == &panel->Owner() &&
                   std::ranges::any_of(handler->Orientations, [](const auto& entry) {
                       return entry.Orientation == DialogueOrientation::Top && entry.Parent;
                   });
        });
    }
    // A window opened over the screen, or closed, leaves a new screen behind the box: it is placed afresh there, at
    // either end.
    const Engine::SceneObject* over = WindowInFront();
    if (PlacedOver_.Get() != over) Carried_ = false;
    PlacedOver_ = Engine::Ref<const Engine::SceneObject>(over);
    // The speaker stands beside the panel: a place that leaves the figure no room costs what the figure then hides,
    // or its leaving.
    const bool speaker = HubBox && &panel->Owner() == HubBox.Get() && SpeakerShown_;
    const std::vector<InSight> shown = speaker ? Shown(all) : std::vector<InSight>{};
    // The labels that the panel would stand against, by how much more they cost than a label under it.
    std::vector<InSight> labels;
    for (const InSight& thing : keep) {
        if (thing.Weight <= InSight::Label && thing.Weight > InSight::World && thing.Weight != InSight::Frame)
            labels.push_back({thing.Rect, 0.5f});
    }
    // A tip narrowed so far that its lines need more height than it has across the screen reaches over what it stands
    // beside, such as the board, which it cannot see: that costs as much as a button that it would cover.
    const bool tip = TutorialBox && panel->Owner().IsChildOf(*TutorialBox);
    float across[2] = {0, 0};
    // A tip stands by what its finger shows: across the screen from it, its words read as if about something else.
    std::optional<Engine::Rect> finger;
    if (const Engine::SceneObject* pointed = tip ? PointedAt() : nullptr) {
        auto* system = dynamic_cast<DialogueSystem*>(Core::CoreManager::Dialogue());
        finger = TargetRect(*pointed, CameraInView(system ? system->GetCurrentCamera() : nullptr));
    }
    const float farFromFinger = static_cast<float>(Engine::App().ScreenSize().y) * FarFromFinger;
    // The place kept from the line before: words added to it are written out there, set smaller if they must, rather
    // than sending the panel elsewhere under the player's finger.
    const std::optional<PanelPlace> stood = Carried_ && !Turned_ ? PanelPlace_ : std::nullopt;
    const auto hides = [&](const PanelPlace& place) {
        PutPanel(*panel, place);
        float least = FigureGone;
        if (speaker) {
            for (const FigurePlace& figure : FigurePlaces(place.Top ? 0.0f : place.Lift))
                least = std::min(least, FigureHides(figure, shown, panel->ScreenRect()));
            // Where the speaker cannot stand, the face beside the lines takes their room, and the panel grows for
            // them: it is measured so.
            if (ShowFace(least >= FigureGone)) PutPanel(*panel, place);
        }
        const Engine::Rect lines = panel->ScreenRect();
        const bool far = finger && GapBetween(lines, *finger) > farFromFinger;
        const bool grown = tip && place.Cut > 0 && lines.Size.y > across[place.Top] + 0.5f;
        // A panel may cover the edge of a card or a button, since the rest of it still shows and takes the tap, but
        // it does not touch a label: one that it stands against reads as cut.
        float hidden = Hidden(lines, keep, true) + Hidden(Grown(lines, Gap * 0.5f), labels) +
                       (place.Top ? HeadCost : 0.0f) + (place.Lift > 0 ? LiftCost : 0.0f) +
                       (grown ? InSight::Button : 0.0f) + (far ? InSight::Label : 0.0f) +
                       Crowding(BodyText.Get(), Overflowing, true, place == stood) +
                       (CrossesWindow(lines, keep) ? WindowCrossed : 0.0f) +
                       (CrossesSpokenOf(lines, keep) ? SpokenOfCrossed : 0.0f);
        if (speaker) {
            hidden += least;
            // On the speaker's own half, which leaves the other to whoever listens there; where neither stands, the
            // panel's half says nothing. A panel that reaches past the middle towards its speaker, as one narrowed on
            // a wide screen to leave the speaker room beside its end, still stands on the speaker's half too.
            const float middle = static_cast<float>(Engine::App().ScreenSize().x) * 0.5f;
            const bool otherHalf = AuthoredLeft_ ? lines.Min.x >= middle : lines.Max().x <= middle;
            const bool standing = least < FigureGone || Listener_;
            if (place.Cut > 0 && otherHalf && standing) hidden += OtherHalf;
        }
        if (NameText && NameText->Owner().IsChildOf(panel->Owner())) hidden += NameCrowding(*NameText);
        return hidden;
    };
    // Kept a gap apart along the band. Across it, a row of buttons that only lines the band, as just above a panel at
    // the screen's foot, leaves the panel its width there; a label that it stands against costs where it is weighed.
    std::vector<InSight> spaced(keep.begin(), keep.end());
    for (InSight& thing : spaced)
        thing.Rect = {thing.Rect.Min - Engine::Vec2{Gap, 0}, thing.Rect.Size + Engine::Vec2{2 * Gap, 0}};
    // Where the speaker would stand on the floor of the screen, at each of its sizes.
    std::vector<Engine::Rect> figures;
    // And where the picture of a speaker of the town stands, on either side: every speaker's is of one size, so a panel
    // narrowed beside it has one width for all of them, whoever speaks and wherever he stands.
    std::vector<std::pair<bool, float>> pictures;
    const bool inTheTown = speaker && InTheTown();
    for (const FigurePlace& figure : speaker ? FigurePlaces(0) : std::vector<FigurePlace>{}) {
        PutFigure(figure);
        if (const auto rect = figure.Scale > 0 ? FigureRect() : std::nullopt) figures.push_back(*rect);
        const Engine::Image* image = (figure.Left ? CharacterImageLeft : CharacterImageRight).Get();
        if (const auto picture = inTheTown && figure.Scale > 0 ? PictureRect(image) : std::nullopt) {
            // The figure stands its side's room off the edge; its picture reaches no further in than its width.
            const float units = panel->Size().x != 0 ? panel->ScreenRect().Size.x / panel->Size().x : 1.0f;
            const float reach = FigureRoom * units + picture->Size.x;
            const float screenWidth = static_cast<float>(Engine::App().ScreenSize().x);
            pictures.emplace_back(figure.Left, figure.Left ? reach : screenWidth - reach);
        }
    }
    std::vector<PanelPlace> evenPlaces;
    // Across the screen at its foot first, where the screens leave room for it; then beside what it would cover there;
    // then the same at the head.
    std::vector<PanelPlace> places;
    const float screenHeight = static_cast<float>(Engine::App().ScreenSize().y);
    for (const bool top : {false, true}) {
        if (top && !canTop) continue;
        PutPanel(*panel, {top});
        const Engine::Rect edge = panel->ScreenRect();
        across[top] = edge.Size.y;
        const float scale = panel->Size().x != 0 ? edge.Size.x / panel->Size().x : 0.0f;
        if (scale <= 0) continue;
        // Off the edge, over a bar of buttons that lines it, while it stays in the outer part of the screen: over
        // all of them, or over only what is kept whole there, as over a panel's lower frame but not the plinth beside
        // it, where the panel then stands within that frame.
        std::vector<float> offs{0.0f};
        float lift = 0;
        for (const InSight& thing : keep) {
            if ((thing.Weight < InSight::Button && !thing.KeptWhole) || !Overlap(edge, thing.Rect)) continue;
            // Only what lies along the edge, low enough to stand over: not what reaches far into the screen.
            const float clear = (top ? edge.Max().y - thing.Rect.Min.y : thing.Rect.Max().y - edge.Min.y) + Gap;
            if (edge.Size.y + clear > screenHeight * MostLifted) continue;
            lift = std::max(lift, clear);
            if (thing.KeptWhole && clear > 0 && std::ranges::find(offs, clear) == offs.end()) offs.push_back(clear);
        }
        if (lift > 0 && std::ranges::find(offs, lift) == offs.end()) offs.push_back(lift);
        // Or down towards the edge, where a screen leaves a strip of room there, as under a row of cards whose
        // buttons stand low or under a window whose frame would be cut by a few pixels: as far from the edge as the
        // screens' panels stand from theirs, so that its margin there is no narrower than theirs; or, for where that
        // still hides something, a gap from the edge, and never on it, where the frame that the panel draws beyond its
        // rectangle would be cut.
        const float toEdge = top ? screenHeight - edge.Max().y : edge.Min.y;
        const float bleed = FrameBleed(*panel, scale);
        for (const float nearest : {std::max(EdgeMargin * scale, bleed), EdgeGap + bleed}) {
            if (toEdge > nearest + 0.5f && std::ranges::find(offs, nearest - toEdge) == offs.end())
                offs.push_back(nearest - toEdge);
        }
        for (const float off : offs) {
            const Engine::Rect band{{edge.Min.x, edge.Min.y + (top ? -off : off)}, edge.Size};
            places.push_back({top, 0, 0, off / scale});
            // In each stretch of the band that is clear and wide enough, on either side of what it would cover. A
            // narrowed panel grows taller for its lines, so the stretches are looked for again along the height that
            // it then takes: it stands clear of what is beside it from its edge to its far side.
            const auto beside = [&](std::span<const InSight> around, float least) {
                Engine::Rect along = band;
                for (int pass = 0; pass < 2; ++pass) {
                    Engine::Rect reached = along;
                    for (const Engine::Rect& stretch :
                         ClearStretches(along, around, band.Size.x * NarrowestShare, least)) {
                        if (stretch.Size.x >= band.Size.x) continue;
                        const PanelPlace place{top, (band.Size.x - stretch.Size.x) / scale,
                                               (stretch.Center().x - band.Center().x) / scale, off / scale};
                        if (std::ranges::find(places, place) == places.end()) places.push_back(place);
                        PutPanel(*panel, place);
                        const Engine::Rect lines = panel->ScreenRect();
                        const float low = std::min(reached.Min.y, lines.Min.y);
                        const float high = std::max(reached.Max().y, lines.Max().y);
                        reached = {{band.Min.x, low}, {band.Size.x, high - low}};
                    }
                    if (reached.Size.y <= along.Size.y + 0.5f) break;
                    along = reached;
                }
            };
            for (const float least : {InSight::World, InSight::Label, InSight::Button, InSight::Target})
                beside(spaced, least);
            // Short of a window's or a panel's frame as well, where it leaves the panel room: one that crosses the
            // frame of a panel beside it stands over that panel, however little of it says anything.
            std::vector<InSight> framed = spaced;
            for (InSight& thing : framed) {
                if (thing.Weight != InSight::Frame) continue;
                thing.Weight = InSight::Label;
                thing.Partly = false;
            }
            // Short of the pictures beside it too, such as the glow behind a hero's name.
            for (const float least : {InSight::World, InSight::Label}) beside(framed, least);
            for (const auto& [left, reach] : pictures) {
                const float low = left ? std::max(band.Min.x, reach + Gap) : band.Min.x;
                const float high = left ? band.Max().x : std::min(band.Max().x, reach - Gap);
                if (high - low < band.Size.x * NarrowestShare) continue;
                const PanelPlace place{top, (band.Size.x - (high - low)) / scale,
                                       ((low + high) * 0.5f - band.Center().x) / scale, off / scale};
                if (std::ranges::find(places, place) == places.end()) places.push_back(place);
                evenPlaces.push_back(place);
            }
            // Narrowed to leave the speaker room at one of its places, clear of the labels and buttons beside it.
            for (const Engine::Rect& figure : figures) {
                std::vector<InSight> around = spaced;
                around.push_back({Grown(figure, Gap), InSight::Target});
                beside(around, InSight::Label);
            }
        }
    }
    // A tip whose words are set smaller in its authored height may grow to show them at their size instead.
    if (tip && TutorialBodyText) {
        const size_t count = places.size();
        for (size_t index = 0; index < count; ++index) {
            PutPanel(*panel, places[index]);
            if (TutorialBodyText->Layout().Overflows || !Shrunk(*TutorialBodyText)) continue;
            PanelPlace full = places[index];
            full.Full = true;
            places.push_back(full);
        }
    }
    // A panel keeps the screens' margin from the edge: it is lowered nearer only where that hides less, as where a
    // window's frame or the field's front row reaches down to the margin.
    {
        std::vector<PanelPlace> kept;
        std::ranges::copy_if(places, std::back_inserter(kept), [&](const PanelPlace& place) {
            PutPanel(*panel, place);
            const Engine::Rect lines = panel->ScreenRect();
            const float margin = panel->Size().x != 0 ? EdgeMargin * lines.Size.x / panel->Size().x : 0.0f;
            return std::min(lines.Min.y, screenHeight - lines.Max().y) >= margin - 0.5f;
        });
        const auto best = LeastHiding(kept, hides, std::optional<PanelPlace>());
        const auto nearer = LeastHiding(places, hides, std::optional<PanelPlace>());
        if (best && nearer && hides(*best) <= hides(*nearer) + 1e-3f) places = std::move(kept);
    }
    // Within one dialogue the panel keeps the place of its line before, unless that hides something that matters; it
    // crosses to the other end of the screen only where every place at its own end would hide what the line asks for.
    if (Carried_ && PanelPlace_) {
        std::vector<PanelPlace> sameEnd;
        std::ranges::copy_if(places, std::back_inserter(sameEnd),
                             [this](const PanelPlace& place) { return place.Top == PanelPlace_->Top; });
        const auto best = LeastHiding(sameEnd, hides, PanelPlace_, KeptWithin);
        if (best && hides(*best) < InSight::Target) places = sameEnd;
    }
    // The town's speakers keep one width, beside the picture of whoever speaks, while that hides nothing that the
    // dialogue asks for: a box that narrowed for one speaker and widened for the next read as two kinds of box.
    if (!evenPlaces.empty()) {
        std::vector<PanelPlace> even;
        std::ranges::copy_if(places, std::back_inserter(even), [&](const PanelPlace& place) {
            return std::ranges::find(evenPlaces, place) != evenPlaces.end();
        });
        const auto best = LeastHiding(even, hides, std::optional<PanelPlace>());
        if (best && hides(*best) < InSight::Target) places = std::move(even);
    }
    // Words added to a tip in the place that it stood in grow it there, where they would be set too small to read.
    std::optional<PanelPlace> standing = stood;
    if (standing && !standing->Full) {
        PanelPlace grown = *standing;
        grown.Full = true;
        if (std::ranges::find(places, grown) != places.end() && hides(grown) < hides(*standing)) standing = grown;
    }
    // The place taken for the line holds while the line is written out.
    const bool held = HoldsForTyping() && PanelPlace_;
    const std::optional<PanelPlace> previous = PanelPlace_;
    const auto choose = [&] {
        return LeastHiding(places, hides, held ? previous : standing, held ? HeldWithin : standing ? KeptWithin : 0.0f);
    };
    PanelPlace_ = choose();
    // A speaker's panel as tall as its speaker's longest line may find no place that leaves a button in sight,
    // where one as tall as its own line would: there the line keeps the button in sight, and its own height.
    if (speaker && PanelPlace_ && hides(*PanelPlace_) >= InSight::Button) {
        const std::optional<PanelPlace> tall = PanelPlace_;
        const float tallHides = hides(*tall);
        SizedForConversation_ = false;
        PanelPlace_ = choose();
        if (!PanelPlace_ || hides(*PanelPlace_) + InSight::Button > tallHides) {
            SizedForConversation_ = true;
            PanelPlace_ = tall;
        }
    }
    if (!PanelPlace_) return 0.0f;
    PutPanel(*panel, *PanelPlace_);
    return hides(*PanelPlace_);
}

}  // namespace Studio::Dialogue
