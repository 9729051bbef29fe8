/*
 * Checks how combatants stand, walk, fall and preview attacks on the grid, then the hit, damage
 * and experience formulas and the encounter catalogue. Moves take hold in the simulation at once,
 * while the commands that show them wait until the command system is flushed; Walk does both and
 * returns the show as text. A room's first cell is Cell(1, 1), and a cell's world position is
 * twice its grid position, so Cell(3, 1) lies at 6,2.
 */
#include "combat/simulation/battle/simulation_command_system.h"
#include "combat/simulation/combat_globals.h"
#include "combat/simulation/commands/movement_commands.h"
#include "combat/simulation/commands/simulation_command_visualiser.h"
#include "combat/simulation/encounters/encounter_master.h"
#include "combat/simulation/entities/tile.h"
#include "combat/simulation/stats/korvex_ce_health.h"
#include "combat/simulation/stats/stat_components.h"
#include "heroes/xp_config.h"
#include "support/battle_fixture.h"
#include "world/map/map_system.h"

namespace {

using namespace Korvex::Combat;
using Engine::Vec2i;
using testing::ElementsAre;

class Entity : public Testing::BattleFixture {
protected:
    /// Walks the first hero, and describes the commands that show it.
    std::vector<std::string> Walk(const std::vector<Vec2i>& cells, const KorvexGridCell* endTarget = nullptr) {
        std::vector<std::string> shown;
        auto& runner = *Simulator->SimulationCommandSystem->SimulationCommandVisualisation;
        runner.RegisterCommandVisualiser<CESCMovePath>(
            Hero().UID, Hero(),
            [&](auto walk, auto) {
                // The text gives the turn at the start, the edges crossed, the end and the turn
                // there. Turns are relative to the way the figure faces, so Up means straight on.
                std::string text = Engine::EnumName(walk->StartDirection);
                for (const auto& point : walk->PathPoints)
                    text += fmt::format(" {},{}", point.WorldPosition.x, point.WorldPosition.z);
                shown.push_back(text + fmt::format(" to {},{} {}", walk->EndPosition.x, walk->EndPosition.z,
                                                   Engine::EnumName(walk->EndDirection)));
                return Engine::Task<>();
            },
            false);
        runner.RegisterCommandVisualiser<CESCTeleport>(
            Hero().UID, Hero(),
            [&](auto jump, auto) {
                shown.push_back(fmt::format("jump to {},{}", jump->EndPosition.x, jump->EndPosition.z));
                return Engine::Task<>();
            },
            false);

        CellPath path;
        for (const Vec2i& cell : cells) path.emplace_back(Cell(cell.x, cell.y));
        EXPECT_TRUE(Hero().MovePathAsync(path, endTarget).IsCompleted());
        Await(Simulator->SimulationCommandSystem->Flush({}));
        // The visualisers refer to locals of this call, so they are removed before it returns,
        // which also lets the next walk register its own.
        runner.Unload();
        return shown;
    }

    bool IsFreeFloor(int x, int y) const {
        return Cell(x, y).Tile->HasCategory(GridEntityCategory::GridCellNonOccupied);
    }
};

TEST_F(Entity, AWalkMovesAtOnceAndIsShownEdgeByEdge) {
    LoadRoom("Map: 1 . . .");
    EXPECT_FALSE(IsFreeFloor(1, 1));
    // The hero faces (0, 1) and sets off along +x, a right turn. It crosses the edges at x 3 and
    // 5, halfway between cells at 2, 4 and 6, then turns left to face Cell(3, 2), which it does
    // not enter.
    EXPECT_THAT(Walk({{2, 1}, {3, 1}}, &Cell(3, 2)), ElementsAre("Right 3,2 5,2 to 6,2 Left"));
    EXPECT_EQ(Hero().CurrentCell, &Cell(3, 1));
    EXPECT_EQ(Hero().LastCell, &Cell(2, 1));
    EXPECT_EQ(Hero().Forward, Vec2i(0, 1));
    EXPECT_TRUE(IsFreeFloor(1, 1));
    EXPECT_FALSE(IsFreeFloor(3, 1));
    EXPECT_THAT(Walk({}), testing::IsEmpty());
}

TEST_F(Entity, AWalkThroughATeleportIsShownInThreeParts) {
    // The wall at column 4 leaves the teleports at columns 3 and 5 as the only way across. The
    // path leaves them out, going from 2 to 6, but the walk is shown up to the first at 6,2 and on
    // from the second at 10,2.
    LoadRoom("{Map: '1 . T # T . .', Legend: {T: Combat/Teleport}, Teleports: T}");
    CellPath path;
    ASSERT_TRUE(
        Grid().GetCheapestPath(path, Cell(1, 1), Cell(7, 1), nullptr, GridEntityCategory::BlocksAllMovement, {}));
    EXPECT_THAT(path, ElementsAre(&Cell(2, 1), &Cell(6, 1), &Cell(7, 1)));
    EXPECT_EQ(Cell(6, 1).TeleportNeighbouringCells.size(), 4) << "the pair is wired once";
    EXPECT_THAT(Walk({{2, 1}, {6, 1}, {7, 1}}),
                ElementsAre("Right 3,2 5,2 to 6,2 Up", "jump to 10,2", "Up 11,2 13,2 to 14,2 Up"));
}

TEST_F(Entity, HazardsHurtOnlyWhoeverEntersThemAndADeathCutsTheWalkShort) {
    // Two hazards are fatal at 5 each. The first walk enters one and leaves 5 health; the second
    // dies at Cell(4, 1), world 8,2, and never reaches Cell(5, 1).
    Define("Test/Frail: !TestFighter {Health: 10}");
    LoadRoom("Map: 1 ^ . ^ . ^", {"Test/Frail"});
    Walk({{2, 1}, {3, 1}});
    EXPECT_EQ(Health(Hero()), 5);
    EXPECT_THAT(Walk({{4, 1}, {5, 1}}), ElementsAre("Up 7,2 to 8,2 Up"));
    EXPECT_FALSE(Hero().InSimulation());

    // Death has already freed the cell. Cell(6, 1) is a hazard nobody entered, so equal weights
    // show that nothing was taken off twice.
    Hero().VacateGridCell(nullptr, false);
    EXPECT_EQ(Cell(4, 1).PathingWeight(), Cell(6, 1).PathingWeight()) << "leaving twice counts once";
}

TEST_F(Entity, TheBodyOfALargeEnemyAnswersForItAndFallsWithIt) {
    LoadRoom("Legend: {O: {Use: Combat/LargeEnemy, With: {Record: Test/Dummy}}}\nMap: |\n  O + .\n  + + 1");
    KorvexEntityBase& foot = *Cell(2, 1).GetOccupyingEntityByCategory(GridEntityCategory::Enemy);
    EXPECT_EQ(Simulator->Enemies.size(), 1);
    EXPECT_EQ(Enemy().EntityGridBounds, Vec2i(2, 2));
    EXPECT_EQ(foot.GetCEComponent<KorvexCEHealth>(), Enemy().KorvexCEHealth);
    EXPECT_TRUE(Hero().IsEntityInAttackRange(foot));

    Enemy().KorvexCEHealth->SetValue(0);
    EXPECT_TRUE(IsFreeFloor(2, 1));
}

TEST_F(Entity, PreviewsLeaveTheAttackerWhereItIs) {
    LoadRoom("{Map: d . . . . 1 . _ ., Legend: {d: Test/Dummy}}");
    EXPECT_EQ(Hero().SimulateAttack(Enemy(), Cell(2, 1)), -10);
    EXPECT_EQ(Health(Enemy()), 30);
    EXPECT_EQ(Hero().CurrentCell, &Cell(6, 1));
    EXPECT_EQ(Hero().Forward, Vec2i(0, 1));

    // Three steps to the left, and to the right as far as the pit.
    Hero().CacheReachableTiles();
    const int row = Grid().GridWidth;
    EXPECT_THAT(Hero().AttackableCellIndicesWithoutMovement, ElementsAre(row + 5, row + 7));
    // With three steps to the left the hero gets to column 3 and strikes at 2; to the right it
    // gets to 7 and strikes at 8, the pit. Its own column 6 is in neither list.
    EXPECT_THAT(Hero().AttackableCellIndices, ElementsAre(row + 2, row + 3, row + 4, row + 5, row + 7, row + 8));
}

TEST_F(Entity, TheHitChanceThatIsShownReadsTheAccuracyBonusInPercent) {
    LoadRoom("{Map: 1 d, Legend: {d: Test/Dummy}}");
    Hero().GetOrAddCEComponent<KorvexCEAccuracyBonus>().SetValue(-20);
    EXPECT_FLOAT_EQ(CombatGlobals().CalculateHitChance(Hero(), Enemy()), 0.8f);
    EXPECT_FLOAT_EQ(CombatGlobals().CalculateHitChance(*Cell(1, 1).Tile, Enemy()), 1);
}

TEST(CombatFormulas, MatchNumbersWorkedOutByHand) {
    const CombatGlobals globals;
    // Equal second and fourth arguments leave the base chance as it is. Further down the result
    // stops at 1, and 0.5 sinks to 0.01 rather than zero, but a base of zero stays zero.
    EXPECT_FLOAT_EQ(globals.CalculateHitChance(0.9f, 20, 0, 20, 0), 0.9f);
    EXPECT_FLOAT_EQ(globals.CalculateHitChance(0.5f, 14, 0, 10, 0), 0.65f);
    EXPECT_FLOAT_EQ(globals.CalculateHitChance(0.9f, 10, 0, 30, 0), 0.675f);
    EXPECT_FLOAT_EQ(globals.CalculateHitChance(0.9f, 30, 0, 10, 0), 1);
    EXPECT_FLOAT_EQ(globals.CalculateHitChance(0.5f, 0, 0, 0, 2), 0.01f);
    EXPECT_FLOAT_EQ(globals.CalculateHitChance(0, 0, 1, 0, 0), 0);
    for (const auto& [defence, damage] : {std::pair(0.f, 10.f), {5.f, 10.f}, {10.f, 5.f}, {100.f, 1.f}}) {
        EXPECT_FLOAT_EQ(globals.CalculateDamageAfterMitigation(10, defence), damage);
    }

    XPConfig xp;
    xp.XPBase = 10;
    xp.XPRatingScale = xp.XPExponent = 1;
    xp.XPScale = xp.XPAdjustmentHighHero = 0.5f;
    xp.XPAdjustmentLowHero = -0.25f;
    // 10 + 0.5 * 15 is 17.5, and the fraction is dropped.
    EXPECT_EQ(xp.CalculateXP(15), 17);
    EXPECT_EQ(xp.CalculateModifiedXP(300, 50, 100), 150);
    EXPECT_EQ(xp.CalculateModifiedXP(300, 100, 100), 75);
}

TEST_F(Entity, TheCatalogueFindsEncountersAndPricesTheirReplay) {
    Define(R"(
Test/Den: !Room {Map: "1"}
Test/Raid: !Encounter
  Level: 4
  Rewards: [{Iron: 3}, {SoftCurrency: 25}]
  RoomInstanceSets: [[Test/Den, {Room: Test/Den, Level: 7}]]
Test/Master: !EncounterMaster {EncounterReplaySoftCurrencyModifier: 0.5, Encounters: [Test/Raid]}
)");
    auto& map = Engine::SceneObject::Create("Map").AddComponent<Korvex::Map::MapSystem>();
    map.EncounterMaster = Engine::Assets().Get<EncounterMaster>("Test/Master");
    // Lookup goes by the last part of the address, and case counts.
    EXPECT_EQ(map.EncounterMaster->GetEncounter("raid"), nullptr);
    const auto raid = map.EncounterMaster->GetEncounter("Raid");
    ASSERT_TRUE(raid);
    EXPECT_EQ(raid->RoomInstanceSets[0].RoomsAssetReferences[0].Level, 4);
    EXPECT_EQ(raid->RoomInstanceSets[0].RoomsAssetReferences[1].Level, 7);
    // Only the soft currency is paid again: 25 * 0.5 is 12.5, cut to 12, and the iron is left out.
    ASSERT_EQ(raid->ReplayRewards().size(), 1);
    EXPECT_EQ(raid->ReplayRewards()[0].Quantity, 12);
    // The modifier is read on each call, so the change shows at once; at 0 the reward vanishes
    // instead of staying with a quantity of 0.
    map.EncounterMaster->EncounterReplaySoftCurrencyModifier = 0;
    EXPECT_THAT(raid->ReplayRewards(), testing::IsEmpty());

    map.PendingEncounter = "Raid";
    LoadBattle("");
    EXPECT_EQ(Simulator->Encounter, raid);
}

}  // namespace
