/*
 * Turns small YAML texts into roll-table files in temporary folders, then either reads the result
 * back with the game's own readers or checks the mistakes that the build reported. Make is the way
 * into the build: it leaves the output in Files and returns the errors, so a test looks into Files
 * only after calling it.
 */
#include "pack/rolls/roll_tables.h"

#include <nlohmann/json.hpp>

#include "core/items/game_object_type.h"
#include "data/save/rolls/rollable_files.h"
#include "support/game_fixture.h"

namespace Pack {
namespace {

class RollTablePackTest : public Testing::GameFixture {
protected:
    /// Gives the mistakes.
    std::vector<std::string> Make(const std::string& yaml) {
        const Engine::TemporaryFolder source, output;
        Engine::WriteFile(source.Path() / "a.rolls.yaml", yaml);
        ContentBuild build(source.Path(), output.Path());
        // Files is not cleared first, so output of an earlier call stays unless a file of the same
        // name replaces it.
        for (const auto& [name, file] : MakeRollFiles(build)) Files[name] = file;
        return build.Mistakes.Errors();
    }

    std::map<std::string, nlohmann::ordered_json> Files;
};

TEST_F(RollTablePackTest, ShorthandBecomesAFileThatTheGameReads) {
    using namespace Studio::RollableTables;
    ASSERT_THAT(Make("summon:\n  Mixed:\n    - !Iron {Quantity: 4, DropWeight: 3, Costs: {Free: 0}}\n    - !Null\n"),
                testing::IsEmpty());
    // The path comes from the manifest and is then looked up in Files, so at() throws if the two
    // disagree.
    const std::string path =
        ReadGroupManifest(Files.at("rollabletables/summon/summon.rtm.encrypted"))["summon"]->TableFiles.at(0);
    const auto table = ReadTable(Files.at(path));
    EXPECT_EQ(table->TableName, "Mixed");
    // The entry without a weight counts 1, so the total is 3 + 1 = 4 and Iron's share is 3 / 4 =
    // 0.75.
    EXPECT_EQ(table->TotalWeight, 4.0f);
    EXPECT_EQ(table->Rollables.at(0)->DropPercentage, 0.75f);
    EXPECT_EQ(dynamic_cast<DailyStoreItemRollableMetaData&>(*table->Rollables[0]->MetaDatas.at(0)).CostType,
              Studio::Core::FreeGameObjectType::TypeID);
}

TEST_F(RollTablePackTest, MistakesAreRefusedWithTheirLine) {
    // A and a collide because table names are compared without regard to case.
    const std::pair<const char*, const char*> cases[] = {
        {"gacha:\n  A: [!TableReference {Value: B}]\n  B: [!TableReference {Value: A}]", "refers to itself: A > B > A"},
        {"gacha:\n  A:\n    - !Iron {DropWeight: -1}", "a.rolls.yaml:3"},
        {"gacha:\n  A: [!TableReference {Value: B}]", "gacha has no table 'B'"},
        {"gacha:\n  A: [!Irn {}]", "unknown class 'Irn'"},
        {"gacha: {A: [], a: []}", "already a table"},
        {"lottery: {}", "no roll-table manager 'lottery'"},
    };
    for (const auto& [yaml, mistake] : cases) EXPECT_THAT(Make(yaml), testing::Contains(testing::HasSubstr(mistake)));
}

}  // namespace
}  // namespace Pack
