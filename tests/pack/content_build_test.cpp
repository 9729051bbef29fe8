/*
 * Checks the content packer from source text to output. A table of small faulty files is run
 * through a build, and each must give its error and leave no catalogue behind. Two further tests
 * go below the whole build: one expands templates with parameters in a library, the other runs an
 * output folder several times to see what it makes again and what it deletes.
 */
#include "pack/content_build.h"

#include <nlohmann/json.hpp>

#include "engine/assets/asset_reference.h"
#include "pack/bucket/texts.h"
#include "pack/images/images.h"
#include "pack/yaml.h"
#include "support/game_fixture.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// A component made for the mistakes table, with one field for each kind of check: a required
// object, a number, a name that must exist among the texts, a reference to another asset's
// component, and a template that may not lead back to its own asset.
struct Door : Engine::Component {
    static void Describe(Engine::Type<Door>& type) {
        type.Field("Hinge", &Door::Hinge, Engine::Required);
        type.Field("Width", &Door::Width);
        type.Field("Sign", &Door::Sign, Engine::NameIn("Text"));
        type.Field("Beyond", &Door::Beyond);
        type.Field("Twin", &Door::Twin);
    }

    Engine::Ref<Engine::SceneObject> Hinge;
    int Width = 0;
    std::string Sign;
    Engine::ComponentReference<Door> Beyond;
    Engine::TemplateOf<Door> Twin;
};

// The middle part of File picks the build step, as "texts" does in a.texts.yaml. Error is a part
// of the expected message, not the whole of it.
struct Mistake {
    const char* File;
    const char* Text;
    const char* Error;
};

class ContentMistakes : public Testing::GameFixture, public testing::WithParamInterface<Mistake> {
protected:
    ContentMistakes() { Types.Add<Door>("Door"); }
};

TEST_P(ContentMistakes, StopTheBuildWithFileAndLine) {
    const Engine::TemporaryFolder source, output;
    // The path is relative, so the test needs a working directory that holds the content folder.
    std::filesystem::copy("content/cloud", source.Path() / "cloud");
    Engine::WriteFile(source.Path() / GetParam().File, GetParam().Text);
    Pack::ContentBuild build(source.Path(), output.Path());
    Pack::BuildTexts(build);
    Pack::BuildIcons(build);
    build.Finish();
    // Other errors may come along with the expected one, so the list need only contain it.
    EXPECT_THAT(build.Mistakes.Errors(), testing::Contains(HasSubstr(GetParam().Error)));
    EXPECT_FALSE(std::filesystem::exists(output.Path() / Engine::AssetStore::CatalogueFile));
}

// Line numbers count from 1, and several texts start with an empty line or an extra asset so that
// the expected number is not simply that of the first line.
const Mistake Mistakes[] = {
    {"a.yaml", "A:\n  Dooor:", "a.yaml:2: unknown component class 'Dooor'"},
    {"a.yaml", "\nA: !Nothing", "a.yaml:2: unknown class 'Nothing'"},
    {"a.yaml", "A:\n  Door:\n    Hinge: .\n    Widht: 2", "a.yaml:4: unknown field 'Widht'"},
    {"a.yaml", "A:\n  Door: {Width: 2}", "a.yaml:2: the field 'Hinge' is required"},
    {"a.yaml", "A:\n  Door: {Hinge: ., Width: wide}", "a.yaml:2: 'wide' should be a whole number"},
    {"a.yaml", "A:\n  Door: {Hinge: Left}", "a.yaml:2: there is no object named 'Left'"},
    {"a.yaml", "A:\n  Door: {Hinge: ., Beyond: B}", "a.yaml:2: unknown asset 'B'"},
    {"a.yaml", "B:\nA:\n  Door: {Hinge: ., Beyond: B}", "a.yaml:3: the asset 'B' is not a"},
    {"a.yaml", "A:\n  Door: {Hinge: ., Twin: A}", "a.yaml:2: 'A' links back to itself"},
    {"a.yaml", "A:\n  Door: {Hinge: ., Sign: PUSH}", "a.yaml:2: unknown Text 'PUSH'"},
    {"a.yaml", "A: {Use: B}\nB: {Use: A}", "uses itself"},
    {"a.yaml", "B:\nA: {Use: B, With: {Key: 1}}", "a.yaml:2: nothing used here takes 'Key'"},
    {"a.yaml", "A: [\n", "a.yaml:2: "},
    {"a.texts.yaml", "\nPUSH: [Push, Drücken]", "a.texts.yaml:2: PUSH needs"},
    {"a.texts.yaml", "DAYS: ['{0} days', Tage, '{0} días']", "different placeholders"},
    {"a.txets.yaml", "A: 1", "no step builds 'txets'"},
    // An icon is seen in every language, so it writes no words.
    {"a.icons.yaml", "perk_outlaw: wanted-reward", "a.icons.yaml:1: the glyph 'wanted-reward' has English words"},
    {"a.icons.yaml", "\nhalt: [stop-sign, \"#e5533f\"]", "a.icons.yaml:2: the glyph 'stop-sign' has English words"},
    // Behaviours that would stop a battle.
    {"a.yaml", "A: !BehaviourSimple {Phases: []}", "a.yaml:1: a behaviour needs at least one phase"},
    {"a.yaml", "C: !BehaviourPhaseConditionHealth {}\nA: !BehaviourSimple {Phases: [{PhaseConditionAssetRef: C}]}",
     "a.yaml:2: the last phase needs no condition"},
    {"a.yaml", "Q: !BehaviourActionQuota {Move: 1}\nA: !BehaviourSimple {Phases: [{ActionQuota: Q}]}",
     "a.yaml:2: phase 1: the move cost must lower the move counter"},
    {"a.yaml",
     "Q: !BehaviourActionQuota {Attack: 1}\nK: !BehaviourActionCost {AttackCost: -2}\nA: !BehaviourSimple {Phases: "
     "[{ActionQuota: Q, AttackActionCost: K}]}",
     "phase 1: the attack cost must lower the attack counter"},
};
INSTANTIATE_TEST_SUITE_P(All, ContentMistakes, testing::ValuesIn(Mistakes));

// Stop uses _Red, which uses _Button, and its parameters pass through both: Text turns the label
// from OK to STOP, and Icon completes "Icons/Hand". Look is merged field by field: Trim follows
// $Theme.Trim to $Theme.Gold and becomes yellow, Fill is added, and !Remove takes Shadow away. The
// constants and the two names with an underscore are not packed, so one asset remains. The
// comparison of the dumped text also fixes the order of the fields.
TEST(Shorthand, VariantsMergeAndPassParametersOn) {
    Pack::Report report;
    Pack::Library library(report);
    library.AddAll(Pack::ParseYaml(R"(
        Theme: !Constants {Gold: yellow, Trim: $Theme.Gold}
        _Button: {Takes: {Text: OK, Icon: ~}, Label: $Text, Icon: "Icons/${Icon}", Look: {Trim: $Theme.Trim, Shadow: 1}}
        _Red: {Use: _Button, Look: {Fill: red, Shadow: !Remove }}
        Stop: {Use: _Red, With: {Text: STOP, Icon: Hand}}
    )",
                                   "a.yaml", report));
    const std::vector<Engine::DataNode> packed = library.ExpandAll();
    EXPECT_THAT(report.Errors(), testing::IsEmpty());
    ASSERT_EQ(packed.size(), 1u);
    EXPECT_EQ(Pack::ToJson(packed[0]).dump(),
              R"({"Label":"STOP","Icon":"Icons/Hand","Look":{"Trim":"yellow","Fill":"red"}})");
}

TEST(PackedOutput, RedoesOnlyWhatChangedAndDropsWhatIsNoLongerMade) {
    const Engine::TemporaryFolder folder;
    // Every call opens a new OutputFolder on the same directory, so what it knows of the last run
    // must come from the disk. The generator notes its name when it runs, and that list is the
    // result.
    const auto build = [&](std::map<std::string, std::string> recipes) {
        std::vector<std::string> made;
        Pack::Report report;
        Pack::OutputFolder output(folder.Path(), report);
        for (const auto& [name, recipe] : recipes)
            output.GenerateNow("files/" + name, recipe, {}, [&] { return made.emplace_back(name); });
        output.Finish();
        return made;
    };
    EXPECT_THAT(build({{"a", "1"}, {"b", "1"}, {"c", "1"}}), ElementsAre("a", "b", "c"));
    // The recipe of a is unchanged, so its file is kept; b has a new recipe and is made again; c
    // is no longer asked for, so its file goes.
    EXPECT_THAT(build({{"a", "1"}, {"b", "2"}}), ElementsAre("b"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "files/c"));
}

}  // namespace
