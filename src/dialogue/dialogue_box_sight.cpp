// What the screen behind the dialogue box shows that the box should leave in sight, and how much hiding each thing
// costs: what the dialogue's finger points at and the objects its next step lets through, the window in front and its
// frame, the screen's buttons, labels and pictures, and the world's objects behind the interface.
#include <algorithm>
#include <unordered_map>

#include "combat/scene/battle_note_tap.h"
#include "core/core_manager.h"
#include "dialogue/box_placing.h"
#include "dialogue/dialogue_box.h"
#include "dialogue/dialogue_system.h"
#include "dialogue/generic_actions.h"
#include "dialogue/hints/hint_point.h"
#include "dialogue/hints/kept_in_sight.h"
#include "dialogue/hints/kept_place.h"
#include "dialogue/hints/kept_whole.h"
#include "dialogue/window_aside.h"
#include "engine/application/application.h"
#include "engine/base/text.h"
#include "engine/render/camera.h"
#include "engine/render/collider.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_tree.h"
#include "engine/ui/world_text.h"
#include "presentation/ui/tweeners/simple_tweener.h"
#include "widgets/town_overlay.h"

namespace Studio::Dialogue {

namespace {

using namespace BoxPlacing;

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
    // The border is sliced from the picture as it is drawn, bleed and all. The band reaches `by` past its inner edge
    // too, so that a box's own frame, drawn that far beyond its rectangle, stays off the border.
    const Engine::Rect sliced = Grown(rect, image.Bleed * scale);
    const Engine::Vec2 low = sliced.Min - Engine::Vec2(by), high = sliced.Max() + Engine::Vec2(by);
    const Engine::Vec2 innerLow = sliced.Min + Engine::Vec2(side.x, side.y) + Engine::Vec2(by);
    const Engine::Vec2 innerHigh = sliced.Max() - Engine::Vec2(side.z, side.w) - Engine::Vec2(by);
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

/// Whether the running dialogue puts its box away before it comes to `step`.
bool HidesTheBoxBefore(const DialogueSystem& system, const DialogueAction* step) {
    const Dialogue* dialogue = system.CurrentDialogue();
    if (!dialogue || !step) return false;
    for (size_t index = std::max(system.CurrentActionIdx(), 0); index < dialogue->Actions.size(); ++index) {
        const DialogueAction* next = dialogue->Actions[index].Get();
        if (next == step) return false;
        if (dynamic_cast<const HideBoxAction*>(next)) return true;
    }
    return false;
}

}  // namespace

const Engine::SceneObject* DialogueBox::WindowInFront() const {
    return Backdrop(Owner(), Engine::Vec2(Engine::App().ScreenSize()), PointedAt()).Front();
}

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
    // Whether the box is put away before that step: what it lets through is then the care of the tip that asks for it.
    bool allowedLater = false;
    if (system && system->IsRunning()) {
        const auto* wait = NextStep<EventWaitAction>(
            *system, [](const EventWaitAction& step) { return !step.AllowedInputObjects.empty(); });
        if (wait) allowed = wait->AllowedInputObjects;
        allowedLater = HidesTheBoxBefore(*system, wait);
    }
    const Engine::RectTransform* shownPanel = ShownPanel();
    const bool speaking = shownPanel && HubBox && &shownPanel->Owner() == HubBox.Get();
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
    // Where a bar of the town that has gone while its speaker speaks comes back once he is done: his box keeps clear
    // of it as of the bar's buttons, else the bar came back where the box stood and read as taking its place.
    if (speaking && InTheTown()) {
        for (const KeptPlace* place : Engine::Scenes().FindComponents<KeptPlace>()) {
            if (!place->IsActiveAndEnabled() || !Gone(place->Owner()) || backdrop.Hides(place->Owner())) continue;
            add(Engine::RectTransform::Of(place->Owner()).ScreenRect(), InSight::Button);
        }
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
        // A building that the tip after a speaker of the town lets through, as his words lead to it, is the town's
        // scenery while he speaks: kept clear of it, his box narrowed beside it and rose into the middle of the screen.
        const bool asked =
            std::ranges::find(allowed, object.Name()) != allowed.end() && !(speaking && allowedLater && InTheTown());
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

}  // namespace Studio::Dialogue
