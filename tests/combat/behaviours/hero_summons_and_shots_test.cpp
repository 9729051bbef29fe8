#include "combat/behaviours/behaviour_base.h"
#include "combat/scene/combat_camera.h"
#include "combat/scene/combat_visualiser.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/entities/tile.h"
#include "combat/simulation/generators/combatant_generators.h"
#include "combat/simulation/stats/korvex_ce_health.h"
#include "combat/simulation/stats/stat_components.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "engine/scene/scene_object.h"
#include "support/battle_fixture.h"

namespace {

using namespace Korvex::Combat;

/// The tinkerer with the game's own battlebot, beside an idle foe that takes blows; and the gunslinger with her own
/// shots, both from their classes as the game makes them.
constexpr const char* Content = R"(
Test/Target: !TestFighter {Health: 100, Defence: 10, Look: Visuals/Paladin, BehaviourOverride: Test/Idle}
Test/Builder: !TestFighter {Health: 100, AbilityRecord: Heroes/Abilities/Battlebot, Look: Visuals/Paladin, BehaviourOverride: Test/Idle}
Test/Gunslinger: !ScriptableCharacterInitData {Class: Class_Gunslinger, Ability: Ability_Quickdraw, Perk: Perk_Deadeye, BehaviourOverride: Test/Idle}
)";

/// The tinkerer at the bottom left builds her bot on the cell beside her, which the foe stands diagonally from.
constexpr const char* BotRoom = "Legend: {t: Test/Target}\nMap: |\n  . t\n  1 .";

/// Builds the bot with the tinkerer's ability, aimed at the cell beside her, as the player aims it; and returns it.
Combatant& BuildBot(Testing::BattleFixture& test, Combatant& tinkerer, KorvexGridCell& cell) {
    tinkerer.Behaviour->AbilityActionCount_ = 1;
    tinkerer.Behaviour->AbilityAsync(cell.Tile.Get()).Forget();
    (void)test;
    EXPECT_EQ(tinkerer.Summons.size(), 1u);
    return dynamic_cast<Combatant&>(*tinkerer.Summons.at(0));
}

int InTurnOrder(const CombatSimulator& battle, const KorvexEntityBase& who) {
    return static_cast<int>(
        std::ranges::count_if(battle.TurnOrder, [&](const auto& entity) { return &*entity == &who; }));
}

class HeroSummons : public Testing::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        UseSource("combat/behaviours.yaml");
        Define(Content);
    }

    /// Runs the battle through that combatant's next turn, or until it leaves the battle in it.
    void PlayTurnOf(const Combatant& who) {
        PlayToTurnOf(who);
        StepUntil(
            "the turn to pass", [&] { return Simulator->CurrentCombatEntity != &who || !who.InSimulation(); }, 600);
    }
};

// The bot that the tinkerer builds stays on the board: on each of its turns it walks up and strikes the nearest foe,
// and it keeps its overload for when it is badly hurt, when it bursts beside the foe and leaves the battle.
TEST_F(HeroSummons, TheBattlebotStrikesInItsOwnTurnsAndBurstsOnlyWhenBadlyHurt) {
    LoadRoom(BotRoom, {"Test/Builder"});
    Combatant& tinkerer = Hero(0);
    Combatant& foe = Enemy(0);
    Combatant& bot = BuildBot(*this, tinkerer, Cell(2, 1));
    EXPECT_EQ(bot.CurrentCell.Get(), &Cell(2, 1));
    const int overloads = bot.AbilityGenerator->CurrentAbilityUseCount;
    ASSERT_GT(overloads, 0);
    for (int turn = 1; turn <= 3; ++turn) {
        SCOPED_TRACE(fmt::format("the bot's turn {}", turn));
        const int before = Health(foe);
        PlayTurnOf(bot);
        EXPECT_LT(Health(foe), before) << "the bot did not strike";
        EXPECT_TRUE(bot.InSimulation());
        EXPECT_EQ(InTurnOrder(*Simulator, bot), 1);
        EXPECT_EQ(bot.AbilityGenerator->CurrentAbilityUseCount, overloads) << "the bot overloaded while whole";
    }
    auto& health = *bot.GetCEComponent<KorvexCEHealth>();
    health.SetValue(health.MaxValue / 2);
    const int before = Health(foe);
    PlayTurnOf(bot);
    EXPECT_LT(Health(foe), before);
    EXPECT_EQ(bot.AbilityGenerator->CurrentAbilityUseCount, overloads - 1) << "the hurt bot did not overload";
    EXPECT_FALSE(bot.InSimulation());
    EXPECT_EQ(InTurnOrder(*Simulator, bot), 0);
}

/// The same as the player sees it, drawn by the combat scene's presenter.
class ShownHeroSummons : public Testing::ShownBattleFixture {
protected:
    void SetUp() override {
        ShownBattleFixture::SetUp();
        UseSource("combat/behaviours.yaml");
        Define(Content);
    }
};

// From the frame its arrival has been shown, the bot is drawn on the field every frame, through its first blow and
// the turns after it.
TEST_F(ShownHeroSummons, TheBattlebotIsDrawnFromItsArrivalThroughItsTurns) {
    LoadRoom(BotRoom, {"Test/Builder"});
    Simulator->Run();
    Combatant& tinkerer = Hero(0);
    PlayToTurnOf(tinkerer);
    Combatant& bot = BuildBot(*this, tinkerer, Cell(2, 1));
    const auto& camera = *Engine::Ref(
        Engine::Ref(Simulator->CombatVisualiser.As<CombatVisualiser>())->CombatCamera->CombatCameraComponent);
    const auto drawn = [&] {
        const auto* visual = bot.VisualEntity.As<EntityVisualBase>();
        return visual && visual->Owner().ActiveInHierarchy() && visual->OnScreen(camera).has_value();
    };
    StepUntil("the bot's arrival to be shown", drawn, 30);
    int turnsBegun = 0;
    bool acting = false;
    StepUntil(
        "three turns of the bot",
        [&] {
            EXPECT_TRUE(drawn()) << "the bot is not drawn after " << turnsBegun << " of its turns began";
            const bool now = Simulator->CurrentCombatEntity == &bot;
            if (now && !acting) ++turnsBegun;
            acting = now;
            return turnsBegun == 3 && !acting;
        },
        600);
    EXPECT_TRUE(bot.InSimulation());
}

class HeroShots : public HeroSummons {};

/// What the gunslinger's shots take off the foe in the room, and how many of them were critical, over many shots.
struct Shots {
    std::map<int, int> Plain, PlainCritical, Quickdraw, QuickdrawCritical;
};

// The gunslinger's shots against the first act's foes at her first level, from her class and her perk as the game
// makes them. Quick as she is, most of her shots are critical against a slow foe, and every one against a foe less
// than half as quick: Quickdraw then reads "Critical" every time, as her plain shot does. On the same foe, whatever
// the rolls, a critical Quickdraw takes more than any plain shot, and any Quickdraw more than a plain shot.
TEST_F(HeroShots, QuickdrawOutdoesThePlainShotOnTheSameFoeAndIsCriticalAsOftenAsTheQuicknessSays) {
    UseSource("heroes/abilities.yaml");
    UseSource("heroes/enemies.yaml");
    for (const char* foe : {"Cutthroat", "Pikeman", "Crossbowman"}) {
        SCOPED_TRACE(foe);
        LoadRoom(fmt::format("Legend: {{f: Enemies/{}}}\nMap: |\n  f\n  .\n  1", foe), {"Test/Gunslinger"});
        PlayToTurnOf(Hero());
        Combatant& gunslinger = Hero();
        Combatant& target = Enemy();
        // Neither falls, so that every shot lands on a foe as whole as before it.
        auto& health = *target.GetCEComponent<KorvexCEHealth>();
        health.MaxValue = 100000;
        gunslinger.GetCEComponent<KorvexCEHealth>()->MaxValue = 100000;
        Shots shots;
        int critical = 0;
        constexpr int Count = 60;
        for (int shot = 0; shot < Count; ++shot) {
            for (const bool quickdraw : {false, true}) {
                health.SetValue(health.MaxValue);
                gunslinger.GetCEComponent<KorvexCEHealth>()->SetValue(100000);
                BehaviourBase& behaviour = *gunslinger.Behaviour;
                // The hit's flags last as long as its action, which the shot's showing outlasts.
                bool crit = false;
                const auto look = [&] {
                    for (const HealthChangeFlag flags : health.LastActionHitFlags)
                        crit = crit || Engine::HasAll(flags, HealthChangeFlag::critical);
                };
                if (quickdraw) {
                    gunslinger.AbilityGenerator->CurrentAbilityUseCount = 1;
                    behaviour.AbilityActionCount_ = 1;
                    behaviour.AbilityAsync(&target).Forget();
                } else {
                    behaviour.AttackActionCount_ = 1;
                    behaviour.AttackAsync(&target).Forget();
                }
                for (int frame = 0; frame < 30; ++frame) {
                    look();
                    Step();
                }
                const int taken = health.MaxValue - health.Value();
                ASSERT_GT(taken, 0) << (quickdraw ? "Quickdraw" : "the plain shot") << " took nothing";
                critical += crit ? 1 : 0;
                auto& tally = quickdraw ? (crit ? shots.QuickdrawCritical : shots.Quickdraw)
                                        : (crit ? shots.PlainCritical : shots.Plain);
                ++tally[taken];
            }
        }
        const auto most = [](const std::map<int, int>& taken) { return taken.empty() ? 0 : taken.rbegin()->first; };
        const auto least = [](const std::map<int, int>& taken) {
            return taken.empty() ? 1 << 30 : taken.begin()->first;
        };
        const int plainMost = std::max(most(shots.Plain), most(shots.PlainCritical));
        EXPECT_GT(least(shots.QuickdrawCritical), plainMost);
        EXPECT_GT(std::min(least(shots.Quickdraw), least(shots.QuickdrawCritical)), most(shots.Plain));
        if (!shots.Quickdraw.empty()) EXPECT_GT(least(shots.QuickdrawCritical), most(shots.Quickdraw));
        // The chance by the critical rule: a hundredth for each hundredth that she is quicker, and one more.
        const float ratio = static_cast<float>(gunslinger.GetCEComponent<KorvexCEDexterity>()->Value()) /
                            static_cast<float>(target.GetCEComponent<KorvexCEDexterity>()->Value());
        if (ratio >= 2.0f) {
            EXPECT_EQ(critical, 2 * Count) << "a foe less than half as quick dodged a critical";
        } else {
            EXPECT_GT(critical, 0);
            EXPECT_LT(critical, 2 * Count);
        }
        UnloadBattle();
    }
}

}  // namespace
