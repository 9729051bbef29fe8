/*
 * Builds small rollable tables from JSON text, rolls them and compares what drops. Table parses
 * the entries and ties each table to one shared group; Values turns the rolled entries into plain
 * integers that can be compared. Conditions find their data through that group, so data set on it
 * also reaches tables built earlier.
 */
#include <nlohmann/json.hpp>

#include "core/time/timer_manager.h"
#include "data/save/rolls/data_driven_rollables.h"
#include "data/save/rolls/item_rollables.h"
#include "data/save/rolls/rollable_conditionals.h"
#include "data/save/rolls/rollable_files.h"
#include "engine/base/text.h"
#include "support/save_fixture.h"

namespace Studio::RollableTables {
namespace {

using Json = nlohmann::ordered_json;
using testing::ElementsAre;
using testing::IsEmpty;

// One object serves as both condition data and value data, so flipping Good changes what
// InGoodMood allows and what MoodBonus pays.
struct Mood : IRollableConditionalData, IRollableValueData {
    bool Good = false;
};

class InGoodMood : public RollableConditionalExternalData<Mood> {
    bool CheckConditionInternal() override { return ConditionalData->Good; }
};

class MoodBonus : public RollableKind<MoodBonus, DataDrivenRollableObjectQuantityBase<Mood>> {
    int CalculateQuantityInternal(const Mood& mood) const override { return mood.Good ? 2 : 1; }
};

class RollTableTest : public Testing::SaveFixture {
protected:
    // The name must be registered before Table parses an entry whose Conditionals mention it.
    RollTableTest() { Types.Add<InGoodMood>("InGoodMood"); }

    /// Entries are integers unless they say otherwise.
    std::shared_ptr<RollableTable> Table(const std::string& entries) {
        // Single quotes become double quotes, so {'Value':1} parses as {"Value":1}. An apostrophe
        // inside a value would break the JSON.
        Json rollables = Json::parse("[" + Engine::ReplaceAll(entries, "'", "\"") + "]");
        // emplace adds the key only where it is absent, so an entry that names its own $type keeps
        // it.
        for (Json& entry : rollables) entry.emplace("$type", "IntegerRollableObject");
        auto table = ReadTable({{"TableName", "T"}, {"Rollables", rollables}});
        table->OwningGroup = Group;
        return table;
    }

    /// Anything but an integer shows as -1.
    static std::vector<int> Values(const RollableList& entries) {
        std::vector<int> values;
        for (const auto& entry : entries) {
            // A null entry shows as -1 too, since dynamic_cast of a null pointer gives null.
            const auto* integer = dynamic_cast<IntegerRollableObject*>(entry.get());
            values.push_back(integer ? integer->Value : -1);
        }
        return values;
    }

    const std::shared_ptr<RollableTableGroup> Group = std::make_shared<RollableTableGroup>();
};

TEST_F(RollTableTest, PicksFollowTheEntriesFlags) {
    // Each case holds the entries, the roll count and the expected values. AlwaysDrop entries come
    // first and on top of the count: a count of 2 gives 2, 1, 1 and a count of 0 still gives 2.
    // Weight 0 and disabled entries are never picked, and a unique entry is picked once, so three
    // rolls over two of them give two results.
    const std::tuple<const char*, int, std::vector<int>> cases[] = {
        {"{'Value':1}, {'Value':2,'AlwaysDrop':true}", 2, {2, 1, 1}},
        {"{'Value':1}, {'Value':2,'AlwaysDrop':true}", 0, {2}},
        {"{'Value':1,'DropWeight':0}", 3, {}},
        {"{'Value':1,'DropWeight':0}, {'Value':2}, {'Value':3,'Enabled':false}", 3, {2, 2, 2}},
        {"{'Value':1,'IsUnique':true}, {'Value':1,'IsUnique':true}", 3, {1, 1}},
        {"{'$type':'NullRollableObject'}", 2, {}},
        {"{'$type':'TableReferenceRollableObject','Value':'Unlinked','RollCount':1}", 1, {}},
    };
    for (const auto& [entries, count, expected] : cases)
        EXPECT_EQ(Values(Table(entries)->Roll(count)), expected) << entries;

    // The error is announced before the roll that raises it. With nothing able to drop, RollOnce
    // returns null.
    ExpectError("Drop results empty for table: T");
    EXPECT_EQ(Table("{'Enabled':false}")->RollOnce(), nullptr);
}

TEST_F(RollTableTest, WeightsHoldAndASeedRepeats) {
    const auto table = Table("{'Value':1,'DropWeight':3}, {'Value':2}");
    const auto seeded = [&](int seed) { return Values(table->Roll(4000, std::make_shared<Engine::Random>(seed))); };
    // Weights 3 and 1 give the first entry 3/4 of 4000 rolls, or 3000. The standard deviation is
    // about 27, so the margin of 100 is more than three of them.
    EXPECT_NEAR(std::ranges::count(seeded(1), 1), 3000, 100);
    EXPECT_NEAR(std::ranges::count(Values(table->Roll(4000)), 1), 3000, 100);
    // Each call to seeded makes a fresh generator; a shared one would carry on from where the
    // first roll stopped.
    EXPECT_EQ(seeded(1), seeded(1));
    EXPECT_NE(seeded(1), seeded(2));
}

TEST_F(RollTableTest, AReferenceRollsItsTable) {
    const auto inner = Table("{'Value':7,'DropPercentage':0.5}");
    const auto outer = Table("{'$type':'TableReferenceRollableObject','RollCount':2,'DropPercentage':0.5}");
    // The file gives the reference no target, so it is linked by hand before the first roll.
    outer->GetRollablesOfType<TableReferenceRollableObject>()[0]->Table = inner;
    // One pick of the reference rolls the inner table RollCount times, hence two sevens. With the
    // last argument true, the reference itself is listed ahead of them, and DropAll yields the
    // inner entry once whatever RollCount says.
    EXPECT_THAT(Values(outer->Roll(1)), ElementsAre(7, 7));
    EXPECT_THAT(Values(outer->Roll(1, {}, true)), ElementsAre(-1, 7, 7));
    EXPECT_THAT(Values(outer->DropAll()), ElementsAre(7));
    // Chances multiply along the reference: 0.5 × 0.5 = 0.25, which a float holds exactly.
    EXPECT_EQ(outer->GetRollableDropPercentages().at(0).PercentageChance, 0.25f);
}

TEST_F(RollTableTest, ConditionsAndHandlersLastOneRoll) {
    // The weight of 1e9 makes the first entry all but certain while its condition holds, so a 2
    // means that the condition shut it out.
    const auto disabled = Table("{'Value':1,'DropWeight':1e9,'Conditionals':[{'$type':'InGoodMood'}]}, {'Value':2}");
    const auto nulled = Table("{'Value':1,'NulledByConditionals':true,'Conditionals':[{'$type':'InGoodMood'}]}");
    // No Mood is set yet: the condition reports an error and the entry still drops.
    ExpectError("Conditional Data not found for type: ");
    EXPECT_THAT(Values(nulled->Roll(1)), ElementsAre(1));

    const auto mood = std::make_shared<Mood>();
    Group->SetConditionalData(mood);
    Group->SetValueData(mood);
    EXPECT_THAT(Values(disabled->Roll(1)), ElementsAre(2));
    EXPECT_THAT(nulled->Roll(1), IsEmpty());
    // The group holds the same object, so the next roll sees the new mood without setting the data
    // again.
    mood->Good = true;
    EXPECT_THAT(Values(disabled->Roll(1)), ElementsAre(1));
    EXPECT_EQ(MoodBonus().CalculateQuantity(), 2);

    // Both the handler and the zero weight it sets last for one roll: the first roll comes out
    // empty, the second gives 1 again.
    nulled->RegisterRollablesPreRollEventCallback<IntegerRollableObject>(
        Group.get(), [](RollableTable&, RollableObjectBase& entry) { entry.DropWeight = 0; });
    EXPECT_THAT(nulled->Roll(1), IsEmpty());
    EXPECT_THAT(Values(nulled->Roll(1)), ElementsAre(1));
}

TEST_F(RollTableTest, ADatedEntryOpensOnceTheDateHasPassed) {
    // It is 10:00 UTC on 3 March 2025, and 12:00 on the device.
    Host->UtcOffset = 7200;
    Await(Core::TimerManager::InitialiseAsync());
    // A date without a zone is read in device time, so 11:00 is 09:00 UTC and has passed, while
    // 11:00Z has not. 09:00-02:00 is 11:00 UTC, also still ahead. An empty or unreadable date
    // leaves the entry open.
    const std::pair<std::string, bool> cases[] = {
        {"", true},
        {"soon", true},
        {"2025-03-04", false},
        {"2025-03-03 11:00", true},
        {"2025-03-03T11:00:00Z", false},
        {"2025-03-03T09:00-02:00", false},
    };
    for (const auto& [date, open] : cases) {
        const auto table = Table(
            "{'AlwaysDrop':true,'Conditionals':[{'$type':'RollableConditionalDateTime',"
            "'DateTimeString':'" +
            date + "'}]}");
        // A count of 0 leaves only the AlwaysDrop entry, so the size is 1 when open and 0 when
        // shut.
        EXPECT_EQ(table->Roll(0).size(), open ? 1u : 0u) << date;
    }
}

TEST_F(RollTableTest, AmountsRoundToEvenAndRespectTheirLimit) {
    // 3 × 1.5 = 4.5 goes to the even 4, not 5; 250 × 1.5 = 375 is cut to the limit of 300; a
    // negative amount becomes 0.
    for (const auto& [members, quantity] : {std::pair("'Quantity':3,'QuantityMultiplier':1.5", 4),
                                            {"'Quantity':250,'QuantityMultiplier':1.5,'QuantityMax':300", 300},
                                            {"'Quantity':-2", 0}}) {
        const auto rolled = Table(fmt::format("{{'$type':'IronRollableObject',{}}}", members))->RollOnce();
        RewardData expected(Core::IronGameObjectType::TypeID, quantity, RewardSourceType::Shop, "Root");
        expected.RewardMetaData = "Root";
        EXPECT_EQ(dynamic_cast<IRewardConverter&>(*rolled).ToReward(RewardSourceType::Shop, "Root"), expected);
    }
}

TEST_F(RollTableTest, AFileCanNameOnlyFittingClasses) {
    // Each entry must fail while the table is being read, before any roll: an unknown name, a
    // class that is no rollable, a negative weight, a value of the wrong type, a rollable used as
    // a condition, and a type that is not text.
    for (const char* entry : {"{'$type':'Unheard'}", "{'$type':'PlayerData'}", "{'DropWeight':-1}", "{'Value':'x'}",
                              "{'Conditionals':[{'$type':'IronRollableObject'}]}", "{'$type':true}"}) {
        EXPECT_THROW(Table(entry), std::runtime_error) << entry;
    }
}

}  // namespace
}  // namespace Studio::RollableTables
