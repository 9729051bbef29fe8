// Acting in a battle by cell and figure, as its rules take it, so that a script does not depend on where the camera
// or the HUD put things on the screen.
#include <charconv>

#include "combat/hud/player_control/behaviour_player_control.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/entities/i_entity_visual.h"
#include "combat/simulation/entities/non_combatant.h"
#include "drive/steps/steps.h"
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
    // Played out once a hero waits for orders again, or the battle is over.
    driver.StepUntil(
        fmt::format("{}'s {} to play out", who, NameOf(action.Kind)),
        [&] {
            driver.App();
            auto* simulator = Engine::Scenes().FindComponent<CombatSimulator>();
            return !simulator || !simulator->IsRunning() || WaitingHero(*simulator);
        },
        limit * 4);
}

}  // namespace

void AddActSteps(StepTable& steps) {
    steps.Add("act",
              "[HERO] move X,Y | attack FIGURE | ability X,Y|FIGURE | interact FIGURE | end turn [within SECONDS]: "
              "once the hero (by default, whoever it is) waits for orders, it does that as the battle's rules take "
              "it, walking the way its reach was found by, and the step waits until it has played out. The "
              "tutorial's limits on taps are not asked, so a tutorial is played by its taps. A figure is "
              "a hero's or a foe's name, or the start of it, its scene name, or the cell X,Y it stands on, in the "
              "columns and rows of the battle's grid",
              Act);
}

}  // namespace Drive
