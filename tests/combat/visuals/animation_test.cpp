/*
 * Checks how waits for animation states and for animation events are queued, matched and released.
 * The figure tests play states on a real animator and await the tasks given out by the accessor or
 * by the handler on top of it, which turns command objects into such waits. Whether a wait is over
 * depends on what has started and ended before it, so the order of play and wait calls matters.
 * The last test drives the attack signals alone, without a figure.
 */
#include "combat/visuals/animation/animation_accessor.h"
#include "combat/visuals/animation/attack_event_signals.h"
#include "combat/visuals/handlers/animation_visualisers.h"
#include "support/game_fixture.h"

namespace {

using namespace Korvex::Combat;
using Engine::Task;

/// A real figure, with the accessor and the animation handler of a battle visual.
class Animation : public Testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        UseSource("art/parts/bodies.yaml");
        UseSource("art/figures/heroes.yaml");
        Figure = &Build(R"(
            Use: Figures/Paladin
            AnimationAccessor: {Animator: .}
            CESCVAnim: {AnimationAccessor: ., CommandVisualisation: Combat/CommandRunner}
        )");
        Accessor = Figure->GetComponent<AnimationAccessor>();
        Handler = Figure->GetComponent<CESCVAnim>();
        Step(2);
        // The handler is initialised to the end before a test runs, since the tests send it
        // commands and events straight away.
        Await(Handler->Initialise(7, {}, {}, {}, false));
    }

    std::string StateNow() const { return std::string(Accessor->Animator->CurrentState().Name); }

    // These point into the object built by SetUp and are set anew for each test. The fixture does
    // not delete them.
    Engine::SceneObject* Figure = nullptr;
    AnimationAccessor* Accessor = nullptr;
    CESCVAnim* Handler = nullptr;
};

TEST_F(Animation, QueuedWaitsPlayTheStateOnceEachAndEndOneAtATime) {
    // With false as its last argument a wait also starts the state. Two such waits play the dodge
    // twice, one after the other, so the end of the first run must not release the second wait.
    const Task<> first = Accessor->WaitForAnimation(AnimationStates::dodge, {}, 0, false);
    const Task<> second = Accessor->WaitForAnimation(AnimationStates::dodge, {}, 0, false);
    StepUntil("the first dodge ends", [&] { return first.IsCompleted(); }, 5);
    EXPECT_FALSE(second.IsCompleted());
    Await(second, 5);

    // The state was the last to end, so a wait for its end that starts nothing returns at once.
    EXPECT_TRUE(Accessor->WaitForAnimation(AnimationStates::dodge, {}, 0, true).IsCompleted());
    // Damage was not the last state to end, so this wait stays open. It only listens, and the
    // pause shows that it does not start the state by itself.
    const Task<> nextDamage = Accessor->WaitForAnimation(AnimationStates::damage, {}, 0, true);
    Wait(1.5);
    EXPECT_FALSE(nextDamage.IsCompleted()) << "nothing started a hit";
    Accessor->PlayAnimation(AnimationStates::damage, 0);
    Await(nextDamage, 5);
}

TEST_F(Animation, AttackWaitsEndWithTheStateOrAtOnceWithoutAnAnimator) {
    EXPECT_EQ(Accessor->AttackEventCount, 1);
    EXPECT_EQ(Accessor->CriticalAttackEventCount, 1);
    // The wait for the blow is taken before the attack starts, so its event cannot pass unheard.
    const Task<> strike = Handler->RunVisualisation(std::make_shared<CESCWaitForAttackAnimEvent>(), {});
    Accessor->PlayAnimation(AnimationStates::attack, 0);
    // The wait for the whole attack comes after the start, because with no attack fired such a
    // wait returns at once.
    const Task<> whole = Handler->RunVisualisation(std::make_shared<CESCWaitForAttackAnimation>(), {});
    StepUntil("the blow lands", [&] { return strike.IsCompleted(); }, 5);
    EXPECT_FALSE(whole.IsCompleted()) << "the follow-through is still to come";
    Await(whole, 5);
    EXPECT_TRUE(Accessor->WaitForAttackAnimation({}).IsCompleted());

    // Without an animator no state could ever end, so both waits are complete from the start, even
    // the one that would play its state.
    AnimationAccessor& bare = Engine::SceneObject::Create("Prop").AddComponent<AnimationAccessor>();
    EXPECT_TRUE(bare.WaitForAttackAnimation({}).IsCompleted());
    EXPECT_TRUE(bare.WaitForAnimation(AnimationStates::damage, {}, 0, false).IsCompleted());
}

TEST_F(Animation, AnAttackThatEndedBeforeItsWaitIsNotAwaitedAgain) {
    // A hit taken on the way in is queued behind the blow and played after it, before the wait for the blow's end.
    Accessor->PlayAnimation(AnimationStates::attack, 0);
    Accessor->PlayAnimation(AnimationStates::damage, 0);
    // By now the last state to end is the hit and no longer the attack. A wait that looked only at
    // that record would take the attack for unfinished and hang.
    StepUntil(
        "the queued hit has played",
        [&] { return Accessor->LastExitStateShortNameHash == StateHashOf(AnimationStates::damage); }, 5);
    EXPECT_TRUE(Accessor->WaitForAttackAnimation({}).IsCompleted());

    // A new blow is waited for again.
    Accessor->PlayAnimation(AnimationStates::attack, 0);
    const Task<> next = Accessor->WaitForAttackAnimation({});
    EXPECT_FALSE(next.IsCompleted());
    Await(next, 5);
}

TEST_F(Animation, AFigureThatCastWithAnotherStateHasNoAttackToWaitFor) {
    // A spell cast with an ability's state ends its set with the wait that a shot ends with.
    const Task<> cast = Accessor->WaitForAnimation(AnimationStates::ability_3, {}, 0, false);
    // Checked once while the cast is running and once after it: another state, whether playing or
    // ended, is not taken for an attack.
    EXPECT_TRUE(Accessor->WaitForAttackAnimation({}).IsCompleted()) << "no attack was ever fired";
    Await(cast, 5);
    EXPECT_TRUE(Accessor->WaitForAttackAnimation({}).IsCompleted());

    // The first attack after the cast is waited for to its end.
    Accessor->PlayAnimation(AnimationStates::attack, 0);
    const Task<> blow = Accessor->WaitForAttackAnimation({});
    EXPECT_FALSE(blow.IsCompleted());
    Await(blow, 5);
}

TEST_F(Animation, EventWaitsGrowToTheirIndexAndReleaseByForm) {
    auto byIndex = std::make_shared<CESCWaitForAnimEvent>();
    byIndex->AnimTrigger = AnimationStates::kick;
    byIndex->PlayAssociatedAnim = false;
    // Event 2 of a state that has no handles yet makes the list grow to three, for the indices 0
    // to 2.
    byIndex->AnimationEventIndex = 2;
    const Task<> third = Handler->RunVisualisation(byIndex, {});
    EXPECT_EQ(Handler->AnimStatesToAsyncHandles[StateHashOf(AnimationStates::kick)].size(), 3u);
    // Index 5 lies beyond the list. The event is ignored and does not release the wait for index
    // 2.
    Handler->HandleEvent({.Text = "kick", .Int = 5});
    EXPECT_FALSE(third.IsCompleted());
    Handler->HandleEvent({.Text = "kick", .Int = 2});
    EXPECT_TRUE(third.IsCompleted());

    auto queued = std::make_shared<CESCWaitForAnimEvent>(*byIndex);
    queued->AnimationEventIndex = 0;
    auto all = std::make_shared<CESCWaitForAnimEvent>(*queued);
    // Both forms wait for event 0. A single event releases one queued wait, the oldest, but all
    // the waits that do not queue, so only q2 is left open.
    all->DoNotQueueWait = true;
    const Task<> q1 = Handler->RunVisualisation(queued, {}), q2 = Handler->RunVisualisation(queued, {});
    const Task<> a1 = Handler->RunVisualisation(all, {}), a2 = Handler->RunVisualisation(all, {});
    Handler->HandleEvent({.Text = "kick", .Int = 0});
    EXPECT_EQ(std::vector<bool>({q1.IsCompleted(), q2.IsCompleted(), a1.IsCompleted(), a2.IsCompleted()}),
              std::vector<bool>({true, false, true, true}));
}

TEST(AttackEventSignals, ReleaseOnTheLastHitOfEitherAttack) {
    const int attack = StateHashOf(AnimationStates::attack);
    const int critical = StateHashOf(AnimationStates::criticalAttack);
    const int step = StateHashOf(AnimationStates::footStep);
    // ReleasedAfter counts events from 1. In the loop below 0 means not yet released, and the loop
    // stops at the first release.
    struct Case {
        int Attacks, Criticals;
        std::vector<int> Events;
        int ReleasedAfter;
    };
    // With three hits wanted, the footstep does not count and the fourth event releases. Critical
    // hits have their own count, so two of two or one of one suffice. A critical count of 0 is met
    // from the outset, so the first event of whatever kind releases, here a footstep.
    for (const Case& test : {Case{3, 1, {attack, step, attack, attack}, 4}, Case{3, 2, {critical, critical}, 2},
                             Case{2, 0, {step}, 1}, Case{3, 1, {critical}, 1}}) {
        AsyncAttackAutoRequestEventAll signal(test.Attacks, test.Criticals);
        const Task<> waiting = signal.WaitAsync();
        int released = 0;
        for (size_t index = 0; index < test.Events.size() && !released; ++index) {
            signal.Set(test.Events[index]);
            if (waiting.IsCompleted()) released = static_cast<int>(index) + 1;
        }
        EXPECT_EQ(released, test.ReleasedAfter) << test.Attacks << "/" << test.Criticals;
    }

    AsyncAttackAutoRequestEventQueue queue(1, 1);
    AsyncAttackAutoRequestEventAll all(1, 1);
    // Three waits on each signal, with one hit to complete the attack: the queue lets only the
    // oldest go, the other form lets all three go.
    std::vector<Task<>> queued{queue.WaitAsync(), queue.WaitAsync(), queue.WaitAsync()};
    std::vector<Task<>> everyone{all.WaitAsync(), all.WaitAsync(), all.WaitAsync()};
    queue.Set(attack);
    all.Set(attack);
    EXPECT_TRUE(queued[0].IsCompleted() && !queued[1].IsCompleted() && !queued[2].IsCompleted());
    EXPECT_TRUE(everyone[0].IsCompleted() && everyone[1].IsCompleted() && everyone[2].IsCompleted());
}

}  // namespace
