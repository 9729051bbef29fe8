// The speech bubble over the figure that a dialogue speaks to or of.

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "combat/hud/canvas_health_bar_controller.h"
#include "combat/hud/field_cover.h"
#include "combat/hud/touch/drawn_figures.h"
#include "combat/scene/combat_camera.h"
#include "combat/scene/combat_visualiser.h"
#include "combat/scene/speech_bubble_placement.h"
#include "combat/simulation/arena/korvex_arena_grid.h"
#include "combat/simulation/arena/korvex_grid_cell.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/rooms/room_instance.h"
#include "combat/visuals/entities/board_feature_note.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "combat/visuals/entities/prop_visuals.h"
#include "core/core_manager.h"
#include "core/services/i_dialogue_system.h"
#include "engine/application/application.h"
#include "engine/base/rectangles.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/renderers/renderer.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"

namespace Korvex::Combat {

namespace {

/// The figure that stands on the cell, if any.
const EntityVisualBase* FigureOn(const KorvexGridCell& cell) {
    for (const Engine::Ref<KorvexEntityBase>& entity : cell.OccupyingEntities) {
        if (entity && entity.As<Combatant>()) return entity->VisualEntity.As<EntityVisualBase>();
    }
    return nullptr;
}

/// What the camera shows of a piece of the field's scenery: the box around its drawn triangles.
std::optional<Engine::Rect> PieceOnScreen(const Engine::SceneObject& piece, const Engine::Camera& camera) {
    std::optional<Engine::Rect> seen;
    for (const Engine::MeshRenderer* renderer : piece.GetComponentsInChildren<Engine::MeshRenderer>()) {
        if (!renderer->IsActiveAndEnabled()) continue;
        if (const std::optional<Engine::Rect> drawn = DrawnOnScreen(*renderer, camera))
            seen = seen ? Engine::Union(*seen, *drawn) : *drawn;
    }
    return seen;
}

/// Whether the object stands within the cell, which is two units wide.
bool StandsOn(const Engine::SceneObject& object, const KorvexGridCell& cell) {
    const Engine::Vec3 apart = object.Position() - cell.WorldPosition;
    return std::abs(apart.x) < 1.0f && std::abs(apart.z) < 1.0f;
}

/// A box that the cell's floor fills on the screen: between its corners' middle two places on each axis, which keeps
/// inside the slanting sides of a cell seen in perspective, and so off the cells beside it.
std::optional<Engine::Rect> CellOnScreen(const KorvexGridCell& cell, const Engine::Camera& camera) {
    std::array<float, 4> across{}, up{};
    Engine::Vec2 middle(0);
    for (int index = 0; index < 4; ++index) {
        const Engine::Vec3 at =
            cell.WorldPosition + Engine::Vec3(index & 1 ? 1.0f : -1.0f, 0, index & 2 ? 1.0f : -1.0f);
        const Engine::Vec3 seen = camera.WorldToScreenPoint(at);
        if (seen.z <= 0) return std::nullopt;
        across[index] = seen.x;
        up[index] = seen.y;
        middle += Engine::Vec2(seen) * 0.25f;
    }
    std::ranges::sort(across);
    std::ranges::sort(up);
    Engine::Vec2 low{across[1], up[1]}, high{across[2], up[2]};
    // A cell seen corner first has no such box: the middle of its span stands for it.
    if (high.x - low.x < (across[3] - across[0]) * 0.25f) {
        low.x = middle.x - (across[3] - across[0]) * 0.125f;
        high.x = middle.x + (across[3] - across[0]) * 0.125f;
    }
    if (high.y - low.y < (up[3] - up[0]) * 0.25f) {
        low.y = middle.y - (up[3] - up[0]) * 0.125f;
        high.y = middle.y + (up[3] - up[0]) * 0.125f;
    }
    return Engine::Rect{low, high - low};
}

std::optional<Engine::Rect> ShownBar(const CanvasHealthBarController* bar) {
    if (!bar || !bar->IsActiveAndEnabled() || !bar->HealthbarRoot || !bar->HealthbarRoot->Owner().ActiveInHierarchy())
        return std::nullopt;
    return bar->HealthbarRoot->ScreenRect();
}

}  // namespace

void CombatVisualiser::ShowSpeechBubble(KorvexGridCell& cell) {
    SpeakersCell_ = &cell;
    if (SpeechBubble) {
        SpeechBubble->SetActive(true);
        PositionSpeechBubble();
    }
    CurrentCharacterIndicatorWasActive = CurrentCharacterIndicator && CurrentCharacterIndicator->ActiveSelf();
    if (CurrentCharacterIndicator) CurrentCharacterIndicator->SetActive(false);
}

void CombatVisualiser::HideSpeechBubble() {
    SpeakersCell_ = {};
    if (SpeechBubble) SpeechBubble->SetActive(false);
    if (CurrentCharacterIndicator) CurrentCharacterIndicator->SetActive(CurrentCharacterIndicatorWasActive);
}

void CombatVisualiser::SettleSpeechBubble() {
    if (SpeechBubble && SpeechBubble->ActiveSelf()) PositionSpeechBubble();
}

CombatVisualiser::SpeechBubbleObstacles CombatVisualiser::KeptClearOfSpeechBubble(const EntityVisualBase& speaker,
                                                                                  float headSpace) const {
    SpeechBubbleObstacles keep;
    if (!Camera) return keep;
    const KorvexGridCell* own = SpeakersCell_.Get();
    for (const EntityVisualBase* visual : Engine::Scenes().FindComponents<EntityVisualBase>()) {
        const KorvexEntityBase* entity = visual->SimulationEntity.Get();
        if (visual == &speaker || !entity || !entity->InSimulation()) continue;
        const KorvexGridCell* cell = entity->OccupiedCell();
        if (!cell || cell == own || cell->InDeadzone()) continue;
        if (dynamic_cast<const EnvironmentVisual*>(visual)) {
            if (const auto piece = PieceOnScreen(visual->Owner(), *Camera)) keep.Body.push_back(*piece);
        } else if (visual->HealthbarController) {
            if (const auto figure = DrawnOnScreen(*visual, *Camera)) {
                keep.Body.push_back(*figure);
                keep.Stem.push_back(*figure);
                // Better a little wider, as the figure moves on the spot and the bubble pops in; but where a crowd
                // leaves no such room, a bubble right beside the figure still hides none of it.
                const Engine::Vec2 margin(headSpace * 0.2f);
                keep.Lit.push_back({figure->Min - margin, figure->Size + 2.0f * margin});
            }
        }
    }
    // The cells whose ground changes the rules, such as rough ground or embers: a note speaks of them, and the player
    // must find what it speaks of.
    std::vector<const KorvexGridCell*> noted;
    if (CombatSimulator && CombatSimulator->GridSystem) {
        for (const Engine::Ref<KorvexGridCell>& cell : CombatSimulator->GridSystem->Cells()) {
            if (!cell || cell.Get() == own || cell->InDeadzone() || !FeatureNoteOn(*cell)) continue;
            noted.push_back(cell.Get());
            if (const auto seen = CellOnScreen(*cell, *Camera)) keep.Body.push_back(*seen);
        }
    }
    // The looks that the room lays over its floor, such as rough ground, which belong to no piece.
    const RoomInstance* room = CombatSimulator ? CombatSimulator->CurrentRoomInstance.Get() : nullptr;
    if (room && room->OtherVisRoot) {
        for (const std::shared_ptr<Engine::SceneObject>& look : room->OtherVisRoot->Children()) {
            if (!look->ActiveInHierarchy() || look->GetComponent<EntityVisualBase>()) continue;
            if (own && StandsOn(*look, *own)) continue;
            const bool onNoted =
                std::ranges::any_of(noted, [&](const KorvexGridCell* cell) { return StandsOn(*look, *cell); });
            if (const auto piece = PieceOnScreen(*look, *Camera)) (onNoted ? keep.Body : keep.Lit).push_back(*piece);
        }
    }
    // The cells lit for the turn: where the hero can walk and whom he can strike, which are also where a lesson's
    // finger leads him. The one that the lesson marks in gold is where its finger lifts: the bubble never hides it,
    // however far that sends it from the head.
    // The finger walks there straight from the speaker's cell, its tip passing right by the head: the bubble leaves
    // the tip's way in sight too, and the hand, which trails behind the tip, keeps its palm off the bubble itself.
    if (CombatSimulator && CombatSimulator->GridSystem) {
        for (const Engine::Ref<KorvexGridCell>& cell : CombatSimulator->GridSystem->Cells()) {
            const TileVisual* look = cell ? TileVisualOf(cell.Get()) : nullptr;
            const bool marked = look && look->TutorialHighlight && look->TutorialHighlight->IsActiveAndEnabled();
            if (!cell || cell.Get() == own || (!marked && !TileLit(look))) continue;
            if (const auto seen = CellOnScreen(*cell, *Camera)) (marked ? keep.Body : keep.Lit).push_back(*seen);
            if (!marked || !own) continue;
            const Engine::Vec3 from = Camera->WorldToScreenPoint(own->WorldPosition);
            const Engine::Vec3 to = Camera->WorldToScreenPoint(cell->WorldPosition);
            if (from.z <= 0 || to.z <= 0) continue;
            // In pieces about as long as the way is wide, which hug a slanting way closely enough for a bubble to
            // stand right beside it.
            const float width = headSpace * 0.25f;
            const float length = glm::distance(Engine::Vec2(from), Engine::Vec2(to));
            const int pieces = width > 0 ? std::clamp(static_cast<int>(std::ceil(length / width)), 1, 64) : 1;
            for (const Engine::Rect& piece : StemOnScreen(Engine::Vec2(from), Engine::Vec2(to), width, pieces))
                keep.Body.push_back(piece);
        }
    }
    // The others' bars, and the battle's own strips and buttons.
    const CanvasHealthBarController* ownBar = speaker.HealthbarController.Get();
    for (const CanvasHealthBarController* bar : Engine::Scenes().FindComponents<CanvasHealthBarController>()) {
        if (bar == ownBar || bar->EchoOf() == ownBar) continue;
        if (bar->HealthBarType != CanvasHealthBarController::HealthBarDisplayType::Standard) continue;
        if (const auto rect = ShownBar(bar)) {
            keep.Body.push_back(*rect);
            keep.Stem.push_back(*rect);
            // Over another's head a bubble would be read as that figure's.
            keep.Body.push_back({{rect->Min.x, rect->Max().y}, {rect->Size.x, headSpace}});
        }
    }
    if (CombatCamera) {
        for (const Engine::Rect& part : CombatCamera->HudObstacleRects()) keep.Body.push_back(part);
    }
    // The panel of the words that speak of the figure, which would hide the bubble.
    auto* dialogue = Studio::Core::CoreManager::IsNull() ? nullptr : Studio::Core::CoreManager::Dialogue();
    if (const std::optional<Engine::Rect> panel = dialogue ? dialogue->ShownPanelRect() : std::nullopt)
        keep.Body.push_back(*panel);
    return keep;
}

void CombatVisualiser::PositionSpeechBubble() {
    const KorvexGridCell* cell = SpeakersCell_.Get();
    const EntityVisualBase* speaker = cell ? FigureOn(*cell) : nullptr;
    if (!SpeechBubble || !Camera || !speaker) return;
    const std::optional<Engine::Rect> figure = DrawnOnScreen(*speaker, *Camera);
    if (!figure) return;
    auto& bubble = Engine::RectTransform::Of(*SpeechBubble);
    const Engine::Rect local = bubble.LocalRect();
    const Engine::Rect shown = bubble.ScreenRect();
    if (local.Size.y <= 0 || shown.Size.y <= 0) return;
    const float scale = shown.Size.y / local.Size.y;
    // The tail shows the head, over the figure's own bar when it has one there.
    const CanvasHealthBarController* ownBar =
        speaker->HealthbarController ? speaker->HealthbarController->OverFigure() : nullptr;
    const std::optional<Engine::Rect> bar = ShownBar(ownBar);
    const float top = bar ? std::max(figure->Max().y, bar->Max().y) : figure->Max().y;
    const Engine::Vec2 head{bar ? bar->Center().x : figure->Center().x, top + SpeechBubbleGap * scale};
    const SpeechBubbleObstacles keep = KeptClearOfSpeechBubble(*speaker, shown.Size.y * 0.25f);
    const Engine::Rect screen{{0, 0}, Engine::Vec2(Engine::App().ScreenSize())};
    auto* stem = SpeechBubbleStem ? &Engine::RectTransform::Of(*SpeechBubbleStem) : nullptr;
    const BubbleStem stemShape{stem ? stem->AnchorMin() : Engine::Vec2(bubble.Pivot()),
                               stem ? stem->LocalRect().Size.x * scale : 0.0f, keep.Stem};
    // Slid along the head, the tail still ends over the middle half of the bar, or of the figure without one.
    const float slide = (bar ? bar->Size.x : figure->Size.x) * 0.25f;
    const SpeechBubblePlacement placed = PlaceSpeechBubble(
        head, shown.Size, bubble.Pivot(), keep.Body, screen, shown.Size.y * 0.125f, shown.Size.y * SpeechBubbleHighest,
        stemShape, keep.Lit, shown.Size.y * SpeechBubbleRatherRise, slide);
    const Engine::Vec2 tip = placed.Body.Min + bubble.Pivot() * placed.Body.Size;
    SpeechBubble->SetPosition({tip.x, tip.y, 0.0f});
    if (!stem) return;
    // The stem hangs from the bubble's foot, over its short tail, and slants down to touch the bar or head: the gap
    // that the bubble keeps would leave its end over the ground in front of the figure, where it reads as that cell's.
    SpeechBubbleStem->SetActive(placed.Lift > 0);
    const Engine::Vec2 foot = placed.Body.Min + stemShape.Foot * placed.Body.Size;
    // A tall figure's head or hat may stand over its bar: the stem still comes down to the bar, which is the figure's.
    const Engine::Vec2 end{head.x, bar ? bar->Max().y : top};
    const Engine::Vec2 down = foot - end;
    StemFoot_ = foot;
    StemHead_ = end;
    StemWidth_ = stemShape.Width;
    stem->SetSize(1, glm::length(down) / scale);
    SpeechBubbleStem->SetLocalRotation(glm::angleAxis(std::atan2(-down.x, down.y), Engine::Vec3(0, 0, 1)));
}

bool CombatVisualiser::CellsUncovered(const std::vector<Engine::Ref<KorvexGridCell>>& cells) {
    if (!Camera) return false;
    std::vector<Engine::Rect> covers = SpeechBubbleOnScreen();
    if (CombatCamera) {
        for (const Engine::Rect& part : CombatCamera->HudObstacleRects()) covers.push_back(part);
    }
    // The registry answers without the game's root, as in a battle played alone.
    auto* dialogue = Studio::Core::CoreManager::Dialogue();
    if (const std::optional<Engine::Rect> panel = dialogue ? dialogue->ShownPanelRect() : std::nullopt)
        covers.push_back(*panel);
    const Engine::Rect screen{{0, 0}, Engine::Vec2(Engine::App().ScreenSize())};
    return std::ranges::all_of(cells, [&](const Engine::Ref<KorvexGridCell>& cell) {
        const std::optional<Engine::Rect> seen = cell ? CellOnScreen(*cell, *Camera) : std::nullopt;
        if (!seen || !Engine::Within(*seen, screen)) return false;
        // A cell that shows most of its floor is seen for what it is.
        const float area = seen->Size.x * seen->Size.y;
        float hidden = 0;
        for (const Engine::Rect& cover : covers) hidden += Engine::SharedArea(cover, *seen);
        return hidden <= area * 0.25f;
    });
}

std::vector<Engine::Rect> CombatVisualiser::FieldOnScreen() const {
    std::vector<Engine::Rect> field;
    if (!Camera) return field;
    if (CombatSimulator && CombatSimulator->GridSystem) {
        for (const Engine::Ref<KorvexGridCell>& cell : CombatSimulator->GridSystem->Cells()) {
            if (!cell || cell->InDeadzone()) continue;
            // The whole of the cell's outline, its slanting sides too.
            Engine::Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
            bool seen = true;
            for (const Engine::Vec2& corner : cell->Vertices) {
                const Engine::Vec3 point = Camera->WorldToScreenPoint(Engine::Vec3(corner.x, 0, corner.y));
                seen = seen && point.z > 0;
                low = glm::min(low, Engine::Vec2(point));
                high = glm::max(high, Engine::Vec2(point));
            }
            if (seen && !cell->Vertices.empty()) field.push_back({low, high - low});
        }
    }
    for (const Engine::Rect& figure : FiguresOnScreen()) field.push_back(figure);
    return field;
}

std::vector<Engine::Rect> CombatVisualiser::FiguresOnScreen() const {
    std::vector<Engine::Rect> field;
    if (!Camera) return field;
    for (const EntityVisualBase* visual : Engine::Scenes().FindComponents<EntityVisualBase>()) {
        const KorvexEntityBase* entity = visual->SimulationEntity.Get();
        if (!entity || !entity->InSimulation() || !visual->HealthbarController) continue;
        if (const auto figure = DrawnOnScreen(*visual, *Camera)) field.push_back(*figure);
    }
    for (const CanvasHealthBarController* bar : Engine::Scenes().FindComponents<CanvasHealthBarController>()) {
        if (bar->HealthBarType != CanvasHealthBarController::HealthBarDisplayType::Standard) continue;
        if (const auto rect = ShownBar(bar)) field.push_back(*rect);
    }
    if (SpeechBubble && SpeechBubble->ActiveInHierarchy())
        field.push_back(Engine::RectTransform::Of(*SpeechBubble).ScreenRect());
    return field;
}

std::vector<Engine::Rect> CombatVisualiser::SpeechBubbleOnScreen() {
    std::vector<Engine::Rect> covered;
    if (!SpeechBubble || !SpeechBubble->ActiveInHierarchy()) return covered;
    covered.push_back(Engine::RectTransform::Of(*SpeechBubble).ScreenRect());
    if (!SpeechBubbleStem || !SpeechBubbleStem->ActiveInHierarchy()) return covered;
    for (const Engine::Rect& piece : StemOnScreen(StemFoot_, StemHead_, StemWidth_)) covered.push_back(piece);
    return covered;
}

}  // namespace Korvex::Combat
