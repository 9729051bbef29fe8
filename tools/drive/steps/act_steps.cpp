// Acting in a battle by cell and figure: as its rules take it, so that a script does not depend on where the camera
// or the HUD put things on the screen; or with a finger on the part of the cell or figure that is in sight, as a
// player does, so that a script fails where a player could not reach it.
#include <algorithm>
#include <charconv>
#include <limits>

#include "combat/hud/player_control/behaviour_player_control.h"
#include "combat/hud/touch/combat_touch_input.h"
#include "combat/hud/touch/drawn_figures.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/entities/i_entity_visual.h"
#include "combat/simulation/entities/non_combatant.h"
#include "combat/simulation/entities/tile.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "drive/steps/steps.h"
#include "engine/application/application.h"
#include "engine/async/clock.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "heroes/character_instance_data.h"

namespace Drive {
namespace {

using namespace Korvex::Combat;

CombatSimulator& Battle(Driver& driver) {
    driver.App();
    auto* simulator = Engine::Scenes().FindComponent<CombatSimulator>();
    if (!simulator || !simulator->IsRunning()) throw Failure("no battle is running");
    return *simulator;
}

/// A hero's or a foe's own name, as the battle shows it; for an object, what its figure is (a crate, a barrel).
std::string FigureName(const KorvexEntityBase& entity) {
    const auto* combatant = dynamic_cast<const Combatant*>(&entity);
    if (combatant && combatant->CharacterInstanceData && !combatant->CharacterInstanceData->Name.empty())
        return combatant->CharacterInstanceData->Name;
    if (const IEntityVisual* visual = entity.VisualEntity.Get()) {
        const std::string& figure = visual->VisualObject().Name();
        if (const auto end = figure.find("_vis_"); end != std::string::npos && end > 0) return figure.substr(0, end);
    }
    return entity.Name();
}

std::vector<KorvexEntityBase*> Figures(const CombatSimulator& battle) {
    std::vector<KorvexEntityBase*> figures;
    for (const auto* list : {&battle.Players, &battle.Enemies}) {
        for (const auto& combatant : *list) {
            if (combatant && combatant->InSimulation()) figures.push_back(combatant.Get());
        }
    }
    for (const auto& object : battle.NonCombatants) {
        if (object && object->InSimulation()) figures.push_back(object.Get());
    }
    return figures;
}

std::string CellName(const KorvexGridCell* cell) {
    return cell ? fmt::format("{},{}", cell->Coordinates.x, cell->Coordinates.y) : std::string("nowhere");
}

std::string Listed(const std::vector<KorvexEntityBase*>& figures) {
    std::vector<std::string> names;
    for (const KorvexEntityBase* figure : figures) {
        // The figure's scene name too, for the steps that tap it.
        const IEntityVisual* visual = figure->VisualEntity.Get();
        names.push_back(fmt::format("{} ({}) at {}", FigureName(*figure),
                                    visual ? visual->VisualObject().Name() : figure->Name(),
                                    CellName(figure->OccupiedCell())));
    }
    return fmt::format("{}", fmt::join(names, ", "));
}

/// "X,Y" as a cell of the battle's grid, or none when the word is not of that form.
KorvexGridCell* CellAt(const CombatSimulator& battle, const std::string& word) {
    const auto comma = word.find(',');
    if (comma == std::string::npos) return nullptr;
    int x = 0;
    int y = 0;
    const char* end = word.data() + word.size();
    const auto first = std::from_chars(word.data(), word.data() + comma, x);
    const auto second = std::from_chars(word.data() + comma + 1, end, y);
    if (first.ptr != word.data() + comma || second.ptr != end) return nullptr;
    KorvexGridCell* cell = battle.GridSystem ? battle.GridSystem->GetGridCell(x, y) : nullptr;
    if (!cell) throw Failure(fmt::format("the battle's grid has no cell {}", word));
    return cell;
}

KorvexGridCell& Cell(const CombatSimulator& battle, const std::string& word) {
    KorvexGridCell* cell = CellAt(battle, word);
    if (!cell) throw Failure(fmt::format("{} is not a cell: cells are written as column,row, such as 3,4", word));
    return *cell;
}

/// The figure standing on "X,Y", or the one whose name or scene name is the word, or whose name begins with it.
KorvexEntityBase& Figure(const CombatSimulator& battle, const std::string& word) {
    const auto figures = Figures(battle);
    if (KorvexGridCell* cell = CellAt(battle, word)) {
        for (KorvexEntityBase* figure : figures) {
            if (figure->OccupiedCell() == cell) return *figure;
        }
        throw Failure(fmt::format("nothing stands on {}: there are {}", word, Listed(figures)));
    }
    std::vector<KorvexEntityBase*> exact;
    std::vector<KorvexEntityBase*> begun;
    for (KorvexEntityBase* figure : figures) {
        const IEntityVisual* visual = figure->VisualEntity.Get();
        const bool scene_name = visual && visual->VisualObject().Name() == word;
        if (FigureName(*figure) == word || figure->Name() == word || scene_name) exact.push_back(figure);
        if (FigureName(*figure).starts_with(word)) begun.push_back(figure);
    }
    const auto& found = exact.empty() ? begun : exact;
    if (found.size() == 1) return *found.front();
    if (found.empty())
        throw Failure(fmt::format("no figure in the battle is called {}: there are {}", word, Listed(figures)));
    throw Failure(fmt::format("{} could be any of {}: name it by its cell", word, Listed(found)));
}

BehaviourPlayerControl* WaitingHero(const CombatSimulator& battle) {
    for (const auto& hero : battle.Players) {
        auto* control = hero ? dynamic_cast<BehaviourPlayerControl*>(hero->Behaviour.get()) : nullptr;
        if (control && control->IsWaitingForInput()) return control;
    }
    return nullptr;
}

/// The action of the words after the actor: the verb, and the cell or figure that it takes.
BattleAction ActionOf(const CombatSimulator& battle, const std::string& verb, Arguments& words) {
    if (verb == "end") {
        if (!words.Accept("turn")) throw Failure("end what? The step is `act end turn`");
        return BattleAction::EndTurn();
    }
    if (verb == "move") return BattleAction::Move(Cell(battle, words.Word()));
    if (verb == "attack") return BattleAction::Attack(Figure(battle, words.Word()));
    if (verb == "interact") return BattleAction::Interact(Figure(battle, words.Word()));
    if (verb == "ability") {
        const std::string at = words.Word();
        KorvexGridCell* cell = CellAt(battle, at);
        return BattleAction::Ability(cell ? *cell : *Figure(battle, at).OccupiedCell());
    }
    throw Failure(fmt::format("{} is no action: they are move, attack, ability, interact and end turn", verb));
}

bool IsVerb(const std::string& word) {
    return word == "move" || word == "attack" || word == "ability" || word == "interact" || word == "end";
}

void Act(Driver& driver, Arguments& words) {
    std::string actor;
    std::string verb = words.Word();
    if (!IsVerb(verb)) {
        actor = verb;
        verb = words.Word();
    }
    // The words are read once the battle is there, so that a figure's name is looked up when its turn comes.
    std::deque<std::string> rest;
    while (!words.IsEmpty() && !words.Accept("within")) rest.push_back(words.Word());
    const double limit = words.IsEmpty() ? Driver::DefaultWaitLimit : words.Number();

    BehaviourPlayerControl* hero = nullptr;
    driver.StepUntil(
        actor.empty() ? std::string("a hero to wait for orders") : actor + " to wait for orders",
        [&] {
            if (NoteAsksForATap()) TapTheNote(driver);
            hero = WaitingHero(Battle(driver));
            return hero && (actor.empty() || FigureName(*hero->Combatant()).starts_with(actor));
        },
        limit);
    const CombatSimulator& battle = Battle(driver);
    Arguments targets(std::move(rest), words.ScriptFolder);
    const BattleAction action = ActionOf(battle, verb, targets);
    if (!targets.IsEmpty()) throw Failure(fmt::format("{} takes one cell or figure", verb));
    const std::string who = FigureName(*hero->Combatant());
    if (const std::string refused = hero->CannotAct(action); !refused.empty())
        throw Failure(fmt::format("{} cannot {}: {} {}", who, NameOf(action.Kind), who, refused));

    hero->ActAsync(action).Forget();
    // Played out once a hero waits for orders again, or the battle is over. A note that says to tap it on the way is
    // tapped, as the player who gave the order plays on.
    driver.StepUntil(
        fmt::format("{}'s {} to play out", who, NameOf(action.Kind)),
        [&] {
            driver.App();
            if (NoteAsksForATap()) TapTheNote(driver);
            auto* simulator = Engine::Scenes().FindComponent<CombatSimulator>();
            return !simulator || !simulator->IsRunning() || WaitingHero(*simulator);
        },
        limit * 4);
}

/// The camera that the battle's field is touched through: its own, or the one drawn last over the screen's middle.
const Engine::Camera& FieldCamera(Driver& driver) {
    const auto* touch = Engine::Scenes().FindComponent<CombatTouchSelect>();
    if (touch && touch->Camera && touch->Camera->IsActiveAndEnabled()) return *touch->Camera;
    const Engine::Camera* camera = Engine::Camera::At(Engine::Vec2(driver.App().ScreenSize()) * 0.5f);
    if (!camera) throw Failure("no camera shows the battle's field");
    return *camera;
}

/// Of what is drawn of a figure, the point nearest its middle where a touch of the field means that figure, as a
/// player taps the part of it that others in front leave in sight; its middle when the battle takes no touch now.
Engine::Vec2 SeenPartOf(const EntityVisualBase& visual, const Engine::Rect& drawn) {
    auto* touch = Engine::Scenes().FindComponent<CombatTouchSelect>();
    if (!touch) return drawn.Center();
    constexpr int Steps = 8;
    std::vector<Engine::Vec2> points;
    for (int y = 0; y <= Steps; ++y) {
        for (int x = 0; x <= Steps; ++x)
            points.push_back(drawn.Min + drawn.Size * Engine::Vec2(static_cast<float>(x), static_cast<float>(y)) /
                                             static_cast<float>(Steps));
    }
    std::ranges::stable_sort(points, {}, [&](Engine::Vec2 point) { return glm::length(point - drawn.Center()); });
    bool anyFigure = false;
    for (const Engine::Vec2& point : points) {
        const Engine::SceneObject* picked = touch->FigureAt(point);
        if (picked == &visual.Owner()) return point;
        anyFigure = anyFigure || picked;
    }
    if (!anyFigure) return drawn.Center();
    throw Failure(fmt::format("{} is hidden: no touch on what is drawn of it reaches it", visual.Owner().Name()));
}

/// Where a cell is drawn: its tile's middle, as the battle's visuals place it.
Engine::Vec3 DrawnAt(const KorvexGridCell& cell) {
    const IEntityVisual* tile = cell.Tile ? cell.Tile->VisualEntity.Get() : nullptr;
    return tile ? tile->VisualObject().Position() : cell.Owner().Position();
}

/// Of a cell as it is drawn, the point nearest its middle where no figure but its own occupant is drawn in front, as a
/// player drops a hero on the part of the cell that is in sight; its middle when a figure covers all of it. A drag
/// ends far enough from where it began to be no tap, where the cell allows, as a finger that drags a hero onto the
/// cell just behind it reaches past the hero's head.
Engine::Vec2 SeenPartOf(const CombatSimulator& battle, const KorvexGridCell& cell, const Engine::Camera& camera,
                        std::optional<Engine::Vec2> dragFrom) {
    const Engine::Vec3 middle = DrawnAt(cell);
    // Half a cell across and half a cell deep, from the distance to the cells beside it.
    const auto halfStep = [&](int dx, int dy) {
        for (const int side : {1, -1}) {
            const KorvexGridCell* next =
                battle.GridSystem
                    ? battle.GridSystem->GetGridCell(cell.Coordinates.x + side * dx, cell.Coordinates.y + side * dy)
                    : nullptr;
            if (next) return (DrawnAt(*next) - middle) * (0.5f * static_cast<float>(side));
        }
        return Engine::Vec3(0);
    };
    const Engine::Vec3 across = halfStep(1, 0), deep = halfStep(0, 1);
    auto* touch = Engine::Scenes().FindComponent<CombatTouchSelect>();
    const Engine::SceneObject* occupant = nullptr;
    for (const auto& entity : cell.OccupyingEntities) {
        if (entity && entity->VisualEntity && !dynamic_cast<const Tile*>(entity.Get()))
            occupant = &entity->VisualEntity->VisualObject();
    }
    constexpr int Steps = 4;
    std::optional<Engine::Vec2> best;
    float bestDistance = 0;
    for (int i = -Steps; i <= Steps; ++i) {
        for (int j = -Steps; j <= Steps; ++j) {
            const float a = 0.8f * static_cast<float>(i) / Steps, b = 0.8f * static_cast<float>(j) / Steps;
            const Engine::Vec3 screen = camera.WorldToScreenPoint(middle + across * a + deep * b);
            if (screen.z <= 0) continue;
            const Engine::Vec2 point(screen.x, screen.y);
            const Engine::SceneObject* figure = touch ? touch->FigureAt(point) : nullptr;
            // Beyond a tap's wobble from the press, or else as far from it as the cell goes.
            constexpr float Apart = 40;
            const float fromPress = dragFrom ? glm::length(point - *dragFrom) : Apart;
            const float distance = a * a + b * b + (fromPress < Apart ? 100 - fromPress : 0);
            if ((!figure || figure == occupant) && (!best || distance < bestDistance)) {
                best = point;
                bestDistance = distance;
            }
        }
    }
    if (best) return *best;
    const Engine::Vec3 screen = camera.WorldToScreenPoint(middle);
    if (screen.z <= 0) throw Failure("the cell lies behind the camera");
    return {screen.x, screen.y};
}

/// The figure that the word names, or, with "at X,Y" after it, the one of that name that stands on that cell.
const KorvexEntityBase& FigureAt(const CombatSimulator& battle, const std::string& name, Arguments& words) {
    if (!words.Accept("at")) return Figure(battle, name);
    const std::string cell = words.Word();
    const KorvexEntityBase& figure = Figure(battle, cell);
    if (!FigureName(figure).starts_with(name))
        throw Failure(fmt::format("on {} stands {}, not {}", cell, FigureName(figure), name));
    return figure;
}

/// Where a player's finger goes for the word: the part of a cell, or of a figure, that is in sight nearest its middle.
/// Fails when that lies off the screen or under the HUD, where the finger would press a control; for a `drag`, unless
/// what lies over it lets the drag through to the field.
Engine::Vec2 FingerOn(Driver& driver, const CombatSimulator& battle, const std::string& word, Arguments& words,
                      std::optional<Engine::Vec2> dragFrom = std::nullopt, bool drag = false) {
    const Engine::Camera& camera = FieldCamera(driver);
    Engine::Vec2 point;
    if (KorvexGridCell* cell = CellAt(battle, word)) {
        point = SeenPartOf(battle, *cell, camera, dragFrom);
    } else {
        const KorvexEntityBase& figure = FigureAt(battle, word, words);
        const auto* visual =
            figure.VisualEntity ? dynamic_cast<const EntityVisualBase*>(figure.VisualEntity.Get()) : nullptr;
        const auto drawn = visual ? DrawnOnScreen(*visual, camera) : std::nullopt;
        if (!drawn) throw Failure(fmt::format("{} is not drawn on the screen", FigureName(figure)));
        point = SeenPartOf(*visual, *drawn);
    }
    const Engine::Vec2 size(driver.App().ScreenSize());
    if (point.x < 0 || point.y < 0 || point.x >= size.x || point.y >= size.y)
        throw Failure(fmt::format("{} is drawn off the screen, at ({:.0f}, {:.0f})", word, point.x, point.y));
    const Engine::PointerTarget target = Engine::InputSystem::Pick(point);
    if (target.IsInterface && !(drag && Engine::InputSystem::LetsDragsThrough(target, point)))
        throw Failure(fmt::format("{} is drawn under '{}' at ({:.0f}, {:.0f})", word,
                                  target.Hit ? target.Hit->Name() : std::string("the interface"), point.x, point.y));
    return point;
}

void TapOnField(Driver& driver, Arguments& words) {
    const std::string target = words.Word();
    const Engine::Vec2 point = FingerOn(driver, Battle(driver), target, words);
    Post(driver, Engine::InputEvent::Kind::PointerMove, point);
    Post(driver, Engine::InputEvent::Kind::PointerDown, point);
    Post(driver, Engine::InputEvent::Kind::PointerUp, point);
}

void HoldOnField(Driver& driver, Arguments& words) {
    const std::string target = words.Word();
    const Engine::Vec2 point = FingerOn(driver, Battle(driver), target, words);
    const double seconds = words.Accept("for") ? words.Number() : 1.0;
    Post(driver, Engine::InputEvent::Kind::PointerMove, point);
    Post(driver, Engine::InputEvent::Kind::PointerDown, point);
    driver.Wait(seconds);
    Post(driver, Engine::InputEvent::Kind::PointerUp, point);
}

void DragOnField(Driver& driver, Arguments& words) {
    const CombatSimulator& battle = Battle(driver);
    // A control of the HUD, such as the ability's button, is dragged onto the field from where a finger presses it.
    const std::string start = words.Word();
    const Engine::Vec2 from = start.find('/') != std::string::npos
                                  ? ReachablePoint(driver, start)
                                  : FingerOn(driver, battle, start, words, std::nullopt, true);
    if (!words.Accept("to")) throw Failure("the step needs 'to' and the cell or figure to drag to");
    const std::string target = words.Word();
    const Engine::Vec2 to = FingerOn(driver, battle, target, words, from, true);
    const double seconds = words.Accept("over") ? words.Number() : 0.5;
    const std::optional<std::string> shot = words.Accept("showing") ? std::optional(words.Word()) : std::nullopt;
    Drag(driver, from, to, static_cast<int>(seconds / driver.FrameSeconds), shot);
}

/// Taps the figure or the cell twice, a second apart, as a player taps to see what a tap would do and again to do it:
/// true when the first tap showed it, and the second then set the hero going. A first tap that a note or a line took
/// is made again.
bool TapTwice(Driver& driver, BehaviourPlayerControl& hero, const std::string& word, const KorvexEntityBase& aimed) {
    const Engine::Ref<Combatant> who(hero.Combatant());
    const auto tap = [&] {
        Arguments none({}, {});
        const Engine::Vec2 point = FingerOn(driver, Battle(driver), word, none);
        Post(driver, Engine::InputEvent::Kind::PointerMove, point);
        Post(driver, Engine::InputEvent::Kind::PointerDown, point);
        Post(driver, Engine::InputEvent::Kind::PointerUp, point);
    };
    const auto shown = [&] {
        const KorvexEntityBase* selected = hero.CurrentlySelectedEntity();
        return selected && (selected == &aimed || selected->OccupiedCell() == aimed.OccupiedCell());
    };
    for (int tries = 0; tries < 3 && !shown(); ++tries) {
        tap();
        driver.Wait(1.0);
        if (!who || !hero.IsWaitingForInput()) return false;
    }
    if (!shown()) return false;
    tap();
    driver.StepUntil("the tap to set the hero going", [&] { return !who || !hero.IsWaitingForInput(); }, 5);
    return true;
}

/// Whether the battle has been decided, or none is running.
bool BattleOver(Driver& driver) {
    driver.App();
    const auto* simulator = Engine::Scenes().FindComponent<CombatSimulator>();
    return !simulator || !simulator->IsRunning();
}

/// The distance between two cells of the grid, in cells.
float CellsApart(const KorvexGridCell& a, const KorvexGridCell& b) {
    return glm::length(Engine::Vec2(a.Coordinates - b.Coordinates));
}

/// One turn of the hero who waits for orders, as a player who follows the battle's lines plays it: the foe in reach
/// that the fewest steps take the hero to is tapped, to aim, and tapped again, to strike or shoot; with none in reach,
/// the hero walks, by two taps on the cell of its walk nearest a foe that no fire lies on the way to, and then strikes
/// if that brought a foe in reach, or taps End turn.
void StrikeTheNearestFoe(Driver& driver, BehaviourPlayerControl& hero) {
    const Engine::Ref<Combatant> who(hero.Combatant());
    const CombatSimulator& battle = Battle(driver);
    std::vector<const Combatant*> foes;
    for (const auto& foe : battle.Enemies)
        if (foe && foe->InSimulation() && foe->OccupiedCell()) foes.push_back(foe.Get());
    // In reach, the fewest steps away first, then the nearest.
    std::vector<std::pair<std::pair<size_t, float>, const Combatant*>> inReach;
    for (const auto& [entity, way] : hero.ReachableEnemies) {
        const auto foe = std::ranges::find(foes, entity.Get());
        if (foe == foes.end() || !way) continue;
        inReach.push_back({{way->Path.size(), CellsApart(*who->OccupiedCell(), *(*foe)->OccupiedCell())}, *foe});
    }
    std::ranges::stable_sort(inReach, {}, &decltype(inReach)::value_type::first);
    std::string refused;
    for (const auto& [distance, foe] : inReach) {
        try {
            if (TapTwice(driver, hero, CellName(foe->OccupiedCell()), *foe)) return;
        } catch (const Failure& failure) {
            // Hidden or under the HUD: a player taps the next foe.
            refused += fmt::format("\n  {}", failure.what());
        }
        if (!who || !hero.IsWaitingForInput()) return;
    }
    if (!inReach.empty())
        throw Failure(fmt::format("{} has foes in reach, but no tap on them aims: {}", FigureName(*who), refused));
    // Out of reach: the walk that ends nearest a foe, around the fire.
    const KorvexGridCell* walkTo = nullptr;
    float nearest = std::numeric_limits<float>::max();
    for (const Combatant* foe : foes)
        nearest = std::min(nearest, CellsApart(*who->OccupiedCell(), *foe->OccupiedCell()));
    for (const auto& [entity, way] : hero.ReachableTiles) {
        const KorvexGridCell* end = way ? way->FinalCell.Get() : nullptr;
        if (!end || end == who->OccupiedCell()) continue;
        if (std::ranges::any_of(way->Path, [](const auto& cell) { return cell && cell->Burns(); })) continue;
        for (const Combatant* foe : foes) {
            if (const float apart = CellsApart(*end, *foe->OccupiedCell()); apart < nearest) {
                nearest = apart;
                walkTo = end;
            }
        }
    }
    if (walkTo && walkTo->Tile && TapTwice(driver, hero, CellName(walkTo), *walkTo->Tile)) {
        driver.StepUntil("the walk to end", [&] { return BattleOver(driver) || WaitingHero(Battle(driver)); }, 30);
        if (BattleOver(driver) || WaitingHero(Battle(driver)) != &hero) return;
        if (std::ranges::any_of(hero.ReachableEnemies, [&](const auto& pair) {
                return std::ranges::find(foes, pair.first.Get()) != foes.end();
            }))
            return StrikeTheNearestFoe(driver, hero);
    }
    if (who && hero.IsWaitingForInput()) Play(driver, "tap Hud/SafeArea/Parts/EndTurn/Look/Disc");
}

void StrikeNearestFoes(Driver& driver, Arguments& words) {
    // What ends the turns played: a label's text, an object, or only the battle's end.
    std::optional<std::string> text, object;
    bool repeated = false;
    if (words.Accept("until")) {
        repeated = true;
        if (words.Accept("text")) {
            text = words.Word();
        } else if (words.Accept("object")) {
            object = words.Word();
        } else if (!words.Accept("decided")) {
            throw Failure("until what? The step takes until text TEXT, until object PATH or until decided");
        }
    }
    const std::optional<std::string> until = text ? text : object;
    const double limit = words.Accept("within") ? words.Number() : (repeated ? 300.0 : Driver::DefaultWaitLimit);
    const auto done = [&] {
        driver.App();
        return (text && ShowsText(driver, *text)) || (object && Engine::Scenes().FindObject(*object)) ||
               BattleOver(driver);
    };
    const double started = Engine::Time().UnscaledTime();
    do {
        BehaviourPlayerControl* hero = nullptr;
        driver.StepUntil(
            until ? fmt::format("a hero to wait for orders, or '{}'", *until)
                  : std::string("a hero to wait for orders"),
            [&] {
                if (NoteAsksForATap()) TapTheNote(driver);
                return done() || (hero = WaitingHero(Battle(driver))) != nullptr;
            },
            limit - (Engine::Time().UnscaledTime() - started));
        if (!hero || (repeated && done())) return;
        // A line of the guide's over the field is read first: it goes by itself once read, or at a tap.
        constexpr const char* Line = "Dialogue/Box/DialogueBoxInput";
        for (double waited = 0; waited < 8 && Engine::Scenes().FindObject(Line); waited += 0.5) driver.Wait(0.5);
        if (Engine::Scenes().FindObject(Line)) Play(driver, fmt::format("tap {}", Line));
        if (repeated && done()) return;
        hero = WaitingHero(Battle(driver));
        if (!hero) continue;
        StrikeTheNearestFoe(driver, *hero);
        // Played out once a hero waits for orders again, or the battle is over.
        // A note that says to tap it on the way is tapped, as the player who struck plays on.
        driver.StepUntil(
            "the turn to play out",
            [&] {
                if (NoteAsksForATap()) TapTheNote(driver);
                return done() || BattleOver(driver) || WaitingHero(Battle(driver));
            },
            limit);
    } while (repeated && !done());
}

}  // namespace

void AddActSteps(StepTable& steps) {
    steps.Add("act",
              "[HERO] move X,Y | attack FIGURE | ability X,Y|FIGURE | interact FIGURE | end turn [within SECONDS]: "
              "once the hero (by default, whoever it is) waits for orders, it does that as the battle's rules take "
              "it, walking the way its reach was found by, and the step waits until it has played out. The "
              "tutorial's limits on taps are not asked, so a tutorial is played by its taps. A figure is "
              "a hero's or a foe's name, or the start of it, its scene name, or the cell X,Y it stands on, in the "
              "columns and rows of the battle's grid. A battle note that says to tap it, before or after, is tapped",
              Act);
    steps.Add("strike nearest foe",
              "[until text TEXT | until object PATH | until decided] [within SECONDS]: once a hero waits for orders, "
              "plays its turn as a player who "
              "follows the battle's lines: taps the foe in reach that is fewest steps away, to aim, and again, to "
              "strike or shoot; with none in reach, walks by two taps on the cell of its walk nearest a foe, around "
              "the fire, strikes from there if it can, and else taps End turn. With until, plays every hero's turn so "
              "until some label shows TEXT, the object is active, or the battle is decided",
              StrikeNearestFoes);
    steps.Add("tap field",
              "X,Y|FIGURE [at X,Y]: a finger taps that cell where it is seen nearest its middle, or what is seen of "
              "that figure (the one on that cell, when at is given); fails when that lies off the screen or under the "
              "HUD",
              TapOnField);
    steps.Add("hold field",
              "X,Y|FIGURE [at X,Y] [for SECONDS]: a finger presses where tap field would, keeps still there (one "
              "second unless said), and lifts",
              HoldOnField);
    steps.Add("drag field",
              "X,Y|FIGURE|PATH to X,Y|FIGURE [over SECONDS] [showing NAME]: a finger presses there, as tap field "
              "does, or on the HUD's control at PATH, moves to the other and lifts; with showing, a screenshot is "
              "written just before it lifts",
              DragOnField);
}

}  // namespace Drive
