// What of the battlefield a plate or a line of the interface would hide where it stands: the cells as the battle's
// camera shows them, and the fighters standing on them. Read as the field is at the call; keeps nothing.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/base/geometry.h"

namespace Engine {
class Camera;
}  // namespace Engine

namespace Korvex::Combat {

class KorvexArenaGrid;
class KorvexGridCell;
class TileVisual;

/// One cell of the field on the screen: the outline of its floor, and the figure on it.
struct FieldCell {
    std::vector<Engine::Vec2> Outline;
    /// The box around the figure that stands there, as drawn; empty where none stands.
    Engine::Rect Figure;
    bool Held = false;
    /// Where a fighter's bar stands over the cell; empty where none was asked for.
    Engine::Rect Bar;
    /// Lit for the turn: where the hero can walk or strike, the exit, or what a lesson shows.
    bool Lit = false;
    /// Framed as something to act on: a foe in reach, a target of the armed ability, the exit, what a lesson shows.
    bool Framed = false;
    const KorvexGridCell* Cell = nullptr;
};

/// Whether any of the tile's marks shows: a tint, an edge, the exit's or the lesson's mark.
bool TileLit(const TileVisual* tile);
/// Whether a frame round the tile shows, as round a foe in reach or a target of the armed ability; a tint alone, as
/// of the cells a hero can walk to, is no frame.
bool TileFramed(const TileVisual* tile);

/// Where a fighter's bar stands: above the feet in the world, and its size on the screen.
struct BarPlace {
    Engine::Vec3 Above{0.0f};
    Engine::Vec2 Size{0.0f};
};

/// Every cell of the field that the camera shows in front of it, with the place of a bar over each where `bar` is
/// given.
std::vector<FieldCell> FieldOnScreen(const KorvexArenaGrid& grid, const Engine::Camera& camera,
                                     std::optional<BarPlace> bar = std::nullopt);

/// How much of the field the rectangle hides: one for each cell under it or under its bar, more for one that is lit or
/// that a fighter stands on, and for a figure that it hides. Nothing where it hides none.
float FieldHidden(const Engine::Rect& rect, std::span<const FieldCell> field);

/// How many of the field's marks the rectangle hides: a framed cell, a cell that a fighter holds, a figure, a bar. A
/// cell that is plain or only tinted costs nothing, as words may stand on the floor, but never over what the player
/// reads there.
int FieldMarksHidden(const Engine::Rect& rect, std::span<const FieldCell> field);

}  // namespace Korvex::Combat
