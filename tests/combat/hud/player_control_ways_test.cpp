// The way that the game plans for a hero when the player aims at a target: two taps on a foe, or the ability's.
#include "combat/hud/player_control/behaviour_player_control.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/battle/combat_visualiser_stub.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/entities/tile.h"
#include "support/battle_fixture.h"
#include "support/fake_texts.h"

namespace {

using namespace Korvex::Combat;

constexpr const char* Content = R"(
Test/Shoot: !KorvexCEGeneratorData
  GenerateConditions: [Attack, GeneratorMatch]
  Effect:
    Picking: !DistributorTargets_GridRangeBased {Range: Ranges/Within3, Include: Opponent}
    UsePickedTargetDistributor: true
    Modifiers: {Modifier: !DamageModifier {BypassDefense: true}, Value: 7, Receivers: Receivers/Picked}
Test/Shooter: !TestFighter {Health: 30, BehaviourOverride: Behaviours/Player, Attack: Test/Shoot}
Test/Brawler: !TestFighter {Health: 30, BehaviourOverride: Behaviours/Player}
Test/Runner: !TestFighter {Health: 30, Movement: 4, BehaviourOverride: Behaviours/Player}
Test/Zap: !KorvexCEGeneratorData
  GenerateConditions: [Ability, GeneratorMatch]
  Effect:
    Picking: !DistributorTargets_GridRangeBased {Range: Ranges/Within3, Include: Opponent}
    UsePickedTargetDistributor: true
    Modifiers: {Modifier: !DamageModifier {BypassDefense: true}, Value: 7, Receivers: Receivers/Picked}
Test/Caster:
  Use: Test/Brawler
  AbilityRecord: !CharacterAbilityData {AICategory: Negative, Tiers: [{AbilityEffectGeneratorWrappers: [{Generator: Test/Zap}], Uses: 1}]}
Test/Target: !TestFighter {Health: 60, BehaviourOverride: Test/Idle}
# A foe who holds his cell: only the cells beside him are in his reach.
Test/Post: !TestFighter {Health: 60, Movement: 0, BehaviourOverride: Test/Idle}
# The game's own foes, standing still, so that the figures stay where the room puts them.
Test/Cutthroat: !ScriptableCharacterInitData {Class: Class_Cutthroat, Name: CLASS_CUTTHROAT, BehaviourOverride: Test/Idle}
Test/Pikeman: !ScriptableCharacterInitData {Class: Class_Pikeman, Name: CLASS_PIKEMAN, BehaviourOverride: Test/Idle}
Test/Crossbowman: !ScriptableCharacterInitData {Class: Class_Crossbowman, Name: CLASS_CROSSBOWMAN, BehaviourOverride: Test/Idle}
Test/Mender: !ScriptableCharacterInitData {Class: Class_Mender, Name: CLASS_MENDER, BehaviourOverride: Test/Idle}
)";

/// A presenter that keeps the notes it was asked to show.
class NotingPresenter : public CombatVisualiserStub {
public:
    void ShowInfoText(const std::string& text) override { Shown.push_back(text); }
    std::vector<std::string> Shown;
};

class PlayerWays : public Testing::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        UseSource("combat/behaviours.yaml");
        Define(Content);
    }

    /// The room afresh with the one hero, on her turn and waiting for the player.
    BehaviourPlayerControl& HeroWaitingIn(const char* room, const char* hero) {
        if (Simulator) UnloadBattle();
        LoadRoom(room, {hero});
        auto& control = static_cast<BehaviourPlayerControl&>(*Hero().Behaviour);
        PlayToTurnOf(Hero());
        StepUntil("the hero to wait for input", [&] { return control.IsWaitingForInput(); }, 600);
        return control;
    }
};

/// Two taps on the target, with the ability's button pressed first or not, or the ability's button dropped on it.
enum class Aim { Attack, Ability, AbilityDropped };

struct Situation {
    const char* What;
    const char* Room;
    const std::vector<std::string>& Team;
    size_t Slot;  ///< the acting hero's
    Aim With;
    Engine::Vec2i Target, Expected;
    int Burnt;  ///< what the walk costs her in the fire
};

constexpr const char* Beside = "Legend: {t: Test/Target}\nMap: |\n  . . . .\n  . t . .\n  . 1 . .";
constexpr const char* Within3 = "Legend: {t: Test/Target}\nMap: |\n  . . t . .\n  . . . . .\n  . . . . .\n  . . 1 . .";
/// The nearest cell beside the foe is an ember, the cells round him are clear.
constexpr const char* EmberInFront =
    "Legend: {t: Test/Target}\nMap: |\n  . . . . .\n  . t . . .\n  . ^ . . .\n  . 1 . . .";
/// The nearest cells that put the foe in a shot's reach are two steps away; the first that the search finds stands
/// beside a guard.
constexpr const char* Guarded = R"(Legend: {t: Test/Target, g: Test/Post}
Map: |
  . . . . . .
  . . t . . .
  . . . . . .
  . . . . g .
  . . . . . .
  . . . 1 . .)";
/// The crowned captain's checkpoint as the second story mission opens: a shot reaches the captain only from the ember
/// in the middle or the cell beyond it, among his guards.
constexpr const char* Checkpoint = R"(Legend: {c: Test/Cutthroat, p: Test/Pikeman, x: Test/Crossbowman, m: Test/Mender,
         K: Test/Pikeman, "^": Combat/Hazard}
Map: |
  . . m K . . .
  # p . . . p #
  . . . . . . .
  . c . ^ . x .
  . . . . . . .
  . 1 . 2 . 3 .)";
/// The tutorial's square after its first round: the pikeman has fallen, the first hero stands where he stood, the
/// cutthroat behind him.
constexpr const char* Square = R"(Legend: {c: Test/Cutthroat, "^": Combat/Hazard}
Map: |
  . . . . c . .
  . . . . 2 . .
  . ^ ^ . ^ ^ .
  . . . . . . .
  . . . 1 3 . .
  . . . . . . .
  . . . . . . .)";

// Aimed at the target, the hero walks the way planned for her, where a player expects her to: not at all when the
// target is in reach from where she stands; otherwise round the fire where a way does go round it, and for a shot to
// the cell that the fewest foes can strike. At the checkpoint she shoots from the ember, at the edge of her reach,
// burnt as she would be on the way to the cell beyond it; and the note says so while the way is shown, before she
// steps in, and a drop there waits for a tap. A way round the embers is not spoken of.
TEST_F(PlayerWays, AHeroWalksWhereThePlayerExpectsToStrikeTheTarget) {
    const std::vector<std::string> one{"Test/Brawler"}, shooter{"Test/Shooter"},
        checkpoint{"Test/Dummy", "Tutorial/Heroes/Gunslinger", "Test/Dummy"},
        square{"Tutorial/Heroes/Gunslinger", "Tutorial/Heroes/Mercenary", "Test/Dummy"};
    const Situation situations[] = {
        {"a foe beside the brawler", Beside, one, 0, Aim::Attack, {2, 2}, {2, 1}, 0},
        {"a foe within the shooter's three cells", Within3, shooter, 0, Aim::Attack, {3, 4}, {3, 1}, 0},
        {"a foe behind an ember", EmberInFront, one, 0, Aim::Attack, {2, 3}, {3, 3}, 0},
        {"a shot from beside a guard or as near out of his reach", Guarded, shooter, 0, Aim::Attack, {3, 5}, {3, 2}, 0},
        {"Quickdraw on the captain", Checkpoint, checkpoint, 1, Aim::Ability, {4, 6}, {4, 3}, 5},
        {"Quickdraw dropped on the captain", Checkpoint, checkpoint, 1, Aim::AbilityDropped, {4, 6}, {4, 3}, 5},
        {"a shot at the captain", Checkpoint, checkpoint, 1, Aim::Attack, {4, 6}, {4, 3}, 5},
        {"a shot at the cutthroat behind the embers", Square, square, 0, Aim::Attack, {5, 7}, {5, 4}, 0},
        {"Quickdraw on the cutthroat behind the embers", Square, square, 0, Aim::Ability, {5, 7}, {5, 4}, 0},
    };
    for (const Situation& s : situations) {
        if (Simulator) UnloadBattle();
        LoadRoom(s.Room, s.Team);
        Combatant& hero = Hero(s.Slot);
        auto& control = static_cast<BehaviourPlayerControl&>(*hero.Behaviour);
        PlayToTurnOf(hero);
        StepUntil("the hero to wait for input", [&] { return control.IsWaitingForInput(); }, 600);
        KorvexEntityBase* target = Cell(s.Target.x, s.Target.y).GetOccupyingEntityByCategory(GridEntityCategory::Enemy);
        ASSERT_NE(target, nullptr) << s.What;
        const int health = Health(*target), own = Health(hero);
        auto& presenter = Engine::SceneObject::Create("Presenter").AddComponent<NotingPresenter>();
        control.CombatVisualiser = &presenter;
        Testing::ProvideTexts({{"INFO_WAY_BURNS", "{0} burns"}, {"INFO_WAY_BURNS_DROPPED", "{0} burns: tap to go"}});

        if (s.With == Aim::AbilityDropped) {
            control.HandleAbilityCardDragStart();
            control.HandleMoveDragSnap(target->OccupiedCell()->WorldPosition);
            control.HandleDragEnd();
            // A drop into the fire waits for a tap on the target, having said so.
            if (s.Burnt > 0) {
                Step(30);
                EXPECT_EQ(Health(*target), health) << s.What << ": the drop went into the fire at once";
                EXPECT_TRUE(std::ranges::any_of(presenter.Shown, [](const auto& note) {
                    return note.ends_with(" burns: tap to go");
                })) << s.What;
                control.SelectEntity(target);
            }
        } else {
            if (s.With == Aim::Ability) control.HandleAbilityToggleChanged(true);
            control.SelectEntity(target);
            // A warning must stand a moment before a tap can answer it.
            Step(s.Burnt > 0 ? 30 : 1);
            control.SelectEntity(target);
        }
        const bool warned = std::ranges::any_of(presenter.Shown, [](const auto& note) {
            return note.ends_with(" burns") || note.ends_with(" burns: tap to go");
        });
        EXPECT_EQ(warned, s.Burnt > 0) << s.What;
        StepUntil("the blow", [&] { return Health(*target) < health; }, 600);
        const KorvexGridCell* at = hero.OccupiedCell();
        EXPECT_EQ(at->Coordinates, s.Expected)
            << s.What << ": she stands at " << at->Coordinates.x << "," << at->Coordinates.y;
        EXPECT_EQ(own - Health(hero), s.Burnt) << s.What;
    }
}

// Auto-play keeps only the part of a player's ways that keeps out of the fire. Its choice of target reads the ways'
// lengths, and a shooter sent to the cell that the fewest foes can strike walks away from where the team fights: over
// the campaign's battles that lost it bosses and masters that it had won. So, aimed at the same foe, the way planned
// for auto-play ends on the first cell that puts him in reach, beside the guard, where a player's ends out of the
// guard's reach; and both go round an ember in the way.
TEST_F(PlayerWays, AutoPlayPlansItsOwnWaysToATargetButRoundTheFire) {
    struct Case {
        const char* What;
        const char* Room;
        const char* Hero;
        Engine::Vec2i Target, ForThePlayer, ForAutoPlay;
    } const cases[] = {
        {"a shot at a guarded foe", Guarded, "Test/Shooter", {3, 5}, {3, 2}, {4, 3}},
        {"a foe behind an ember", EmberInFront, "Test/Brawler", {2, 3}, {3, 3}, {3, 3}},
    };
    for (const Case& c : cases) {
        BehaviourPlayerControl& control = HeroWaitingIn(c.Room, c.Hero);
        KorvexEntityBase* target = Cell(c.Target.x, c.Target.y).GetOccupyingEntityByCategory(GridEntityCategory::Enemy);
        ASSERT_NE(target, nullptr) << c.What;
        for (const bool autoPlay : {false, true}) {
            control.AutoPlayMoveRunning = autoPlay;
            Await(control.CacheBoardStateAsync());
            const auto* way = control.ReachableEnemies.Find(Engine::Ref(target));
            ASSERT_TRUE(way && *way && (*way)->FinalCell) << c.What;
            const Engine::Vec2i end = (*way)->FinalCell->Coordinates;
            EXPECT_EQ(end, autoPlay ? c.ForAutoPlay : c.ForThePlayer)
                << c.What << (autoPlay ? " on auto-play" : " for the player") << ": to " << end.x << "," << end.y;
        }
        control.AutoPlayMoveRunning = false;
    }
}

/// How the hero is sent: two taps on the target, the ability's button and two taps on it, two taps on a cell, or
/// auto-play.
enum class Sent { Strike, Ability, Walk, AutoPlay };

/// A foe behind an ember, walled in so that the ember is the only cell beside him.
constexpr const char* EmberOnly = R"(Legend: {t: Test/Post, "^": Combat/Hazard}
Map: |
  . . . . .
  # # t # #
  # # ^ # #
  . . 1 . .)";
/// A foe five cells up: a cell in three of him lies across the ember in one step or round it in three.
constexpr const char* EmberBeforeAFarFoe = R"(Legend: {t: Test/Post, "^": Combat/Hazard}
Map: |
  . . t . .
  . . . . .
  . . . . .
  . . ^ . .
  . . 1 . .)";
/// The cell two up lies across the ember in two steps, or round it in four.
constexpr const char* EmberBeforeACell = R"(Legend: {t: Test/Post, "^": Combat/Hazard}
Map: |
  . . . . t
  . . . . .
  . . . . .
  . ^ . . .
  . 1 . . .)";
/// A foe out of this turn's reach, with an ember in the straight way to him.
constexpr const char* EmberOnTheWayToAFoe = R"(Legend: {t: Test/Post, "^": Combat/Hazard}
Map: |
  . . t . .
  . . . . .
  . . . . .
  . . . . .
  . . . . .
  . . ^ . .
  . . 1 . .)";
/// The only way to the foe is a corridor through an ember, one or three cells ahead.
constexpr const char* CorridorEmberNear = R"(Legend: {t: Test/Post, "^": Combat/Hazard}
Map: |
  # . t . #
  # . . . #
  # . . . #
  # . . . #
  # # ^ # #
  # . . . #
  # . 1 . #)";
constexpr const char* CorridorEmberAtTheWalksEnd = R"(Legend: {t: Test/Post, "^": Combat/Hazard}
Map: |
  # . t . #
  # . . . #
  # . . . #
  # # ^ # #
  # . . . #
  # . . . #
  # . 1 . #)";

// Wherever the game plans a hero's way, for the player's taps and the ability's aim as for auto-play, it keeps out of
// the embers where a way round them fits into the hero's walk, as the walk shown for a tapped cell does. Where none
// does, the hero crosses them, as the rule has it and the preview shows, or, on auto-play with nothing to strike at the
// walk's end, stops short of them rather than in them.
TEST_F(PlayerWays, EveryWayThatTheGamePlansGoesRoundTheEmbersWhereAWayRoundFitsTheWalk) {
    const struct Case {
        const char* What;
        const char* Room;
        const char* Hero;
        Sent How;
        Engine::Vec2i Target;  ///< the foe, or the cell walked to
        Engine::Vec2i Expected;
        int Burnt;
    } cases[] = {
        {"a blow round an ember", EmberInFront, "Test/Brawler", Sent::Strike, {2, 3}, {3, 3}, 0},
        {"a blow on auto-play round an ember", EmberInFront, "Test/Brawler", Sent::AutoPlay, {2, 3}, {3, 3}, 0},
        {"a blow from the only cell beside the foe", EmberOnly, "Test/Brawler", Sent::Strike, {3, 3}, {3, 2}, 5},
        {"a blow on auto-play from the only cell", EmberOnly, "Test/Brawler", Sent::AutoPlay, {3, 3}, {3, 2}, 5},
        {"a shot from round the ember", EmberBeforeAFarFoe, "Test/Shooter", Sent::Strike, {3, 5}, {4, 3}, 0},
        {"a shot on auto-play from round the ember",
         EmberBeforeAFarFoe,
         "Test/Shooter",
         Sent::AutoPlay,
         {3, 5},
         {4, 3},
         0},
        {"the ability from round the ember", EmberBeforeAFarFoe, "Test/Caster", Sent::Ability, {3, 5}, {4, 3}, 0},
        {"a walk round the ember", EmberBeforeACell, "Test/Runner", Sent::Walk, {2, 3}, {2, 3}, 0},
        {"a walk across the ember", EmberBeforeACell, "Test/Brawler", Sent::Walk, {2, 3}, {2, 3}, 5},
        {"auto-play toward a far foe", EmberOnTheWayToAFoe, "Test/Brawler", Sent::AutoPlay, {3, 7}, {4, 3}, 0},
        {"auto-play through a corridor's ember", CorridorEmberNear, "Test/Brawler", Sent::AutoPlay, {3, 7}, {3, 4}, 5},
        {"auto-play short of a corridor's ember",
         CorridorEmberAtTheWalksEnd,
         "Test/Brawler",
         Sent::AutoPlay,
         {3, 7},
         {3, 3},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        if (Simulator) UnloadBattle();
        LoadRoom(c.Room, {c.Hero});
        Combatant& hero = Hero();
        auto& control = static_cast<BehaviourPlayerControl&>(*hero.Behaviour);
        control.AutoPlayMoveRunning = c.How == Sent::AutoPlay;
        // Auto-play may have walked by the time the turn is seen to have begun.
        const int own = Health(hero);
        PlayToTurnOf(hero);
        KorvexGridCell& target = Cell(c.Target.x, c.Target.y);
        if (c.How == Sent::AutoPlay) {
            PlayToTurnOf(Enemy());
        } else {
            StepUntil("the hero to wait for input", [&] { return control.IsWaitingForInput(); }, 600);
            KorvexEntityBase* aimed =
                c.How == Sent::Walk ? static_cast<KorvexEntityBase*>(target.Tile.Get()) : &Enemy();
            const int health = Health(Enemy());
            if (c.How == Sent::Ability) control.HandleAbilityToggleChanged(true);
            control.SelectEntity(aimed);
            Step();
            control.SelectEntity(aimed);
            if (c.How == Sent::Walk) {
                StepUntil(
                    "the walk", [&] { return hero.OccupiedCell() == &target && control.IsWaitingForInput(); }, 600);
            } else {
                StepUntil("the blow", [&] { return Health(Enemy()) < health; }, 600);
            }
        }
        const KorvexGridCell* at = hero.OccupiedCell();
        EXPECT_EQ(at->Coordinates, c.Expected) << "she stands at " << at->Coordinates.x << "," << at->Coordinates.y;
        EXPECT_EQ(own - Health(hero), c.Burnt);
    }
}

/// The shooter comes up onto the high ground at the bottom on her first turn; the foe stands out of her reach from
/// there. A cell straight ahead puts him in reach in one step, and a second stone, three steps off, does too.
constexpr const char* TwoStones = R"(Legend: {t: Test/Post}
Map: |
  . . . . .
  . . t . .
  . . . . .
  . . . ! .
  . . . . .
  . . ! . .
  . . 1 . .)";
/// The same without the second stone: every cell that reaches him lies below.
constexpr const char* OneStone = R"(Legend: {t: Test/Post}
Map: |
  . . . . .
  . . t . .
  . . . . .
  . . . . .
  . . . . .
  . . ! . .
  . . 1 . .)";

// A hero on the high ground who is sent at a foe beyond her reach keeps to it where a way to another stone fits her
// walk, for the blow and for the ability alike, though a cell below is nearer. Where none does, she comes down, and the
// note says so while the aim is shown, before the second tap sends her.
TEST_F(PlayerWays, AHeroOnTheHighGroundKeepsToItWhereAStoneReachesTheFoe) {
    const struct Case {
        const char* What;
        const char* Room;
        const char* Hero;
        bool WithTheAbility;
        Engine::Vec2i Expected;
        bool Warned;
    } cases[] = {
        {"a shot with a stone in reach", TwoStones, "Test/Shooter", false, {4, 4}, false},
        {"the ability with a stone in reach", TwoStones, "Test/Caster", true, {4, 4}, false},
        {"a shot with no stone in reach", OneStone, "Test/Shooter", false, {3, 3}, true},
        {"the ability with no stone in reach", OneStone, "Test/Caster", true, {3, 3}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        BehaviourPlayerControl& control = HeroWaitingIn(c.Room, c.Hero);
        Combatant& hero = Hero();
        KorvexGridCell& stone = Cell(3, 2);
        control.SelectEntity(stone.Tile.Get());
        Step();
        control.SelectEntity(stone.Tile.Get());
        StepUntil("the climb", [&] { return hero.OccupiedCell() == &stone && control.IsWaitingForInput(); }, 600);
        control.HandleEndTurnClicked();
        PlayToTurnOf(Enemy());
        PlayToTurnOf(hero);
        StepUntil("the hero to wait for input again", [&] { return control.IsWaitingForInput(); }, 600);

        auto& presenter = Engine::SceneObject::Create("Presenter").AddComponent<NotingPresenter>();
        control.CombatVisualiser = &presenter;
        Testing::ProvideTexts({{"INFO_WAY_LEAVES_THE_HEIGHT", "{0} steps down"}});
        const int health = Health(Enemy());
        if (c.WithTheAbility) control.HandleAbilityToggleChanged(true);
        control.SelectEntity(&Enemy());
        Step();
        const bool warned =
            std::ranges::any_of(presenter.Shown, [](const auto& note) { return note.ends_with(" steps down"); });
        EXPECT_EQ(warned, c.Warned);
        control.SelectEntity(&Enemy());
        StepUntil("the blow", [&] { return Health(Enemy()) < health; }, 600);
        const KorvexGridCell* at = hero.OccupiedCell();
        EXPECT_EQ(at->Coordinates, c.Expected) << "she stands at " << at->Coordinates.x << "," << at->Coordinates.y;
    }
}

}  // namespace
