/*
 * Checks how a tree of saved values is written to JSON and read back, and which change events its
 * edits raise. SaveModelTest registers itself on a Sample and turns each event into a line with
 * the kind of change, the path and the new JSON. Taken hands over those lines and empties the
 * list, so each check sees only what happened since the one before.
 */
#include <gmock/gmock.h>

#include "data/save/records/inbox_data.h"

namespace Studio::Data::Database {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Sample : public DatabaseObjectBase {
public:
    // The string is the stored name and may differ from the member's. ToJson writes the members in
    // this order, so moving one changes the expected text in the tests below.
    DatabaseObjectVariable<std::string> Name{this, "_Name"};
    DatabaseObjectVariable<InboxMessageType> Type{this, "Type"};
    DatabaseValueList<std::string> Items{this, "Items"};
    DatabaseValueDictionary<int> Counts{this, "Counts"};
};

class SaveModelTest : public testing::Test, public Engine::Object, public INotifyDatabaseVariableChangedReceiver {
protected:
    // Registering on the root is enough: events from nested elements arrive here with their full
    // path, such as Items/0/.
    SaveModelTest() { Save.RegisterChangeReceiver(*this); }

    void HandleVariableChangedEvent(INotifyDatabaseVariableChanged&, DatabaseVariableChangeEventArgs& args) override {
        // A removal carries no variable and shows as "-".
        Changes.push_back(fmt::format("{} {} {}", Engine::EnumName(args.ChangeType), args.DatabaseRefPath,
                                      args.ObjectVariable ? args.ObjectVariable->ToJson() : "-"));
    }

    std::vector<std::string> Taken() { return std::exchange(Changes, {}); }

    Sample Save;
    std::vector<std::string> Changes;
};

TEST_F(SaveModelTest, StoredFormFollowsTheDeclarationAndLoadsSilently) {
    EXPECT_EQ(Save.ToJson(), R"({"_Name":{"Value":null},"Type":{"Value":0},"Items":[],"Counts":{}})");
    // Unknown keys such as Later are dropped, the order of keys does not matter, and a missing
    // member keeps its fresh state. An empty string stays distinct from null.
    Save.LoadJson(R"({"Later":1,"Type":{"Value":1},"_Name":{"Value":""},"Counts":{"s1":{"Value":4}}})");
    EXPECT_EQ(Save.ToJson(), R"({"_Name":{"Value":""},"Type":{"Value":1},"Items":[],"Counts":{"s1":{"Value":4}}})");
    EXPECT_THAT(Taken(), IsEmpty());

    // Setting the value that is already there still raises an Edit.
    Save.Counts["s1"]->SetValue(4);
    EXPECT_THAT(Taken(), ElementsAre(R"(Edit Counts/s1/ {"Value":4})"));
    EXPECT_ANY_THROW(Save.LoadJson(R"({"Type":{"Value":"one"}})"));
}

TEST_F(SaveModelTest, RemovalMovesTheLastElementIntoTheGap) {
    for (const char* item : {"A", "B", "C"}) Save.Items.AddAndWrap(item);
    EXPECT_EQ(Taken().back(), R"(Add Items/2/ {"Value":"C"})");

    // The handle keeps the element usable after its removal. Taking A out of A, B, C moves C to
    // index 0 and leaves index 2 empty, which raises an Edit for 0 and a Remove for 2. A's later
    // change is not heard, while C now reports under Items/0/.
    const auto removed = Save.Items[0];
    EXPECT_TRUE(Save.Items.Remove(*removed));
    removed->SetValue("unheard");
    Save.Items[0]->SetValue("D");
    EXPECT_THAT(Taken(),
                ElementsAre(R"(Edit Items/0/ {"Value":"C"})", "Remove Items/2/ -", R"(Edit Items/0/ {"Value":"D"})"));
    // Count includes the emptied slot, so it stays 3 although two elements remain.
    EXPECT_EQ(Save.Items.Count(), 3);
    EXPECT_EQ(Save.Items[2], nullptr);

    // Clear raises a Remove for the two occupied slots only, and the next addition starts at index
    // 0 again.
    Save.Items.Clear();
    Save.Items.AddAndWrap("E");
    EXPECT_THAT(Taken(), ElementsAre("Remove Items/0/ -", "Remove Items/1/ -", R"(Add Items/0/ {"Value":"E"})"));
}

TEST_F(SaveModelTest, LoadedGapsAreSkippedAndFilledFirst) {
    Save.LoadJson(R"({"Items":[{"Value":"X"},null,{"Value":"Y"}]})");
    EXPECT_EQ(Save.Items.ToVector().size(), 2u);
    // The new element takes the gap at index 1 rather than going to the end at index 3.
    Save.Items.AddAndWrap("Z");
    EXPECT_THAT(Taken(), ElementsAre(R"(Add Items/1/ {"Value":"Z"})"));
}

TEST_F(SaveModelTest, RemovingAStrangerLeavesItSaving) {
    // Name belongs to the same save but not to this list. A failed removal must not detach it, or
    // its later edits would go unheard.
    EXPECT_FALSE(Save.Items.Remove(Save.Name));
    Save.Name.SetValue("Ada");
    EXPECT_THAT(Taken(), ElementsAre(R"(Edit _Name/ {"Value":"Ada"})"));
}

TEST_F(SaveModelTest, DictionaryRaisesEachChangeOnceAndRefusesIntegerKeys) {
    Save.Counts.AddAndWrap("s12", 1);
    Save.Counts["s12"]->SetValue(2);
    Save.Counts.Clear();
    EXPECT_THAT(Taken(), ElementsAre(R"(Add Counts/s12/ {"Value":1})", R"(Edit Counts/s12/ {"Value":2})",
                                     "Remove Counts/s12/ -"));

    // Keys that read as integers are refused, even with a sign or spaces around them. 99999999999
    // is beyond the 32-bit limit of 2147483647 and passes as an ordinary name.
    for (const char* key : {"12", "-3", " 7 "}) EXPECT_THROW(Save.Counts.AddAndWrap(key, 1), std::invalid_argument);
    EXPECT_NO_THROW(Save.Counts.AddAndWrap("99999999999", 1));
}

TEST_F(SaveModelTest, AValueOfTheWrongKindIsPassedOverAndEverythingElseLoads) {
    // Each stored tree holds one damaged value beside sound ones; only the damaged one keeps its fresh state.
    struct Case {
        const char* Stored;
        const char* Loaded;
        // Path of the one value that was passed over; it is empty when the root itself is of the
        // wrong kind.
        const char* UnreadPath;
        // What stands in for the damaged value: the fresh JSON of a declared member, or null for
        // an element of a list or dictionary, which is left out altogether.
        const char* Replacement;
    };
    // In Items, the damaged middle element goes and the written list closes up to a, c. A list
    // stored as an object uses its keys as indices, so "0" loads and "-4" does not. Fractions are
    // cut toward zero, -7.5 to -7, and neither they nor clamped numbers count as unread.
    const Case cases[] = {
        {R"({"_Name":{"Value":"lots"},"Type":{"Value":"lots"}})",
         R"({"_Name":{"Value":"lots"},"Type":{"Value":0},"Items":[],"Counts":{}})", "Type/", R"({"Value":0})"},
        {R"({"_Name":{"Value":7},"Type":{"Value":1}})",
         R"({"_Name":{"Value":null},"Type":{"Value":1},"Items":[],"Counts":{}})", "_Name/", R"({"Value":null})"},
        {R"({"_Name":"bare","Items":[{"Value":"a"}]})",
         R"({"_Name":{"Value":null},"Type":{"Value":0},"Items":[{"Value":"a"}],"Counts":{}})", "_Name/",
         R"({"Value":null})"},
        {R"({"Items":[{"Value":"a"},{"Value":[]},{"Value":"c"}]})",
         R"({"_Name":{"Value":null},"Type":{"Value":0},"Items":[{"Value":"a"},{"Value":"c"}],"Counts":{}})", "Items/1/",
         "null"},
        {R"({"Items":{"0":{"Value":"a"},"-4":{"Value":"b"}}})",
         R"({"_Name":{"Value":null},"Type":{"Value":0},"Items":[{"Value":"a"}],"Counts":{}})", "Items/-4/", "null"},
        // A number beyond the range takes the nearest that fits: a huge one once wrapped round to the least.
        {R"({"Counts":{"s1":{"Value":4},"s2":{"Value":true},"s3":{"Value":99999999999},"s4":{"Value":1e300},)"
         R"("s5":{"Value":-1e300},"s6":{"Value":18446744073709551615},"s7":{"Value":-7.5}}})",
         R"({"_Name":{"Value":null},"Type":{"Value":0},"Items":[],"Counts":{"s1":{"Value":4},"s3":{"Value":2147483647},)"
         R"("s4":{"Value":2147483647},"s5":{"Value":-2147483648},"s6":{"Value":2147483647},"s7":{"Value":-7}}})",
         "Counts/s2/", "null"},
        {R"({"Counts":5,"_Name":{"Value":"kept"}})",
         R"({"_Name":{"Value":"kept"},"Type":{"Value":0},"Items":[],"Counts":{}})", "Counts/", "{}"},
        // Of keys given twice, the later one counts.
        {R"({"_Name":{"Value":"a"},"Type":{"Value":1},"_Name":{"Value":7}})",
         R"({"_Name":{"Value":null},"Type":{"Value":1},"Items":[],"Counts":{}})", "_Name/", R"({"Value":null})"},
        {R"([1,2,3])", R"({"_Name":{"Value":null},"Type":{"Value":0},"Items":[],"Counts":{}})", "",
         R"({"_Name":{"Value":null},"Type":{"Value":0},"Items":[],"Counts":{}})"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.Stored);
        Sample loaded;
        UnreadValues unread;
        loaded.LoadJson(each.Stored, unread);
        EXPECT_EQ(loaded.ToJson(), each.Loaded);
        // ASSERT stops here on a wrong size, since the next lines read the first entry.
        ASSERT_EQ(unread.Entries().size(), 1u);
        EXPECT_EQ(unread.Entries()[0].Path, each.UnreadPath);
        EXPECT_EQ(unread.Entries()[0].Replacement, each.Replacement);
        // The strict form still refuses the same text as a whole.
        EXPECT_THROW(Sample().LoadJson(each.Stored), std::exception);
    }
}

}  // namespace
}  // namespace Studio::Data::Database
