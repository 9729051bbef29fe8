// CombatVisualiser: where the battle's line of notes stands, clear of the field's foot, of an armed ability's plate and
// of a speaker's box, and the notes that find no room there.
#include <algorithm>
#include <limits>
#include <utility>

#include "combat/hud/controls/ability_toggle.h"
#include "combat/hud/touch/drawn_figures.h"
#include "combat/scene/combat_camera.h"
#include "combat/scene/combat_visualiser.h"
#include "combat/simulation/arena/korvex_grid_cell.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "combat/visuals/entities/prop_visuals.h"
#include "core/core_manager.h"
#include "core/services/i_dialogue_system.h"
#include "engine/application/application.h"
#include "engine/async/clock.h"
#include "engine/base/rectangles.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/renderer.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "presentation/ui/tweeners/simple_tweener.h"

namespace Korvex::Combat {

using Studio::Core::CoreManager;

std::optional<float> CombatVisualiser::FieldFootOnScreen(const Engine::Rect& across, bool withRim) const {
    if (!Camera || !CombatSimulator || !CombatSimulator->GridSystem) return std::nullopt;
    std::optional<float> foot;
    for (const Engine::Ref<KorvexGridCell>& cell : CombatSimulator->GridSystem->Cells()) {
        if (!cell || cell->InDeadzone()) continue;
        float left = std::numeric_limits<float>::max(), right = std::numeric_limits<float>::lowest();
        float low = std::numeric_limits<float>::max();
        bool seen = true;
        // The tile is a slab, whose near side shows below the cell's outline.
        const TileVisual* tile = TileVisualOf(cell.Get());
        const float under =
            tile && tile->TileMeshRenderer ? std::min(tile->TileMeshRenderer->WorldBounds().Min.y, 0.0f) : 0.0f;
        for (const Engine::Vec2& corner : cell->Vertices) {
            const Engine::Vec3 point = Camera->WorldToScreenPoint(Engine::Vec3(corner.x, under, corner.y));
            if (point.z <= 0) seen = false;
            left = std::min(left, point.x);
            right = std::max(right, point.x);
            low = std::min(low, point.y);
        }
        if (!seen || right <= across.Min.x || left >= across.Max().x) continue;
        foot = foot ? std::min(*foot, low) : low;
    }
    // And what stands on it, or lies there, or would at its rim.
    for (const Engine::Rect& rect : FieldUnderNotes(withRim)) {
        if (rect.Max().x <= across.Min.x || rect.Min.x >= across.Max().x) continue;
        foot = foot ? std::min(*foot, rect.Min.y) : rect.Min.y;
    }
    return foot;
}

std::vector<Engine::Rect> CombatVisualiser::FieldUnderNotes(bool withRim) const {
    std::vector<Engine::Rect> field = FieldOnScreen();
    if (!Camera) return field;
    // A fallen figure lies a while where it fell before it fades, as the note that says who fell is read.
    for (const auto& [uid, visual] : InstantiatedEntitiesByUID_) {
        if (!visual || !visual->HasFlag(EntityVisualFlag::DeathAnimPlaying) || !visual->Owner().ActiveInHierarchy())
            continue;
        if (const std::optional<Engine::Rect> body = DrawnOnScreen(*visual, *Camera)) field.push_back(*body);
    }
    if (CombatCamera && withRim)
        for (const Engine::Rect& reach : CombatCamera->RimReachOnScreen()) field.push_back(reach);
    return field;
}

std::optional<Engine::Rect> CombatVisualiser::ArmedPlateOnScreen() const {
    if (!AbilityToggle || !AbilityToggle->Toggle || !AbilityToggle->Toggle->IsOn()) return std::nullopt;
    // The plate stands for both of the ability's looks, the kind and the harmful, which move with it, shown or not.
    Engine::SceneObject* plate = AbilityToggle->ArmedPlate.Get();
    if (!plate) return std::nullopt;
    return Engine::RectTransform::Of(*plate).ScreenRect();
}

namespace {

/// Between the line of notes and what it keeps clear of, in the interface's units.
constexpr float NoteGap = 12.0f;

bool OverlapsAny(const Engine::Rect& rect, const std::vector<Engine::Rect>& others) {
    return std::ranges::any_of(others, [&](const Engine::Rect& other) { return Engine::Overlap(rect, other, 0.0f); });
}

}  // namespace

std::optional<Engine::Rect> CombatVisualiser::RoomBesideTheField(float scale,
                                                                 const std::optional<Engine::Rect>& panel) const {
    const Engine::Vec2 screen(Engine::App().ScreenSize());
    const float gap = NoteGap * scale;
    // A share of the screen's height, where the band stands, grown up from its foot by its words.
    const float height = screen.y * LowestShare - gap;
    const float narrowest = (panel ? NarrowestNoteBySpeaker : NarrowestNote) * scale;
    std::vector<Engine::Rect> blocking = FieldUnderNotes(!panel);
    if (CombatCamera)
        for (const Engine::Rect& part : CombatCamera->HudObstacleRects()) blocking.push_back(part);
    if (panel) blocking.push_back(*panel);
    const auto roomFrom = [&](float foot) -> std::optional<Engine::Rect> {
        std::vector<std::pair<float, float>> taken;
        for (const Engine::Rect& rect : blocking)
            if (rect.Min.y < foot + height && rect.Max().y > foot)
                taken.emplace_back(rect.Min.x - gap, rect.Max().x + gap);
        std::ranges::sort(taken);
        // The stretches left free, each from where it begins to its width.
        std::vector<std::pair<float, float>> free;
        float from = gap;
        for (const auto& [left, right] : taken) {
            if (left > from) free.emplace_back(from, left - from);
            from = std::max(from, right);
        }
        if (screen.x - gap > from) free.emplace_back(from, screen.x - gap - from);
        // The widest stretch, on the side of the screen where the last note beside the field stood while one there is
        // wide enough: notes that flit from one side to the other from one blow to the next are looked for each time.
        float widest = 0, widestFrom = 0;
        for (const bool sameSide : {true, false}) {
            for (const auto& [start, width] : free) {
                const bool left = start + width / 2 < screen.x / 2;
                if (sameSide && (!BesideOnTheLeft_ || left != *BesideOnTheLeft_)) continue;
                if (width > widest) widest = width, widestFrom = start;
            }
            if (widest >= narrowest) break;
            widest = 0;
        }
        if (widest < narrowest) return std::nullopt;
        const float width = std::min(widest, NoteHomeWidth_ * scale);
        return Engine::Rect{{widestFrom + (widest - width) / 2, foot}, {width, height}};
    };
    // At the screen's foot; beside a speaker's box that stands there too, or above it, where it leaves no room.
    if (const std::optional<Engine::Rect> room = roomFrom(gap)) return room;
    if (!panel || panel->Min.y >= gap + height) return std::nullopt;
    const float abovePanel = panel->Max().y + gap;
    if (abovePanel + height > screen.y) return std::nullopt;
    return roomFrom(abovePanel);
}

CombatVisualiser::NotePlacing CombatVisualiser::PlaceNote(std::optional<float> height,
                                                          const std::optional<Engine::Rect>& panel) const {
    NotePlacing placing;
    if (!InfoTextFader || !NoteHome_) return placing;
    Engine::RectTransform& band = Engine::RectTransform::Of(InfoTextFader->Owner());
    // Where the band would stand at home, from where it stands now, without moving it there and back every frame.
    const Engine::Rect now = band.ScreenRect();
    const float scale = band.Size().y > 0 ? now.Size.y / band.Size().y : 0.0f;
    placing.Width = NoteHomeWidth_;
    // The band grows upwards from its foot with its words, and is centred on its place. While play waits for the note,
    // the line under its foot that says how to go on is part of it: the two stand clear of the screen's foot, the
    // speaker's box and the armed plate together, so that the line is read whole wherever the band goes.
    const float homeWidth = NoteHomeWidth_ * scale;
    const float drop = GoOnLineDrop() * scale;
    const Engine::Rect home{Engine::Vec2(now.Min.x + (now.Size.x - homeWidth) / 2, now.Min.y - drop) +
                                (*NoteHome_ - band.AnchoredPosition()) * scale,
                            {homeWidth, height.value_or(now.Size.y) + drop}};
    Engine::Vec2& place = placing.Place;
    place = *NoteHome_;
    if (scale <= 0) return placing;
    const float gap = NoteGap * scale;
    // As wide as the band stands there: beside the field it is narrower than at home.
    const auto at = [&] {
        const float width = placing.Width * scale;
        const Engine::Vec2 min = home.Min + (place - *NoteHome_) * scale;
        return Engine::Rect{{min.x + (home.Size.x - width) / 2, min.y}, {width, home.Size.y}};
    };
    // A camera that shows the whole field from above, as auto-play's does, brings its near row down to the band:
    // the band then stands below the field, as low as the screen's foot lets it.
    if (const std::optional<float> foot = FieldFootOnScreen(home, !panel); foot && home.Max().y > *foot - gap) {
        const float down = std::max(*foot - gap - home.Max().y, gap - home.Min.y);
        if (down < 0) place.y += down / scale;
    }
    const Engine::Vec2 screen(Engine::App().ScreenSize());
    const auto standBeside = [&] {
        const std::optional<Engine::Rect> beside = RoomBesideTheField(scale, panel);
        if (!beside) return;
        placing.Width = beside->Size.x / scale;
        placing.BesideOnTheLeft = beside->Min.x + beside->Size.x / 2 < screen.x / 2;
        place.x = NoteHome_->x + (beside->Min.x + beside->Size.x / 2 - (home.Min.x + home.Size.x / 2)) / scale;
        place.y = NoteHome_->y + (beside->Min.y - home.Min.y) / scale;
    };
    // Where the field reaches the screen's foot even so, as on a wide screen, the band stands beside it, narrower and
    // taller, rather than over its near rows: those are cells that the player must see.
    const std::vector<Engine::Rect> field = FieldUnderNotes(!panel);
    if (!panel && OverlapsAny(at(), field)) standBeside();
    if (panel && Engine::Overlap(at(), *panel, 0.0f)) {
        // Above the panel while it stands at the foot of the screen, below it while it stands at the head: a note
        // said while someone speaks is read beside the words, not under them.
        const float up = panel->Max().y + gap - at().Min.y;
        const float down = panel->Min.y - gap - at().Max().y;
        if (at().Max().y + up <= screen.y)
            place.y += up / scale;
        else if (at().Min.y + down >= 0)
            place.y += down / scale;
    }
    // A band that the panel pushes onto the field stands beside the field rather, clear of the panel too, where the
    // screen is wide enough: set aside for the panel, a note being read would go before it had been read once.
    if (panel && OverlapsAny(at(), field)) standBeside();
    // While someone speaks the field is what they speak of: a band that the panel pushes onto its cells or figures has
    // no room there, nor one that finds no room above or below the panel.
    if (panel) {
        placing.ClearOfPanel = !Engine::Overlap(at(), *panel, 0.0f);
        placing.Clear = placing.ClearOfPanel && !OverlapsAny(at(), field);
    }
    // The armed ability's plate stands by its button at the screen's foot, where the note does: a note said while
    // it is armed, such as why a target is out of its reach, steps aside of it to the side with room, or above it
    // where the screen's width leaves none.
    if (const std::optional<Engine::Rect> plate = ArmedPlateOnScreen()) {
        const Engine::Rect beside = at();
        if (Engine::Overlap(beside, *plate, gap)) {
            const float left = plate->Min.x - gap - beside.Max().x;
            const float right = plate->Max().x + gap - beside.Min.x;
            if (beside.Min.x + left >= gap)
                place.x += left / scale;
            else if (beside.Max().x + right <= screen.x - gap)
                place.x += right / scale;
            else if (const float up = plate->Min.y - gap - beside.Max().y; beside.Min.y + up >= 0)
                place.y += up / scale;
        }
    }
    return placing;
}

bool CombatVisualiser::NoteHasRoom(const std::string& note) const {
    if (!InfoTextFader || !NoteHome_) return true;
    auto* dialogue = CoreManager::Dialogue();
    if (!dialogue || !dialogue->ShownPanelRect()) return true;
    // The band fits its words, which it holds between its margins: with the note's words in place of those it shows,
    // it is as much taller or shorter as they are.
    Engine::RectTransform& band = Engine::RectTransform::Of(InfoTextFader->Owner());
    float height = band.Size().y;
    if (InfoText) height += InfoText->HeightOf(note) - InfoText->HeightOf(InfoText->GetText());
    const float scale = band.Size().y > 0 ? band.ScreenRect().Size.y / band.Size().y : 0.0f;
    // A box that is up but not drawn yet is counted: a note said now would be set aside a frame later.
    return PlaceNote(height * scale, dialogue->ShownPanelRect()).Clear;
}

void CombatVisualiser::SetTheNoteAside(const NotePlacing& placing) {
    if (!InfoText || ShownNote_.empty() || InfoText->GetText() != ShownNote_ || !ShownIsNote_) return;
    // A refused press said over the note being read keeps its words, which are short, and the note alone is set
    // aside, to be told again once there is room: set aside together, the press would seem answered by nothing.
    if (ShownIsRefusal_ && !NoteUnderRefusal_.empty() && !RefusalWords_.empty() &&
        ShownNote_.ends_with(NoteUnderRefusal_)) {
        const std::string under = std::exchange(NoteUnderRefusal_, {});
        const std::string words = std::exchange(RefusalWords_, {});
        AnswerThePlayer(words);
        ShownIsRefusal_ = true;
        WaitForRoom(under);
        if (!std::exchange(ShowingWaitingTexts_, true)) ShowWaitingTextsAsync().Forget();
        return;
    }
    const std::string note = ShownNote_;
    const bool read = Engine::Time().ScaledTime() >= NoteReadBy_;
    // A note said at once answers what the player has just done, and is read as it happens or not at all: it stands
    // above the box, over the field if need be, and goes only where the box would cover it. One that has been read is
    // already fading. A mark's note is said only while its mark shows: one that the box pushes onto the field is left
    // untold, for a later mark of its kind to say.
    const bool stays = (ShownAtOnce_ && !ShownIsMark_) || read;
    if (stays && placing.ClearOfPanel) return;
    // Only who fell is not left untold: it waits for room, as a note said later does.
    const bool owed = !read && FallNotes_.contains(note);
    WithdrawInfoText(note);
    InfoText->SetText("");
    // Left for a later mark, which tells it as this one would have.
    if (ShownIsMark_ && !read && !KeptAsRead(note)) ForgetTold(ShownMarkKey_);
    if ((stays && !owed) || ShownIsMark_) return;
    // The ground's note is said again by its own rule, once its cells show and it finds room.
    if (note == SaidGroundText_) return;
    WaitForRoom(note);
    if (!std::exchange(ShowingWaitingTexts_, true)) ShowWaitingTextsAsync().Forget();
}

// Set aside for a speaker's box before it could be read, a note has not been told: it waits until there is room, and
// keeps its telling, the first or the last. Counted as a telling, a note set aside on its first came back on its last,
// which a note said at once may take away for good, and so was never read.
void CombatVisualiser::WaitForRoom(const std::string& note) {
    if (KeptAsRead(note)) return;
    if (std::ranges::any_of(WaitingTexts_, [&](const WaitingText& waiting) { return waiting.Text == note; })) return;
    WaitingTexts_.push_front({note, true});
}

void CombatVisualiser::TellAgainLater(const std::string& note) {
    // Read already, it is done with.
    if (KeptAsRead(note)) return;
    // Each cut was once a new telling, turns later, enemy turns too: a note of a word explained once would stand on
    // the screen three or four times in a battle when notes came thick. Whether a note said at once cut it short, or a
    // later mark of its kind told it, the second telling is the last.
    if (std::ranges::any_of(WaitingTexts_, [&](const WaitingText& waiting) { return waiting.Text == note; })) return;
    // Who fell is told until it is read: a hero missed from the field with no word is taken for a fault.
    if (FallNotes_.contains(note)) return WaitingTexts_.push_front({note, true});
    if (!MayTellAgain(note)) return TellNoMore(note);
    WaitingTexts_.push_front({note, true});
}

float CombatVisualiser::GoOnLineDrop() const {
    if (!NoteGoOn || !NoteGoOn->ActiveSelf() || !InfoTextFader) return 0.0f;
    Engine::SceneObject* line = NoteGoOn->FindChild("NoteGoOnLine");
    if (!line) return 0.0f;
    // From the band's foot to the line's, in the band's own units: the line hangs from the foot of the band.
    const Engine::RectTransform& rect = Engine::RectTransform::Of(*line);
    return std::max(0.0f, rect.Size().y * rect.Pivot().y - rect.AnchoredPosition().y);
}

void CombatVisualiser::KeepNoteClear() {
    if (!InfoTextFader) return;
    Engine::RectTransform& band = Engine::RectTransform::Of(InfoTextFader->Owner());
    if (!NoteHome_) NoteHome_ = band.AnchoredPosition(), NoteHomeWidth_ = band.Size().x;
    // Beside a speaker's panel once it is drawn: a note that stepped aside for a box still clear would be seen to hop
    // away from nothing.
    auto* dialogue = CoreManager::Dialogue();
    const NotePlacing placing = PlaceNote(std::nullopt, dialogue ? dialogue->DrawnPanelRect() : std::nullopt);
    if (placing.BesideOnTheLeft) BesideOnTheLeft_ = placing.BesideOnTheLeft;
    if (band.AnchoredPosition() != placing.Place) band.SetAnchoredPosition(placing.Place);
    if (placing.Width > 0 && band.Size().x != placing.Width) band.SetSize(0, placing.Width);
    // Beside the field the band is narrower than the line is authored: the line keeps within the band.
    if (Engine::SceneObject* line = NoteGoOn ? NoteGoOn->FindChild("NoteGoOnLine") : nullptr) {
        Engine::RectTransform& rect = Engine::RectTransform::Of(*line);
        if (!GoOnLineWidth_) GoOnLineWidth_ = rect.Size().x;
        const float width = std::min(*GoOnLineWidth_, band.Size().x);
        if (rect.Size().x != width) rect.SetSize(0, width);
    }
    const bool noteShown = InfoText && !ShownNote_.empty() && InfoText->GetText() == ShownNote_;
    if (noteShown && !placing.Clear) SetTheNoteAside(placing);
}

}  // namespace Korvex::Combat
