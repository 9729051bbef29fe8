/*
 * Plays short stories on the effect engine and compares what happened, in order, with an expected
 * diary. The tables hold stories that fit one pattern: piece a gets the effects, a line of phases
 * runs, and the diary is compared as one string. The cases after the tables need more, such as
 * several generators, changed pieces, failing loads or a look at the engine's state. Each relies
 * on effects being loaded before a phase runs, and on Run emptying the diary after every step it
 * completes.
 */
#include "effect_fixture.h"

namespace CombatEffects::Toy {
namespace {

/// Piece a gets the effects; the phases run; the diary must read as stated.
struct Story {
    // Becomes the last part of the test's name through NameOf, so it must be unique within its
    // table and made of letters, digits and underscores.
    const char* Name;
    // A list of spells in the content format, exactly as Give takes it; the keys are the fields
    // that Spell describes.
    const char* Effects;
    // Steps parted by single spaces. a:Attack runs Attack for piece a, a+c:Death also names c as
    // involved, RoomStart without a piece belongs to nobody, and a leading ? previews the phase
    // instead of running it.
    const char* Phases;
    // One group of entries for each step, with | between groups and a space between entries; an
    // empty group means that the step wrote nothing. + is an application, ? a previewed one, - a
    // strip, x an expiry, [ and ] a mark put on and taken off a distributor, and ! an effect that
    // was not distributed.
    const char* Diary;
};

class EffectStory : public EffectFixture, public testing::WithParamInterface<Story> {};

TEST_P(EffectStory, Unfolds) {
    Give("a", GetParam().Effects);
    // In the first row a:Attack draws both notes. c:Attack draws +any@b alone, because
    // GeneratorMatch asks for the generator's own piece, a. RoomStart belongs to nobody and still
    // passes that condition. a:Ability matches neither effect, which leaves the last group empty.
    EXPECT_EQ(Run(GetParam().Phases), GetParam().Diary);
}

std::string NameOf(const testing::TestParamInfo<Story>& info) {
    return info.param.Name;
}

// clang-format off
const Story PhaseOrder[] = {
    {"EveryGeneratorHearsEveryEntity",
     "[{On: Attack, To: b, Do: {Modifier: !Note {As: any}}},"
     " {On: [Attack, RoomStart, GeneratorMatch], To: b, Do: {Modifier: !Note {As: own}}}]",
     "a:Attack c:Attack RoomStart a:Ability", "+any@b +own@b|+any@b|+own@b|"},
    {"OneOfSeveralConditionsIsEnough",
     "[{On: [[Attack, GeneratorMatch], [Death]], To: b, Do: {Modifier: !Note {As: hit}}}]",
     "c:Attack c:Death", "|+hit@b"},
    {"GenerationThenDistributionThenReception",
     "[{On: Ability, To: b, Do: {Modifier: !Note {As: kept}, Lifetime: 1, LifetimePhases: TurnStart}},"
     " {On: Ability, To: c, Do: {Modifier: !Note {As: aura}},"
     "  Distribution: {Lifetime: 1, ApplyOnDistribute: false, Condition: TurnStart, LifetimeConditions: TurnStart}},"
     " {On: TurnStart, To: a, Do: {Modifier: !Note {As: fresh}}}]",
     "a:Ability b:TurnStart", "[aura@c|+fresh@a +aura@c ]aura@c +kept@b -kept@b xkept@b"},
    {"RaisedPhasesWaitAndThenRunDepthFirst",
     "[{On: Attack, To: b, Do: {Modifier: !Note {As: hit, Raises: [Death, PostDamaged]}}},"
     " {On: Attack, To: b, Do: {Modifier: !Note {As: second}}},"
     " {On: Death, To: b, Do: {Modifier: !Note {As: death, Raises: SummonDeath}}},"
     " {On: PostDamaged, To: b, Do: {Modifier: !Note {As: damaged}}},"
     " {On: SummonDeath, To: b, Do: {Modifier: !Note {As: nested}}}]",
     "a:Attack", "+hit@b +second@b +death@b +nested@b +damaged@b"},
    {"ARepeatCountsOnlyInANewPhase",
     "[{On: Attack, To: [b, b], Do: {Modifier: !Note {As: hit}}}]",
     "a:Attack a:Attack", "+hit@b|+hit@b"},
    {"SubEffectsOfAnyDepthFireAfterAFailedParent",
     "[{On: Death, To: a, Do: {Modifier: !Note {As: other}}},"
     " {On: Attack, Then: [{To: b, Do: {Modifier: !Note {As: sub}}, Then: {To: b, Do: {Modifier: !Note {As: deep}}}},"
     "                     {To: c, Do: {Modifier: !Note {As: last}}}]}]",
     "a:Attack a:Death", "! +sub@b +deep@b +last@c|+other@a"},
    {"AFailedOneShotIsSpent",
     "[{On: Attack, To: b, DisableAfterGenerate: true, GenerateFailConditions: !FailsFor {Who: a},"
     "  Do: {Modifier: !Note {As: hit}}}]",
     "a:Attack c:Attack", "!|"},
    {"OneReceiversRefusalSparesOnlyIt",
     "[{On: Attack, To: a, Unless: !FailsFor {Who: b}, Distribution: {Condition: ExcludeGenerator},"
     "  Do: {Modifier: !Note {As: hit}, Receivers: !For {Who: [a, b, c]}}}]",
     "a:Attack", "+hit@c"},
    {"OnlyInvolvedDistributors",
     "[{On: [Death, DistributorInvolvedMatch], To: [b, c], Do: {Modifier: !Note {As: revenge}}}]",
     "a+c:Death", "+revenge@c"},
};

// What happens when a modifier meets one already there. Stats pile up, while other categories
// strip the old one before the new one applies. Afflictions of one kind add their lifetimes: 1 and
// 2 give three applications at TurnStart, all under the first one's label, and the newcomer is
// reported as expired or absorbed by an x entry. A different modifier type replaces instead. A
// cleansed modifier is stripped without an x. In the last row the cure is negative itself, so its
// first application also removes it and its neighbour, and the next TurnStart is silent.
const Story Stacking[] = {
    {"StatsAccumulate",
     "[{On: Ability, To: b, Do: {Modifier: !Note {As: up, Category: Stats}, ApplyOnReceived: true, Lifetime: 1, LifetimePhases: TurnEnd}}]",
     "a:Ability a:Ability b:TurnEnd", "+up@b|+up@b|-up@b -up@b xup@b xup@b"},
    {"OtherCategoriesOverwrite",
     "[{On: Attack, To: b, Do: {Modifier: !Note {As: old}, ApplyOnReceived: true, Lifetime: 3, LifetimePhases: TurnEnd}},"
     " {On: Ability, To: b, Do: {Modifier: !Note {As: new}, ApplyOnReceived: true, Lifetime: 1, LifetimePhases: TurnEnd}}]",
     "a:Attack a:Ability b:TurnEnd", "+old@b|-old@b +new@b xold@b|-new@b xnew@b"},
    {"AnAfflictionOfTheSameKindExtends",
     "[{On: Attack, To: b, Do: {Modifier: !Note {As: old, Category: Affliction}, MultipleApplication: true, Lifetime: 1, LifetimePhases: TurnStart}},"
     " {On: Ability, To: b, Do: {Modifier: !Note {As: new, Category: Affliction}, Lifetime: 2, LifetimePhases: TurnStart}}]",
     "a:Attack a:Ability b:TurnStart b:TurnStart b:TurnStart", "|xold@b|+old@b|+old@b|+old@b -old@b xold@b"},
    {"AnAfflictionOfAnotherKindReplaces",
     "[{On: Attack, To: b, Do: {Modifier: !Note {As: old, Category: Affliction}, Lifetime: 5, LifetimePhases: TurnStart}},"
     " {On: Ability, To: b, Do: {Modifier: !OtherNote {As: new, Category: Affliction}, Lifetime: 1, LifetimePhases: TurnStart}}]",
     "a:Attack a:Ability b:TurnStart", "|xold@b|+new@b -new@b xnew@b"},
    {"ADistributorUnmarksWhatItReplaces",
     "[{On: Attack, To: b, Do: {Modifier: !Note {As: fire}}, Distribution: {Lifetime: 2, ApplyOnDistribute: false}},"
     " {On: Ability, To: b, Do: {Modifier: !Note {As: ice}}, Distribution: {Lifetime: 2, ApplyOnDistribute: false}}]",
     "a:Attack a:Ability", "[fire@b|]fire@b [ice@b"},
    {"ADistributorExtendsAnAffliction",
     "[{On: Attack, To: b, Do: {Modifier: !Note {As: fire, Category: Affliction}},"
     "  Distribution: {Lifetime: 1, ApplyOnDistribute: false, LifetimeConditions: TurnEnd}}]",
     "a:Attack a:Attack a:TurnEnd a:TurnEnd", "[fire@b|[fire@b||]fire@b"},
    {"ACleanseTakesExactlyTheNegative",
     "[{On: Attack, To: b, Do: [{Modifier: !Note {As: bad, Category: Stats, BuffType: Negative}, ApplyOnReceived: true, LinkLifetime: true, Lifetime: 1, LifetimePhases: TurnEnd},"
     "                          {Modifier: !Note {As: good, Category: Stats}, ApplyOnReceived: true, Lifetime: 1, LifetimePhases: TurnEnd}]},"
     " {On: Ability, To: b, Do: {Modifier: !Note {As: cure, Cleanses: true}}}]",
     "a:Attack a:Ability b:TurnEnd", "+bad@b +good@b|+cure@b -bad@b|-good@b xgood@b"},
    {"AStackEmptiedWhileItIsWalked",
     "[{On: Attack, To: b, Do: [{Modifier: !Note {As: cure, Category: Stats, BuffType: Negative, Cleanses: true}, Lifetime: 2, LifetimePhases: TurnEnd},"
     "                          {Modifier: !Note {As: bad, Category: Stats, BuffType: Negative}, Lifetime: 2, LifetimePhases: TurnEnd}]}]",
     "a:Attack b:TurnStart b:TurnStart", "|+cure@b|"},
};

// When a stored modifier or mark ends. With ReceiverMatch, a lifetime of 2 ignores a:TurnEnd and
// ends at the second b:TurnEnd. Counted in applications, a lifetime of 2 applies at two TurnStarts
// and is stripped at the third. A modifier that never applied gets an x but no strip. Linked
// receivers share a counter: two TurnEnds of b also end the ward on c, and the next a:Attack
// starts a fresh counter. The trap on c ignores a+b:TileEnter, because c did not enter, and is
// used up by c+b:TileEnter.
const Story Lifetimes[] = {
    {"OnlyItsOwnersTurnsCount",
     "[{On: Attack, To: b, Do: {Modifier: !Note {As: burn}, MultipleApplication: true, Lifetime: 2, LifetimePhases: [TurnEnd, ReceiverMatch]}}]",
     "a:Attack a:TurnStart a:TurnEnd b:TurnStart b:TurnEnd b:TurnStart b:TurnEnd b:TurnStart",
     "|||+burn@b||+burn@b|-burn@b xburn@b|"},
    {"WithoutLifetimePhasesNothingIsKept",
     "[{On: Attack, To: b, Do: {Modifier: !Note {As: up}, Lifetime: 2}}]",
     "a:Attack b:TurnStart RoomEnd", "+up@b||"},
    {"NeverAppliedIsNeverStripped",
     "[{On: Attack, To: b, Do: {Modifier: !Note {As: late}, Lifetime: 1, LifetimePhases: TurnEnd}}]",
     "a:Attack a:TurnEnd", "|xlate@b"},
    {"AStripConditionEndsItAtOnce",
     "[{On: Attack, To: b, Do: {Modifier: !Note {As: up}, ApplyOnReceived: true, Lifetime: 9, LifetimePhases: TurnEnd, StripLifetimePhases: [Death, GeneratorMatch]}}]",
     "a:Attack c:Death a:Death", "+up@b||-up@b xup@b"},
    {"ApplicationsCountItDown",
     "[{On: Attack, To: b, Do: {Modifier: !Note {As: burn}, MultipleApplication: true, Lifetime: 2, LifetimePhases: Application}}]",
     "a:Attack b:TurnStart b:TurnStart b:TurnStart b:TurnStart", "|+burn@b|+burn@b|-burn@b xburn@b|"},
    {"AFilterLimitsTheImmediateApplication",
     "[{On: [Attack, Shove], To: b, Do: {Modifier: !Note {As: hit}, ApplyOnReceivedPhaseFilter: Kick}}]",
     "a:Attack a:Shove", "|+hit@b"},
    {"LinkedReceiversShareOneCounterForEachUse",
     "[{On: Attack, To: [b, c], Do: {Modifier: !Note {As: ward}, LinkLifetime: true, Lifetime: 2, LifetimePhases: [TurnEnd, ReceiverMatch]}}]",
     "a:Attack b:TurnEnd b:TurnEnd a:Attack b:TurnEnd b:TurnEnd", "||xward@b xward@c|||xward@b xward@c"},
    {"ATrapIsUsedUpByALastingModifierToo",
     "[{On: Ability, To: c, Do: {Modifier: !Note {As: snare}, Receivers: !For {Who: [a, b]}, ApplyOnReceived: true, Lifetime: 5, LifetimePhases: TurnEnd},"
     "  Distribution: {Lifetime: 1, ApplyOnDistribute: false, Condition: [TileEnter, DistributorMatch, InvolvedMatch], LifetimeConditions: Application}}]",
     "a:Ability a+b:TileEnter c+b:TileEnter c+a:TileEnter", "[snare@c||+snare@b ]snare@c|"},
    {"LinkedDistributorsShareOneCounter",
     "[{On: Ability, To: [b, c], Do: {Modifier: !Note {As: wall}},"
     "  Distribution: {Lifetime: 1, ApplyOnDistribute: false, LinkLifetime: true, LifetimeConditions: [TurnEnd, DistributorMatch]}}]",
     "a:Ability b:TurnEnd", "[wall@b [wall@c|]wall@b ]wall@c"},
};

// A preview writes ? entries and leaves the real state alone. In the first row it shows the hit on
// b and c, but neither the later burn nor the sub-effect; the effect can still fire for real
// afterwards, although it is disabled after one use. In the second row the first preview spends a
// simulated lifetime, so the second shows nothing, yet the real TileEnter still finds the trap.
const Story Previews[] = {
    {"ShowOnlyWhatAppliesAtOnceAndKeepNothing",
     "[{On: Attack, To: b, DisableAfterGenerate: true, Unless: !FailsFor {Who: c}, Then: {To: c, Do: {Modifier: !Note {As: sub}}},"
     "  Do: [{Modifier: !Note {As: hit}, Receivers: !For {Who: [b, c]}}, {Modifier: !Note {As: burn}, Lifetime: 1, LifetimePhases: TurnStart}]}]",
     "?a:Attack ?b:TurnStart b:TurnStart a:Attack", "?hit@b ?hit@c|||+hit@b +sub@c"},
    {"SpendOnlySimulatedLifetimes",
     "[{On: Ability, To: b, Do: {Modifier: !Note {As: trap}},"
     "  Distribution: {Lifetime: 1, ApplyOnDistribute: false, Condition: TileEnter, LifetimeConditions: Application}}]",
     "a:Ability ?b:TileEnter ?b:TileEnter b:TileEnter", "[trap@b|?trap@b||+trap@b ]trap@b"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(PhaseOrder, EffectStory, testing::ValuesIn(PhaseOrder), NameOf);
INSTANTIATE_TEST_SUITE_P(Stacking, EffectStory, testing::ValuesIn(Stacking), NameOf);
INSTANTIATE_TEST_SUITE_P(Lifetimes, EffectStory, testing::ValuesIn(Lifetimes), NameOf);
INSTANTIATE_TEST_SUITE_P(Previews, EffectStory, testing::ValuesIn(Previews), NameOf);

using EffectEngine = EffectFixture;

TEST_F(EffectEngine, AProxyPassesAHitOnOnceAndADuplicateAgain) {
    Give("a", "[{On: Attack, To: [b, c], Do: {Modifier: !Note {As: hit}}}]");
    Piece& part = PieceNamed("c");
    // With c as a part of b, a hit on c is passed on to b, which is why no entry ends in @c.
    part.Parent = PieceNamed("b");

    part.ChildMode = ChildEntityMode::Attached_Duplicate;
    EXPECT_EQ(Run("a:Attack"), "+hit@b +hit@b");
    part.ChildMode = ChildEntityMode::Attached_Proxy;
    // The second step stays empty because c's phase does not make the earlier hit count as new.
    EXPECT_EQ(Run("a:Attack c:Attack"), "+hit@b|") << "a part's own phase renews no UID";
}

TEST_F(EffectEngine, ASwitchedOffGeneratorIsNotifiedButDoesNotFire) {
    Generator& first = Give("a", "[{On: Attack, To: b, Do: {Modifier: !Note {As: hit}}}]");
    // Both generators share the same data, so a second +hit@b would show that the disabled one had
    // fired.
    Generator& second = AddGenerator("b", first.Assets);
    second.NotificationCondition.Phase = CombatEffectPhase::Attack;
    Await(second.LoadAsync());
    second.SetEnabled(false);

    // The notification comes before the hit, and the preview sends none.
    EXPECT_EQ(Run("a:Attack ?a:Attack"), "notified +hit@b|?hit@b");
    // A reset system no longer reaches either generator, so the same phase now neither notifies
    // nor hits.
    TheBoard().System.Reset();
    EXPECT_EQ(Run("a:Attack"), "");
}

TEST_F(EffectEngine, APhaseUnderWayKnowsWhoRaisedIt) {
    Give("a",
         "[{On: Attack, To: b, Do: {Modifier: !Note {As: hit, Raises: [Shove, Death]}}},"
         " {On: Shove, To: c, Do: {Modifier: !Note {As: push, Raises: MoveEnd, Traces: true}}},"
         " {On: [Death, MoveEnd, RoomStart], To: c, Do: {Modifier: !Note {As: after, Traces: true}}},"
         " {On: Ability, To: c, Do: {Modifier: !Note {As: look, Traces: true}}}]");
    // Each trace lists the phases from the outermost to the current one. Shove is raised before
    // Death, and the MoveEnd it leads to is finished before Death begins. The preview keeps a
    // stack of its own, so it shows Ability@b with nothing in front.
    EXPECT_EQ(Run("a:Attack RoomStart ?b:Ability"),
              "+hit@b +push@c Attack@a>Shove@b +after@c Attack@a>Shove@b>MoveEnd@c +after@c Attack@a>Death@b"
              "|+after@c RoomStart@-|?look@c Ability@b");
    // A phase left on either stack would show up as a false ancestor in later traces.
    EXPECT_TRUE(TheBoard().System.PhaseStacks().empty());
    EXPECT_TRUE(TheBoard().System.SimulatePhaseStacks().empty());
}

TEST_F(EffectEngine, AGeneratorWithoutDataCanStillBeGrantedAnEffect) {
    Generator& holder = Give("a", "[{On: [Attack, GeneratorMatch], To: c, Do: {Modifier: !Note {As: hit}}}]");
    Generator& empty = Give("b", "[]");
    // With no data there is nothing to fire, so loading leaves the generator disabled.
    EXPECT_FALSE(empty.Enabled());

    empty.AddDynamicEffectInstanceWrapper(*holder.Assets.front());
    // The granted effect fires without another load. GeneratorMatch keeps the holder on a silent
    // during b's phase, so the single hit comes from b's generator.
    EXPECT_EQ(Run("b:Attack"), "+hit@c");
}

TEST_F(EffectEngine, ClearingADistributorTakesEveryMarkOffAsPassedOn) {
    Give("a",
         "[{On: Attack, To: b, Do: {Modifier: !Note {As: fire}}, Distribution: {Lifetime: 1, ApplyOnDistribute: false,"
         "  LifetimeConditions: TurnEnd}}, {On: Ability, To: c, Do: {Modifier: !Note {As: ice}},"
         "  Distribution: {Lifetime: 2, ApplyOnDistribute: false, LifetimeConditions: TurnEnd}}]");
    // One TurnEnd uses up the lifetime of 1 on fire and leaves ice, which began with 2, still
    // marked on c.
    EXPECT_EQ(Run("a:Attack a:Ability a:TurnEnd"), "[fire@b|[ice@c|]fire@b");
    Distributor& holder = *PieceNamed("c").GetCEComponent<Distributor>();
    EXPECT_TRUE(holder.ClearAllModifiers());
    // Piece a carries no mark, and false reports that nothing was cleared.
    EXPECT_FALSE(PieceNamed("a").GetCEComponent<Distributor>()->ClearAllModifiers());
    // Run has already taken its own entries out, so the diary holds just what the clearance wrote.
    EXPECT_EQ(TheBoard().Diary, std::vector<std::string>{"]ice@c"});
    // This list is not emptied by Run, so it still starts with the expiry of fire.
    EXPECT_EQ(TheBoard().UnmarkedAsApplied, (std::vector{false, true})) << "an expiry tells, a clearance does not";
}

TEST_F(EffectEngine, AnOverrideReplacesOnlyAnEffectsOneTargeting) {
    // Announced before the run, since the second sub-effect has two selectors and logs this error
    // when the override reaches it.
    ExpectError("Distributor override set on effect instance with more than 1 targeting data ref: ");
    Give("a",
         "[{On: Attack, SubsTo: [c], Then: [{To: b, Do: {Modifier: !Note {As: one}}},"
         "                                  {To: b, AlsoTo: [a], Do: {Modifier: !Note {As: two}}}]}]");
    // The parent has no targets and writes !. One goes to c in place of b, while two keeps its own
    // targets, b and a.
    EXPECT_EQ(Run("a:Attack"), "! +one@c +two@b +two@a");
}

TEST_F(EffectEngine, AFailingModifierDoesNotJamTheSystem) {
    Give("a",
         "[{On: Attack, To: b, Do: {Modifier: !Note {As: bad, Raises: Death, Throws: true}}},"
         " {On: [Death, Ability], To: b, Do: {Modifier: !Note {As: next}}}]");
    // The modifier notes itself and raises Death before it throws, so the engine is left with a
    // phase still waiting when the exception passes through.
    EXPECT_THROW(Run("a:Attack"), std::runtime_error);
    EXPECT_TRUE(TheBoard().System.LastPhaseStackReceivers.empty());
    EXPECT_TRUE(TheBoard().System.PhaseStacks().empty());
    EXPECT_FALSE(TheBoard().System.PhaseRunning());
    // The failed run never emptied the diary, so +bad@b is left over from it. A single +next@b
    // shows that the waiting Death was dropped and not played late.
    EXPECT_EQ(Run("a:Ability"), "+bad@b +next@b");
}

TEST_F(EffectEngine, SharedDataFailsForAllWhoWaitAndLoadsAfreshAfterwards) {
    Generator& first = Give("a", "[{On: Attack, To: b, Do: {Modifier: !Note {As: hit}}}, {On: Death, To: b}]");
    // Unloading the one generator that uses the data must release the handles and the loaded
    // selectors, so that the loads below start from nothing.
    first.Unload();
    TheBoard().System.Reset();
    for (const auto& data : first.Assets) {
        EXPECT_FALSE(data->LoadedHandle);
        EXPECT_TRUE(data->EffectInstance.DistributorTargetingData.empty());
    }

    TheBoard().LoadsFail = true;
    // The selector waits for an update before it fails, so the second load begins while the first
    // is still under way on the same data. Both tasks must then end in the exception.
    const Engine::Task<> loader = AddGenerator("b", first.Assets).LoadAsync();
    const Engine::Task<> waiter = AddGenerator("c", first.Assets).LoadAsync();
    EXPECT_THROW(Await(loader), std::runtime_error);
    EXPECT_THROW(Await(waiter), std::runtime_error);

    TheBoard().LoadsFail = false;
    Await(Engine::WhenAll(AddGenerator("b", first.Assets).LoadAsync(), AddGenerator("c", first.Assets).LoadAsync()));
    // Two hits, one for each generator loaded after the failure. The unloaded generator and the
    // two whose loads failed add none.
    EXPECT_EQ(Run("a:Attack"), "+hit@b +hit@b");
}

TEST_F(EffectEngine, NothingOutlivesItsPieces) {
    Generator& generator = Give(
        "a",
        "[{On: Attack, To: [a, b], Do: {Modifier: !Note {}, LinkLifetime: true, Lifetime: 2, LifetimePhases: TurnEnd},"
        "  Distribution: {Lifetime: 2, LinkLifetime: true, LinkDistributors: true}}]");
    Run("a:Attack");
    // Weak pointers, so that the test itself keeps nothing alive. Links between effects,
    // distributors and modifiers that formed a cycle of shared pointers would leave these
    // unexpired after the pieces are gone.
    const std::weak_ptr<void> effect = generator.EffectInstanceWrappers.front()->Instance;
    const std::weak_ptr<void> modifier =
        PieceNamed("b").GetCEComponent<Receiver>()->StoredModifiers().at(0)->ModifierData;

    for (const auto& piece : TheBoard().Pieces) piece->Owner().Destroy();
    Step(2);
    EXPECT_TRUE(effect.expired());
    EXPECT_TRUE(modifier.expired());
    // Phases without a piece are used because the pieces are destroyed; two steps that write
    // nothing leave just the separator.
    EXPECT_EQ(Run("RoomEnd TurnEnd"), "|");
}

}  // namespace
}  // namespace CombatEffects::Toy
