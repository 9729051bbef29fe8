/*
 * Keeps a pool of template copies in step with the exit's cells. Show gives each cell a copy and
 * turns the spare ones off, then Place switches every copy in use between its waiting and arrived
 * pieces, as it does again at each late update. The same pass counts the reached marks for the
 * goal, which hears of them only when the numbers change. Simulator_ turns the whole on and off:
 * Place does nothing before Show sets it or after Hide clears it.
 */
#include "combat/scene/exit_cell_marks.h"

#include <algorithm>

#include "combat/hud/panels/mission_info.h"
#include "combat/simulation/arena/korvex_grid_cell.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "engine/assets/template.h"
#include "engine/reflect/type.h"

namespace Korvex::Combat {

void ExitCellMarks::Describe(Engine::Type<ExitCellMarks>& type) {
    type.Field("CellMark", &ExitCellMarks::CellMark, Engine::Required);
    type.Field("MissionInfo", &ExitCellMarks::MissionInfo);
    type.Field("ReachedWithin", &ExitCellMarks::ReachedWithin);
}

void ExitCellMarks::Show(const CombatSimulator& simulator, const std::vector<KorvexGridCell*>& cells) {
    Simulator_ = &simulator;
    // Marks whose object is gone must leave first, as the loops below use Object without checking
    // it.
    std::erase_if(Marks_, [](const Mark& mark) { return !mark.Object; });
    size_t used = 0;
    for (KorvexGridCell* cell : cells) {
        if (!cell || !CellMark) continue;
        // The pool grows only when it runs short: three cells and then five make two new copies,
        // and two cells after that leave three turned off.
        if (used == Marks_.size()) {
            Engine::SceneObject& copy = Engine::Instantiate(*CellMark, &Owner());
            Marks_.push_back({nullptr, &copy, copy.FindChild("Waiting"), copy.FindChild("Arrived")});
        }
        Mark& mark = Marks_[used++];
        mark.Cell = cell;
        mark.Object->SetPosition(cell->WorldPosition);
        mark.Object->SetActive(true);
    }
    for (size_t index = used; index < Marks_.size(); ++index) {
        Marks_[index].Cell = nullptr;
        Marks_[index].Object->SetActive(false);
    }
    Place();
}

void ExitCellMarks::Hide() {
    for (Mark& mark : Marks_) {
        mark.Cell = nullptr;
        if (mark.Object) mark.Object->SetActive(false);
    }
    Simulator_ = nullptr;
    if (Told_ && MissionInfo) MissionInfo->ShowHeroesAtTheExit(std::nullopt);
    // Forgetting the last pair makes the next Show tell the goal again, even if the numbers are
    // the same.
    Told_.reset();
}

void ExitCellMarks::OnLateUpdate() {
    Place();
}

const Combatant* ExitCellMarks::HeroStandingOn(const KorvexGridCell& cell) const {
    if (!Simulator_) return nullptr;
    for (const Engine::Ref<Combatant>& hero : Simulator_->Players) {
        if (!hero || !hero->InSimulation() || hero->OccupiedCell() != &cell) continue;
        // The battle puts a hero on the cell where its walk ends as the walk begins; the figure gets there later.
        const auto* figure = hero->VisualEntity.As<EntityVisualBase>();
        // With no figure to wait for, the simulation's word is enough.
        if (!figure) return hero.Get();
        const Engine::Vec3 apart = figure->Owner().Position() - cell.WorldPosition;
        // Squares are compared, and height is left out. At 0.3, a figure off by 0.2 on both axes
        // has arrived (0.08 against 0.09), but one off by 0.3 and 0.1 has not (0.10).
        if (apart.x * apart.x + apart.z * apart.z <= ReachedWithin * ReachedWithin) return hero.Get();
    }
    return nullptr;
}

void ExitCellMarks::Place() {
    if (!Simulator_) return;
    int arrived = 0;
    for (const Mark& mark : Marks_) {
        if (!mark.Cell || !mark.Object) continue;
        const bool reached = HeroStandingOn(*mark.Cell) != nullptr;
        arrived += reached ? 1 : 0;
        if (mark.Waiting) mark.Waiting->SetActive(!reached);
        if (mark.Arrived) mark.Arrived->SetActive(reached);
    }
    const int living = static_cast<int>(std::ranges::count_if(
        Simulator_->Players, [](const Engine::Ref<Combatant>& hero) { return hero && hero->InSimulation(); }));
    const std::pair<int, int> now{arrived, living};
    // An empty Told_ equals no pair, so the first pass always tells the goal, even when nobody has
    // arrived.
    if (Told_ == now) return;
    Told_ = now;
    if (MissionInfo) MissionInfo->ShowHeroesAtTheExit(HeroesAtTheExit{arrived, living});
}

const Engine::SceneObject* ExitCellMarks::MarkOn(const KorvexGridCell& cell) const {
    for (const Mark& mark : Marks_)
        if (mark.Cell.Get() == &cell && mark.Object && mark.Object->ActiveSelf()) return mark.Object.Get();
    return nullptr;
}

bool ExitCellMarks::ShowsArrivedOn(const KorvexGridCell& cell) const {
    for (const Mark& mark : Marks_)
        if (mark.Cell.Get() == &cell && mark.Object && mark.Object->ActiveSelf())
            return mark.Arrived && mark.Arrived->ActiveSelf();
    return false;
}

}  // namespace Korvex::Combat
