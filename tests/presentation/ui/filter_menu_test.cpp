/*
 * Follows a filter choice from a tapped toggle through its panel and the menu to a handler that
 * filters a list of gems. The provider gives the options, the panel deals them out to its toggles,
 * and the menu runs a pass on the handler as a begin, a call with the allowed values and an end.
 * GemList records those calls as text and passes them on to a populator, so the tests can compare
 * both the calls and the number of gems left.
 */
#include "presentation/ui/filters/filter_menu.h"
#include "presentation/ui/lists/conveyor_grid_populator.h"
#include "support/game_fixture.h"

namespace {

using namespace Studio::Presentation;

// Colour and Size both wrap an int, but as separate types, and it is the type that tells a filter
// which of a gem's values to judge.
struct Colour : IFilterable<Colour> {
    explicit Colour(int value) : Value(value) {}
    int FilterValue() const override { return Value; }
    int Value;
};
struct Size : IFilterable<Size> {
    explicit Size(int value) : Value(value) {}
    int FilterValue() const override { return Value; }
    int Value;
};

struct Gem : IFilterableObject<Colour>, IFilterableObject<Size> {
    Gem(int colour, int size) : GemColour(colour), GemSize(size) {}
    // The unused tag parameter picks the overload, since two functions cannot differ in return
    // type alone. The pointer leads into the gem and is good only as long as the gem lives.
    const Colour* GetFilterable(std::type_identity<Colour>) const override { return &GemColour; }
    const Size* GetFilterable(std::type_identity<Size>) const override { return &GemSize; }
    Colour GemColour;
    Size GemSize;
};

// The provider is its own dictionary: GetFilterTypes returns the object itself, and the options
// are made afresh from Values on each call.
template <class T>
class OptionsProvider : public FilterDictionaryProvider<T>, public IFilterOptionDictionary<T> {
public:
    // Lets the scene text fill Values by name, as Test/Colours does below.
    static void Describe(Engine::Type<OptionsProvider>& type) { type.Field("Values", &OptionsProvider::Values); }
    const IFilterOptionDictionary<T>& GetFilterTypes() const override { return *this; }
    std::vector<FilterInfo> GetFilterOptions() const override {
        std::vector<FilterInfo> options;
        for (const int value : Values) options.push_back({value, nullptr});
        return options;
    }
    std::vector<int> Values;
};

class GemList : public Engine::Component, public IFilterHandler {
public:
    void BeginFilter() override {
        Populator.BeginFilter();
        Calls.emplace_back("begin");
    }
    void DoFilter(const FilterType& type, const std::vector<int>& allowed) override {
        Populator.DoFilter(type, allowed);
        // A pass is written as its type and values, for example "colour -1 5".
        std::string call = type.Type == typeid(Colour) ? "colour" : "other";
        for (const int value : allowed) call += " " + std::to_string(value);
        Calls.push_back(call);
    }
    void EndFilter() override { Calls.emplace_back("end"); }

    // Populate is left empty because these tests count the filtered items and never show them.
    struct Holder : ConveyorGridPopulatorT<std::shared_ptr<Gem>> {
        void Populate(ConveyorListItem&, int) override {}
    } Populator;
    std::vector<std::string> Calls;
};

class Filters : public Testing::GameFixture {
protected:
    Filters() {
        Types.Add<OptionsProvider<Colour>>("ColourOptions");
        Types.Add<GemList>("GemList");
    }

    void SetUp() override {
        GameFixture::SetUp();
        Define(R"(
            # The all-options toggle takes its -1 from the provider like any other.
            Test/Colours: !ColourOptions {Values: [-1, 3, 5, 7, 9, 11, 13, 15]}
            Test/Toggle: {FilterToggle: {On: On}, Button: {OnClick: Toggle}, Children: {On: {}}}
        )");
        Engine::SceneObject& root = Build(R"(
            GemList: {}
            FilterMenu: {FilterPanels: [Colours, Empty], ActiveNotification: Badge}
            Children:
              Badge: {}
              Colours:
                FilterPanel: {FilterProvider: Test/Colours, Toggles: [All, A, B, C, D, E, F]}
                Children:
                  All: {Use: Test/Toggle, FilterToggle: {Value: -1}}
                  A: {Use: Test/Toggle}
                  B: {Use: Test/Toggle}
                  C: {Use: Test/Toggle}
                  D: {Use: Test/Toggle}
                  E: {Use: Test/Toggle}
                  F: {Use: Test/Toggle}
              Empty: {FilterPanel: {}}
        )");
        Menu = root.GetComponent<FilterMenu>();
        List = root.GetComponent<GemList>();
        Colours = root.FindChild("Colours")->GetComponent<FilterPanel>();
        // No option offers 99, so the last gem is filtered out even when every option is allowed.
        List->Populator.SetMasterItems({std::make_shared<Gem>(3, 1), std::make_shared<Gem>(5, 1),
                                        std::make_shared<Gem>(5, 2), std::make_shared<Gem>(99, 2)});
        // The handler is set before the first Filter, and that one pass is all that Calls holds
        // when a test begins.
        Menu->Setup();
        Menu->SetFilterHandler(List);
        Menu->Filter();
    }

    FilterToggle& Toggle(const char* name) { return *Colours->Owner().FindChild(name)->GetComponent<FilterToggle>(); }
    bool BadgeShown() const { return Menu->ActiveNotification->ActiveSelf(); }

    FilterMenu* Menu = nullptr;
    GemList* List = nullptr;
    FilterPanel* Colours = nullptr;
};

TEST_F(Filters, AllowEveryOptionOrExactlyTheTappedOne) {
    // Seven toggles for eight options: the last is not offered. The all-options toggle's -1 matches no item.
    EXPECT_EQ(Colours->GetAllowedValues(), (std::vector<int>{-1, 3, 5, 7, 9, 11, 13}));
    EXPECT_EQ(List->Calls, (std::vector<std::string>{"begin", "colour -1 3 5 7 9 11 13", "end"}));
    EXPECT_FALSE(BadgeShown());
    EXPECT_EQ(List->Populator.FilteredCount(), 3);

    List->Calls.clear();
    Toggle("B").Toggle();
    EXPECT_EQ(List->Calls, (std::vector<std::string>{"begin", "colour -1 5", "end"}));
    EXPECT_TRUE(BadgeShown());
    EXPECT_EQ(List->Populator.FilteredCount(), 2);
    EXPECT_FALSE(Toggle("A").On->ActiveSelf());

    // The same option again runs the pass again; the all-options toggle runs one only when something changes.
    List->Calls.clear();
    Toggle("B").Toggle();
    // One pass makes three entries: begin, the colours and end. The panel without a provider adds
    // none, so 6 means a second pass and a further 6 means that nothing ran.
    EXPECT_EQ(List->Calls.size(), 3u);
    Toggle("All").Toggle();
    EXPECT_EQ(List->Calls.size(), 6u);
    EXPECT_FALSE(BadgeShown());
    Toggle("All").Toggle();
    EXPECT_EQ(List->Calls.size(), 6u);
}

// A second Setup leaves the choice of C, 7, in force. Cleanup drops it: C goes back to 0 and is
// hidden, while All keeps its -1, and the next Setup allows all seven again.
TEST_F(Filters, SetUpTwiceKeepsTheChoiceUntilCleanedUp) {
    Toggle("C").Toggle();
    Menu->Setup();
    EXPECT_EQ(Colours->GetAllowedValues(), (std::vector<int>{-1, 7}));
    Menu->Cleanup();
    EXPECT_EQ(Toggle("C").Value, 0);
    EXPECT_EQ(Toggle("All").Value, -1);
    EXPECT_FALSE(Toggle("C").Owner().ActiveSelf());
    EXPECT_EQ(Colours->GetAllowedValues(), std::vector<int>{-1});
    EXPECT_FALSE(Colours->FilterActive());
    Menu->Setup();
    EXPECT_EQ(Colours->GetAllowedValues().size(), 7u);
}

TEST(FilterPasses, IntersectAndKeepItemsThatCannotBeJudged) {
    // The items are held by their common base, so the list can also contain one that has neither a
    // colour nor a size.
    struct Holder : ConveyorGridPopulatorT<std::shared_ptr<IFilterableObjectBase>> {
        void Populate(ConveyorListItem&, int) override {}
    } populator;
    populator.SetMasterItems({std::make_shared<Gem>(3, 1), std::make_shared<Gem>(5, 1),
                              std::make_shared<IFilterableObjectBase>(), std::make_shared<Gem>(3, 2)});
    populator.BeginFilter();
    // Colours 3 and 4 drop the gem of colour 5, and size 2 then drops the gem of size 1. Asking
    // for colour 5 does not bring the first one back, so only the plain object is left, as no pass
    // can judge it. BeginFilter restores all four.
    populator.DoFilter<Colour>({3, 4});
    EXPECT_EQ(populator.FilteredCount(), 3);
    populator.DoFilter<Size>({2});
    EXPECT_EQ(populator.FilteredCount(), 2);
    populator.DoFilter<Colour>({5});
    EXPECT_EQ(populator.FilteredCount(), 1);
    populator.BeginFilter();
    EXPECT_EQ(populator.FilteredCount(), 4);
}

}  // namespace
