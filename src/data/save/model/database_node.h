// The nodes of the save: a tree in which every change travels up to the database manager as a path and a value.
//
// Members are linked under the key that they are stored by, and are written in the order of their declaration:
//
//     class QuestRecord : public DatabaseObjectVariableGeneric<QuestRecord> {
//     public:
//         using DatabaseObjectVariableGeneric::DatabaseObjectVariableGeneric;  // only if it is ever a direct member
//         DatabaseObjectVariable<bool> Done{this, "Done"};
//     };
//
//     class QuestData : public DatabaseObjectBase {
//     public:
//         DatabaseObjectVariable<int> Level_{this, "_Level"};
//         DatabaseVariableList<QuestRecord> Quests{this, "Quests"};
//     };
//
// One line in the folder's `RegisterTypes` then makes it part of the save, stored under that name:
//
//     registry.Add<QuestData>("QuestData");
//
// Save objects and the elements of lists and dictionaries are `shared_ptr`s. Links to receivers are weak.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string_view>

#include "engine/async/event.h"
#include "engine/reflect/enum_table.h"

namespace Studio::Data::Database {

using Json = nlohmann::ordered_json;

class DatabaseObjectVariableBase;
class INotifyDatabaseVariableChanged;

ENGINE_ENUM(DatabaseVariableChangeType, Edit, Add, Remove);

/// One change. Each level that relays it puts its own segment in front of the path.
struct DatabaseVariableChangeEventArgs {
    std::string DatabaseRefPath;
    DatabaseVariableChangeType ChangeType = DatabaseVariableChangeType::Edit;
    /// The node whose new content the change carries; null for a removal.
    const DatabaseObjectVariableBase* ObjectVariable = nullptr;
};

/// Hears the changes in and below the nodes that it is registered with. An implementation is an `Engine::Object`, and
/// may end without deregistering.
class INotifyDatabaseVariableChangedReceiver {
public:
    virtual ~INotifyDatabaseVariableChangedReceiver() = default;

    virtual void HandleVariableChangedEvent(INotifyDatabaseVariableChanged& sender,
                                            DatabaseVariableChangeEventArgs& args) = 0;
    virtual void RegisterChangeNotifier(INotifyDatabaseVariableChanged& /*notifier*/) {}
    virtual void DeregisterChangeNotifier(INotifyDatabaseVariableChanged& /*notifier*/) {}
};

class INotifyDatabaseVariableChanged {
public:
    virtual ~INotifyDatabaseVariableChanged() = default;

    /// Receivers are called in the order of their registration. Registering one again changes nothing.
    virtual void RegisterChangeReceiver(INotifyDatabaseVariableChangedReceiver& receiver) = 0;
    virtual void DeregisterChangeReceiver(INotifyDatabaseVariableChangedReceiver& receiver) = 0;

    /// Cuts this node and all below it off from their receivers. Their values stay readable.
    virtual void Dispose() = 0;
};

/// What a tolerant load passed over: every value that could not be read, which keeps its fresh state instead.
class UnreadValues {
public:
    struct Entry {
        /// Below the loaded node, with a closing "/"; empty for the node itself.
        std::string Path;
        /// The stored form of what stands in its place now: "null" where a list or dictionary holds nothing there.
        std::string Replacement;
        std::string Reason;
    };

    const std::vector<Entry>& Entries() const { return Entries_; }
    bool Empty() const { return Entries_.empty(); }

private:
    friend class DatabaseNode;

    std::string Path_;
    std::vector<Entry> Entries_;
};

/// What save objects, sub-records, variables and containers share. As it stands, a node is a record of its members.
class DatabaseNode : public Engine::Object,
                     public INotifyDatabaseVariableChanged,
                     public INotifyDatabaseVariableChangedReceiver {
public:
    DatabaseNode() = default;
    DatabaseNode(const DatabaseNode&) = delete;
    DatabaseNode& operator=(const DatabaseNode&) = delete;

    /// The node's own segment of a path, with its closing "/".
    const std::string& DatabaseRefPath() const { return DatabaseRefPath_; }
    void SetDatabaseRefPath(std::string path) { DatabaseRefPath_ = std::move(path); }

    /// The stored form; compact unless an indent is given.
    std::string ToJson(int indent = -1) const;

    /// Fills the node in place and raises nothing. Unknown members are ignored and absent ones left as they are.
    /// Throws a std::exception when the text is not JSON, or a value is of the wrong kind.
    void LoadJson(std::string_view text);

    /// The same, but a value of the wrong kind, anywhere in the tree, is passed over and noted in `unread`: only that
    /// one value keeps its fresh state. Throws only when the text is not JSON.
    void LoadJson(std::string_view text, UnreadValues& unread);

    virtual void WriteTo(Json& json) const;
    /// Without `unread`, the first value of the wrong kind throws; with it, it is noted there and passed over.
    virtual void ReadFrom(const Json& json, UnreadValues* unread);

    /// The node that one segment of a stored path names below this one, or null when the save has no such node. A list
    /// or dictionary makes a fresh element for it, which `keep` holds.
    virtual DatabaseNode* FindChild(std::string_view segment, std::vector<std::shared_ptr<DatabaseNode>>& keep);

    void NotifyDatabaseVariableChanged(DatabaseVariableChangeEventArgs& args);

    void RegisterChangeReceiver(INotifyDatabaseVariableChangedReceiver& receiver) final;
    void DeregisterChangeReceiver(INotifyDatabaseVariableChangedReceiver& receiver) final;
    void Dispose() final;

    void HandleVariableChangedEvent(INotifyDatabaseVariableChanged& sender,
                                    DatabaseVariableChangeEventArgs& args) final;
    void RegisterChangeNotifier(INotifyDatabaseVariableChanged& notifier) final;
    void DeregisterChangeNotifier(INotifyDatabaseVariableChanged& notifier) final;

protected:
    /// Runs `read` for the part of the stored tree under `segment`. With `unread`, a failure is noted there with
    /// `standIn` as what now stands in its place (null: nothing), and gives false; without, it is thrown.
    static bool ReadPart(UnreadValues* unread, std::string_view segment, const std::function<void()>& read,
                         const DatabaseNode* standIn);

private:
    friend class DatabaseObjectVariableBase;

    struct Member {
        const char* Name;
        DatabaseNode* Node;
    };

    std::string DatabaseRefPath_;
    std::vector<Member> Members_;
    std::vector<Engine::Ref<INotifyDatabaseVariableChangedReceiver>> ChangeReceivers_;
    std::vector<Engine::Ref<INotifyDatabaseVariableChanged>> ChangeNotifiers_;
};

/// Any node below a save object.
class DatabaseObjectVariableBase : public DatabaseNode {
public:
    /// Detached, until a list or dictionary takes it.
    DatabaseObjectVariableBase() = default;

    /// A member of `owner`. The name is kept, not copied.
    DatabaseObjectVariableBase(DatabaseNode* owner, const char* variableName);

    /// Tells the receivers of this node's new content, or of its removal.
    void RaiseChange(DatabaseVariableChangeType type);
};

/// The base of a sub-record; `T` is the sub-record's own class.
template <class T>
class DatabaseObjectVariableGeneric : public DatabaseObjectVariableBase {
public:
    using DatabaseObjectVariableBase::DatabaseObjectVariableBase;

    /// A detached record with the same stored values.
    std::shared_ptr<T> DeepCopy() const {
        auto copy = std::make_shared<T>();
        copy->LoadJson(ToJson());
        return copy;
    }
};

/// The root of a tree, of which the database manager holds one for the player. One that is made directly is linked to
/// nothing, so changing it saves nothing.
class DatabaseObjectBase : public DatabaseNode {
public:
    static void Describe(Engine::Type<DatabaseObjectBase>&) {}
};

/// A save object that all players share. It is read, and never written.
class GlobalDatabaseObject : public DatabaseObjectBase {
public:
    static void Describe(Engine::Type<GlobalDatabaseObject>& type);
};

}  // namespace Studio::Data::Database
