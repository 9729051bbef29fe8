// Every class that content may name, made, read from an empty definition and from one with a value in every field, and
// copied, so that a class or a field that no content names yet cannot break unseen.
#include <set>

#include "engine/reflect/copier.h"
#include "engine/reflect/data_node.h"
#include "engine/reflect/reader.h"
#include "engine/reflect/type.h"
#include "engine/reflect/type_info.h"
#include "engine/reflect/type_registry.h"
#include "support/game_fixture.h"

namespace Korvex {
namespace {

using RegisteredTypesTest = Testing::GameFixture;

TEST_F(RegisteredTypesTest, EveryClassIsMadeReadDescribedAndCopiedAsItself) {
    const Engine::TypeRegistry& registry = Engine::Types();
    const auto classes = registry.All();
    ASSERT_GT(classes.size(), 100u);
    for (const Engine::TypeRegistry::Class* entry : classes) {
        SCOPED_TRACE(entry->Name);
        const std::shared_ptr<Engine::Object> made = entry->Create();
        ASSERT_TRUE(made);
        const Engine::Object& object = *made;
        // Registered under its own class, so that content that names it makes what it means.
        const Engine::TypeRegistry::Class* found = registry.Find(typeid(object));
        ASSERT_TRUE(found);
        EXPECT_EQ(found->Name, entry->Name);
        EXPECT_EQ(registry.Find(entry->Name), entry);

        void* instance = dynamic_cast<void*>(made.get());
        std::set<std::string> fields;
        for (const Engine::BoundField& field : entry->Type->FieldsOf(instance)) {
            EXPECT_TRUE(fields.insert(field.Info->Name).second) << "field " << field.Info->Name << " twice";
            EXPECT_TRUE(field.Value) << "field " << field.Info->Name << " outside the object";
        }
        std::set<std::string> actions;
        for (const Engine::TypeInfo* type = entry->Type; type; type = type->Base) {
            for (const Engine::ActionInfo& action : type->Actions)
                EXPECT_TRUE(actions.insert(action.Name).second) << "action " << action.Name << " twice";
        }

        Engine::Reader reader;
        reader.ReadFields(*entry->Type, instance, Engine::DataNode::Map(entry->Name));
        EXPECT_FALSE(reader.Failed());

        // Its own checks may well refuse sample values; what must hold is that every field takes a value of its kind.
        const Engine::DataNode filled = entry->Type->Sample();
        Engine::Reader filling;
        filling.AssignFields(*entry->Type, dynamic_cast<void*>(entry->Create().get()), filled);
        EXPECT_FALSE(filling.Failed()) << "from the definition " << filled.Encode().size() << " bytes long";
        const std::shared_ptr<Engine::Object> full = entry->Create();
        Engine::Reader().AssignFields(*entry->Type, dynamic_cast<void*>(full.get()), filled);

        for (const Engine::Object* original : {&object, static_cast<const Engine::Object*>(full.get())}) {
            const std::shared_ptr<Engine::Object> copy = Engine::Copier().Clone(*original);
            ASSERT_TRUE(copy);
            const Engine::Object& copied = *copy;
            EXPECT_EQ(typeid(copied), typeid(object));
        }
    }
}

// A filled definition is worth as much as the values in it: one of each kind, and an end to a record of records.
ENGINE_ENUM(SampleMood, Calm, Angry);

struct SampleTree {
    static void Describe(Engine::Type<SampleTree>& type) {
        type.Field("Leaf", &SampleTree::Leaf);
        type.Field("Children", &SampleTree::Children);
    }

    int Depth() const { return Children.empty() ? 0 : 1 + Children.front().Depth(); }

    int Leaf = 0;
    std::vector<SampleTree> Children;
};

struct EveryKind {
    static void Describe(Engine::Type<EveryKind>& type) {
        type.Field("Count", &EveryKind::Count);
        type.Field("Share", &EveryKind::Share);
        type.Field("On", &EveryKind::On);
        type.Field("Name", &EveryKind::Name);
        type.Field("Mood", &EveryKind::Mood);
        type.Field("Offset", &EveryKind::Offset);
        type.Field("Turn", &EveryKind::Turn);
        type.Field("Limit", &EveryKind::Limit);
        type.Field("Costs", &EveryKind::Costs);
        type.Field("Tree", &EveryKind::Tree);
        type.Field("Link", &EveryKind::Link);
        type.Field("Record", &EveryKind::Record);
    }

    int Count = 0;
    float Share = 0;
    bool On = false;
    std::string Name;
    SampleMood Mood = SampleMood::Angry;
    Engine::Vec3 Offset{0};
    Engine::Quat Turn{1, 0, 0, 0};
    std::optional<float> Limit;
    Engine::OrderedMap<std::string, int> Costs;
    SampleTree Tree;
    Engine::Ref<Engine::SceneObject> Link;
    std::shared_ptr<Engine::Object> Record;
};

TEST_F(RegisteredTypesTest, AFilledDefinitionHasAValueOfEachKindAndEnds) {
    const Engine::TypeInfo& type = Engine::TypeOf<EveryKind>();
    const Engine::DataNode sample = type.Sample();
    EveryKind value;
    Engine::Reader reader;
    reader.AssignFields(type, &value, sample);
    ASSERT_FALSE(reader.Failed());
    EXPECT_EQ(value.Count, 1);
    EXPECT_GT(value.Share, 0.0f);
    EXPECT_TRUE(value.On);
    EXPECT_FALSE(value.Name.empty());
    EXPECT_EQ(value.Mood, SampleMood::Calm);
    EXPECT_EQ(value.Offset, Engine::Vec3(1));
    EXPECT_NE(value.Turn, Engine::Quat(1, 0, 0, 0));
    EXPECT_TRUE(value.Limit);
    EXPECT_EQ(value.Costs.size(), 1u);
    EXPECT_EQ(value.Tree.Leaf, 1);
    EXPECT_GT(value.Tree.Depth(), 1) << "records in records";
    EXPECT_LT(value.Tree.Depth(), 10) << "and an end to them";
    EXPECT_FALSE(sample.Find("Link")) << "a link needs something to point at";
    EXPECT_FALSE(sample.Find("Record")) << "a record is a registered class, filled in its own turn";
}

}  // namespace
}  // namespace Korvex
