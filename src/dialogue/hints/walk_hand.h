// Where a walk hint's hand lies on a battle's field: the cells as the camera shows them, the palm of the hand, and what
// it costs the palm to lie on each cell as the finger lifts on the goal. Read from the screen at the call; keeps
// nothing.
#pragma once

#include <array>
#include <vector>

#include "engine/base/geometry.h"

namespace Engine {
class Camera;
class SceneObject;
}  // namespace Engine

namespace Korvex::Combat {
class KorvexGridCell;
}

namespace Studio::Dialogue {

/// A cell of a battle's field as the camera shows it.
struct ShownCell {
    const Korvex::Combat::KorvexGridCell* Cell = nullptr;
    std::array<Engine::Vec2, 4> Corners;

    bool Holds(Engine::Vec2 point) const;
    /// How far the point lies outside the cell, 0 inside it.
    float Beyond(Engine::Vec2 point) const;
};

/// Every cell of the loaded field that lies in front of the camera.
std::vector<ShownCell> ShownCells(const Engine::Camera* cam);

/// Points spread over the palm of the hand, unturned and measured from the fingertip: the far part of the picture,
/// beyond the finger that runs from the tip across to it. `hand` is the hand about its tip, as `HandAboutTip` gives it.
std::vector<Engine::Vec2> PalmAboutTip(const Engine::Rect& hand);

/// Points spread over what a hand's picture draws of its palm as it is drawn now, measured from the fingertip at `tip`:
/// its opaque pixels that lie further than half the picture's side from the tip, where the finger ends. None when the
/// object shows no picture.
std::vector<Engine::Vec2> PalmOfPicture(const Engine::SceneObject& icon, Engine::Vec2 tip);

/// What the palm costs as the finger lifts on the cell it drags to: a player who copies the palm rather than the
/// fingertip lets go where it lies. The palm may lie on the cells of the `way`, which the finger has come across from
/// the walker's, or off the field; on any other cell it shows a walk that is not the one asked for, and on the goal,
/// dearest, it hides what the tip shows: any of the palm there costs a target hidden besides its share. A point within
/// `rim` of the goal counts as on it: the palm is drawn between its points as well, as far as they stand apart.
float PalmAtLift(const std::vector<Engine::Vec2>& palm, const std::vector<ShownCell>& cells,
                 const std::vector<const Korvex::Combat::KorvexGridCell*>& way,
                 const Korvex::Combat::KorvexGridCell* goal, float rim = 0);
/// The cells that the finger slides across from `from` to `to` on its way to the goal, the one it starts from with
/// them: the hand may trail over the way it has come.
std::vector<const Korvex::Combat::KorvexGridCell*> CellsOnTheWay(const std::vector<ShownCell>& cells, Engine::Vec2 from,
                                                                 Engine::Vec2 to,
                                                                 const Korvex::Combat::KorvexGridCell* start,
                                                                 const Korvex::Combat::KorvexGridCell* goal);

}  // namespace Studio::Dialogue
