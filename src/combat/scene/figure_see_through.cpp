#include "combat/scene/figure_see_through.h"

#include <algorithm>
#include <optional>

#include "combat/hud/touch/drawn_figures.h"
#include "combat/simulation/entities/korvex_entity_base.h"
#include "combat/simulation/entities/tile.h"
#include "combat/visuals/entities/combatant_visual.h"
#include "combat/visuals/entities/prop_visuals.h"
#include "engine/base/numbers.h"
#include "engine/base/rectangles.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/renderers/renderer.h"

namespace Korvex::Combat {

namespace {

/// How much nearer the camera a figure must stand to count as standing before another, in world units: less than a
/// cell, more than two figures of one row differ.
constexpr float BeforeBy = 0.5f;
/// How much of the acting one's box a figure must cover to be seen through; a neighbour's elbow is not enough.
constexpr float HidesShare = 0.12f;
/// How near a figure's feet stand to the ring to be the one it marks, in world units, across the ground.
constexpr float OnRing = 0.75f;
/// How much of a foe's box a figure of the player's must cover to be seen through where it lies over the foe. One in
/// the cell in front covers a tenth to a quarter of it, the foe's legs and the near half of its cell; one in front and
/// a column aside, or two cells in front, covers none.
constexpr float HidesFoeShare = 0.05f;
/// How much of a figure's box one nearer must cover, at any time, to be seen through where it lies over it: its head
/// and shoulders over the legs of the one in the cell behind, which is a tenth to a quarter of it; a head over the
/// other's feet alone, or an elbow from the next column, leaves the one behind plain.
constexpr float HidesFigureShare = 0.1f;
/// How much of an obstacle's width and of its height a figure's box must span to be seen through. A stump is low and
/// narrow and a figure tall, so one in the cell in front spans all its width; looked down on steeply, the stump's top
/// shows over the figure's head, so it spans only the lower third to two thirds of its height. One a column aside spans
/// a corner at most, and one whose head stays within the stump's lowest third leaves most of it in sight.
constexpr float HidesObstacleAcross = 0.6f, HidesObstacleUp = 0.35f;

float Area(const Engine::Rect& rect) {
    return std::max(rect.Size.x, 0.0f) * std::max(rect.Size.y, 0.0f);
}

/// The box on the screen of what the renderers under `object` draw; none when nothing is drawn or it is behind the eye.
std::optional<Engine::Rect> RenderedOnScreen(const Engine::SceneObject& object, const Engine::Camera& camera) {
    Engine::Bounds bounds;
    for (const Engine::Renderer* renderer : object.GetComponentsInChildren<Engine::Renderer>())
        if (renderer->IsActiveAndEnabled()) bounds.Include(renderer->WorldBounds());
    return BoxOnScreen(bounds, camera);
}

/// Which of `others` stand nearer the camera than `hidden` and cover at least that share of its box.
std::vector<bool> FiguresCovering(const FigureInView& hidden, std::span<const FigureInView> others, float share) {
    std::vector<bool> hiding;
    hiding.reserve(others.size());
    const float least = Area(hidden.OnScreen) * share;
    for (const FigureInView& other : others)
        hiding.push_back(other.Depth + BeforeBy < hidden.Depth && least > 0.0f &&
                         Engine::SharedArea(other.OnScreen, hidden.OnScreen) >= least);
    return hiding;
}

/// How far ahead of the camera the object stands.
float DepthOf(const Engine::Camera& camera, const Engine::SceneObject& object) {
    const Engine::SceneObject& eye = camera.Owner();
    return glm::dot(object.Position() - eye.Position(), eye.Forward());
}

/// The obstacles on the field that a figure may stand before: what bars a hero's way and is neither a figure nor
/// the floor, as walls, stumps and crates.
std::vector<ObstacleInView> ObstaclesInView(const Engine::Camera& camera, std::span<EntityVisualBase* const> visuals) {
    std::vector<ObstacleInView> obstacles;
    for (const EntityVisualBase* visual : visuals) {
        if (dynamic_cast<const CombatantVisual*>(visual) || dynamic_cast<const TileVisual*>(visual)) continue;
        const KorvexEntityBase* entity = visual->SimulationEntity.Get();
        if (!entity || !entity->InSimulation() || dynamic_cast<const Tile*>(entity) ||
            entity->HasCategory(GridEntityCategory::Combatant) ||
            !entity->HasCategory(GridEntityCategory::BlocksPlayerMovement))
            continue;
        // What it is drawn with, without the shadow at its foot, which lies on the floor around it.
        ObstacleInView obstacle{.Depth = DepthOf(camera, visual->Owner())};
        for (const Engine::Renderer* renderer : visual->Owner().GetComponentsInChildren<Engine::Renderer>()) {
            if (!renderer->IsActiveAndEnabled() || dynamic_cast<const Engine::ContactShadow*>(renderer)) continue;
            Engine::Bounds bounds;
            bounds.Include(renderer->WorldBounds());
            if (const std::optional<Engine::Rect> box = BoxOnScreen(bounds, camera)) obstacle.Pieces.push_back(*box);
        }
        if (!obstacle.Pieces.empty()) obstacles.push_back(std::move(obstacle));
    }
    return obstacles;
}

}  // namespace

std::vector<bool> FiguresHidingFocus(const FigureInView& focus, std::span<const FigureInView> others) {
    return FiguresCovering(focus, others, HidesShare);
}

std::vector<bool> FiguresHidingFoe(const FigureInView& foe, std::span<const FigureInView> figures) {
    return FiguresCovering(foe, figures, HidesFoeShare);
}

std::vector<bool> FiguresHidingFigure(const FigureInView& figure, std::span<const FigureInView> others) {
    return FiguresCovering(figure, others, HidesFigureShare);
}

std::vector<bool> FiguresHidingObstacle(const ObstacleInView& obstacle, std::span<const FigureInView> figures) {
    std::vector<bool> hiding(figures.size(), false);
    if (obstacle.Pieces.empty()) return hiding;
    Engine::Rect whole = obstacle.Pieces.front();
    for (const Engine::Rect& piece : obstacle.Pieces) whole = Engine::Union(whole, piece);
    if (Area(whole) <= 0.0f) return hiding;
    for (size_t i = 0; i < figures.size(); ++i) {
        const Engine::Rect& box = figures[i].OnScreen;
        const Engine::Vec2 spanned = glm::min(box.Max(), whole.Max()) - glm::max(box.Min, whole.Min);
        hiding[i] = figures[i].Depth + BeforeBy < obstacle.Depth && spanned.x >= whole.Size.x * HidesObstacleAcross &&
                    spanned.y >= whole.Size.y * HidesObstacleUp;
    }
    return hiding;
}

SeenThroughInColumns SeenThroughInOneColumn(std::span<const FigureInView> figures,
                                            std::span<const SeeThroughReasons> reasons) {
    const size_t count = figures.size();
    SeenThroughInColumns chosen{std::vector<bool>(count, false), std::vector<std::vector<size_t>>(count),
                                std::vector<int>(count, 0), std::vector<bool>(count, false)};
    // Whether `front` stands before `back` and covers enough of it that the two read as one column.
    const auto before = [&](size_t front, size_t back) -> bool {
        return FiguresCovering(figures[back], figures.subspan(front, 1), HidesShare)[0];
    };
    // Farthest first: the figures that hide another are seen through over it, the one nearest it of those that stand
    // in one column before it.
    std::vector<size_t> order(count);
    for (size_t i = 0; i < count; ++i) order[i] = i;
    std::ranges::stable_sort(order, std::ranges::greater{}, [&](size_t i) { return figures[i].Depth; });
    std::vector<bool> shownThrough(count, false);
    for (const size_t i : order) {
        for (const size_t hidden : reasons[i].FiguresHidden) {
            const bool behindAnother = std::ranges::any_of(order, [&](size_t other) {
                return other != i && std::ranges::find(chosen.Over[other], hidden) != chosen.Over[other].end() &&
                       before(i, other);
            });
            if (behindAnother || hidden >= count) continue;
            chosen.Over[i].push_back(hidden);
            shownThrough[hidden] = true;
        }
    }
    // What stands before the acting one or the target is seen through whatever else it does; a figure that shows
    // through one in front of it is not seen through for an obstacle as well, as the obstacle would show through two.
    for (const size_t i : order) {
        chosen.Whole[i] =
            reasons[i].BeforeActing || reasons[i].BeforeTarget || (reasons[i].BeforeObstacle && !shownThrough[i]);
    }
    // From the farthest forward, each one seen through lies a layer over the nearest of those behind it that it covers.
    for (const size_t i : order) {
        if (!chosen.Whole[i] && chosen.Over[i].empty()) continue;
        int layer = 1;
        for (const size_t other : order) {
            if (other == i || chosen.Layer[other] == 0 || figures[other].Depth <= figures[i].Depth) continue;
            if (before(i, other)) layer = std::max(layer, chosen.Layer[other] + 1);
        }
        chosen.Layer[i] = layer;
    }
    // A figure behind two sieves of other halves, both over it, shows through neither.
    for (const size_t i : order) {
        if (chosen.Layer[i] < 2) continue;
        chosen.Crossed[i] = std::ranges::any_of(order, [&](size_t behind) {
            return figures[behind].Depth > figures[i].Depth && before(i, behind) &&
                   std::ranges::any_of(order, [&](size_t between) {
                       return chosen.Layer[between] == chosen.Layer[i] - 1 && before(between, behind);
                   });
        });
    }
    return chosen;
}

namespace {

/// Which of the figures hide an obstacle. What hides one is the figure's body alone: the bar over its head lies over
/// the cell behind it, and a figure whose head and bar together reach over a low stone there hides a seventh of it,
/// which a sieve over the whole figure would not bring back. A figure's box takes in all that it may swing; what it
/// draws decides, which is worked out only for a figure whose box lies over one.
std::vector<bool> FiguresBeforeObstacles(const Engine::Camera& camera, std::span<EntityVisualBase* const> visuals,
                                         std::span<CombatantVisual* const> figures,
                                         std::span<const FigureInView> seen) {
    std::vector<bool> hiding(figures.size(), false);
    const std::vector<ObstacleInView> obstacles = ObstaclesInView(camera, visuals);
    if (obstacles.empty()) return hiding;
    std::vector<std::optional<FigureInView>> drawn(figures.size());
    const auto drawnOf = [&](size_t i) -> const FigureInView& {
        if (drawn[i]) return *drawn[i];
        return *(drawn[i] = FigureInView{DrawnOnScreen(*figures[i], camera).value_or(seen[i].OnScreen), seen[i].Depth});
    };
    for (const ObstacleInView& obstacle : obstacles) {
        const std::vector<bool> overIt = FiguresHidingObstacle(obstacle, seen);
        for (size_t i = 0; i < figures.size(); ++i)
            if (!hiding[i] && overIt[i]) hiding[i] = FiguresHidingObstacle(obstacle, std::span(&drawnOf(i), 1))[0];
    }
    return hiding;
}

/// A figure that another hides: its index, and the box on the screen around what is drawn of it and of its cell, which
/// a finger reaches for as well.
struct HiddenFigure {
    size_t Index = 0;
    Engine::Rect Drawn;
};

/// The box on the screen around the figure's and the floor of the cell that it stands on.
Engine::Rect WithCell(const CombatantVisual& figure, const Engine::Rect& drawn, const Engine::Camera& camera) {
    const KorvexGridCell* cell = figure.SimulationEntity->OccupiedCell();
    const IEntityVisual* floor = cell && cell->Tile ? cell->Tile->VisualEntity.Get() : nullptr;
    const std::optional<Engine::Rect> under = floor ? RenderedOnScreen(floor->VisualObject(), camera) : std::nullopt;
    return under ? Engine::Union(drawn, *under) : drawn;
}

/// For each figure, the figures that stand behind it and that it hides, and where it is to be seen through over them:
/// over what is drawn of the one behind. In the player's turn a figure of his hides a foe sooner, as he looks for the
/// foes to strike, and is seen through over the foe's cell too, where a finger reaches for the foe; the acting one is
/// seen through for nothing else, as the player watches what it does. The boxes that a figure may swing within find
/// the few that may hide another, and the boxes of what they draw decide.
std::vector<std::vector<HiddenFigure>> FiguresHiddenBy(const Engine::Camera& camera,
                                                       std::span<CombatantVisual* const> figures,
                                                       std::span<const FigureInView> seen, std::optional<size_t> acting,
                                                       const std::vector<bool>& players,
                                                       const std::vector<bool>& foesOfThePlayer) {
    std::vector<std::vector<HiddenFigure>> hidden(figures.size());
    std::vector<std::optional<FigureInView>> drawn(figures.size());
    const auto drawnOf = [&](size_t i) -> const FigureInView& {
        if (!drawn[i])
            drawn[i] = FigureInView{DrawnOnScreen(*figures[i], camera).value_or(seen[i].OnScreen), seen[i].Depth};
        return *drawn[i];
    };
    for (size_t behind = 0; behind < figures.size(); ++behind) {
        const std::vector<bool> over = FiguresHidingFoe(seen[behind], seen);
        for (size_t i = 0; i < figures.size(); ++i) {
            const bool toStrike = foesOfThePlayer[behind] && players[i];
            if (!over[i] || (i == acting && !toStrike)) continue;
            const std::span<const FigureInView> front(&drawnOf(i), 1);
            if (toStrike ? !FiguresHidingFoe(drawnOf(behind), front)[0]
                         : !FiguresHidingFigure(drawnOf(behind), front)[0])
                continue;
            const Engine::Rect& body = drawnOf(behind).OnScreen;
            hidden[i].push_back({behind, toStrike ? WithCell(*figures[behind], body, camera) : body});
        }
    }
    return hidden;
}

/// The box on the view, in shares of it, around what is drawn of the figure.
Engine::Rect OnView(const Engine::Camera& camera, const Engine::Rect& onScreen) {
    const Engine::Vec3 low = camera.ScreenToViewportPoint({onScreen.Min, 0.0f});
    const Engine::Vec3 high = camera.ScreenToViewportPoint({onScreen.Max(), 0.0f});
    return {Engine::Vec2(low), Engine::Vec2(high - low)};
}

}  // namespace

void FigureSeeThrough::Update(const Engine::Camera& camera, std::span<EntityVisualBase* const> visuals,
                              const Engine::SceneObject* ring, const std::optional<Engine::Vec3>& target,
                              float deltaTime) {
    // The figures that stand in the battle now, and among them the one on the ring.
    std::vector<CombatantVisual*> figures;
    std::vector<FigureInView> seen;
    std::optional<size_t> acting, aimed;
    float nearest = OnRing * OnRing, nearestAimed = OnRing * OnRing;
    const bool marked = ring && ring->ActiveInHierarchy();
    for (EntityVisualBase* visual : visuals) {
        auto* figure = dynamic_cast<CombatantVisual*>(visual);
        if (!figure) continue;
        const KorvexEntityBase* entity = figure->SimulationEntity.Get();
        if (!entity || !entity->InSimulation()) continue;
        const std::optional<Engine::Rect> box = figure->OnScreen(camera);
        if (!box) continue;
        if (marked) {
            const Engine::Vec3 apart = figure->Owner().Position() - ring->Position();
            if (const float distance = apart.x * apart.x + apart.z * apart.z; distance < nearest) {
                nearest = distance;
                acting = figures.size();
            }
        }
        if (target) {
            const Engine::Vec3 apart = figure->Owner().Position() - *target;
            if (const float distance = apart.x * apart.x + apart.z * apart.z; distance < nearestAimed) {
                nearestAimed = distance;
                aimed = figures.size();
            }
        }
        figures.push_back(figure);
        seen.push_back({*box, DepthOf(camera, figure->Owner())});
    }

    // Which of them stand on the player's side, and which against it.
    std::vector<bool> players, foes;
    for (const CombatantVisual* figure : figures) {
        players.push_back(figure->SimulationEntity->HasCategory(GridEntityCategory::Player));
        foes.push_back(figure->SimulationEntity->HasCategory(GridEntityCategory::Enemy));
    }

    std::vector<bool> beforeObstacle(figures.size(), false);
    PlayersActing_ = acting && players[*acting] ? figures[*acting] : nullptr;
    // Whoever acts, or none, a figure is seen through where it hides one behind it; in the player's own turns it hides
    // a foe sooner, as he looks for the foes to strike.
    std::vector<bool> foesOfThePlayer(figures.size(), false);
    if (PlayersActing_)
        for (size_t i = 0; i < figures.size(); ++i) foesOfThePlayer[i] = foes[i];
    std::vector<std::vector<HiddenFigure>> hidden =
        FiguresHiddenBy(camera, figures, seen, acting, players, foesOfThePlayer);
    std::vector<SeeThroughReasons> reasons(figures.size());
    for (size_t i = 0; i < figures.size(); ++i)
        for (const HiddenFigure& behind : hidden[i]) reasons[i].FiguresHidden.push_back(behind.Index);
    if (acting) {
        FigureInView focus = seen[*acting];
        if (const std::optional<Engine::Rect> mark = RenderedOnScreen(*ring, camera))
            focus.OnScreen = Engine::Union(focus.OnScreen, *mark);
        const std::vector<bool> beforeActing = FiguresHidingFocus(focus, seen);
        const std::vector<bool> beforeTarget =
            aimed && aimed != acting ? FiguresHidingFocus(seen[*aimed], seen) : std::vector<bool>(figures.size());
        const std::vector<bool> beforeObstacles = FiguresBeforeObstacles(camera, visuals, figures, seen);
        for (size_t i = 0; i < figures.size(); ++i) {
            // One that lies over the target is already seen through where it does.
            const bool overTarget =
                aimed && std::ranges::find(reasons[i].FiguresHidden, *aimed) != reasons[i].FiguresHidden.end();
            reasons[i].BeforeActing = beforeActing[i] && i != *acting;
            reasons[i].BeforeTarget = beforeTarget[i] && i != *acting && !overTarget;
            reasons[i].BeforeObstacle = beforeObstacles[i];
        }
    }
    const SeenThroughInColumns chosen = SeenThroughInOneColumn(seen, reasons);
    const std::vector<bool>& hiding = chosen.Whole;
    for (size_t i = 0; i < figures.size(); ++i) {
        beforeObstacle[i] = hiding[i] && reasons[i].BeforeObstacle;
        std::erase_if(hidden[i], [&](const HiddenFigure& behind) {
            return std::ranges::find(chosen.Over[i], behind.Index) == chosen.Over[i].end();
        });
    }

    // Each eases towards whole or see-through; one whole again is forgotten. A figure seen through as a whole is so
    // everywhere; one that only hides others, only over them.
    const float step = Engine::Clamp01(deltaTime * Speed);
    const auto seenThrough = [&](size_t i) { return hiding[i] || !hidden[i].empty(); };
    for (size_t i = 0; i < figures.size(); ++i) {
        if (!seenThrough(i)) continue;
        const bool foe = acting && players[i] != players[*acting];
        auto known = std::ranges::find_if(Faded_, [&](const Faded& faded) { return faded.Figure == figures[i]; });
        if (known == Faded_.end()) {
            Faded_.push_back({.Figure = Engine::Ref<EntityVisualBase>(figures[i])});
            known = std::prev(Faded_.end());
        }
        known->Foe = foe;
        known->Obstacle = beforeObstacle[i];
        // A figure before others is drawn whole: what it hides of them is drawn over it as their flat shapes, in their
        // sides' colours, and a sieve there read as a heap of ghosts, two or three figures in one. An obstacle has no
        // such shape, so a figure before one is drawn as a sieve. Each layer before another leaves out the other half
        // of the pattern from the one behind it, so that what the one behind keeps shows through its holes; a foe of
        // the acting one keeps more, as it is likely the one about to be struck.
        known->Share = !beforeObstacle[i] ? 0.0f : foe ? FoeSieve : Sieve;
        known->Pattern = chosen.Crossed[i]                       ? SievePattern::Across
                         : std::max(chosen.Layer[i], 1) % 2 == 0 ? SievePattern::OtherHalf
                                                                 : SievePattern::First;
        known->Area.reset();
        for (const HiddenFigure& behind : hidden[i]) {
            const Engine::Rect area = OnView(camera, behind.Drawn);
            if (!hiding[i]) known->Area = known->Area ? Engine::Union(*known->Area, area) : area;
        }
    }
    std::erase_if(Faded_, [&](Faded& faded) {
        if (!faded.Figure) return true;
        const auto index = std::ranges::find(figures, faded.Figure.Get()) - figures.begin();
        const bool before = index < std::ssize(figures) && seenThrough(static_cast<size_t>(index));
        // One that fades back keeps its area.
        faded.Amount += ((before ? 1.0f : 0.0f) - faded.Amount) * step;
        if (!before && faded.Amount < 0.02f) faded.Amount = 0.0f;
        Apply(*faded.Figure, faded.Amount * faded.Share, faded.Area, faded.Pattern);
        return faded.Amount == 0.0f;
    });
}

void FigureSeeThrough::Reset() {
    PlayersActing_ = nullptr;
    for (Faded& faded : Faded_)
        if (faded.Figure) Apply(*faded.Figure, 0.0f, std::nullopt, SievePattern::First);
    Faded_.clear();
}

float FigureSeeThrough::ShareOf(const EntityVisualBase& figure) const {
    const auto known = std::ranges::find_if(Faded_, [&](const Faded& faded) { return faded.Figure == &figure; });
    return known == Faded_.end() || known->Area || known->Share <= 0.0f ? 0.0f : known->Amount;
}

bool FigureSeeThrough::ShowsAnObstacle(const EntityVisualBase& figure) const {
    const auto known = std::ranges::find_if(Faded_, [&](const Faded& faded) { return faded.Figure == &figure; });
    return known != Faded_.end() && known->Obstacle && known->Amount > 0.0f;
}

bool FigureSeeThrough::FoeOfThePlayersTurn(const EntityVisualBase& figure) const {
    const KorvexEntityBase* entity = figure.SimulationEntity.Get();
    return PlayersActing_ && entity && entity->InSimulation() && entity->HasCategory(GridEntityCategory::Enemy);
}

void FigureSeeThrough::Apply(EntityVisualBase& figure, float sieve, const std::optional<Engine::Rect>& area,
                             SievePattern pattern) {
    // An empty area is the whole figure.
    const Engine::Vec4 where = area ? Engine::Vec4(area->Min, area->Max()) : Engine::Vec4(0.0f);
    for (Engine::Renderer* renderer : figure.OpaqueRenderers()) {
        if (!renderer) continue;
        Engine::Material& material = renderer->OwnMaterial();
        material.SetKeyword("SEE_THROUGH", sieve > 0.0f);
        material.SetFloat("_SeeThrough", sieve);
        material.SetVector("_SeeThroughArea", where);
        material.SetFloat("_SeeThroughPattern", static_cast<float>(pattern));
        // The figure's edge is drawn with a material of its own: the renderer's properties bring it the same sieve.
        renderer->Properties.SetFloat("_SeeThrough", sieve);
        renderer->Properties.SetVector("_SeeThroughArea", where);
        renderer->Properties.SetFloat("_SeeThroughPattern", static_cast<float>(pattern));
    }
}

}  // namespace Korvex::Combat
