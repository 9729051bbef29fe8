// The figures that hide what stands behind them. The field's figures are taller than a cell, so one in the cell in
// front of the acting hero covers his legs and his ring, and one right before another, at this camera's angle, covers
// much of it. A figure that hides another stays whole, and what it hides of the other is drawn over it as that one's
// flat shape in its side's colour (the fighters' silhouette layers): drawn as sieves, two or three figures in one
// column read as one heap of ghosts. This keeps who hides whom: before the acting one, before the foe that an aim
// points at, and before any figure whose body it covers; while a hero of the player's acts, a figure of the player's
// side counts as hiding a foe sooner, with the near half of the foe's cell. A finger means the figure drawn in front
// where it lands, or the shape drawn over the acting one there (see `FrontFigureOnRay`). An obstacle has no such shape,
// and a figure in front of a stump or a crate hides it until a walk is refused: while someone acts, a figure that hides
// an obstacle is drawn as a sieve, the acting one included, and where several in one column are, each sieve leaves out
// the other half of one pattern from the sieve behind it (see `SeenThroughInOneColumn`). The presenter owns one and
// asks it to look again after every frame's late updates; it keeps weak handles only.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/object.h"
#include "engine/reflect/enum_table.h"
#include "engine/render/bounds.h"

namespace Engine {
class Camera;
class SceneObject;
}  // namespace Engine

namespace Korvex::Combat {

class EntityVisualBase;

/// A figure as the camera sees it: its box on the screen and how far ahead of the camera it stands.
struct FigureInView {
    Engine::Rect OnScreen;
    float Depth = 0;
};

/// Which of `others`, by index, stand nearer the camera than the figure in `focus` and cover enough of it, or of what
/// `focus` holds beside it (the ring at its feet), to hide who stands there.
std::vector<bool> FiguresHidingFocus(const FigureInView& focus, std::span<const FigureInView> others);

/// Which of `figures`, by index, stand nearer the camera than the foe and cover so much of it that the player may not
/// find it there.
std::vector<bool> FiguresHidingFoe(const FigureInView& foe, std::span<const FigureInView> figures);

/// Which of `others`, by index, stand nearer the camera than the figure and cover so much of it that the two no longer
/// read apart.
std::vector<bool> FiguresHidingFigure(const FigureInView& figure, std::span<const FigureInView> others);

/// An obstacle as the camera sees it: the boxes on the screen of the pieces it is drawn with, as the crate and the
/// barrel of a heap of supplies, and how far ahead of the camera it stands.
struct ObstacleInView {
    std::vector<Engine::Rect> Pieces;
    float Depth = 0;
};
/// Which of `figures`, by index, stand nearer the camera than the obstacle and cover so much of its pieces that the
/// player may not see it there.
std::vector<bool> FiguresHidingObstacle(const ObstacleInView& obstacle, std::span<const FigureInView> figures);

/// Why a figure may be drawn see-through: it stands before the acting one, before the foe that an aim points at or
/// before an obstacle, or it hides other figures, by their indices.
struct SeeThroughReasons {
    bool BeforeActing = false;
    bool BeforeTarget = false;
    bool BeforeObstacle = false;
    std::vector<size_t> FiguresHidden;
};
/// Which figures are drawn see-through as a whole, over which figures the others are, by index, and in which layer of
/// its column each of them stands: 1 for the farthest one seen through, one more for each seen through behind it that
/// it covers, and 0 for a figure drawn whole. And which of them lie over a figure that shows through the sieve of the
/// layer right behind them as well, so that their sieve crosses that one's rather than leave out its other half.
struct SeenThroughInColumns {
    std::vector<bool> Whole;
    std::vector<std::vector<size_t>> Over;
    std::vector<int> Layer;
    std::vector<bool> Crossed;
};
/// Weighs the reasons of figures that stand in one column. Whatever stands before the acting one or the aim's target
/// is seen through as a whole, so that neither is ever covered. Where two figures hide one, the nearer one to it is
/// seen through over it; a figure that shows through another is not also seen through for an obstacle behind it. The
/// layers let a sieve leave out the other half of the pattern from the one behind it that it covers, so that each of
/// them still shows through the one before it. But two sieves of other halves keep every pixel between them, and a
/// third figure that both cover would vanish: where one lies over such a figure, its sieve crosses the other's.
SeenThroughInColumns SeenThroughInOneColumn(std::span<const FigureInView> figures,
                                            std::span<const SeeThroughReasons> reasons);

/// The pixels that a sieve leaves out, as the lit shader numbers them.
ENGINE_ENUM(SievePattern, First, OtherHalf, Across);

class FigureSeeThrough {
public:
    /// The share of a figure's pixels left out while it hides an obstacle.
    float Sieve = 0.5f;
    /// The same for a figure of the other side from the acting one, likely the one it is about to strike: left out
    /// less, so that the player still sees where it stands.
    float FoeSieve = 0.25f;
    /// How fast a figure goes see-through and back, as a share of the way per second.
    float Speed = 10.0f;

    /// Looks at the figures and obstacles standing in the battle now, among `visuals`: the active visuals of the
    /// battle's entities, which the presenter keeps, since a search of every object in the scenes would cost more than
    /// the rest of a battle's frame and grow with the scenery around the room. `ring` marks the acting one's cell;
    /// while it is hidden, or missing, only figures that hide others are seen through, over them. `target` is where an
    /// aim ends, while one is shown.
    void Update(const Engine::Camera& camera, std::span<EntityVisualBase* const> visuals,
                const Engine::SceneObject* ring, const std::optional<Engine::Vec3>& target, float deltaTime);
    /// Draws every figure whole again at once.
    void Reset();

    /// How far that figure has gone see-through as a whole, from 0 when whole to 1 when drawn with the whole sieve; it
    /// eases both ways, so what follows the figure can fade with it. A figure that only hides other figures is drawn
    /// whole, and counts as whole here: its bar keeps to the rule of any bar that lies over a figure behind it.
    float ShareOf(const EntityVisualBase& figure) const;
    /// Whether the figure is seen through as a whole because it stands before an obstacle.
    bool ShowsAnObstacle(const EntityVisualBase& figure) const;
    /// Whether one of the player's figures acts now and `figure` stands against it: a foe that the player may strike.
    bool FoeOfThePlayersTurn(const EntityVisualBase& figure) const;
    /// The player's figure that acts now, on the ring; none in a foe's turn.
    const EntityVisualBase* PlayersActing() const { return PlayersActing_.Get(); }

private:
    struct Faded {
        Engine::Ref<EntityVisualBase> Figure;
        float Amount = 0;
        /// The share of its pixels that the whole sieve leaves out: none while it only hides other figures.
        float Share = 0;
        /// Which of the sieve's patterns it leaves out: the first, its other half, as every second layer of its column
        /// does, or the one across the first, where it lies over a figure that shows through the layer behind it too.
        SievePattern Pattern = SievePattern::First;
        /// Whether it stands on the other side from the acting figure.
        bool Foe = false;
        /// Whether it is seen through as a whole for an obstacle that it hides.
        bool Obstacle = false;
        /// Where on the view, in shares of it, the sieve lies; none for the whole figure.
        std::optional<Engine::Rect> Area;
    };
    static void Apply(EntityVisualBase& figure, float sieve, const std::optional<Engine::Rect>& area,
                      SievePattern pattern);
    std::vector<Faded> Faded_;
    /// The figure on the ring, while one of the player's acts.
    Engine::Ref<const EntityVisualBase> PlayersActing_;
};

}  // namespace Korvex::Combat
