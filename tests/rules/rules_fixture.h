// A fixture for the battle's rules on their own: a headless application with the packed content and only the classes
// of the rules and of the layers below them. Nothing that draws a battle, takes the player's input or runs the campaign
// is linked into its program, so a battle that ends here needs none of it.
#pragma once

#include <gtest/gtest.h>

#include "combat/simulation/battle/combat_simulator.h"
#include "engine/application/application.h"
#include "engine/base/files.h"
#include "engine/reflect/data_node.h"
#include "engine/reflect/type_registry.h"

namespace Testing {

/// Each test has an application of its own, in a temporary data folder, on a stepped clock. Any logged error fails the
/// test. Battles load in the scene with the presenter that shows nothing, and heroes come from the game's own factory.
class RulesFixture : public testing::Test {
protected:
    RulesFixture();
    ~RulesFixture() override;

    void SetUp() override;
    void TearDown() override;

    /// Adds or replaces the asset at the definition's key.
    static void Define(Engine::DataNode definition);
    /// A definition of that class with these scalar fields, for `Define` or for a field of another.
    static Engine::DataNode Record(const std::string& className,
                                   const std::vector<std::pair<std::string, std::string>>& fields);

    /// Defines a paladin, a sorcerer and a gunslinger with their own abilities, who fight under that behaviour, at
    /// `prefix` and each class's name ("Auto/Paladin"), and gives their addresses.
    static std::vector<std::string> DefineTeam(const std::string& prefix, const std::string& behaviour);

    void Step();
    /// Steps until `condition` holds; fails the test after `limit` seconds of game time, or on a logged error.
    void StepUntil(const std::string& what, const std::function<bool()>& condition, double limit = 30.0);

    template <class T>
    T Await(Engine::Task<T> task, double limit = 30.0) {
        StepUntil("a task to end", [&task] { return task.IsCompleted(); }, limit);
        return task.Result();
    }

    /// Loads the unseen battle scene and the encounter, with heroes made from those records at that level, up to the
    /// first room's set-up.
    void LoadBattle(const std::string& encounter, const std::vector<std::string>& team, int level);
    /// Runs the loaded battle to its end, calling `eachFrame` after every frame. True for a victory.
    bool PlayToEnd(const std::function<void()>& eachFrame = {});
    void UnloadBattle();

    static int Health(const Korvex::Combat::KorvexEntityBase& entity);

    Engine::Ref<Korvex::Combat::CombatSimulator> Simulator;

    static constexpr double FrameSeconds = 1.0 / 30.0;
    /// In seconds of game time; the longest authored battle under auto-play takes a few minutes.
    static constexpr double BattleLimit = 600.0;

private:
    void FailOnLoggedErrors();

    Engine::TypeRegistry Types_;
    Engine::TemporaryFolder Data_;
    std::vector<std::string> Errors_;
    std::unique_ptr<Engine::Application> App_;
};

}  // namespace Testing
