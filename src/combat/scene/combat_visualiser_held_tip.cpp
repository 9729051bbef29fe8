// CombatVisualiser: the words of a cell held, in their box beside the cell, and what that box keeps clear of.
#include <algorithm>
#include <limits>

#include "combat/hud/tooltip/held_cell_tip.h"
#include "combat/hud/touch/drawn_figures.h"
#include "combat/scene/combat_camera.h"
#include "combat/scene/combat_visualiser.h"
#include "combat/simulation/arena/korvex_grid_cell.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/entities/tile.h"
#include "combat/visuals/entities/board_feature_note.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "core/core_manager.h"
#include "core/services/i_dialogue_system.h"
#include "core/services/i_localisation_manager.h"
#include "engine/application/application.h"
#include "engine/base/rectangles.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "presentation/ui/tweeners/simple_tweener.h"

namespace Korvex::Combat {

using Studio::Core::CoreManager;

void CombatVisualiser::ShowHeldCellNote(const std::string& text, const KorvexGridCell& cell) {
    HeldCellTip* tip = Engine::Scenes().FindComponent<HeldCellTip>();
    if (!tip) return ShowHeldNote(text);
    CountTheGroundsNoteTold(text);
    LeaveTheHoldsWordsToItsBox(text, cell);
    // The note being read stays up: the box stands clear of it, as of the rest.
    tip->Show(text, [view = Engine::Ref<CombatVisualiser>(this),
                     held = Engine::Ref<KorvexGridCell>(const_cast<KorvexGridCell*>(&cell))]() {
        return view && held ? view->HeldTipRoomOf(*held) : std::nullopt;
    });
}

// The box beside the cell is the hold's one telling. The same words in the line of notes, said as the room showed or as
// a walk was planned over the cell, were read twice at once; they go from the line, and count as told, as does the
// hint that teaches the hold the player has just made.
void CombatVisualiser::LeaveTheHoldsWordsToItsBox(const std::string& text, const KorvexGridCell& cell) {
    if (const BoardFeatureNote* note = FeatureNoteOn(cell); note && Studio::Presentation::Localised(note->Note) == text)
        RecordTold(note->Note);
    RecordTold("COMBAT_NOTE_HOLD");
    if (!SaidGroundText_.empty() && SaidGroundText_ == text) {
        SaidGround_ = {};
        SaidGroundText_.clear();
    }
    const bool onTheLine = InfoText && InfoText->GetText() == text;
    WithdrawInfoText(text);
    if (onTheLine) InfoText->SetText("");
}

std::optional<HeldTipRoom> CombatVisualiser::HeldTipRoomOf(const KorvexGridCell& cell) const {
    if (!Camera || cell.Vertices.empty()) return std::nullopt;
    HeldTipRoom room;
    const Engine::Vec2 screen(Engine::App().ScreenSize());
    room.Screen = {{0, 0}, screen};
    Engine::Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const Engine::Vec2& corner : cell.Vertices) {
        const Engine::Vec3 point = Camera->WorldToScreenPoint(Engine::Vec3(corner.x, 0, corner.y));
        if (point.z <= 0) return std::nullopt;
        low = glm::min(low, Engine::Vec2(point));
        high = glm::max(high, Engine::Vec2(point));
    }
    room.Held = {low, high - low};
    // A pad's ring or a stone stands above its cell, and is what the player held.
    const Tile* tile = cell.Tile.Get();
    const EntityVisualBase* piece = tile && tile->VisualEntity ? tile->VisualEntity.As<EntityVisualBase>() : nullptr;
    if (piece)
        if (const std::optional<Engine::Rect> drawn = DrawnOnScreen(*piece, *Camera))
            room.Held = Engine::Union(room.Held, *drawn);
    room.Figures = FiguresOnScreen();
    // Every fighter on the field, one drawn without a bar too.
    if (CombatSimulator)
        for (const auto* fighters : {&CombatSimulator->Players, &CombatSimulator->Enemies})
            for (const Engine::Ref<Combatant>& fighter : *fighters) {
                const auto* visual = fighter && fighter->InSimulation() && fighter->VisualEntity
                                         ? fighter->VisualEntity.As<EntityVisualBase>()
                                         : nullptr;
                if (!visual) continue;
                if (const auto figure = DrawnOnScreen(*visual, *Camera)) room.Figures.push_back(*figure);
            }
    if (CombatCamera) room.Kept = CombatCamera->HudObstacleRects();
    if (auto* dialogue = CoreManager::IsNull() ? nullptr : CoreManager::Dialogue())
        if (const std::optional<Engine::Rect> panel = dialogue->ShownPanelRect()) room.Kept.push_back(*panel);
    if (InfoTextFader && InfoText && !InfoText->GetText().empty()) {
        const auto* look = InfoTextFader->Owner().GetComponent<Engine::CanvasGroup>();
        if (!look || look->Alpha > 0) {
            room.Kept.push_back(Engine::RectTransform::Of(InfoTextFader->Owner()).ScreenRect());
            if (NoteGoOn && NoteGoOn->ActiveInHierarchy())
                if (Engine::SceneObject* line = NoteGoOn->FindChild("NoteGoOnLine"))
                    room.Kept.push_back(Engine::RectTransform::Of(*line).ScreenRect());
        }
    }
    if (const std::optional<Engine::Rect> plate = ArmedPlateOnScreen()) room.Kept.push_back(*plate);
    return room;
}

}  // namespace Korvex::Combat
