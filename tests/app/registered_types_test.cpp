// Every class that content may name, made, read from an empty definition and copied, so that a class that no content
// names yet cannot break unseen.
#include <set>

#include "engine/reflect/copier.h"
#include "engine/reflect/data_node.h"
#include "engine/reflect/reader.h"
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

        const std::shared_ptr<Engine::Object> copy = Engine::Copier().Clone(object);
        ASSERT_TRUE(copy);
        const Engine::Object& copied = *copy;
        EXPECT_EQ(typeid(copied), typeid(object));
    }
}

}  // namespace
}  // namespace Korvex
