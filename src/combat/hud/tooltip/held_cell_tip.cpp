/*
 * Shows a text box near a held cell, placed where it covers the least, and takes it away after a
 * reading time or at the next press. Show sets the text and the deadline, fits the box to the
 * words and places it; each late update then asks the caller's function for the room again and
 * places the box anew. Hiding only ends the shown state: the updates that follow fade the box out
 * and then empty the text.
 */
#include "combat/hud/tooltip/held_cell_tip.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/async/clock.h"
#include "engine/base/rectangles.h"
#include "engine/input/input_system.h"
#include "engine/reflect/type.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Korvex::Combat {

namespace {

/// How much a place hides: the kept parts first, then the figures, then how far it stands from the cell held.
struct Hiding {
    int Kept = 0;
    int Figures = 0;
    float Distance = 0;

    // Distance is left out, so a box already on the screen is not moved merely to stand nearer the
    // cell.
    bool HidesNoMoreThan(const Hiding& other) const {
        return std::tie(Kept, Figures) <= std::tie(other.Kept, other.Figures);
    }
    // One kept part outweighs any number of figures: 0 kept and 3 figures come before 1 kept and 0
    // figures, whatever the distances.
    bool operator<(const Hiding& other) const {
        return std::tie(Kept, Figures, Distance) < std::tie(other.Kept, other.Figures, other.Distance);
    }
};

// The inner max keeps the upper bound from falling below the lower, which std::clamp requires: a
// box 90 wide on a screen from 0 to 100 with a gap of 10 gets 10 for both bounds and starts there.
Engine::Rect Inside(Engine::Rect box, const Engine::Rect& screen, float gap) {
    box.Min.x =
        std::clamp(box.Min.x, screen.Min.x + gap, std::max(screen.Min.x + gap, screen.Max().x - gap - box.Size.x));
    box.Min.y =
        std::clamp(box.Min.y, screen.Min.y + gap, std::max(screen.Min.y + gap, screen.Max().y - gap - box.Size.y));
    return box;
}

std::optional<Hiding> HidingAt(const Engine::Rect& box, const HeldTipRoom& room, float gap) {
    // Never on the cell held, nor so near it that the two read as one.
    if (Engine::Overlap(box, room.Held, -gap)) return std::nullopt;
    Hiding hiding;
    for (const Engine::Rect& kept : room.Kept) hiding.Kept += Engine::Overlap(box, kept, 0.0f) ? 1 : 0;
    for (const Engine::Rect& figure : room.Figures) hiding.Figures += Engine::Overlap(box, figure, 0.0f) ? 1 : 0;
    const Engine::Vec2 apart = box.Center() - room.Held.Center();
    hiding.Distance = std::hypot(apart.x, apart.y);
    return hiding;
}

}  // namespace

Engine::Rect PlaceHeldTip(Engine::Vec2 size, const HeldTipRoom& room, float gap, std::optional<Engine::Vec2> now) {
    const Engine::Rect& held = room.Held;
    std::vector<Engine::Rect> places;
    // Beside the cell first, on each of its sides and at its corners.
    const float left = held.Min.x - gap - size.x, right = held.Max().x + gap;
    const float below = held.Min.y - gap - size.y, above = held.Max().y + gap;
    const float middleX = held.Center().x - size.x / 2, middleY = held.Center().y - size.y / 2;
    for (const float x : {middleX, left, right})
        for (const float y : {above, below, middleY}) places.push_back({{x, y}, size});
    // Then anywhere on the screen, in steps of a share of the box.
    const float stepX = std::max(size.x / 4, 8.0f), stepY = std::max(size.y / 2, 8.0f);
    // The floor of 8 under the steps keeps both loops advancing even for a box without size. A box
    // larger than the screen adds no place here.
    for (float y = room.Screen.Min.y; y <= room.Screen.Max().y - size.y; y += stepY)
        for (float x = room.Screen.Min.x; x <= room.Screen.Max().x - size.x; x += stepX)
            places.push_back({{x, y}, size});
    std::optional<Engine::Rect> best;
    std::optional<Hiding> least;
    for (const Engine::Rect& place : places) {
        const Engine::Rect box = Inside(place, room.Screen, gap);
        const std::optional<Hiding> hiding = HidingAt(box, room, gap);
        // Strictly less, so among equal places the earliest in the list wins.
        if (hiding && (!least || *hiding < *least)) best = box, least = hiding;
    }
    // The present place wins ties, which keeps the box from hopping about: hiding one figure, it
    // stays while the best place also hides one, and moves once some place hides none.
    if (now) {
        const Engine::Rect stays = Inside({*now, size}, room.Screen, gap);
        const std::optional<Hiding> hiding = HidingAt(stays, room, gap);
        if (hiding && (!least || hiding->HidesNoMoreThan(*least))) return stays;
    }
    // A screen too small to hold it anywhere apart from the cell: above the cell, as near as it fits.
    return best.value_or(Inside({{middleX, above}, size}, room.Screen, gap));
}

void HeldCellTip::Describe(Engine::Type<HeldCellTip>& type) {
    type.Field("Text", &HeldCellTip::Text, Engine::Required);
    type.Field("Look", &HeldCellTip::Look, Engine::Required);
    type.Field("CharactersReadPerSecond", &HeldCellTip::CharactersReadPerSecond);
    type.Field("ShortestSeconds", &HeldCellTip::ShortestSeconds);
    type.Field("FadeTime", &HeldCellTip::FadeTime);
    type.Field("Gap", &HeldCellTip::Gap);
}

void HeldCellTip::OnWake() {
    if (Look && !Shown_) Look->Alpha = 0;
}

void HeldCellTip::Show(const std::string& text, std::function<std::optional<HeldTipRoom>()> room) {
    Room_ = std::move(room);
    ShownText_ = text;
    if (Text) Text->SetText(text);
    Shown_ = true;
    // The first placing of a new text must not favour the spot where the last one stood.
    Placed_ = false;
    // Remembered so that a press in this same frame does not close the box at once.
    ShownInFrame_ = Engine::Time().FrameCount();
    const int characters = Text ? Text->CharacterCount() : static_cast<int>(text.size());
    const double reading = CharactersReadPerSecond > 0 ? characters / static_cast<double>(CharactersReadPerSecond) : 0;
    // With 15 characters a second and a shortest time of 3 seconds, 120 characters stay for 8
    // seconds and 30 characters for 3.
    Until_ = Engine::Time().UnscaledTime() + std::max(static_cast<double>(ShortestSeconds), reading);
    if (Look) Look->Alpha = 0;
    FitHeight();
    Place();
}

void HeldCellTip::Hide() {
    if (!Shown_) return;
    Shown_ = false;
    ShownText_.clear();
    Room_ = nullptr;
}

// The width is set and laid out first, because the height the words need depends on where they
// wrap. What the box adds around them is then measured and kept: a box 80 high around words 60
// high adds 20, so words that need 90 make it 110.
void HeldCellTip::FitHeight() {
    if (!Text) return;
    Engine::RectTransform& box = Engine::RectTransform::Of(Owner());
    Engine::RectTransform& words = Engine::RectTransform::Of(Text->Owner());
    if (!Width_) Width_ = box.Size().x;
    box.SetSize(0, *Width_);
    box.RebuildLayout();
    const float around = box.Size().y - words.Size().y;
    box.SetSize(1, Text->PreferredLength(1).value_or(0.0f) + around);
    box.RebuildLayout();
}

void HeldCellTip::Place() {
    const std::optional<HeldTipRoom> room = Room_ ? Room_() : std::nullopt;
    if (!room) return;
    Engine::RectTransform& box = Engine::RectTransform::Of(Owner());
    const Engine::Rect at = box.ScreenRect();
    if (box.Size().x <= 0 || at.Size.x <= 0) return;
    // Placing works in screen units, the anchored position in the box's own: at a scale of 2, a
    // gap of 12 counts as 24 on the screen, and a move of 50 there shifts the anchor by 25.
    const float scale = at.Size.x / box.Size().x;
    const Engine::Rect place =
        PlaceHeldTip(at.Size, *room, Gap * scale, Placed_ ? std::optional<Engine::Vec2>(at.Min) : std::nullopt);
    Placed_ = true;
    if (place.Min != at.Min) box.SetAnchoredPosition(box.AnchoredPosition() + (place.Min - at.Min) / scale);
}

void HeldCellTip::OnUpdate() {
    if (Shown_ && ((Engine::Input().WasPressed() && Engine::Time().FrameCount() != ShownInFrame_) ||
                   Engine::Time().UnscaledTime() >= Until_))
        Hide();
    if (!Look) return;
    const float step = FadeTime > 0 ? Engine::Time().UnscaledDeltaTime() / FadeTime : 1.0f;
    Look->Alpha = std::clamp(Look->Alpha + (Shown_ ? step : -step), 0.0f, 1.0f);
    // The words stay until the fade has ended, so the box does not go blank while it can still be
    // seen.
    if (!Shown_ && Look->Alpha <= 0 && Text && !Text->GetText().empty()) Text->SetText("");
}

void HeldCellTip::OnLateUpdate() {
    if (Shown_) Place();
}

}  // namespace Korvex::Combat
