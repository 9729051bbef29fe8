// How near the battle's camera comes to each room: the overview and the close-ups are brought along their line of
// sight, towards the ground point they look at, as far as the HUD lets every cell and every figure's bar stay clear
// of it and on the screen, each for its own views. The authored distance is the farthest; a room that does not fit
// even there keeps it.
#include "combat/hud/canvas_health_bar_controller.h"
#include "combat/hud/panels/lasting_note.h"
#include "combat/scene/combat_camera.h"
#include "combat/simulation/arena/korvex_arena_grid.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/stats/korvex_ce_mover.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "core/core_manager.h"
#include "core/services/i_dialogue_system.h"
#include "engine/application/application.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Korvex::Combat {

using Engine::Rect;
using Engine::Vec2;
using Engine::Vec3;

namespace {

/// Steps of the search for the nearest distance that fits.
constexpr int FitSteps = 10;

/// How wide a strip along the HUD's edges a cell or bar may share with it, in screen points.
constexpr float Slack = 0.5f;

std::array<Vec2, 4> Outline(const Rect& rect) {
    return {rect.Min, Vec2{rect.Max().x, rect.Min.y}, rect.Max(), Vec2{rect.Min.x, rect.Max().y}};
}

/// The camera's picture for a pose that it does not have yet: where a world point falls on the screen.
struct Projection {
    Vec3 Position;
    Engine::Quat Inverse;
    Vec2 Half;
    Rect Pixels;

    std::optional<Vec2> operator()(Vec3 world) const {
        const Vec3 seen = Inverse * (world - Position);
        if (seen.z <= 0) return std::nullopt;
        return Pixels.Min + (Vec2(seen) / (Half * seen.z) * 0.5f + 0.5f) * Pixels.Size;
    }
};

/// The camera's node brought `share` of the way from the ground point it looks at to where it was authored.
Vec3 Dollied(Vec3 authored, Vec3 forward, float share) {
    if (forward.y >= 0) return authored;
    const Vec3 ground = authored + forward * (-authored.y / forward.y);
    return ground + (authored - ground) * share;
}

/// The camera's picture from that eye, turned as the camera is.
Projection LensAt(const Engine::Camera& camera, const Engine::Quat& rotation, Vec3 eye) {
    const Rect pixels = camera.PixelRect();
    const float aspect = pixels.Size.x / pixels.Size.y;
    const float tangent = std::tan(glm::radians(camera.FieldOfView) * 0.5f);
    const Vec2 half = Vec2(aspect, 1.0f) * tangent * std::max(camera.NarrowestAspect / aspect, 1.0f);
    return {eye, glm::inverse(rotation), half, pixels};
}

/// Whether the outline lies whole on the screen and clear of every covered rectangle.
bool ClearOf(const std::array<Vec2, 4>& outline, const Rect& pixels, const std::vector<Rect>& covered) {
    for (const Vec2& point : outline) {
        if (point.x < pixels.Min.x || point.y < pixels.Min.y || point.x > pixels.Max().x || point.y > pixels.Max().y)
            return false;
    }
    return std::ranges::none_of(covered, [&](const Rect& rect) { return Engine::Overlap(outline, rect, Slack); });
}

}  // namespace

std::vector<Rect> CombatCamera::HudObstacleRects() const {
    Engine::RectTransform::FlushLayouts();
    std::vector<Rect> rects;
    // Hidden parts count too: the acting one's plates show as soon as a turn starts.
    Engine::SceneObject* parts = HudParts.empty() ? nullptr : Engine::Scenes().FindObject(HudParts);
    for (const std::string& path : parts ? HudObstacles : std::vector<std::string>{}) {
        if (Engine::SceneObject* part = parts->FindChild(path))
            rects.push_back(Engine::RectTransform::Of(*part).ScreenRect());
    }
    // A boss's bar stands on the HUD, with its name and numbers.
    if (CombatSimulatorComponent) {
        for (const auto& enemy : CombatSimulatorComponent->Enemies) {
            const auto* visual = enemy ? enemy->VisualEntity.As<EntityVisualBase>() : nullptr;
            const CanvasHealthBarController* bar = visual ? visual->HealthbarController.Get() : nullptr;
            if (!bar || bar->HealthBarType != CanvasHealthBarController::HealthBarDisplayType::Boss) continue;
            for (const Engine::Component* piece : std::initializer_list<const Engine::Component*>{
                     bar->HealthbarRoot.Get(), bar->NameText.Get(), bar->LevelClassText.Get(), bar->HealthText.Get()}) {
                if (piece) rects.push_back(Engine::RectTransform::Of(piece->Owner()).ScreenRect());
            }
        }
    }
    return rects;
}

std::vector<Rect> CombatCamera::RimReachOnScreen() const {
    std::vector<Rect> reach;
    if (!GridSystem || !CombatCameraComponent) return reach;
    const Engine::Camera& camera = *CombatCameraComponent;
    const float scale = InterfaceScale();
    const Vec2 bar = BarSize * scale + Vec2(2 * FitMargin);
    const float crown = FittedCrown_ * BarSize.y * scale;
    const auto seen = [&](Vec3 world) -> std::optional<Vec2> {
        const Vec3 point = camera.WorldToScreenPoint(world);
        if (point.z <= 0) return std::nullopt;
        return Vec2(point);
    };
    for (const auto& cell : GridSystem->Cells()) {
        if (!cell || cell->InDeadzone()) continue;
        bool rim = false;
        for (const Engine::Vec2i& step :
             {Engine::Vec2i(1, 0), Engine::Vec2i(-1, 0), Engine::Vec2i(0, 1), Engine::Vec2i(0, -1)}) {
            const KorvexGridCell* next =
                GridSystem->GetGridCell(cell->Coordinates.x + step.x, cell->Coordinates.y + step.y);
            rim = rim || !next || next->InDeadzone();
        }
        if (!rim) continue;
        if (const std::optional<Vec2> top = seen(cell->WorldPosition + FittedBarAbove_))
            reach.push_back({*top - bar * 0.5f, bar + Vec2(0, crown)});
        // The body's box, lying any way from the cell's middle.
        Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
        bool whole = true;
        for (int corner = 0; corner < 8 && whole; ++corner) {
            const Vec3 offset((corner & 1) ? FallenReach : -FallenReach, (corner & 2) ? FallenHeight : 0.0f,
                              (corner & 4) ? FallenReach : -FallenReach);
            const std::optional<Vec2> point = seen(cell->WorldPosition + offset);
            whole = point.has_value();
            if (point) low = glm::min(low, *point), high = glm::max(high, *point);
        }
        if (whole) reach.push_back({low, high - low});
    }
    return reach;
}

float CombatCamera::InterfaceScale() const {
    // The bar's size on the screen follows the interface's scale, which the HUD's first part shows.
    Engine::SceneObject* parts = HudParts.empty() ? nullptr : Engine::Scenes().FindObject(HudParts);
    if (Engine::SceneObject* part = parts && !HudObstacles.empty() ? parts->FindChild(HudObstacles.front()) : nullptr) {
        const auto& rect = Engine::RectTransform::Of(*part);
        if (rect.LocalRect().Size.y > 0) return rect.ScreenRect().Size.y / rect.LocalRect().Size.y;
    }
    return 1.0f;
}

std::optional<Rect> CombatCamera::SpeakersPanel() {
    auto* dialogue = Studio::Core::CoreManager::Dialogue();
    return dialogue ? dialogue->ShownPanelRect() : std::nullopt;
}

Vec3 CombatCamera::CloseUpRoot(const KorvexEntityBase& actor) {
    const std::optional<Rect> panel = SpeakersPanel();
    // The cell under the figure, which is the actor's own but while it walks.
    const KorvexGridCell* standing = GridSystem ? GridSystem->GetGridCell(actor.Owner().Position()) : nullptr;
    if (!standing) standing = actor.OccupiedCell();
    Vec3 lean = GetCameraFocusPoint(actor.Owner());
    if (const auto less = standing ? std::ranges::find(CloseUpLessLean_, standing->GridIndex(), &LessLean::Cell)
                                   : CloseUpLessLean_.end();
        less != CloseUpLessLean_.end()) {
        const Vec3 center = GridSystem->GetGridWorldCenter();
        lean = center + (actor.Owner().Position() - center) * (0.5f * less->Share) + less->Slide +
               GroundToCameraOffset_ - PlayerZoomCameraPosition;
    }
    if (!panel || !GridSystem || !CombatCameraComponent || !ActualCameraTransform || !CameraRootTransform || !standing)
        return lean;
    const Engine::Camera& camera = *CombatCameraComponent;
    const Rect pixels = camera.PixelRect();
    if (pixels.Size.x <= 0 || pixels.Size.y <= 0) return lean;
    std::vector<Rect> covered = HudObstacleRects();
    covered.push_back(*panel);

    // The actor's own bar, or the highest of the battle's where it shows none.
    Vec3 barAbove = BarAbove();
    const auto* visual = actor.VisualEntity.As<EntityVisualBase>();
    if (const CanvasHealthBarController* own = visual ? visual->HealthbarController.Get() : nullptr;
        own && own->WorldSpaceAnchor)
        barAbove = own->WorldSpaceAnchor->Position() - visual->Owner().Position();
    const Vec2 bar = BarSize * InterfaceScale() + Vec2(2 * FitMargin);

    const Engine::Quat rootRotation = CameraRootTransform->Rotation();
    const Vec3 node = CloseUpNode(actor);
    const auto clear = [&](const std::array<Vec2, 4>& outline) { return ClearOf(outline, pixels, covered); };
    const auto cellClear = [&](const Projection& seen, const KorvexGridCell& cell) {
        std::array<Vec2, 4> outline;
        for (size_t i = 0; i < outline.size(); ++i) {
            const std::optional<Vec2> point = seen(Vec3(cell.Vertices[i].x, 0, cell.Vertices[i].y));
            if (!point) return false;
            outline[i] = *point;
        }
        return clear(outline);
    };
    const auto* mover = actor.GetCEComponent<KorvexCEMover>();
    const int reach = (mover ? std::max(mover->Value(), 0) : 0) + 1;
    // The actor stands clear from its feet to its bar; the cells that it reaches, where the player plans its turn,
    // as far as they can be.
    const auto seesActor = [&](const Projection& seen) {
        const std::optional<Vec2> top = seen(actor.Owner().Position() + barAbove);
        return top && cellClear(seen, *standing) && clear(Outline({*top - bar * 0.5f, bar}));
    };
    const auto reachHidden = [&](const Projection& seen) {
        int hidden = 0;
        for (const auto& cell : GridSystem->Cells()) {
            if (!cell || cell->InDeadzone()) continue;
            const Engine::Vec2i away = glm::abs(cell->Coordinates - standing->Coordinates);
            if (away.x + away.y <= reach && !cellClear(seen, *cell)) ++hidden;
        }
        return hidden;
    };

    // The lean slid along the ground, towards the view or away, as little as clears the box: the field moves up the
    // screen or down it, and the camera keeps its height and its angle. Where no slide clears all that the actor
    // reaches, the one that hides the least of it.
    const Vec3 forward = ActualCameraTransform->Forward();
    const Vec3 along =
        glm::length(Vec2(forward.x, forward.z)) > 0 ? glm::normalize(Vec3(forward.x, 0, forward.z)) : Vec3(0, 0, 1);
    constexpr float Step = 0.25f;
    constexpr int Steps = 48;
    std::optional<std::pair<int, Vec3>> best;
    for (int step = 0; step <= 2 * Steps; ++step) {
        const float slide = Step * static_cast<float>((step + 1) / 2) * (step % 2 == 0 ? 1.0f : -1.0f);
        Vec3 root = lean - along * slide;
        // The player's drag box holds the root, and would pull a close-up beyond it back.
        if (!CameraClampBounds.IsEmpty()) {
            root.x = std::clamp(root.x, CameraClampBounds.Min.x, CameraClampBounds.Max.x);
            root.z = std::clamp(root.z, CameraClampBounds.Min.z, CameraClampBounds.Max.z);
        }
        const Projection seen = LensAt(camera, ActualCameraTransform->Rotation(), root + rootRotation * node);
        if (!seesActor(seen)) continue;
        const int hidden = reachHidden(seen);
        if (hidden == 0) return root;
        if (!best || hidden < best->first) best.emplace(hidden, root);
    }
    return best ? best->second : lean;
}

Vec3 CombatCamera::BarAbove() {
    Vec3 above{0, BarHeight, 0};
    FittedToFigures_ = false;
    if (!CombatSimulatorComponent) return above;
    for (const auto* list : {&CombatSimulatorComponent->Players, &CombatSimulatorComponent->Enemies}) {
        for (const auto& combatant : *list) {
            const auto* visual = combatant ? combatant->VisualEntity.As<EntityVisualBase>() : nullptr;
            const CanvasHealthBarController* bar = visual ? visual->HealthbarController.Get() : nullptr;
            // A boss's bar stands in the HUD, and a stand-in over his head, at his own bar's anchor.
            if (!bar || !bar->WorldSpaceAnchor ||
                bar->HealthBarType == CanvasHealthBarController::HealthBarDisplayType::Current ||
                (bar->HealthBarType == CanvasHealthBarController::HealthBarDisplayType::Boss && !bar->BossEcho))
                continue;
            const Vec3 offset = bar->WorldSpaceAnchor->Position() - visual->Owner().Position();
            if (!FittedToFigures_ || offset.y > above.y) above = offset;
            FittedToFigures_ = true;
        }
    }
    return above;
}

float CombatCamera::CrownAbove() const {
    if (!CombatSimulatorComponent) return 0.0f;
    for (const auto& enemy : CombatSimulatorComponent->Enemies) {
        const auto* visual = enemy ? enemy->VisualEntity.As<EntityVisualBase>() : nullptr;
        const CanvasHealthBarController* bar = visual ? visual->HealthbarController.Get() : nullptr;
        if (!bar || !bar->Leader()) continue;
        // A boss wears his crown over the stand-in over his head, which is shaped as every figure's bar.
        if (bar->HealthBarType == CanvasHealthBarController::HealthBarDisplayType::Boss) bar = bar->BossEcho.Get();
        if (!bar || !bar->LeaderMark || !bar->HealthbarRoot ||
            bar->HealthBarType != CanvasHealthBarController::HealthBarDisplayType::Standard)
            continue;
        const Rect own = bar->HealthbarRoot->ScreenRect();
        const Rect crown = Engine::RectTransform::Of(*bar->LeaderMark).ScreenRect();
        if (own.Size.y > 0) return std::max(0.0f, (crown.Max().y - own.Max().y) / own.Size.y);
    }
    return 0.0f;
}

void CombatCamera::FitToRoom() {
    if (!GridSystem || !CombatCameraComponent || !ActualCameraTransform || !CameraRootTransform) return;
    if (!AuthoredOverview_) {
        AuthoredOverview_ = DefaultCameraPosition;
        AuthoredCloseUp_ = PlayerZoomCameraPosition;
    }
    const Engine::Camera& camera = *CombatCameraComponent;
    const Rect pixels = camera.PixelRect();
    const std::vector<Rect> hud = HudObstacleRects();
    if (pixels.Size.x <= 0 || pixels.Size.y <= 0) return;

    const float scale = InterfaceScale();
    const Vec2 bar = BarSize * scale + Vec2(2 * FitMargin);
    const Vec3 barAbove = BarAbove();
    // A leader's crown stands over its bar and goes wherever the leader goes: in its room every bar is given the
    // crown's height on top, so that the crown is clear of the HUD as its bar is.
    const float crown = CrownAbove() * BarSize.y * scale;
    FittedBarAbove_ = barAbove;
    FittedCrown_ = CrownAbove();

    // Where the camera's root stands: the overview's, and a close-up's on each cell, which leans the view half-way
    // to the hero there.
    const Vec3 center = GridSystem->GetGridWorldCenter();
    std::vector<Vec3> leans, leanTowards;
    std::vector<int> leanCells;
    const auto leanTo = [&](Vec3 towards, float share) {
        return center + (towards - center) * (0.5f * share) + GroundToRootOffset_;
    };
    for (const auto& cell : GridSystem->Cells()) {
        if (cell && !cell->InDeadzone()) {
            leans.push_back(leanTo(cell->WorldPosition, 1.0f));
            leanTowards.push_back(cell->WorldPosition);
            leanCells.push_back(cell->GridIndex());
        }
    }
    if (leans.empty()) return;

    const Vec3 forward = ActualCameraTransform->Forward();
    const Engine::Quat rootRotation = CameraRootTransform->Rotation();
    const auto clear = [&](const std::array<Vec2, 4>& outline) { return ClearOf(outline, pixels, hud); };
    // A screen narrower than the view is made for sees as wide and taller: the field has no room beside it for the
    // line of notes, which would lie on its near row, and the close-ups keep the room under it instead.
    std::vector<Rect> closeUpHud = hud;
    if (Engine::SceneObject* parts = HudParts.empty() ? nullptr : Engine::Scenes().FindObject(HudParts)) {
        for (const std::string& path : CloseUpObstacles) {
            Engine::SceneObject* part = parts->FindChild(path);
            if (!part) continue;
            // A note grows with its words: the field stays clear of it however long the longest of them is.
            auto* note = part->GetComponent<LastingNote>();
            closeUpHud.push_back(note ? note->LargestScreenRect() : Engine::RectTransform::Of(*part).ScreenRect());
        }
    }
    // The notes speak at the overview too: a refused tap on End turn while the foes act, auto-play's own words.
    const std::vector<Rect> spokenHud = closeUpHud;
    // And so does the line of notes, which explains what the foes' blows leave on the field as they land: where the
    // screen leaves it no room beside the field, the views keep its room at the screen's foot, where the field allows.
    // Where the field is too tall to leave it that room, the line stands beside it, narrower and taller, in a corner
    // of the screen's foot that the view keeps for it instead: the left one, or the right one.
    std::vector<std::vector<Rect>> besideHud;
    if (NoteRoom.x > 0 && NoteRoom.y > 0 && pixels.Size.x <= pixels.Size.y * NoteRoomAspect) {
        const Vec2 room = NoteRoom * scale;
        closeUpHud.push_back({{pixels.Min.x + (pixels.Size.x - room.x) / 2, pixels.Min.y}, room});
        if (NoteRoomBeside.x > 0 && NoteRoomBeside.y > 0) {
            const Vec2 beside = NoteRoomBeside * scale;
            // Each between the screen's edge and the HUD's parts at the foot on that side, as the attack's buttons.
            float left = pixels.Min.x, right = pixels.Max().x;
            for (const Rect& part : hud) {
                if (part.Min.y >= pixels.Min.y + beside.y) continue;
                if (part.Min.x + part.Size.x / 2 < pixels.Min.x + pixels.Size.x / 2)
                    left = std::max(left, part.Max().x);
                else
                    right = std::min(right, part.Min.x);
            }
            for (const float from : {left, right - beside.x}) {
                besideHud.push_back(spokenHud);
                besideHud.back().push_back({{from, pixels.Min.y}, beside});
            }
        }
    }
    // The overview and the close-ups are fitted each on its own: a close-up leans the whole field aside, so it needs
    // more room around the board than the overview, which would otherwise stand as far back as the close-ups do.
    const auto overviewEye = [&](float share, Vec3 slide = {}) {
        return InitialCameraRootPosition + slide + rootRotation * Dollied(*AuthoredOverview_, forward, share);
    };
    const auto closeUpEye = [&](float share, Vec3 root) {
        return root + rootRotation * Dollied(*AuthoredCloseUp_, forward, share);
    };
    // Every cell of the field, and the bar over it, on the screen and clear of the HUD, seen from the eye, and clear of
    // what is given `also`: the notes, and the notes' room.
    const auto fieldClear = [&](Vec3 eye, const std::vector<Rect>* also) {
        const Projection seen = LensAt(camera, ActualCameraTransform->Rotation(), eye);
        for (const auto& cell : GridSystem->Cells()) {
            if (!cell || cell->InDeadzone()) continue;
            std::array<Vec2, 4> outline;
            for (size_t i = 0; i < outline.size(); ++i) {
                const std::optional<Vec2> point = seen(Vec3(cell->Vertices[i].x, 0, cell->Vertices[i].y));
                if (!point) return false;
                outline[i] = *point;
            }
            const std::optional<Vec2> top = seen(cell->WorldPosition + barAbove);
            if (!top) return false;
            const auto barOutline = Outline({*top - bar * 0.5f, bar + Vec2(0, crown)});
            if (!clear(outline) || !clear(barOutline)) return false;
            if (also && (!ClearOf(outline, pixels, *also) || !ClearOf(barOutline, pixels, *also))) return false;
        }
        return true;
    };
    // The nearest share, from `nearest` on, that still fits.
    const auto nearestFitting = [&](const auto& fits, float nearest) {
        if (!fits(1.0f)) return 1.0f;
        float farthest = 1.0f;
        if (fits(nearest)) farthest = nearest;
        for (int step = 0; step < FitSteps && farthest - nearest > 0.005f; ++step) {
            const float middle = (nearest + farthest) / 2;
            (fits(middle) ? farthest : nearest) = middle;
        }
        return farthest;
    };
    // Nearer than half-way, a figure right before an exit hides too much of the exit's frame.
    const float closeUpShare = nearestFitting(
        [&](float share) {
            return std::ranges::all_of(leans, [&](Vec3 root) { return fieldClear(closeUpEye(share, root), nullptr); });
        },
        NearestShare);
    const float overviewShare =
        nearestFitting([&](float share) { return fieldClear(overviewEye(share), nullptr); }, NearestShare);
    float share = std::min(closeUpShare - (closeUpShare - overviewShare) * OverviewNearing, closeUpShare);
    // The slides along the ground that a view tries where a note would lie over the field, shortest first: the field
    // up and down the screen, across it and aslant.
    std::vector<Vec3> slides;
    {
        const Vec3 along =
            glm::length(Vec2(forward.x, forward.z)) > 0 ? glm::normalize(Vec3(forward.x, 0, forward.z)) : Vec3(0, 0, 1);
        const Vec3 across = glm::cross(Vec3(0, 1, 0), along);
        constexpr float SlideStep = 0.25f;
        constexpr int SlideSteps = 24;
        for (int step = 1; step <= SlideSteps; ++step) {
            for (const Vec3& way :
                 {-along, along, -across, across, glm::normalize(-along - across), glm::normalize(-along + across),
                  glm::normalize(along - across), glm::normalize(along + across)})
                slides.push_back(way * (SlideStep * static_cast<float>(step)));
        }
    }
    // The notes speak over the overview too, as the foes act and while the heroes fight alone: where one at its
    // largest would lie over the field, the view slides as little as clears it, and where no slide does, draws back as
    // far as that needs.
    // A tall field between the notes' room at the screen's foot and the corner's note at its head may need both: drawn
    // back as little as lets a slide clear it. A field too tall for the notes' room even so keeps clear of the rest.
    OverviewSlide_ = {};
    const float fitted = share;
    std::vector<const std::vector<Rect>*> spokenOnes{&closeUpHud};
    for (const std::vector<Rect>& beside : besideHud) spokenOnes.push_back(&beside);
    spokenOnes.push_back(&spokenHud);
    for (const std::vector<Rect>* spoken : spokenOnes) {
        const auto clearingSlide = [&](float near) {
            return std::ranges::find_if(slides,
                                        [&](Vec3 tried) { return fieldClear(overviewEye(near, tried), spoken); });
        };
        share = fitted;
        OverviewSlide_ = {};
        if (!fieldClear(overviewEye(share), spoken)) {
            if (clearingSlide(share) == slides.end())
                share = std::max(share, nearestFitting(
                                            [&](float near) {
                                                return fieldClear(overviewEye(near), spoken) ||
                                                       clearingSlide(near) != slides.end();
                                            },
                                            share));
            if (!fieldClear(overviewEye(share), spoken))
                if (const auto slide = clearingSlide(share); slide != slides.end()) OverviewSlide_ = *slide;
        }
        if (fieldClear(overviewEye(share, OverviewSlide_), spoken)) break;
    }
    DefaultCameraPosition = Dollied(*AuthoredOverview_, forward, share);
    PlayerZoomCameraPosition = Dollied(*AuthoredCloseUp_, forward, closeUpShare);
    // The room kept for the notes draws back only the close-ups whose lean would bring the field under it, each as
    // little as its own lean needs: the rest, and the overview, stand where they did. A room-wide close-up as far back
    // as the worst lean needs would show every hero smaller for the sake of the few in the far corner's way.
    CloseUpDrawnBack_.clear();
    CloseUpLessLean_.clear();
    // Fitted clear of the notes' room first, and of the corner's note alone where no framing of that lean clears both.
    const auto fitCloseUp = [&](size_t index, const std::vector<Rect>& also) {
        const auto drawnBack = [&](Vec3 root) {
            return nearestFitting([&](float share) { return fieldClear(closeUpEye(share, root), &also); },
                                  closeUpShare);
        };
        if (fieldClear(closeUpEye(closeUpShare, leans[index]), &also)) return true;
        // A slide along the ground first, which keeps the figures as tall as the room's close-up shows them.
        const auto slide = std::ranges::find_if(
            slides, [&](Vec3 tried) { return fieldClear(closeUpEye(closeUpShare, leans[index] + tried), &also); });
        if (slide != slides.end()) {
            CloseUpLessLean_.push_back({leanCells[index], 1.0f, *slide});
            return true;
        }
        float own = drawnBack(leans[index]);
        bool cleared = fieldClear(closeUpEye(own, leans[index]), &also);
        // Where even the authored distance leaves the far side of the field under a note, as a wide note does on a
        // screen with no room above the attack's disc, the view leans less towards the hero, as little less as clears
        // it: at the least it looks at the room's middle, as the overview does.
        // Where no lean clears it either, the least lean slides along the ground as little as does.
        if (!cleared) {
            constexpr int LeanSteps = 10;
            for (int step = LeanSteps - 1; step >= 0; --step) {
                const float lean = static_cast<float>(step) / LeanSteps;
                const Vec3 root = leanTo(leanTowards[index], lean);
                own = drawnBack(root);
                cleared = fieldClear(closeUpEye(own, root), &also);
                if (!cleared && step > 0) continue;
                CloseUpLessLean_.push_back({leanCells[index], lean, {}});
                if (cleared) break;
                for (const Vec3& slide : slides) {
                    if (!fieldClear(closeUpEye(own, root + slide), &also)) continue;
                    CloseUpLessLean_.back().Slide = slide;
                    cleared = true;
                    break;
                }
            }
        }
        if (own > closeUpShare) CloseUpDrawnBack_.emplace_back(leanCells[index], own / closeUpShare);
        return cleared;
    };
    if (closeUpHud.size() > hud.size()) {
        for (size_t index = 0; index < leans.size(); ++index) {
            const size_t lessLean = CloseUpLessLean_.size(), drawnBack = CloseUpDrawnBack_.size();
            if (fitCloseUp(index, closeUpHud) || spokenHud.size() == closeUpHud.size()) continue;
            bool cleared = false;
            for (const std::vector<Rect>& beside : besideHud) {
                CloseUpLessLean_.resize(lessLean);
                CloseUpDrawnBack_.resize(drawnBack);
                if ((cleared = fitCloseUp(index, beside))) break;
            }
            if (cleared) continue;
            CloseUpLessLean_.resize(lessLean);
            CloseUpDrawnBack_.resize(drawnBack);
            fitCloseUp(index, spokenHud);
        }
    }
    FittedShare_ = share;
    // The ground point looked at stays where it was, so a close-up still leans from the root's old offset.
    GroundToCameraOffset_ = GroundToRootOffset_ + PlayerZoomCameraPosition;
}

Vec3 CombatCamera::CloseUpNode(const KorvexEntityBase& actor) const {
    // The cell under the figure, which is the actor's own but while it walks.
    const KorvexGridCell* standing = GridSystem ? GridSystem->GetGridCell(actor.Owner().Position()) : nullptr;
    if (!standing) standing = actor.OccupiedCell();
    if (!standing || !ActualCameraTransform) return PlayerZoomCameraPosition;
    const auto drawnBack = std::ranges::find(CloseUpDrawnBack_, standing->GridIndex(), &std::pair<int, float>::first);
    if (drawnBack == CloseUpDrawnBack_.end()) return PlayerZoomCameraPosition;
    return Dollied(PlayerZoomCameraPosition, ActualCameraTransform->Forward(), drawnBack->second);
}

bool CombatCamera::AtACloseUp() const {
    if (NodeAt(PlayerZoomCameraPosition)) return true;
    if (!ActualCameraTransform) return false;
    const Vec3 forward = ActualCameraTransform->Forward();
    return std::ranges::any_of(CloseUpDrawnBack_, [&](const std::pair<int, float>& drawnBack) {
        return NodeAt(Dollied(PlayerZoomCameraPosition, forward, drawnBack.second));
    });
}

Vec3 CombatCamera::PanNode(Vec3 startCam, float progress, float lift) const {
    const Vec3 forward = ActualCameraTransform->Forward();
    return Engine::Lerp(startCam, DefaultCameraPosition, progress) -
           forward * (lift * std::sin(std::numbers::pi_v<float> * std::clamp(progress, 0.0f, 1.0f)));
}

float CombatCamera::PanLift(Vec3 startRoot, Vec3 newRoot, Vec3 startCam) const {
    if (!GridSystem || !CombatCameraComponent || !AuthoredOverview_ || PanBoardShare <= 0) return 0;
    // The grid holds the next room's cells by now; the room left behind gave its own when it was set up.
    std::vector<Vec3> ahead;
    for (const auto& cell : GridSystem->Cells())
        if (cell && !cell->InDeadzone()) ahead.push_back(cell->WorldPosition);
    const std::vector<Vec3>& behind = RoomCells_.empty() ? ahead : RoomCells_;
    const size_t wanted =
        static_cast<size_t>(std::ceil(PanBoardShare * static_cast<float>(std::min(ahead.size(), behind.size()))));
    if (wanted == 0) return 0;

    const Engine::Camera& camera = *CombatCameraComponent;
    const Rect pixels = camera.PixelRect();
    if (pixels.Size.x <= 0 || pixels.Size.y <= 0) return 0;
    const Engine::Quat rootRotation = CameraRootTransform->Rotation();
    const auto seenEverywhere = [&](float lift) {
        constexpr int Steps = 32;
        for (int step = 1; step < Steps; ++step) {
            const float progress = static_cast<float>(step) / Steps;
            const Vec3 root = Engine::Lerp(startRoot, newRoot, progress);
            const Projection seen = LensAt(camera, ActualCameraTransform->Rotation(),
                                           root + rootRotation * PanNode(startCam, progress, lift));
            size_t shown = 0;
            const auto count = [&](const std::vector<Vec3>& board) {
                for (const Vec3& cell : board) {
                    const std::optional<Vec2> point = seen(cell);
                    if (point && pixels.Contains(*point)) ++shown;
                }
            };
            count(behind);
            if (&behind != &ahead) count(ahead);
            if (shown < wanted) return false;
        }
        return true;
    };
    if (seenEverywhere(0)) return 0;
    // Never further back than as much again as the authored overview.
    float nearest = 0, farthest = glm::length(*AuthoredOverview_);
    if (!seenEverywhere(farthest)) return farthest;
    for (int step = 0; step < FitSteps * 2 && farthest - nearest > 0.05f; ++step) {
        const float middle = (nearest + farthest) / 2;
        (seenEverywhere(middle) ? farthest : nearest) = middle;
    }
    return farthest;
}

bool CombatCamera::NodeAt(Vec3 node) const {
    return glm::distance(ActualCameraTransform->LocalPosition(), node) < 0.01f;
}

bool CombatCamera::RootAt(Vec3 root) const {
    return glm::distance(CameraRootTransform->Position(), root) < 0.01f;
}

bool CombatCamera::StandsUnder(const KorvexEntityBase& actor, const Rect& covered) const {
    const KorvexGridCell* standing = actor.OccupiedCell();
    if (!CombatCameraComponent || !standing) return false;
    const Engine::Camera& camera = *CombatCameraComponent;
    std::array<Vec2, 4> outline;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vec3 seen = camera.WorldToScreenPoint(Vec3(standing->Vertices[i].x, 0, standing->Vertices[i].y));
        if (seen.z <= 0) return true;
        outline[i] = Vec2(seen);
    }
    return !ClearOf(outline, camera.PixelRect(), {covered});
}

bool CombatCamera::SeesReach(const KorvexEntityBase& actor) const {
    const KorvexGridCell* standing = actor.OccupiedCell();
    if (!GridSystem || !CombatCameraComponent || !standing) return false;
    const Engine::Camera& camera = *CombatCameraComponent;
    const Rect pixels = camera.PixelRect();
    std::vector<Rect> hud = HudObstacleRects();
    // A speaker's box covers the field as the HUD does while it stands.
    if (const std::optional<Rect> panel = SpeakersPanel()) hud.push_back(*panel);
    const auto* mover = actor.GetCEComponent<KorvexCEMover>();
    const int reach = (mover ? std::max(mover->Value(), 0) : 0) + 1;
    for (const auto& cell : GridSystem->Cells()) {
        if (!cell || cell->InDeadzone()) continue;
        const Engine::Vec2i away = glm::abs(cell->Coordinates - standing->Coordinates);
        if (away.x + away.y > reach) continue;
        std::array<Vec2, 4> outline;
        for (size_t i = 0; i < outline.size(); ++i) {
            const Vec3 seen = camera.WorldToScreenPoint(Vec3(cell->Vertices[i].x, 0, cell->Vertices[i].y));
            if (seen.z <= 0 || seen.x < pixels.Min.x || seen.y < pixels.Min.y || seen.x > pixels.Max().x ||
                seen.y > pixels.Max().y)
                return false;
            outline[i] = Vec2(seen);
        }
        if (std::ranges::any_of(hud, [&](const Rect& rect) { return Engine::Overlap(outline, rect, Slack); }))
            return false;
    }
    return true;
}

}  // namespace Korvex::Combat
