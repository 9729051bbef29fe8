#include "combat/hud/field_health_bars.h"

#include <span>

#include "combat/hud/canvas_health_bar_controller.h"
#include "combat/hud/touch/drawn_figures.h"
#include "combat/scene/combat_visualiser.h"
#include "combat/scene/figure_cell_marks.h"
#include "combat/visuals/entities/combatant_visual.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "engine/application/application.h"
#include "engine/base/rectangles.h"
#include "engine/reflect/type.h"
#include "engine/render/bounds.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/renderer.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace Korvex::Combat {

namespace {

struct Standing {
    Engine::SceneObject* Root = nullptr;
    Engine::RectTransform* Rect = nullptr;
    /// How far ahead of the camera its figure's anchor is.
    float Depth = 0;
    const EntityVisualBase* Figure = nullptr;
    const Engine::Camera* Camera = nullptr;
    /// The leader's crown over the bar, when it shows.
    const Engine::RectTransform* Mark = nullptr;
    /// The bar's own controller, which knows its status icons too.
    const CanvasHealthBarController* Bar = nullptr;

    /// What the bar takes up on the screen, its crown included.
    Engine::Rect OnScreen() const {
        const Engine::Rect rect = Rect->ScreenRect();
        return Mark ? Engine::Union(rect, Mark->ScreenRect()) : rect;
    }
    /// What the bar takes up with its status icons too: another bar, crown or icons that came onto them would read as
    /// this figure's, and they as that one's.
    Engine::Rect Box() const { return Bar->MarkedScreenRect(); }
};

/// Whether two screen rectangles come nearer than the gap on both axes.
bool TooNear(const Engine::Rect& a, const Engine::Rect& b, float gap) {
    return Engine::Overlap(a, b, -gap);
}

/// How far a bar may reach across the body of a figure other than its own before it steps aside, as a share of the
/// bar's height, and of the narrower of the two across.
constexpr float AcrossUp = 0.25f, AcrossSide = 0.25f;

/// The figures' bodies as the camera draws them, worked out only for a figure whose box lies under a bar.
class Bodies {
public:
    /// The figures of the bars, and every other fighter on the field, a boss among them, whose bar stands elsewhere.
    /// The acting hero's `ring` on the floor counts as part of that hero's body: the player finds by it whose turn it
    /// is.
    Bodies(const std::vector<Standing>& bars, const EntityVisualBase* acting, const std::optional<Engine::Rect>& ring) {
        const auto add = [&](const EntityVisualBase* figure, const Engine::Camera* camera) {
            if (!figure || std::ranges::any_of(Known_, [&](const Body& body) { return body.Figure == figure; })) return;
            if (const auto box = figure->OnScreen(*camera)) {
                Known_.push_back({figure, camera, *box});
                if (figure == acting && ring) Known_.back().Ring = ring;
            }
        };
        for (const Standing& bar : bars) add(bar.Figure, bar.Camera);
        for (const Standing& bar : bars) {
            const auto* presenter =
                bar.Figure ? dynamic_cast<const CombatVisualiser*>(bar.Figure->CombatVisualiser.Get()) : nullptr;
            if (!presenter) continue;
            for (const EntityVisualBase* figure : presenter->FightersOnField()) add(figure, bar.Camera);
            break;
        }
    }

    /// The bodies, other than `own`'s, that `rect` lies across; their union, none when there are none.
    std::optional<Engine::Rect> Crossed(const Engine::Rect& rect, const EntityVisualBase* own) {
        std::optional<Engine::Rect> crossed;
        for (const Engine::Rect& body : CrossedBodies(rect, own))
            crossed = crossed ? Engine::Union(*crossed, body) : body;
        return crossed;
    }
    /// Whether `rect` lies across the acting hero's ring, unless the ring is `own`'s.
    bool CrossesRing(const Engine::Rect& rect, const EntityVisualBase* own) const {
        return std::ranges::any_of(
            Known_, [&](const Body& body) { return body.Figure != own && body.Ring && Across(rect, *body.Ring); });
    }
    /// The figure's body as the camera draws it; none for a figure that it does not know or does not draw.
    std::optional<Engine::Rect> DrawnOf(const EntityVisualBase* figure) {
        for (Body& body : Known_) {
            if (body.Figure != figure) continue;
            if (!body.Drawn) body.Drawn = DrawnOnScreen(*body.Figure, *body.Camera).value_or(body.Box);
            return body.Drawn;
        }
        return std::nullopt;
    }
    /// How much of those bodies it covers.
    float CoveredBy(const Engine::Rect& rect, const EntityVisualBase* own) {
        float covered = 0.0f;
        for (const Engine::Rect& body : CrossedBodies(rect, own)) covered += Engine::SharedArea(rect, body);
        return covered;
    }

private:
    struct Body {
        const EntityVisualBase* Figure = nullptr;
        const Engine::Camera* Camera = nullptr;
        Engine::Rect Box;
        std::optional<Engine::Rect> Drawn;
        std::optional<Engine::Rect> Ring;
    };
    std::vector<Engine::Rect> CrossedBodies(const Engine::Rect& rect, const EntityVisualBase* own) {
        std::vector<Engine::Rect> crossed;
        for (Body& body : Known_) {
            if (body.Figure == own) continue;
            if (body.Ring && Across(rect, *body.Ring)) {
                if (!body.Drawn) body.Drawn = DrawnOnScreen(*body.Figure, *body.Camera).value_or(body.Box);
                crossed.push_back(Engine::Union(*body.Drawn, *body.Ring));
                continue;
            }
            if (!Across(rect, body.Box)) continue;
            if (!body.Drawn) body.Drawn = DrawnOnScreen(*body.Figure, *body.Camera).value_or(body.Box);
            if (Across(rect, *body.Drawn)) crossed.push_back(*body.Drawn);
        }
        return crossed;
    }
    static bool Across(const Engine::Rect& bar, const Engine::Rect& body) {
        const float across = std::min(bar.Max().x, body.Max().x) - std::max(bar.Min.x, body.Min.x);
        const float up = std::min(bar.Max().y, body.Max().y) - std::max(bar.Min.y, body.Min.y);
        return up > bar.Size.y * AcrossUp && across > std::min(bar.Size.x, body.Size.x) * AcrossSide;
    }
    std::vector<Body> Known_;
};

/// The lowest that a bar which comes down onto its own figure stands, its middle that share of the figure's height
/// over its feet: across its chest at most, where the figure is still told by its head above and its legs below. The
/// camera sees the far rows at a lower angle, where the feet of one right behind come down to a figure's chest: a bar
/// that stopped at the shoulders would still lie across the legs of the one behind, and read as that one's.
constexpr float LowestOnBody = 0.4f;

/// The top of a figure's drawn box that its head takes, face and hair: a bar that comes down onto its own figure goes
/// under it where it can, as a bar across the face hides who stands there, and in a tight column, where the feet of the
/// one behind stand level with the top of its head, just clearing those feet would leave it there.
constexpr float HeadShare = 0.3f;

/// How far a bar may rise over its figure's head to clear the body of a figure behind, as a share of its height: no
/// farther, or it would read as the bar of that figure.
constexpr float MostRise = 1.0f;

/// How far the bar rises so as to lie across no figure's body but its own's, as one over the head of a figure right in
/// front of another would lie across the one behind: no farther than its head allows, on the screen, clear of the bars
/// already placed with its status icons, its whole `box`, and nearer its own head, at `head`, than any of the others'
/// `heads`. None when that does not clear it: the bar stays over its head, where it is read as its own, rather than
/// step aside, where it is read as lost or as a neighbour's.
Engine::Vec2 RiseOffBodies(const Engine::Rect& rect, const Engine::Rect& box, const EntityVisualBase* own,
                           Bodies& bodies, float gap, const Engine::Rect& screen, std::span<const Engine::Rect> placed,
                           Engine::Vec2 head, std::span<const Engine::Vec2> heads) {
    const std::optional<Engine::Rect> crossed = bodies.Crossed(rect, own);
    if (!crossed) return {};
    const Engine::Vec2 way{0.0f, std::min(crossed->Max().y + gap - rect.Min.y, rect.Size.y * MostRise)};
    const Engine::Rect moved{rect.Min + way, rect.Size};
    if (moved.Max().y > screen.Max().y) return {};
    const Engine::Rect movedBox{box.Min + way, box.Size};
    if (std::ranges::any_of(placed, [&](const Engine::Rect& other) { return TooNear(movedBox, other, gap); }))
        return {};
    const Engine::Vec2 middle = head + way;
    if (std::ranges::any_of(heads, [&](Engine::Vec2 other) {
            return other != head && glm::distance(middle, other) < glm::length(way);
        }))
        return {};
    return bodies.CoveredBy(moved, own) == 0.0f ? way : Engine::Vec2{};
}

/// How far a bar, drawn smaller over its head across the body of a figure further back, comes down onto its own
/// figure, in screen pixels: off the body behind, `gap` under it, where it lies on its own body and reads as that
/// figure's, rather than on the one behind, where it reads as that one's, and under its own face where it can. It comes
/// no lower than `LowestOnBody` of its figure, nor nearer another's head, among `heads`, than its own, at `head`, by
/// `gap`, as the head of one right in front of it stands by its legs; and only as far as that covers less of the
/// others' bodies.
float OntoItsOwnBody(const Standing& bar, Bodies& bodies, float gap, Engine::Vec2 head,
                     std::span<const Engine::Vec2> heads) {
    const std::optional<Engine::Rect> own = bodies.DrawnOf(bar.Figure);
    const Engine::Rect rect = bar.OnScreen();
    const std::optional<Engine::Rect> crossed = bodies.Crossed(rect, bar.Figure);
    if (!own || !crossed) return 0.0f;
    const Engine::Rect line = bar.Rect->ScreenRect();
    const float lowest = own->Min.y + own->Size.y * LowestOnBody;
    const float offBehind = line.Max().y - crossed->Min.y + gap;
    const float underFace = line.Max().y - (own->Max().y - own->Size.y * HeadShare);
    float down = std::min(std::max(offBehind, underFace), line.Center().y - lowest);
    const auto nearerAnother = [&](float by) {
        const Engine::Vec2 middle = line.Center() - Engine::Vec2{0.0f, by};
        return std::ranges::any_of(heads, [&](Engine::Vec2 other) {
            return other != head && glm::distance(middle, other) < glm::distance(middle, head) + gap;
        });
    };
    while (down > 0 && nearerAnother(down)) down -= 1.0f;
    if (down <= 0) return 0.0f;
    const Engine::Rect lowered{{rect.Min.x, rect.Min.y - down}, rect.Size};
    return bodies.CoveredBy(lowered, bar.Figure) < bodies.CoveredBy(rect, bar.Figure) ? down : 0.0f;
}

/// How far the battle draws that figure see-through, as it does one who stands before the acting hero: 0 when whole.
float SeenThroughShare(const EntityVisualBase* figure) {
    const auto* presenter = figure ? dynamic_cast<const CombatVisualiser*>(figure->CombatVisualiser.Get()) : nullptr;
    return presenter ? presenter->SeeThrough().ShareOf(*figure) : 0.0f;
}

/// Whether the figure is a foe that the player may strike now, in a turn of one of the player's figures, and is not
/// seen through for an obstacle that its bar would hide.
bool FoeOfThePlayersTurn(const EntityVisualBase* figure) {
    const auto* presenter = figure ? dynamic_cast<const CombatVisualiser*>(figure->CombatVisualiser.Get()) : nullptr;
    return presenter && presenter->SeeThrough().FoeOfThePlayersTurn(*figure) &&
           !presenter->SeeThrough().ShowsAnObstacle(*figure);
}

/// A bar is drawn whole wherever it stands, over the figure of one who stands further back too: the player reads a
/// figure's health in a tight melee, where it matters most, and a faint bar over a busy figure, its legs, ring or
/// weapon showing through the fill, is lost, and so is the end of a bar nearly empty. Where a bar still lies across a
/// figure behind its own, it is drawn smaller over its own head, and that figure shows around it. A finger on a bar
/// therefore means its own figure. Only the bar of a figure that the battle draws see-through, because it stands before
/// the acting hero, fades with its figure: it floats over the acting hero's body, who must show, and a faint figure
/// under a faint bar still reads as one. But the bar of a foe in the player's turn stays whole however its figure is
/// drawn, unless it stands before an obstacle: the player reads it to choose whom to strike.
void FadeWithSeenThroughFigures(const std::vector<Standing>& bars, float alpha) {
    for (const Standing& bar : bars) {
        // The bar's frame and fills fade; what has no group of its own, its edge among them, stays whole.
        std::vector<Engine::CanvasGroup*> looks = bar.Root->GetComponentsInChildren<Engine::CanvasGroup>();
        std::erase(looks, bar.Root->GetComponent<Engine::CanvasGroup>());
        // As far as its figure has gone see-through, so that the two fade together and back.
        const float share = FoeOfThePlayersTurn(bar.Figure) ? 0.0f : SeenThroughShare(bar.Figure);
        const float shown = 1.0f + (alpha - 1.0f) * share;
        for (Engine::CanvasGroup* part : looks) part->Alpha = shown;
    }
}

}  // namespace

std::optional<Engine::Rect> FieldHealthBars::RingOnScreen(const EntityVisualBase& figure,
                                                          const Engine::Camera& camera) {
    if (!Marks_) Marks_ = Engine::Scenes().FindComponent<FigureCellMarks>();
    const auto* visual = dynamic_cast<const CombatantVisual*>(&figure);
    const Engine::SceneObject* mark = Marks_ && visual ? Marks_->MarkOf(*visual) : nullptr;
    if (!mark) return std::nullopt;
    Engine::Bounds bounds;
    for (const Engine::Renderer* piece : mark->GetComponentsInChildren<Engine::Renderer>())
        bounds.Include(piece->WorldBounds());
    return BoxOnScreen(bounds, camera);
}

void FieldHealthBars::Describe(Engine::Type<FieldHealthBars>& type) {
    type.Field("Gap", &FieldHealthBars::Gap);
    type.Field("SeenThroughAlpha", &FieldHealthBars::SeenThroughAlpha);
    type.Field("CrowdedScale", &FieldHealthBars::CrowdedScale);
}

void FieldHealthBars::OnStart() {
    // After the late updates, where every bar has gone to its figure.
    AfterEveryLateUpdate([this] { Arrange(); });
}

void FieldHealthBars::Arrange() {
    std::vector<Standing> bars;
    for (const auto& child : Owner().Children()) {
        if (!child->ActiveInHierarchy()) continue;
        const auto* bar = child->GetComponent<CanvasHealthBarController>();
        if (!bar || bar->HealthBarType != CanvasHealthBarController::HealthBarDisplayType::Standard ||
            !bar->WorldSpaceAnchor || !bar->HealthbarRoot || &bar->HealthbarRoot->Owner() != child.get())
            continue;
        const Engine::Camera* camera = bar->FollowedCamera();
        if (!camera) continue;
        const Engine::SceneObject& eye = camera->Owner();
        const bool crowned = bar->LeaderMark && bar->LeaderMark->ActiveInHierarchy();
        bars.push_back({child.get(), bar->HealthbarRoot.Get(),
                        glm::dot(bar->WorldSpaceAnchor->Position() - eye.Position(), eye.Forward()),
                        bar->WorldSpaceAnchor->GetComponentInParent<EntityVisualBase>(), camera,
                        crowned ? &Engine::RectTransform::Of(*bar->LeaderMark) : nullptr, bar});
    }
    // The farthest first, so that a nearer figure's bar is drawn over it.
    std::ranges::stable_sort(bars, std::ranges::greater{}, &Standing::Depth);
    // Drawn in child order: when the depths no longer follow it, the bars go to the end of the list in their order.
    std::vector<Engine::SceneObject*> drawn;
    for (const auto& child : Owner().Children())
        if (std::ranges::any_of(bars, [&](const Standing& bar) { return bar.Root == child.get(); }))
            drawn.push_back(child.get());
    if (!std::ranges::equal(drawn, bars, {}, {}, &Standing::Root))
        for (const Standing& bar : bars) bar.Root->SetAsLastSibling();

    // From the nearest back: each bar rises off the bodies of figures behind its own, or shrinks over its head where it
    // cannot, and rises above every nearer one that it would touch.
    const float gap = Gap * std::abs(Owner().WorldScale().y);
    const Engine::Rect screen{{0, 0}, Engine::Vec2(Engine::App().ScreenSize())};
    const EntityVisualBase* acting = nullptr;
    std::optional<Engine::Rect> ring;
    for (const Standing& bar : bars) {
        const auto* presenter =
            bar.Figure ? dynamic_cast<const CombatVisualiser*>(bar.Figure->CombatVisualiser.Get()) : nullptr;
        if (!presenter) continue;
        acting = presenter->SeeThrough().PlayersActing();
        if (acting) ring = RingOnScreen(*acting, *bar.Camera);
        break;
    }
    Bodies bodies(bars, acting, ring);
    // Each bar stands over its figure's head until it is placed.
    std::vector<Engine::Vec2> heads;
    for (const Standing& bar : bars) heads.push_back(bar.Rect->ScreenRect().Center());
    std::vector<Engine::Rect> placed;
    for (auto bar = bars.rbegin(); bar != bars.rend(); ++bar) {
        const Engine::Vec2 head = bar->Rect->ScreenRect().Center();
        auto* controller = bar->Root->GetComponent<CanvasHealthBarController>();
        // A crown over a bar that lies right by the figure behind its own would crown that figure: it hangs under the
        // bar, on its wearer's head, which stands before the feet of the one behind, and goes with the bar wherever
        // that is put. Beside the bar's end it would float by the wearer's shoulder.
        if (controller && bar->Mark) {
            controller->SetLeaderMarkUnder(false);
            if (bodies.Crossed(bar->Mark->ScreenRect(), bar->Figure)) controller->SetLeaderMarkUnder(true);
        }
        const Engine::Vec2 aside =
            RiseOffBodies(bar->OnScreen(), bar->Box(), bar->Figure, bodies, gap, screen, placed, head, heads);
        // Where it still lies across a body behind its own, it is drawn smaller over its head, covering less of it.
        // Over the near rim of the acting hero's ring, it shrinks towards its top, off the rim and into the ring, where
        // the hero's own feet stand.
        float keepTop = 0.0f;
        if (controller) controller->OnItsBody = false;
        if (controller && aside.y == 0.0f && bodies.Crossed(bar->OnScreen(), bar->Figure)) {
            const float whole = bar->OnScreen().Size.y;
            const float scale = controller->FollowingScale(*bar->Camera, controller->WorldSpaceAnchor->Position());
            bar->Root->SetLocalScale({scale * CrowdedScale, scale * CrowdedScale, 1.0f});
            if (bodies.CrossesRing(bar->OnScreen(), bar->Figure))
                keepTop = (whole - bar->OnScreen().Size.y) * 0.5f;
            else
                keepTop = -OntoItsOwnBody(*bar, bodies, gap, head, heads);
            controller->OnItsBody = keepTop < 0.0f;
        }
        // Come down onto its own figure, the bar has its wearer's head over it, and the crown goes back over the bar,
        // onto that head.
        if (controller && bar->Mark && controller->OnItsBody) controller->SetLeaderMarkUnder(false);
        // Spaced with its status icons, which hang under it: on another bar or on the crown over it, they would read
        // as that figure's.
        Engine::Rect rect = bar->Box();
        const float start = rect.Min.y;
        rect.Min += aside;
        rect.Min.y += keepTop;
        for (size_t pass = 0; pass <= placed.size(); ++pass) {
            const auto blocking =
                std::ranges::find_if(placed, [&](const Engine::Rect& other) { return TooNear(rect, other, gap); });
            if (blocking == placed.end()) break;
            rect.Min.y = blocking->Max().y + gap;
        }
        if (rect.Min.y != start) {
            Engine::Vec3 position = bar->Root->Position();
            position.y += rect.Min.y - start;
            bar->Root->SetPosition(position);
        }
        placed.push_back(rect);
    }
    FadeWithSeenThroughFigures(bars, SeenThroughAlpha);
    // The aim's hit chance keeps clear of the bars where they now stand.
    for (const Standing& bar : bars) {
        if (auto* presenter =
                bar.Figure ? dynamic_cast<CombatVisualiser*>(bar.Figure->CombatVisualiser.Get()) : nullptr) {
            presenter->BarsArranged();
            break;
        }
    }
}

}  // namespace Korvex::Combat
