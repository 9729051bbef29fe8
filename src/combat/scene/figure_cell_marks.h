// A mark on the floor under every figure that stands in the battle, in its side's colour: where figures stand in one
// column, as the camera sees them, one's head and bar lie over the feet of the one behind, and the player no longer
// tells who stands on which cell. The mark is wider than a figure, so its sides show beside whoever stands before it.
// Where a figure before another covers that one's mark, the mark's `Through` piece is drawn over the figure in front,
// fainter, so that the ring of the one behind still shows whole and nobody stands hidden in a column.
// It shows while its figure's bar does and fades with the bars, so that a cinematic or the results leave the floor
// bare. A figure that cannot walk, as a pinning bolt leaves it until its next turn ends, has a second mark that says so
// on its cell, which the player sees without holding the figure. The presenter's scene holds one; it copies its
// templates under its own object and keeps weak handles only.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/object.h"
#include "engine/scene/component.h"

namespace Engine {
class Camera;
class Renderer;
}  // namespace Engine

namespace Korvex::Combat {

class CombatantVisual;
class KorvexEntityBase;

class FigureCellMarks : public Engine::Component {
public:
    static void Describe(Engine::Type<FigureCellMarks>& type);

    /// Copied under each of the player's figures, and under each foe's.
    Engine::Ref<Engine::SceneObject> HeroMark;
    Engine::Ref<Engine::SceneObject> FoeMark;
    /// Copied under each figure that is pinned to its cell.
    Engine::Ref<Engine::SceneObject> PinnedMark;
    /// The key of the note that says what the pinned mark means, told as the first one shows: on the pinned hero's
    /// turn, when its walk is refused, the player would long have wondered at the bolts.
    std::string PinnedNote;

    /// Puts a mark under every figure that stands now, and hides the rest.
    void Place();
    /// The mark under that figure, while one shows there.
    const Engine::SceneObject* MarkOf(const CombatantVisual& figure) const;
    /// The pinned mark on that figure's cell, while one shows there.
    const Engine::SceneObject* PinnedMarkOf(const CombatantVisual& figure) const;

    /// How far that figure's mark shows over the figures before it, from 0 to 1; 0 when it has no mark.
    float ThroughOf(const CombatantVisual& figure) const;

    /// Whether something that the entity keeps takes away its walks: it sets the count of its moves to none.
    static bool IsPinned(const KorvexEntityBase& entity);

    /// How much of a mark's box on the screen a figure before it must cover for the mark to show over it.
    float CoveredShare = 0.15f;
    /// How fast a mark comes to show over the figures before it and goes again, as a share of the way per second.
    float ThroughSpeed = 6.0f;

private:
    void OnLateUpdate() override;

    struct Mark {
        Engine::Ref<Engine::SceneObject> Object;
        /// Its renderers, with the colour the template gives them: those on the floor, and those of its `Through`
        /// piece, which are drawn over whatever stands before it.
        std::vector<std::pair<Engine::Ref<Engine::Renderer>, float>> Looks, ThroughLooks;
        Engine::Ref<const CombatantVisual> Figure;
        /// How far it shows over the figures before it now.
        float Through = 0;
    };
    /// A figure standing in the battle as the camera sees it: how far ahead of the camera, and its box from its feet
    /// up.
    struct FigureSeen {
        const CombatantVisual* Figure = nullptr;
        float Depth = 0;
        std::optional<Engine::Rect> Body;
    };
    /// Whether one of `figures` nearer the camera than `figure` covers enough of its mark on the screen to hide it.
    bool MarkCovered(const Mark& mark, const CombatantVisual& figure, std::span<const FigureSeen> figures,
                     const Engine::Camera& camera) const;
    Mark& Free(std::vector<Mark>& pool, const Engine::SceneObject& look, size_t& used);
    static const Engine::SceneObject* Shown(const std::vector<Mark>& pool, const CombatantVisual& figure);
    std::vector<Mark> Heroes_, Foes_, Pinned_;
};

}  // namespace Korvex::Combat
