// Where the dialogue box's panel stands, and what the screen behind it shows that it should leave in sight: wherever
// it hides least, beside its speaker, by one rule for every dialogue, so that no step needs coordinates of its own.
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "combat/scene/battle_note_tap.h"
#include "core/core_manager.h"
#include "dialogue/box_placing.h"
#include "dialogue/dialogue_box.h"
#include "dialogue/dialogue_system.h"
#include "dialogue/generic_actions.h"
#include "dialogue/hints/hint_point.h"
#include "dialogue/hints/kept_in_sight.h"
#include "dialogue/hints/kept_whole.h"
#include "dialogue/window_aside.h"
#include "engine/application/application.h"
#include "engine/base/text.h"
#include "engine/input/pointer.h"
#include "engine/render/camera.h"
#include "engine/render/collider.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_tree.h"
#include "engine/ui/world_text.h"
#include "presentation/ui/tweeners/simple_tweener.h"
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
/// Words set at least this large, in the interface's units, are a title.
constexpr float TitleSize = 48.0f;
/// Anything larger than this share of the screen is its backdrop or a window, not a thing to keep in sight.
constexpr float LargestShare = 0.25f;
/// A picture no larger than this share of the screen is an icon, which the box keeps in sight as it does a label.
constexpr float LargestIcon = 0.015f;
/// A window larger than the things kept in sight, but no larger than this share of the screen, is still a window that
/// the speaker's figure keeps off, as a hero's page's sheet of numbers beside his stage: a figure over its emptier
/// corner cuts it as surely as one over a card. Larger, it is the screen's own background.
constexpr float LargestWindow = 0.7f;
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

/// How far, in pixels, the panel's frame is drawn beyond its rectangle at that scale of the interface.
float FrameBleed(const Engine::RectTransform& panel, float scale) {
    const auto* frame = panel.Owner().GetComponent<Engine::Image>();
    return frame ? frame->Bleed * scale : 0.0f;
}

Engine::Rect Grown(const Engine::Rect& rect, float by) {
    return {rect.Min - Engine::Vec2(by), rect.Size + Engine::Vec2(2 * by)};
}

bool OnScreen(const Engine::Rect& rect, Engine::Vec2 screen) {
    if (rect.Size.x <= 0 || rect.Size.y <= 0) return false;
    if (rect.Size.x * rect.Size.y > screen.x * screen.y * LargestShare) return false;
    return Overlap(rect, {{0, 0}, screen});
}

/// The window in front: the frontmost interface picture that is drawn over the whole screen, shows, and stops the
/// finger, a window's backdrop or a screen's background, with what the dialogue's finger points at, if anything, drawn
/// in front of it. While the window is open, what is drawn behind its backdrop, and the world behind the interface,
/// can be neither tapped nor well seen: there is nothing there for the box to keep in sight. The box's own pictures
/// are no backdrop.
class Backdrop {
public:
    Backdrop(const Engine::SceneObject& box, Engine::Vec2 screen, const Engine::SceneObject* pointed) {
        // Its own pictures count as seen: a window is more than the cloth behind it.
        constexpr float Shows = 0.5f;
        const std::vector<Engine::ShownWidget> widgets = Engine::CollectWidgets();
        for (size_t index = 0; index < widgets.size(); ++index) {
            const auto* picture = dynamic_cast<const Engine::Graphic*>(widgets[index].Source);
            const Engine::SceneObject& owner = widgets[index].Source->Owner();
            Order_.emplace(&owner, index);
            if (!picture || owner.IsChildOf(box) || !picture->BlocksPointer() || !widgets[index].State.BlocksRaycasts)
                continue;
            if (picture->Color.a * widgets[index].State.Tint.a < Shows) continue;
            const Engine::Rect rect = picture->Transform().ScreenRect();
            if (rect.Min.x <= 1 && rect.Min.y <= 1 && rect.Max().x >= screen.x - 1 && rect.Max().y >= screen.y - 1)
                Front_ = {index, &owner};
        }
        if (pointed && Hides(*pointed)) Front_.reset();
    }

    /// The backdrop itself; null when there is none.
    const Engine::SceneObject* Front() const { return Front_ ? Front_->second : nullptr; }
    /// Whether the world behind the interface is hidden.
    bool HidesWorld() const { return Front_.has_value(); }

    /// Whether `object` is drawn behind the backdrop: it, or the nearest object above it that is drawn.
    bool Hides(const Engine::SceneObject& object) const {
        if (!Front_) return false;
        for (const Engine::SceneObject* drawn = &object; drawn; drawn = drawn->Parent()) {
            if (const auto found = Order_.find(drawn); found != Order_.end()) return found->second < Front_->first;
        }
        return false;
    }

private:
    std::optional<std::pair<size_t, const Engine::SceneObject*>> Front_;
    std::unordered_map<const Engine::SceneObject*, size_t> Order_;
};

/// The four sides of a sliced picture's frame, as drawn: from its bleed outside its rectangle to the inner edge of its
/// border. A window larger than what the box keeps in sight still has its frame kept whole where the box can; the
/// backdrop of the whole screen has none that shows. Where the frame holds words that the speaker speaks of, found
/// within `spoken`, the stretch of each side level with them is marked besides, at no weight of its own.
void AddFrame(std::vector<InSight>& keep, const Engine::Image& image, Engine::Vec2 screen,
              const std::optional<Engine::Rect>& spoken = std::nullopt) {
    const Engine::Vec4 border = image.SlicedBorder();
    if (border == Engine::Vec4(0)) return;
    const Engine::RectTransform& transform = image.Transform();
    const Engine::Rect rect = transform.ScreenRect();
    if (rect.Size.x <= 0 || rect.Size.y <= 0 || transform.Size().x <= 0) return;
    if (rect.Min.x <= 1 && rect.Min.y <= 1 && rect.Max().x >= screen.x - 1 && rect.Max().y >= screen.y - 1) return;
    const float scale = rect.Size.x / transform.Size().x;
    // A small picture's border shrinks with it, as it is drawn.
    const float room = std::min({1.0f, rect.Size.x / std::max((border.x + border.z) * scale, 1.0f),
                                 rect.Size.y / std::max((border.y + border.w) * scale, 1.0f)});
    const Engine::Vec4 side = border * scale * room;
    const bool window = image.Owner().GetComponent<WindowAside>() != nullptr;
    const Engine::Rect drawn = Grown(rect, image.Bleed * scale);
    const Engine::Vec2 low = drawn.Min, high = drawn.Max();
    const Engine::Vec2 innerLow = rect.Min + Engine::Vec2(side.x, side.y);
    const Engine::Vec2 innerHigh = rect.Max() - Engine::Vec2(side.z, side.w);
    const auto band = [&](Engine::Vec2 from, Engine::Vec2 to, bool upright) {
        const Engine::Rect piece{from, to - from};
        if (piece.Size.x <= 0.5f || piece.Size.y <= 0.5f || !Overlap(piece, {{0, 0}, screen})) return;
        keep.push_back({piece, InSight::Frame, 1, true, false, window});
        // Only a side beside the words: a box across the panel's foot or head, away from them, lies on none of them.
        if (!spoken || !upright) return;
        const float bottom = std::max(piece.Min.y, spoken->Min.y), top = std::min(piece.Max().y, spoken->Max().y);
        if (top - bottom > 0.5f)
            keep.push_back({{{piece.Min.x, bottom}, {piece.Size.x, top - bottom}}, 0.0f, 1, true, false, false, true});
    };
    if (side.x > 0) band(low, {innerLow.x, high.y}, true);
    if (side.z > 0) band({innerHigh.x, low.y}, high, true);
    if (side.y > 0) band(low, {high.x, innerLow.y}, false);
    if (side.w > 0) band({low.x, innerHigh.y}, high, false);
}

/// The four sides of a panel's frame that the boxes keep whole, from its shadow outside, grown by `by`, to the inner
/// edge of its border: a box stands within the frame, clear of it, or beside the panel.
void AddWholeFrame(std::vector<InSight>& keep, const Engine::Image& image, float by) {
    const Engine::RectTransform& transform = image.Transform();
    const Engine::Rect rect = transform.ScreenRect();
    if (rect.Size.x <= 0 || rect.Size.y <= 0 || transform.Size().x <= 0) return;
    const float scale = rect.Size.x / transform.Size().x;
    const Engine::Vec4 side = image.SlicedBorder() * scale;
    const Engine::Rect drawn = Grown(rect, image.Bleed * scale + by);
    const Engine::Vec2 low = drawn.Min, high = drawn.Max();
    const Engine::Vec2 innerLow = rect.Min + Engine::Vec2(side.x, side.y) - Engine::Vec2(by);
    const Engine::Vec2 innerHigh = rect.Max() - Engine::Vec2(side.z, side.w) + Engine::Vec2(by);
    const auto band = [&](Engine::Vec2 from, Engine::Vec2 to) {
        if (to.x - from.x > 0.5f && to.y - from.y > 0.5f)
            keep.push_back({.Rect = {from, to - from}, .Weight = InSight::Target, .KeptWhole = true});
    };
    band(low, {innerLow.x, high.y});
    band({innerHigh.x, low.y}, high);
    band(low, {high.x, innerLow.y});
    band({low.x, innerHigh.y}, high);
}

/// Whether the shown line, in lower case, speaks of the words `said`, in lower case: it names them whole.
bool Names(const std::string& line, const std::string& said) {
    constexpr size_t ShortestNamed = 4;
    return said.size() >= ShortestNamed && line.find(said) != std::string::npos;
}

/// Where the object shows words that the line speaks of, in it or below it: around all of them; none where it shows
/// none.
std::optional<Engine::Rect> NamedIn(const std::string& line, const Engine::SceneObject& object) {
    std::optional<Engine::Rect> named;
    if (line.empty()) return named;
    for (const Engine::Text* text : object.GetComponentsInChildren<Engine::Text>()) {
        if (!text->IsActiveAndEnabled() || !Names(line, Engine::ToLower(text->PlainText()))) continue;
        for (const Engine::Rect& label : TargetLabels(text->Owner(), nullptr)) {
            if (!named) {
                named = label;
                continue;
            }
            const Engine::Vec2 low = glm::min(named->Min, label.Min), high = glm::max(named->Max(), label.Max());
            named = Engine::Rect{low, high - low};
        }
    }
    return named;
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

/// What hiding the words costs: a title, set large, names its screen or its window and counts as a button does; other
/// words as a label.
float WordsWeight(const Engine::Text& text) {
    if (dynamic_cast<const Engine::WorldText*>(&text)) return InSight::Label;
    return text.FontSize() >= TitleSize ? InSight::Button : InSight::Label;
}

/// What hiding the plate costs, where its children are words alone, at least one of them shown: as a ribbon that a
/// title stands on, or a tag, it counts as its words do. None for anything else.
std::optional<float> PlateWeight(const Engine::SceneObject& plate) {
    std::optional<float> weight;
    for (int index = 0; index < plate.ChildCount(); ++index) {
        const Engine::SceneObject& child = plate.Child(index);
        if (!child.ActiveSelf()) continue;
        if (child.ChildCount() > 0 || child.GetComponent<Engine::Image>() ||
            child.GetComponent<Engine::IPointerHandler>())
            return std::nullopt;
        if (const auto* text = child.GetComponent<Engine::Text>())
            weight = std::max(weight.value_or(0.0f), WordsWeight(*text));
    }
    return weight;
}

/// Whether the object is faded out. The town's bars count as they will stand: on their way back in, as a tip follows a
/// speaker of the town, they are there already, so that the tip does not move once they have come.
bool Faded(const Engine::SceneObject& object) {
    const auto* overlay = object.GetComponentInParent<Korvex::Widgets::TownOverlay>();
    const auto* fader = overlay ? overlay->Owner().GetComponent<Studio::Presentation::AlphaFader>() : nullptr;
    const bool returning = overlay && !overlay->Withdrawn() && fader && fader->Running();
    const auto* fade = returning ? overlay->Owner().GetComponent<Engine::CanvasGroup>() : nullptr;
    float opacity = 1.0f;
    for (const Engine::CanvasGroup* group : object.GetComponentsInParent<Engine::CanvasGroup>()) {
        if (group != fade && group->Enabled()) opacity *= std::clamp(group->Alpha, 0.0f, 1.0f);
    }
    return opacity < 0.05f;
}

/// Whether the object is faded out, or on its way out with the town's bars as a speaker of the town shows: the box is
/// placed for the screen as it will stand, and does not move once they have gone.
bool Gone(const Engine::SceneObject& object) {
    if (Faded(object)) return true;
    const auto* overlay = object.GetComponentInParent<Korvex::Widgets::TownOverlay>();
    return overlay && overlay->Withdrawn();
}

/// Whether the object, or one that holds it, takes a tap.
bool OnAControl(const Engine::SceneObject& object) {
    for (const Engine::SceneObject* part = &object; part; part = part->Parent()) {
        if (part->GetComponent<Engine::IPointerHandler>()) return true;
    }
    return false;
}

/// The first step from the running one on that is of type `T` and passes `test`.
template <class T, class Test>
const T* NextStep(const DialogueSystem& system, Test test) {
    const Dialogue* dialogue = system.CurrentDialogue();
    if (!dialogue) return nullptr;
    for (size_t index = std::max(system.CurrentActionIdx(), 0); index < dialogue->Actions.size(); ++index) {
        const auto* step = dynamic_cast<const T*>(dialogue->Actions[index].Get());
        if (step && test(*step)) return step;
    }
    return nullptr;
}

}  // namespace

const Engine::SceneObject* DialogueBox::PointedAt() const {
    if (TapHere && TapHere->Owner().ActiveInHierarchy()) return TapHere->Transform.Get();
    auto* system = dynamic_cast<DialogueSystem*>(Core::CoreManager::Dialogue());
    if (!system || !system->IsRunning()) return nullptr;
    const auto* tap = NextStep<TapHereAction>(*system, [](const auto&) { return true; });
    return tap ? tap->ComingTarget() : nullptr;
}

std::optional<Engine::Rect> DialogueBox::ComingHand() const {
    auto* system = dynamic_cast<DialogueSystem*>(Core::CoreManager::Dialogue());
    const Dialogue* dialogue = system && system->IsRunning() ? system->CurrentDialogue() : nullptr;
    if (!TapHere || TapHere->Owner().ActiveInHierarchy() || !dialogue) return std::nullopt;
    // Only a finger that comes while these words still show: one that follows a box shown afresh is that box's care.
    // The box that is being shown now is this one, placed for its words before they are written.
    for (size_t index = std::max(system->CurrentActionIdx(), 0); index < dialogue->Actions.size(); ++index) {
        const DialogueAction* step = dialogue->Actions[index].Get();
        const bool showing = step && step == system->CurrentAction() && dynamic_cast<const ShowBoxAction*>(step);
        if (!showing && (dynamic_cast<const ShowBoxAction*>(step) || dynamic_cast<const HideBoxAction*>(step)))
            return std::nullopt;
        const auto* tap = dynamic_cast<const TapHereAction*>(step);
        if (!tap) continue;
        Engine::SceneObject* target = tap->ComingTarget();
        return target ? TapHere->ComingHandRect(*tap, *target) : std::nullopt;
    }
    return std::nullopt;
}

std::vector<InSight> DialogueBox::WhatMustShow() const {
    std::vector<InSight> keep;
    const Engine::Vec2 screen(Engine::App().ScreenSize());
    auto* system = dynamic_cast<DialogueSystem*>(Core::CoreManager::Dialogue());
    Engine::Camera* world = system ? system->GetCurrentCamera() : nullptr;
    Engine::Camera* cam = CameraInView(world);
    // A small stage drawn over the dialogue's world shows what the screen is about, as the hero on his own page: its
    // figures count as much as a button, where the town's or the battlefield's are its scenery.
    const float scenery = cam != world ? InSight::Button : InSight::World;
    const auto add = [&](const Engine::Rect& rect, float weight, int lines = 1, bool partly = false) {
        if (OnScreen(rect, screen)) keep.push_back({rect, weight, lines, partly});
    };
    const Engine::SceneObject* pointed = PointedAt();
    std::vector<std::string> allowed;
    if (system && system->IsRunning()) {
        const auto* wait = NextStep<EventWaitAction>(
            *system, [](const EventWaitAction& step) { return !step.AllowedInputObjects.empty(); });
        if (wait) allowed = wait->AllowedInputObjects;
    }
    if (pointed) {
        const Engine::Rect target = TargetRect(*pointed, cam);
        add(target, InSight::Target);
        // The finger that a coming step will show, where the words written before it must not stand: else the box
        // would move away from it under the player's eyes as it shows, and a tap meant for the box would land where
        // it stood. It counts as the shown finger does.
        if (const std::optional<Engine::Rect> hand = ComingHand()) add(*hand, InSight::Button);
        // The finger already shown, as one that points from before the speaker's first word, counts from that word:
        // a box placed without it would narrow for it a frame later, under the words being typed.
        if (const std::optional<Engine::Rect> hand = ShownHand()) add(*hand, InSight::Button);
    }
    // Behind the backdrop of a window, the rest of the screen is out of play, unless the dialogue asks for it.
    const Backdrop backdrop(Owner(), screen, pointed);
    // A panel kept whole counts as what must show, from the shadow of its frame to where the box's own shadow would
    // touch it: any corner of the box over it reads as run into it.
    const Engine::RectTransform* own = ShownPanel();
    const float ownScale = own && own->Size().x > 0 ? own->ScreenRect().Size.x / own->Size().x : 0.0f;
    const float ownBleed = own ? FrameBleed(*own, ownScale) : 0.0f;
    for (const KeptWhole* whole : Engine::Scenes().FindComponents<KeptWhole>()) {
        if (!whole->IsActiveAndEnabled()) continue;
        if (whole->SeenBy) {
            // On a stage: only while its camera draws it, and a window's backdrop does not hide it.
            if (!whole->SeenBy->IsActiveAndEnabled() || backdrop.HidesWorld()) continue;
            const Engine::Rect seen = TargetRect(whole->Owner(), whole->SeenBy.Get());
            if (seen.Size.x > 0 && seen.Size.y > 0)
                keep.push_back({.Rect = Grown(seen, ownBleed), .Weight = InSight::Target, .KeptWhole = true});
            continue;
        }
        const auto* image = whole->Owner().GetComponent<Engine::Image>();
        if (!image || backdrop.Hides(whole->Owner()) || Gone(whole->Owner())) continue;
        if (whole->FrameOnly) {
            AddWholeFrame(keep, *image, ownBleed);
            continue;
        }
        const Engine::RectTransform& transform = image->Transform();
        const float scale = transform.Size().x > 0 ? transform.ScreenRect().Size.x / transform.Size().x : 0.0f;
        // However large: it is no backdrop.
        keep.push_back({Grown(transform.ScreenRect(), image->Bleed * scale + ownBleed), InSight::Target});
    }
    // Whatever takes a tap: the interface's buttons, cards and slots, and the objects of the world. The battle's note
    // takes one too, to be put away, but what it shows is its words, which count as words below.
    for (Engine::IPointerHandler* handler : Engine::Scenes().FindComponents<Engine::IPointerHandler>()) {
        auto* component = dynamic_cast<Engine::Component*>(handler);
        if (!component || dynamic_cast<Engine::ScrollRect*>(handler)) continue;
        if (dynamic_cast<Korvex::Combat::BattleNoteTap*>(handler)) continue;
        const Engine::SceneObject& object = component->Owner();
        if (object.IsChildOf(Owner()) || !component->IsActiveAndEnabled() || !IsInterfaceObject(object)) continue;
        const bool asked = std::ranges::find(allowed, object.Name()) != allowed.end();
        // A bar that has faded out while the dialogue speaks, or fades out for it, is not there to be hidden, unless
        // the dialogue asks for it.
        if (Faded(object) || (!asked && Gone(object))) continue;
        if (!asked && backdrop.Hides(object)) continue;
        // A button that cannot be pressed yet counts too: it says what waits, as Embark does until the team is whole.
        add(TargetRect(object, cam), asked ? InSight::Target : InSight::Button);
    }
    // The world's objects stand behind the interface, and count for less than its labels, unless the dialogue asks
    // for them.
    for (Engine::Collider* collider :
         cam ? Engine::Scenes().FindComponents<Engine::Collider>() : std::vector<Engine::Collider*>{}) {
        if (!collider->IsActiveAndEnabled()) continue;
        const Engine::SceneObject& object = collider->Owner();
        const bool asked = std::ranges::find(allowed, object.Name()) != allowed.end();
        if (!asked && backdrop.HidesWorld()) continue;
        // The stage's figure is a picture: a box over its feet, where the screen leaves no other room, hides less of
        // it than of the words around it.
        add(TargetRect(object, cam), asked ? InSight::Target : scenery, 1, !asked && cam != world);
    }
    // What the world draws that reads as a label, as a bar on the war map; its figures count as its objects above.
    for (const InSight& thing : WorldInSight(cam, Owner())) {
        if (thing.Weight > InSight::World) add(thing.Rect, thing.Weight);
    }
    // A label whose words the shown line speaks of is what the line asks the player to look at.
    const std::string line = BodyText && BodyText->IsActiveAndEnabled() ? Engine::ToLower(BodyText->PlainText()) : "";
    const Engine::RectTransform* shownPanel = ShownPanel();
    const bool speaking = shownPanel && HubBox && &shownPanel->Owner() == HubBox.Get();
    // An icon says as much as a label: the picture on a card, a building's sign. Larger pictures are the screen's
    // panels and cards, which the box may cover but its speaker should not; a backdrop is too large to count.
    for (Engine::Image* image : Engine::Scenes().FindComponents<Engine::Image>()) {
        if (image->Owner().IsChildOf(Owner()) || !image->IsActiveAndEnabled() || image->Color.a < 0.05f) continue;
        if (!IsInterfaceObject(image->Owner()) || Gone(image->Owner())) continue;
        if (backdrop.Hides(image->Owner())) continue;
        const Engine::Rect rect = Engine::RectTransform::Of(image->Owner()).ScreenRect();
        const bool icon = rect.Size.x * rect.Size.y <= screen.x * screen.y * LargestIcon;
        // A plain patch of colour is a bar, as a progress bar's track and fill, when it is small; else a backing. A
        // picture drawn whole rather than nine-sliced shows something, as a card's emblem or the caravan's camel does,
        // and so does the plate of a title or a tag, a ribbon that carries nothing but its words.
        const std::optional<float> plate = image->Sprite ? PlateWeight(image->Owner()) : std::nullopt;
        const bool whole = image->Sprite && image->Sprite->Border == Engine::Vec4(0);
        // What it shows says less than words, unless it is what a button shows, as an arrow on its face.
        const float shows = OnAControl(image->Owner()) ? InSight::Label : InSight::Picture;
        if (image->Sprite || icon) add(rect, plate ? *plate : icon || whole ? shows : InSight::Panel);
        if (!plate && !icon) AddFrame(keep, *image, screen, speaking ? NamedIn(line, image->Owner()) : std::nullopt);
        const float share = rect.Size.x * rect.Size.y / (screen.x * screen.y);
        if (image->Sprite && !whole && !plate && share > LargestShare && share <= LargestWindow)
            keep.push_back({rect, InSight::Panel});
    }
    for (Engine::Text* text : Engine::Scenes().FindComponents<Engine::Text>()) {
        if (text->Owner().IsChildOf(Owner()) || !text->IsActiveAndEnabled()) continue;
        const std::string said = Engine::ToLower(text->PlainText());
        if (said.empty() || backdrop.Hides(text->Owner())) continue;
        // Words faded out, as a curtain's once it has lifted, are not there to be hidden.
        if (text->Color.a < 0.05f || Gone(text->Owner())) continue;
        const bool named = Names(line, said);
        // Each line of a list, as of a draw's chances, is read by itself.
        const int lines = dynamic_cast<const Engine::WorldText*>(text) ? 1 : std::max(text->Layout().LineCount, 1);
        for (const Engine::Rect& label : TargetLabels(text->Owner(), cam))
            add(label, named ? InSight::Target : WordsWeight(*text), named ? 1 : lines);
    }
    return keep;
}

std::optional<Engine::Rect> DialogueBox::ShownHand() const {
    if (!TapHere || !TapHere->Owner().ActiveInHierarchy() || !TapHere->Hand || !TapHere->Hand->ActiveInHierarchy())
        return std::nullopt;
    return Engine::RectTransform::Of(*TapHere->Hand).ScreenRect();
}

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
    const bool worded =
        BodyText && !BodyText->GetText().empty() && BodyText->MaxVisibleCharacters > 0 && !WaitsForTheTown();
    for (Engine::SceneObject* panel : {tip, HubBox.Get(), CombatBox.Get()}) {
        auto* group = panel ? panel->GetComponent<Engine::CanvasGroup>() : nullptr;
        if (!group) continue;
        const bool shown = worded && BodyText->Owner().IsChildOf(*panel);
        group->Alpha = shown ? 1.0f : 0.0f;
        group->Interactable = shown;
    }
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
    const Engine::SceneObject* over = Backdrop(Owner(), Engine::Vec2(Engine::App().ScreenSize()), PointedAt()).Front();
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
    for (const FigurePlace& figure : speaker ? FigurePlaces(0) : std::vector<FigurePlace>{}) {
        PutFigure(figure);
        if (const auto rect = figure.Scale > 0 ? FigureRect() : std::nullopt) figures.push_back(*rect);
    }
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
