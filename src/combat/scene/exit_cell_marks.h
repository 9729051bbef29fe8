// The exit's cells as the player reads them: each is filled and marked on the floor, so that it shows as the exit past
// a figure standing on it or before it, where a frame alone is covered; and a cell where a hero's figure stands, its
// walk done, is marked as reached, with a badge drawn over the figures. The goal counts the heroes that these marks
// show as arrived, so that it says what the board shows at that moment, and not what the battle has already decided
// for a walk still being played. The presenter shows and hides the marks with the exit's frames; the component copies
// its template under its own object and keeps weak handles only.
#pragma once

#include <optional>
#include <vector>

#include "engine/base/object.h"
#include "engine/scene/component.h"

namespace Korvex::Combat {

class CombatSimulator;
class Combatant;
class KorvexGridCell;
class MissionInfo;

class ExitCellMarks : public Engine::Component {
public:
    static void Describe(Engine::Type<ExitCellMarks>& type);

    /// Copied onto each exit cell. Its `Waiting` piece shows while nobody stands there, its `Arrived` piece while a
    /// hero does.
    Engine::Ref<Engine::SceneObject> CellMark;
    /// Told how many heroes the marks show at the exit.
    Engine::Ref<Combat::MissionInfo> MissionInfo;
    /// How near the middle of its cell a hero's figure must stand to have reached it, in the field's units.
    float ReachedWithin = 0.3f;

    /// Marks those cells as the room's exit, and keeps them up to date with the battle's heroes.
    void Show(const CombatSimulator& simulator, const std::vector<KorvexGridCell*>& cells);
    /// Takes every mark away, as a room without an exit begins.
    void Hide();
    /// Brings the marks up to date now; they are at every late update.
    void Place();

    /// The mark on that exit cell, while one shows there.
    const Engine::SceneObject* MarkOn(const KorvexGridCell& cell) const;
    /// Whether that exit cell shows a hero as arrived.
    bool ShowsArrivedOn(const KorvexGridCell& cell) const;

private:
    void OnLateUpdate() override;
    /// The living hero whose figure stands on that cell, its walk there done.
    const Combatant* HeroStandingOn(const KorvexGridCell& cell) const;

    struct Mark {
        Engine::Ref<KorvexGridCell> Cell;
        Engine::Ref<Engine::SceneObject> Object, Waiting, Arrived;
    };
    std::vector<Mark> Marks_;
    Engine::Ref<const CombatSimulator> Simulator_;
    /// The heroes shown at the exit and the living heroes, as last told to the goal.
    std::optional<std::pair<int, int>> Told_;
};

}  // namespace Korvex::Combat
