/*
 * Queues small letter commands in the command system, flushes them and compares the order in which
 * they start and end with an expected string. Commands wait in numbered sets, and a handler
 * registered for their type plays them during the flush. Series and parallel blocks, conditions,
 * duplicates, cancellation and failures thus all show up as differences in one short record.
 */
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/battle/simulation_command_system.h"
#include "combat/simulation/commands/ce_visual_command_set.h"
#include "combat/simulation/commands/movement_commands.h"
#include "combat/simulation/commands/simulation_command_visualiser.h"
#include "support/game_fixture.h"

namespace {

using namespace Korvex::Combat;
using Engine::CancellationToken;
using Engine::Task;

/// Takes two frames. A "!" fails instead.
struct Say : VisualCommand<Say> {
    // The 7 has to agree with the number that Listen registers its handler under, or the command
    // finds no handler.
    explicit Say(char letter) : VisualCommand(7), Letter(letter) {}
    char Letter;
};

// Derives from Say but is a command type of its own, so the handler registered for Say does not
// play it.
struct Shout : VisualCommand<Shout, Say> {
    using VisualCommand::VisualCommand;
};

template <class Marker>
struct Block : VisualCommand<Block<Marker>>, Marker {
    Block() : VisualCommand<Block>(-1) {}
};

struct Fixed : SimulationCommandConditionalBase {
    explicit Fixed(bool passes) : Passes(passes) {}
    bool CheckCondition(CombatSimulator&, const VisualCommandBase&) const override { return Passes; }
    bool Passes;
};

/// The record has a letter where a command starts, and a dot where one ends.
class CommandRunner : public Testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Buffer = Engine::Assets().Get<SimulationCommandSystem>(SimulationCommandSystem::StandardAddress);
        Buffer->SetCombatSimulator(Engine::SceneObject::Create("Simulator").AddComponent<CombatSimulator>());
        Listen(*Buffer, false);
    }

    // The owner does not receive anything; it identifies the registration, so that the same
    // handler can be taken out again later.
    void Listen(const Engine::Object& owner, bool allowMultiple) {
        Buffer->SimulationCommandVisualisation->RegisterCommandVisualiser<Say>(
            7, owner, [this](std::shared_ptr<Say> say, CancellationToken) { return PlayAsync(say->Letter); },
            allowMultiple);
    }

    Task<> PlayAsync(char letter) {
        // Thrown before the letter is written, so a failed command leaves no trace in the record.
        if (letter == '!') throw std::runtime_error("no such clip");
        Record += letter;
        co_await Engine::DelayFrames(2);
        Record += '.';
    }

    /// "[" opens a parallel block, "(" a series, and ")" closes either.
    void Add(std::string_view script, int set = 0, bool parallel = false) {
        for (const char step : script) {
            if (step == '[')
                Buffer->AddCommand(Block<IParallelContainerStart>(), set, parallel);
            else if (step == '(')
                Buffer->AddCommand(Block<ISeriesContainerStart>(), set, parallel);
            else if (step == ')')
                Buffer->AddCommand(Block<IContainerEnd>(), set, parallel);
            else
                Buffer->AddCommand(Say(step), set, parallel);
        }
    }

    // Hands the record over and empties it, so the next flush in a test starts from a clean
    // string.
    std::string Flush() {
        Await(Buffer->Flush({}));
        return std::exchange(Record, {});
    }

    std::shared_ptr<SimulationCommandSystem> Buffer;
    std::string Record;
};

TEST_F(CommandRunner, PlaysBlocksInSeriesAndInParallel) {
    // In "[(ab)c)d" the series and c start together, giving "ac". When a ends, b starts at once,
    // then c and b end, and d waits for the whole block. A block left open is closed by the end of
    // the set, and a stray ")" is ignored.
    for (const auto& [script, played] : {std::pair("ab", "a.b."),
                                         {"a[bc)d", "a.bc..d."},
                                         {"[(ab)c)d", "ac.b..d."},
                                         {"a[bc", "a.bc.."},
                                         {")a", "a."},
                                         {"", ""}}) {
        Add(script);
        EXPECT_EQ(Flush(), played) << script;
    }
}

TEST_F(CommandRunner, TheFirstCommandOfASetFixesHowItPlays) {
    Add("a", 1);
    Add("b", 2);
    Add("p", 3, true);
    Add("c", 1, true);
    // Set 3 is parallel and starts beside set 1. The c was added as parallel, but a had already
    // made set 1 a series, so c waits for a, and set 2 waits for c.
    EXPECT_EQ(Flush(), "ap.c..b.");
}

TEST_F(CommandRunner, DuplicatesUniquesAndConditions) {
    const CEVisualCommandSet set;
    Say twice('d'), once('u'), lastPasses('y'), lastFails('n');
    twice.DuplicateCount = 1;
    once.ForceUnique = true;
    // With several conditions the last one decides: false then true plays, true then false does
    // not.
    lastPasses.Conditions = {std::make_shared<Fixed>(false), std::make_shared<Fixed>(true)};
    lastFails.Conditions = {std::make_shared<Fixed>(true), std::make_shared<Fixed>(false)};
    for (Say* command : {&twice, &once, &once, &lastPasses, &lastFails}) Buffer->AddCommand(*command, set);
    Buffer->AddCommandUnique(twice, set.UID, false);
    Buffer->AddCommand(Shout('s'), set.UID, false);
    // Changed after the add and without effect, since the buffer holds its own copies.
    twice.Letter = 'x';
    EXPECT_EQ(Flush(), "d.d.u.y.");
}

TEST_F(CommandRunner, ACopyKeepsItsCommandsIdentityAndTheDecisionMadeWhenItWasAdded) {
    Say first('a'), second('b');
    EXPECT_EQ(second.UID, first.UID + 1);
    const int next = VisualCommandBase::NextID();
    EXPECT_EQ(VisualCommandBase::NextID(), next + 1) << "each draw gives the value before it advances";

    const std::shared_ptr<VisualCommandBase> copy = first.ShallowCopy();
    EXPECT_TRUE(*copy == first);
    EXPECT_NE(copy.get(), &first);
    EXPECT_EQ(copy->Name(), "Say");
    copy->CommandTargetUID = 12;
    EXPECT_EQ(first.CommandTargetUID, 0);

    // The flag is worked out again on every add: a command stopped once plays when its condition passes later.
    const auto gate = std::make_shared<Fixed>(false);
    first.Conditions = {gate};
    Buffer->AddCommand(first, 0, false);
    gate->Passes = true;
    Buffer->AddCommand(first, 0, false);
    // Plays once: the first add was turned down for good while the gate was closed, even though it
    // opened before the flush.
    EXPECT_EQ(Flush(), "a.");

    EXPECT_EQ(SimulationCommandFace(nullptr, ArenaGrid::Direction::Left).CommandExecutorEntityUID, 0);
}

TEST_F(CommandRunner, SeveralHandlersPlayInTurnOnlyWhenAllowed) {
    const auto second = std::make_shared<Engine::Asset>();
    const auto play = [&] { return Add("a"), Flush(); };
    Listen(*second, false);
    EXPECT_EQ(play(), "a.");
    Listen(*second, true);
    EXPECT_EQ(play(), "a.a.");
    Buffer->SimulationCommandVisualisation->DeregisterCommandVisualiser<Say>(7, *second, true);
    EXPECT_EQ(play(), "a.");
    // Nothing plays now, although the handler from SetUp was never deregistered by name:
    // registering without allowMultiple keeps a single place.
    Buffer->SimulationCommandVisualisation->DeregisterCommandVisualiser<Say>(7, *second, false);
    EXPECT_EQ(play(), "");
}

TEST_F(CommandRunner, WhatIsAddedDuringAFlushPlaysOnlyInASeriesSetThatHasNotStarted) {
    Add("a", 1);
    Add("b", 2);
    Add("p", 4, true);
    // The flush starts at once, so sets 1 and 4 are already playing when the adds below come. Set
    // 2 has not started and takes c; set 3 did not exist yet, so d is dropped.
    const Task<> flush = Buffer->Flush({});
    ExpectError("Adding command while flushing: Say");
    Add("c", 2);
    Add("e", 1);
    Add("d", 3);
    Add("q", 4, true);
    Await(flush);
    EXPECT_EQ(Record, "ap.b..c.");
    Record.clear();
    EXPECT_EQ(Flush(), "") << "the flush ends by emptying every set";
}

TEST_F(CommandRunner, NeitherCancellationNorAFailureLeavesTheBufferStuck) {
    Add("(ab)c");
    Add("d", 1);
    Engine::CancellationSource source;
    const Task<> flush = Buffer->Flush(source.Token());
    EXPECT_FALSE(Buffer->FlushWaitHandle.IsSet());
    ExpectError("Adding command while flushing: Say");
    Add("z", 2);
    source.Cancel();
    Await(flush);
    // This record comes from the cancelled flush: the series block under way was played out, while
    // c, d and z were dropped. The new flush finds nothing to add.
    EXPECT_EQ(Flush(), "a.b.");

    ExpectError("no such clip");
    Add("a!b");
    Add("c", 1);
    // A failure ends its own set, so b is lost, but the next set still plays.
    EXPECT_EQ(Flush(), "a.c.");
    EXPECT_TRUE(Buffer->FlushWaitHandle.IsSet());
}

}  // namespace
