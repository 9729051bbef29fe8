// Heroes and foes one behind another in one column of the screen, as a fight at close quarters leaves them: every
// figure's bar, with its status icons and its crown, stays its own, and so do the words that rise over it.
#include <gmock/gmock.h>

#include <functional>
#include <map>

#include "combat/hud/canvas_health_bar_controller.h"
#include "combat/hud/flying_text_group.h"
#include "combat/hud/panels/status_icon_controller.h"
#include "combat/hud/touch/drawn_figures.h"
#include "combat/scene/combat_camera.h"
#include "combat/scene/combat_visualiser.h"
#include "combat/simulation/arena/korvex_grid_cell.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "engine/base/rectangles.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/battle_views_fixture.h"

namespace {

using namespace Korvex::Combat;
using Engine::Rect;
using DisplayType = CanvasHealthBarController::HealthBarDisplayType;

/// Of a figure's drawn box, the part that its head takes: the top, in its middle.
constexpr float HeadHigh = 0.2f, HeadWide = 0.5f;
/// How much of a head a bar may cover before the head no longer reads as its figure's.
constexpr float MostOfAHead = 0.25f;
/// The lowest part of a figure's drawn body, as a share of its height, that the crown of one right before it may lie
/// on: its feet, which the wearer's head stands before.
constexpr float FeetShare = 0.2f;

/// The rooms of the first act where the fight comes to close quarters: the region master's tower and chamber, the camp
/// that must be held, and the checkpoint, whose captain wears the crown.
const char* const Rooms[] = {"Rooms/Act1/Tower", "Rooms/Act1/Chamber", "Rooms/Act1/Camp", "Rooms/Act1/Checkpoint"};

class CrowdedColumns : public Testing::BattleViewsFixture {
protected:
    /// Puts the figure on the cell as a walk would leave it.
    static void Stand(Combatant& figure, const KorvexGridCell& cell) {
        figure.Owner().SetPosition(cell.WorldPosition);
        figure.VisualEntity.As<EntityVisualBase>()->Owner().SetPosition(cell.WorldPosition);
    }

    /// The longest run of cells, one behind another in one column, that figures can stand on.
    std::vector<const KorvexGridCell*> LongestColumn() const {
        std::vector<const KorvexGridCell*> best, run;
        int width = 0, depth = 0;
        for (const auto& cell : Grid().Cells()) {
            width = std::max(width, cell->Coordinates.x + 1);
            depth = std::max(depth, cell->Coordinates.y + 1);
        }
        for (int x = 0; x < width; ++x) {
            run.clear();
            for (int y = 0; y <= depth; ++y) {
                const KorvexGridCell* cell = y < depth ? Grid().GetGridCell(x, y) : nullptr;
                if (cell && !cell->InDeadzone() && CanHoldAFigure(*cell)) {
                    run.push_back(cell);
                    continue;
                }
                if (run.size() > best.size()) best = run;
                run.clear();
            }
        }
        return best;
    }

    /// What a figure's bar takes up on the screen: the bar, its shown status icons and its crown.
    static std::optional<Rect> BarOf(const Combatant& figure) {
        const auto* visual = figure.VisualEntity.As<EntityVisualBase>();
        const auto* bar = visual ? visual->HealthbarController.Get() : nullptr;
        if (!bar || bar->HealthBarType != DisplayType::Standard || !bar->HealthbarRoot ||
            !bar->HealthbarRoot->Owner().ActiveInHierarchy())
            return std::nullopt;
        Rect rect = bar->HealthbarRoot->ScreenRect();
        if (bar->LeaderMark && bar->LeaderMark->ActiveInHierarchy())
            rect = Engine::Union(rect, Engine::RectTransform::Of(*bar->LeaderMark).ScreenRect());
        if (const auto* icons = visual->StatusIconController.Get()) {
            for (const auto& icon : icons->Owner().Children())
                if (icon->ActiveInHierarchy())
                    rect = Engine::Union(rect, Engine::RectTransform::Of(*icon).ScreenRect());
        }
        return rect;
    }

    /// The figure's bar alone, without its icons and crown.
    static std::optional<Rect> LineOf(const Combatant& figure) {
        const auto* bar = figure.VisualEntity.As<EntityVisualBase>()->HealthbarController.Get();
        if (!BarOf(figure)) return std::nullopt;
        return bar->HealthbarRoot->ScreenRect();
    }

    /// The figure's body as the battle's camera draws it.
    std::optional<Rect> BodyOf(const Combatant& figure) const {
        return DrawnOnScreen(*figure.VisualEntity.As<EntityVisualBase>(), *Camera().CombatCameraComponent);
    }

    /// The part of the screen where the figure's head is drawn.
    std::optional<Rect> HeadOf(const Combatant& figure) const {
        const auto box = BodyOf(figure);
        if (!box) return std::nullopt;
        const Engine::Vec2 size{box->Size.x * HeadWide, box->Size.y * HeadHigh};
        return Rect{{box->Center().x - size.x * 0.5f, box->Max().y - size.y}, size};
    }

    /// The crown over the figure's bar, where it wears one.
    static std::optional<Rect> CrownOf(const Combatant& figure) {
        const auto* bar = figure.VisualEntity.As<EntityVisualBase>()->HealthbarController.Get();
        if (!BarOf(figure) || !bar->LeaderMark || !bar->LeaderMark->ActiveInHierarchy()) return std::nullopt;
        return Engine::RectTransform::Of(*bar->LeaderMark).ScreenRect();
    }

    /// Whether the crown sits with its wearer: its middle over the wearer's figure, nearer the wearer's head than any
    /// other figure's. One beside the bar's end floats by a shoulder, and one nearer a neighbour's head crowns that
    /// one.
    void CheckTheCrownSitsWithItsWearer(const Combatant& wearer, const std::string& where) {
        const auto crown = CrownOf(wearer);
        const auto own = BodyOf(wearer);
        if (!crown || !own) return;
        const Engine::Vec2 middle = crown->Center();
        if (middle.x < own->Min.x || middle.x > own->Max().x)
            Problems.push_back(fmt::format("{}: {}'s crown stands beside its figure, {:.0f} px from its middle", where,
                                           wearer.Name(), middle.x - own->Center().x));
        // Nor on its own status icons, which hang under the bar as the crown may: the one would hide the other.
        if (const auto* icons = wearer.VisualEntity.As<EntityVisualBase>()->StatusIconController.Get()) {
            for (const auto& icon : icons->Owner().Children())
                if (icon->ActiveInHierarchy() &&
                    Engine::Overlap(*crown, Engine::RectTransform::Of(*icon).ScreenRect(), 0))
                    Problems.push_back(
                        fmt::format("{}: {}'s crown lies on its own status icons", where, wearer.Name()));
        }
        const float toOwn = glm::distance(middle, HeadOf(wearer)->Center());
        for (const Combatant* other : Standing()) {
            const auto head = other != &wearer ? HeadOf(*other) : std::nullopt;
            if (head && glm::distance(middle, head->Center()) < toOwn)
                Problems.push_back(fmt::format("{}: {}'s crown stands nearer {}'s head than its own", where,
                                               wearer.Name(), other->Name()));
        }
    }

    /// Every pair of bars that touch, every bar that lies more on another figure than on its own, every bar that covers
    /// a figure's head, its own figure's face among them, and every crown that does not sit with its wearer, as the
    /// figures stand now.
    void Check(const std::string& where) {
        const std::vector<const Combatant*> standing = Standing();
        for (size_t a = 0; a < standing.size(); ++a) {
            const auto bar = BarOf(*standing[a]);
            if (!bar) continue;
            CheckTheCrownSitsWithItsWearer(*standing[a], where);
            // A bar that came down onto its own figure lies under its face: across it, it hides who stands there.
            const auto ownHead = HeadOf(*standing[a]);
            const auto ownLine = LineOf(*standing[a]);
            if (ownHead && ownLine &&
                standing[a]->VisualEntity.As<EntityVisualBase>()->HealthbarController->OnItsBody &&
                Engine::SharedArea(*ownLine, *ownHead) > ownHead->Size.x * ownHead->Size.y * MostOfAHead)
                Problems.push_back(fmt::format("{}: {}'s bar lies across its own face", where, standing[a]->Name()));
            for (size_t b = 0; b < standing.size(); ++b) {
                if (a == b) continue;
                const auto other = BarOf(*standing[b]);
                if (b > a && other && Engine::Overlap(*bar, *other, 0))
                    Problems.push_back(fmt::format("{}: the bars of {} and {} overlap", where, standing[a]->Name(),
                                                   standing[b]->Name()));
                // A bar that lies on another figure's body lies as much on its own, where it reads as its own.
                const auto line = LineOf(*standing[a]);
                const auto body = BodyOf(*standing[b]), own = BodyOf(*standing[a]);
                if (line && body && Engine::SharedArea(*line, *body) > line->Size.x * line->Size.y * MostOfAHead &&
                    Engine::SharedArea(*line, *body) > (own ? Engine::SharedArea(*line, *own) : 0.0f))
                    Problems.push_back(fmt::format("{}: {}'s bar lies on {} more than on its own figure", where,
                                                   standing[a]->Name(), standing[b]->Name()));
                const auto head = HeadOf(*standing[b]);
                if (head && Engine::SharedArea(*bar, *head) > head->Size.x * head->Size.y * MostOfAHead)
                    Problems.push_back(
                        fmt::format("{}: {}'s bar covers {}'s head", where, standing[a]->Name(), standing[b]->Name()));
            }
        }
        ++Looks;
    }

    /// Looks at the figures in the overview and from the acting hero's close-up, with the acting hero's ring lit.
    void LookFromEveryView(const std::string& where, const KorvexGridCell& acting) {
        CombatCamera& camera = Camera();
        camera.CalmFraming = false;
        View().HighlightCurrent(const_cast<KorvexGridCell&>(acting));
        Await(camera.TurnStartFocusEnemy(nullptr));
        Wait(0.5);
        Check(where + ", in the overview");
        Await(camera.TurnStartFocusPlayer(Hero(0)));
        Wait(0.5);
        Check(where + ", leaning to the acting hero");
        View().UnhighlightCurrent();
    }

    /// Raises a number over every figure whose bar came down onto its shoulders, and notes each moment, until they
    /// end, that one stands nearer another figure than its own; how many there were.
    int RaiseWordsOverBarsOnBodies(const std::string& where) {
        const Engine::Camera& camera = *Camera().CombatCameraComponent;
        std::vector<const EntityVisualBase*> figures, raising;
        for (const Combatant* figure : Standing()) {
            const auto* visual = figure->VisualEntity.As<EntityVisualBase>();
            figures.push_back(visual);
            const auto* bar = visual->HealthbarController.Get();
            if (bar && bar->OnItsBody && visual->FlyingTextGroup) raising.push_back(visual);
        }
        // As a blow raises them, while the camera shakes with it.
        for (const EntityVisualBase* figure : raising) {
            FlyingTextGroup& group = *Engine::Ref(figure->FlyingTextGroup);
            group.ShowFlyingText("14", group.Damage, StatusType::None);
        }
        Camera().ShakeCameraAsyncVoid(0, 0).Forget();
        const auto apart = [](const Rect& rect, Engine::Vec2 point) {
            return glm::length(glm::max(glm::max(rect.Min - point, point - rect.Max()), Engine::Vec2(0)));
        };
        StepUntil("the words to end", [&] {
            for (const EntityVisualBase* figure : raising) {
                const Rect own = *FlyingTextBounds::FigureOnScreen(*figure, camera);
                for (const auto& item : figure->FlyingTextGroup->FlyingTexts) {
                    const std::optional<Rect> word = item->GlyphsOnScreen();
                    if (!word || item->WorldText->Color.a < 0.2f) continue;
                    for (const EntityVisualBase* other : figures) {
                        const auto theirs =
                            other != figure ? FlyingTextBounds::FigureOnScreen(*other, camera) : std::nullopt;
                        if (theirs && apart(*theirs, word->Center()) < apart(own, word->Center()))
                            Problems.push_back(fmt::format("{}: the word over {} stands nearer {}", where,
                                                           figure->Owner().Name(), other->Owner().Name()));
                    }
                }
            }
            return std::ranges::all_of(raising, [](const EntityVisualBase* figure) {
                const FlyingTextGroup& group = *figure->FlyingTextGroup;
                return group.AvailableTexts.size() == group.FlyingTexts.size();
            });
        });
        return int(raising.size());
    }

    std::vector<std::string> Problems;
    int Looks = 0;
};

// In each room, the figures stand one behind another in its longest column: heroes and foes in turn, then the three
// heroes before one foe, each time with a burn and a stun shown on every figure, every lasting harm on one hero, whose
// row of icons is wider than its bar, and the room's crown on a foe where it has one. No two bars overlap, icons and
// crowns counted, and no bar covers another figure's head, in the overview or the acting hero's close-up.
TEST_P(CrowdedColumns, EveryBarStaysClearOfTheOtherBarsAndTheOtherHeads) {
    for (const char* room : Rooms) {
        LoadAlone(room);
        PlayToTurnOf(Hero(0));
        Camera().TimeToMove = 0.01f;
        const std::vector<const KorvexGridCell*> column = LongestColumn();
        ASSERT_GE(column.size(), 4u) << room << " has no column of four cells";
        std::vector<Combatant*> heroes, foes;
        for (const auto& hero : Simulator->Players) heroes.push_back(hero.Get());
        for (const auto& foe : Simulator->Enemies)
            if (foe && foe->InSimulation()) foes.push_back(foe.Get());
        ASSERT_GE(foes.size(), 2u) << room;
        for (const Combatant* figure : Standing()) {
            if (auto* icons = figure->VisualEntity.As<EntityVisualBase>()->StatusIconController.Get()) {
                icons->EnableIcon(StatusType::Burn);
                icons->EnableIcon(StatusType::Stun);
            }
        }
        // One hero carries every lasting harm at once, its row of icons wider than its bar.
        if (auto* icons = heroes[2]->VisualEntity.As<EntityVisualBase>()->StatusIconController.Get())
            for (const StatusType harm : {StatusType::Bleed, StatusType::Slow, StatusType::Debuff})
                icons->EnableIcon(harm);
        const std::string at = fmt::format("{} at {}x{}, the column at {}", room, GetParam().x, GetParam().y,
                                           column.front()->Coordinates.x);
        // Heroes and foes in turn, from the front; the acting hero behind the first foe.
        const std::vector<Combatant*> alternate{heroes[1], foes[0], heroes[0], foes[1], heroes[2]};
        for (size_t i = 0; i < alternate.size() && i < column.size(); ++i) Stand(*alternate[i], *column[i]);
        LookFromEveryView(at + ", heroes and foes in turn", *column[2]);
        // Three heroes before a foe, the acting hero right in front of him.
        const std::vector<Combatant*> before{heroes[2], heroes[1], heroes[0], foes[0]};
        for (size_t i = 0; i < before.size() && i < column.size(); ++i) Stand(*before[i], *column[i]);
        if (column.size() > before.size()) Stand(*foes[1], *column.back());
        LookFromEveryView(at + ", three heroes before a foe", *column[2]);
        UnloadBattle();
    }
    EXPECT_EQ(Looks, 16);
    EXPECT_THAT(Problems, testing::IsEmpty());
}

// The region master's chamber as the fight there leaves it: a column of four before her, the warden with a foe behind
// her and one before, a hero with a tall hat before that one, and a foe on either side of each, as the battle's own
// camera shows it at the first hero's turn, framed calmly as in play, and then in the close-up of the hero who acts
// and in a foe's turn. The room's rows stand so near on the screen at 16:9 that the feet of each figure stand level
// with the top of the head before it.
TEST_P(CrowdedColumns, TheWardensChamberAsTheFightLeavesItSeenByTheBattlesOwnCamera) {
    Define("Test/Mercenary: !TestFighter {Look: Visuals/Mercenary, BehaviourOverride: Test/Wait}");
    Define("Test/Gunslinger: !TestFighter {Look: Visuals/Gunslinger, BehaviourOverride: Test/Wait}");
    Define("Test/Priestess: !TestFighter {Look: Visuals/Priestess, BehaviourOverride: Test/Wait}");
    Define("Test/Chamber: !Encounter {RoomInstanceSets: Rooms/Act1/Chamber}");
    LoadBattle("Test/Chamber", {"Test/Mercenary", "Test/Gunslinger", "Test/Priestess"});
    PlayToTurnOf(Hero(0));
    std::map<std::string, Combatant*> foes;
    for (const auto& foe : Simulator->Enemies)
        if (foe && foe->InSimulation()) foes.emplace(foe->Name().substr(0, foe->Name().find('_')), foe.Get());
    std::vector<Combatant*> cutthroats;
    for (const auto& foe : Simulator->Enemies)
        if (foe && foe->InSimulation() && foe->Name().starts_with("Cutthroat")) cutthroats.push_back(foe.Get());
    ASSERT_EQ(cutthroats.size(), 2u);
    for (const char* name : {"Pikeman", "Brute", "Mender", "Warden", "Gunner"})
        ASSERT_TRUE(foes.contains(name)) << name;
    const auto at = [&](int x, int y) -> const KorvexGridCell& { return *Grid().GetGridCell(x, y); };
    // From the front: a cutthroat, the gunslinger and a cutthroat; the pikeman, the brute and the mender; the warden;
    // the gunner behind her. The other two heroes stand back at the room's start.
    Stand(*cutthroats[0], at(2, 3));
    Stand(Hero(1), at(3, 3));
    Stand(*cutthroats[1], at(4, 3));
    Stand(*foes["Pikeman"], at(2, 4));
    Stand(*foes["Brute"], at(3, 4));
    Stand(*foes["Mender"], at(4, 4));
    Stand(*foes["Warden"], at(3, 5));
    Stand(*foes["Gunner"], at(3, 6));
    Stand(Hero(0), at(1, 1));
    Stand(Hero(2), at(5, 1));
    Wait(1);
    const std::string where = fmt::format("the chamber at {}x{}", GetParam().x, GetParam().y);
    Check(where + ", at the first hero's turn");
    View().HighlightCurrent(const_cast<KorvexGridCell&>(at(1, 1)));
    Await(Camera().TurnStartFocusPlayer(Hero(0)));
    Wait(1);
    Check(where + ", the acting hero's view");
    View().UnhighlightCurrent();
    Await(Camera().TurnStartFocusEnemy(nullptr));
    Wait(1);
    Check(where + ", a foe's turn");
    EXPECT_EQ(Looks, 3);
    EXPECT_THAT(Problems, testing::IsEmpty());
}

// A bar that came down onto its figure's shoulders leaves that figure's legs under it, by the head of one who stands
// right in front, and its head over it, by the feet of one right behind: the figure's words still stand nearer it than
// any other figure, from the moment they rise until they fade.
TEST_P(CrowdedColumns, WordsOverABarOnItsFiguresShouldersStayTheirFigures) {
    int raised = 0;
    for (const char* room : Rooms) {
        LoadAlone(room);
        PlayToTurnOf(Hero(0));
        Camera().TimeToMove = 0.01f;
        const std::vector<const KorvexGridCell*> column = LongestColumn();
        ASSERT_GE(column.size(), 4u) << room;
        std::vector<Combatant*> figures;
        for (const auto& hero : Simulator->Players) figures.push_back(hero.Get());
        for (const auto& foe : Simulator->Enemies)
            if (foe && foe->InSimulation()) figures.insert(figures.begin() + 1, foe.Get());
        for (size_t i = 0; i < figures.size() && i < column.size(); ++i) Stand(*figures[i], *column[i]);
        Camera().CalmFraming = false;
        Await(Camera().TurnStartFocusEnemy(nullptr));
        Wait(0.5);
        raised += RaiseWordsOverBarsOnBodies(fmt::format("{} at {}x{}", room, GetParam().x, GetParam().y));
        UnloadBattle();
    }
    EXPECT_GT(raised, 0) << "no bar came down onto its figure's shoulders";
    EXPECT_THAT(Problems, testing::IsEmpty());
}

// While the camera shakes, every bar stands in each frame where that frame's camera draws its figure: a bar laid out
// from the camera before the shake's step trails its figure by a frame, and in a crowded column lands on the next one.
TEST_P(CrowdedColumns, EveryBarKeepsToItsFigureInEachFrameOfAShake) {
    LoadAlone(Rooms[0]);
    PlayToTurnOf(Hero(0));
    Camera().TimeToMove = 0.01f;
    Camera().CalmFraming = false;
    Await(Camera().TurnStartFocusEnemy(nullptr));
    Wait(0.5);
    const Engine::Camera& camera = *Camera().CombatCameraComponent;
    Camera().ShakeCameraAsyncVoid(0, 0).Forget();
    int frames = 0;
    float farthest = 0.0f;
    while (Camera().Shaking && frames < 600) {
        Step();
        ++frames;
        for (const Combatant* figure : Standing()) {
            const auto* bar = figure->VisualEntity.As<EntityVisualBase>()->HealthbarController.Get();
            if (!BarOf(*figure)) continue;
            // The field raises or lowers a bar, and never moves it across.
            const float drawn = camera.WorldToScreenPoint(bar->WorldSpaceAnchor->Position()).x;
            farthest = std::max(farthest, std::abs(bar->HealthbarRoot->Owner().Position().x - drawn));
        }
    }
    EXPECT_GT(frames, 10) << "the camera hardly shook";
    EXPECT_LT(farthest, 0.5f) << "a bar stood that many pixels across from where its figure was drawn";
}

/// Two figures one right behind the other in the longest column, every other figure three columns away or more.
class TwoInAColumn : public CrowdedColumns {
protected:
    /// Stands `front` on each cell of the column in turn with `behind` on the next one, and calls `look` in the
    /// overview each time.
    void EachPlace(Combatant& front, Combatant& behind, const std::function<void(const std::string&)>& look) {
        const std::vector<const KorvexGridCell*> column = LongestColumn();
        ASSERT_GE(column.size(), 3u);
        const int x = column.front()->Coordinates.x;
        std::vector<const KorvexGridCell*> away;
        for (const auto& cell : Grid().Cells())
            if (std::abs(cell->Coordinates.x - x) >= 3 && !cell->InDeadzone() && CanHoldAFigure(*cell))
                away.push_back(cell.Get());
        size_t next = 0;
        for (const Combatant* figure : Standing()) {
            if (figure == &front || figure == &behind) continue;
            ASSERT_LT(next, away.size());
            Stand(*const_cast<Combatant*>(figure), *away[next++]);
        }
        for (size_t i = 0; i + 1 < column.size(); ++i) {
            Stand(front, *column[i]);
            Stand(behind, *column[i + 1]);
            Camera().CalmFraming = false;
            Await(Camera().TurnStartFocusEnemy(nullptr));
            Wait(0.5);
            look(fmt::format("{} before {} at {},{} at {}x{}", front.Name(), behind.Name(), x, column[i]->Coordinates.y,
                             GetParam().x, GetParam().y));
        }
    }

    /// What the figure's bar over its figure takes up, its crown and icons counted; none while it shows no bar there.
    static std::optional<Rect> MarkedBarOf(const Combatant& figure) {
        const auto* visual = figure.VisualEntity.As<EntityVisualBase>();
        const auto* bar = visual && visual->HealthbarController ? visual->HealthbarController->OverFigure() : nullptr;
        if (!bar || !bar->HealthbarRoot || !bar->HealthbarRoot->Owner().ActiveInHierarchy()) return std::nullopt;
        return bar->MarkedScreenRect();
    }
};

// The captain's crown, right before a hero or a foe, lies on the figure behind by no more than a graze of its feet,
// stays at its own bar, wherever the bar is put, and sits on the captain's head: a crown on the figure behind crowns
// that one, and one beside the bar's end floats by the captain's shoulder.
TEST_P(TwoInAColumn, TheCrownStaysAtItsBarOffTheFigureBehind) {
    LoadAlone("Rooms/Act1/Checkpoint");
    PlayToTurnOf(Hero(0));
    Camera().TimeToMove = 0.01f;
    Combatant* captain = nullptr;
    Combatant* other = nullptr;
    for (const auto& foe : Simulator->Enemies) {
        if (!foe || !foe->InSimulation()) continue;
        (foe->VisualEntity.As<EntityVisualBase>()->HealthbarController->Leader() ? captain : other) = foe.Get();
    }
    ASSERT_TRUE(captain && other);
    const auto* bar = captain->VisualEntity.As<EntityVisualBase>()->HealthbarController.Get();
    for (Combatant* behind : {&Hero(1), other}) {
        EachPlace(*captain, *behind, [&](const std::string& where) {
            ASSERT_TRUE(bar->LeaderMark->ActiveInHierarchy()) << where;
            const Rect crown = Engine::RectTransform::Of(*bar->LeaderMark).ScreenRect();
            const Rect line = bar->HealthbarRoot->ScreenRect();
            // Above the feet of the one behind: the wearer's head stands before those feet and hides them, and a
            // crown on that head lies before them too.
            if (const auto body = BodyOf(*behind)) {
                const float feet = body->Size.y * FeetShare;
                const Rect aboveFeet{{body->Min.x, body->Min.y + feet}, {body->Size.x, body->Size.y - feet}};
                if (Engine::SharedArea(crown, aboveFeet) > crown.Size.x * crown.Size.y * MostOfAHead)
                    Problems.push_back(where + ": the crown lies on " + behind->Name());
            }
            if (!Engine::Overlap(crown, line, -crown.Size.y * 0.25f))
                Problems.push_back(where + ": the crown stands away from its bar");
            CheckTheCrownSitsWithItsWearer(*captain, where);
            ++Looks;
        });
    }
    EXPECT_GT(Looks, 4);
    EXPECT_THAT(Problems, testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Screens, CrowdedColumns,
                         testing::Values(Engine::Vec2i(1024, 768), Engine::Vec2i(1280, 720), Engine::Vec2i(1920, 1080),
                                         Engine::Vec2i(2520, 1080)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });
INSTANTIATE_TEST_SUITE_P(Screens, TwoInAColumn,
                         testing::Values(Engine::Vec2i(1024, 768), Engine::Vec2i(1280, 720), Engine::Vec2i(1920, 1080),
                                         Engine::Vec2i(2520, 1080)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

}  // namespace
