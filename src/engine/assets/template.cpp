/*
 * Builds object trees from authored data and copies them into scenes. `Template::Load` makes a
 * detached root and hands it to `TreeBuilder`, whose `Build` creates the objects and components
 * and queues the components' fields. `ReadComponents` fills them in afterwards, so it must run
 * once the whole tree is built. `Instantiate` copies a finished tree, and only then puts the copy
 * under a parent or into the active scene.
 */
#include "engine/assets/template.h"

#include "engine/assets/object_builder.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/world.h"

namespace Engine {
namespace {

/// Keys in a map must differ, so a second "Slot" is written "Slot#2".
std::string WithoutOrdinal(const std::string& key) {
    // Without a '#', `find` gives npos and the whole key is returned.
    return key.substr(0, key.find('#'));
}

/// Builds the whole tree first and reads the components' fields afterwards, so that any field can name any object.
class TreeBuilder {
public:
    explicit TreeBuilder(Reader& reader) : Reader_(reader) {}

    void Build(SceneObject& object, const DataNode& node) {
        if (!Reader_.ExpectMap(node)) return;
        for (const DataNode& entry : node.Items) {
            // Whatever is not a property of the object itself is taken for the class name of a
            // component.
            if (entry.Key != "Children" && !ReadProperty(object, entry)) AddComponent(object, entry);
        }
        if (!Reader_.ExpectMap(node["Children"])) return;
        for (const DataNode& entry : node["Children"].Items) {
            SceneObject& child = SceneObject::Create(WithoutOrdinal(entry.Key), &object);
            // A child starts on its parent's layer, and its own "Layer" entry can then change
            // that. The parent's properties have all been read by now, wherever "Children" stands
            // among them.
            child.SetLayer(object.Layer());
            Build(child, entry);
        }
    }

    void ReadComponents() {
        for (const Unread& unread : Unread_) {
            if (auto* builder = dynamic_cast<IObjectBuilder*>(unread.Instance))
                builder->BuildObjects(unread.Fields, Reader_);
        }
        // The reader may arrive with a holder already set, so that one is put back at the end.
        SceneObject* outer = Reader_.Holder;
        for (const Unread& unread : Unread_) {
            Reader_.Holder = &unread.Instance->Owner();
            Reader_.AssignFields(*unread.Type, dynamic_cast<void*>(unread.Instance), unread.Fields);
        }
        // Checks wait until all components have their fields, so that a check can look at other
        // components too.
        for (const Unread& unread : Unread_) {
            Reader_.RunChecks(*unread.Type, dynamic_cast<void*>(unread.Instance), unread.Fields);
        }
        Reader_.Holder = outer;
    }

private:
    struct Unread {
        Component* Instance;
        const TypeInfo* Type;
        DataNode Fields;
    };

    template <class T>
    T Value(const DataNode& node, T value) {
        // An entry without a value keeps what was passed in, such as the layer taken over from the
        // parent.
        if (!node.IsNull()) Reader_.Read(value, node);
        return value;
    }

    bool ReadProperty(SceneObject& object, const DataNode& entry) {
        if (entry.Key == "Name") {
            object.SetName(Value(entry, object.Name()));
        } else if (entry.Key == "Active") {
            object.SetActive(Value(entry, true));
        } else if (entry.Key == "Layer") {
            object.SetLayer(Value(entry, object.Layer()));
        } else if (entry.Key == "Tag") {
            object.SetTag(Value(entry, object.Tag()));
        } else if (entry.Key == "Position") {
            object.SetLocalPosition(Value(entry, Vec3()));
        } else if (entry.Key == "Rotation") {
            object.SetLocalRotation(Value(entry, Quat()));
        } else if (entry.Key == "Scale") {
            object.SetLocalScale(Value(entry, Vec3(1.0f)));
        } else {
            return false;
        }
        return true;
    }

    void AddComponent(SceneObject& object, const DataNode& entry) {
        const TypeRegistry::Class* found = Types().Find(WithoutOrdinal(entry.Key));
        // Null both for an unregistered name and for a registered class that is not a component;
        // the two give the same error.
        const auto component = found ? std::dynamic_pointer_cast<Component>(found->Create()) : nullptr;
        if (!component) return Reader_.Error(entry, fmt::format("unknown component class '{}'", entry.Key));
        DataNode fields = entry;
        // "Enabled" is a setting of the component itself, so it is taken out of the class's fields
        // and applied before the component joins its object.
        if (const DataNode enabled = fields.Take("Enabled"); !enabled.IsNull())
            component->SetEnabled(Value(enabled, true));
        Unread_.push_back({&object.AddComponent(component), found->Type, std::move(fields)});
    }

    Reader& Reader_;
    std::vector<Unread> Unread_;
};

}  // namespace

void Template::Load(const TypeInfo&, const DataNode& node, Reader& reader) {
    // The asset's name must be set before this. It names the root unless the definition has a
    // "Name" entry.
    Root_ = SceneObject::CreateDetached(Name());
    TreeBuilder builder(reader);
    builder.Build(*Root_, node);
    builder.ReadComponents();
}

SceneObject& Instantiate(const SceneObject& original, SceneObject* parent, Keep keep) {
    const std::shared_ptr<SceneObject> copy = original.CopyDetached();
    // The copy has no parent yet, so its local pose is its world pose. For an original at local x
    // 3 under an unrotated, unscaled parent at x 5, this writes 8. It comes before the next step
    // because an active copy wakes there.
    if (keep == Keep::WorldPose) copy->SetLocalPose(original.Position(), original.Rotation(), original.WorldScale());
    parent ? copy->SetParent(parent, keep) : copy->MoveToScene(Scenes().ActiveScene());
    return *copy;
}

SceneObject& Instantiate(const Template& original, SceneObject* parent, Keep keep) {
    return Instantiate(original.Root(), parent, keep);
}

}  // namespace Engine
