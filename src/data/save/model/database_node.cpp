/*
 * Implements the tree of saved values: reading and writing it as JSON, finding a node by path
 * segment, and carrying changes upwards. A child registers its parent as receiver, and the parent
 * keeps a link back to the child as notifier. A change starts at a node with an empty path, and
 * each node on the way up puts its own segment in front before it tells its receivers. `ReadPart`
 * wraps the reading of each part, so that one bad value either ends the load or is noted while the
 * rest goes on.
 */
#include "data/save/model/database_node.h"

#include <nlohmann/json.hpp>

#include "engine/reflect/type.h"

namespace Studio::Data::Database {
namespace {

/// False when the link was there already. Links whose object has ended are dropped on the way.
template <class T>
bool Link(std::vector<Engine::Ref<T>>& links, T& target) {
    std::erase_if(links, [](const Engine::Ref<T>& link) { return !link; });
    if (std::ranges::any_of(links, [&](const Engine::Ref<T>& link) { return link.Get() == &target; })) return false;
    links.emplace_back(target);
    return true;
}

template <class T>
void Unlink(std::vector<Engine::Ref<T>>& links, T& target) {
    std::erase_if(links, [&](const Engine::Ref<T>& link) { return link.Get() == &target; });
}

}  // namespace

std::string DatabaseNode::ToJson(int indent) const {
    Json json;
    WriteTo(json);
    // With `replace`, a string with invalid UTF-8 is written with substitute characters; the
    // default handler would throw.
    return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

void DatabaseNode::LoadJson(std::string_view text) {
    // A stored null leaves the node as it is. If the read throws, members read before that point
    // keep their new values.
    if (const Json json = Json::parse(text); !json.is_null()) ReadFrom(json, nullptr);
}

void DatabaseNode::LoadJson(std::string_view text, UnreadValues& unread) {
    // Parsed outside `ReadPart`, so text that is not JSON throws even though `unread` is given.
    const Json json = Json::parse(text);
    if (!json.is_null()) ReadPart(&unread, "", [&] { ReadFrom(json, &unread); }, this);
}

bool DatabaseNode::ReadPart(UnreadValues* unread, std::string_view segment, const std::function<void()>& read,
                            const DatabaseNode* standIn) {
    if (!unread) {
        read();
        return true;
    }
    const size_t depth = unread->Path_.size();
    // `Path_` grows with the nesting: inside "Stats/" (depth 6), segment "3/" gives "Stats/3/",
    // and the resize below cuts it back to 6 for the next sibling, after a failure too.
    unread->Path_ += segment;
    bool isRead = true;
    try {
        read();
    } catch (const std::exception& error) {
        // Notes what the node holds after the failed read, or "null" where no node stands in for
        // the value.
        unread->Entries_.push_back({unread->Path_, standIn ? standIn->ToJson() : "null", error.what()});
        isRead = false;
    }
    unread->Path_.resize(depth);
    return isRead;
}

void DatabaseNode::WriteTo(Json& json) const {
    json = Json::object();
    for (const Member& member : Members_) member.Node->WriteTo(json[member.Name]);
}

void DatabaseNode::ReadFrom(const Json& json, UnreadValues* unread) {
    if (!json.is_object()) throw std::runtime_error("The saved record " + DatabaseRefPath_ + " is not an object");
    // Goes by the members, not by the stored keys: a key without a member is ignored, and a member
    // that is absent or null keeps its present state.
    for (const Member& member : Members_) {
        const auto stored = json.find(member.Name);
        if (stored == json.end() || stored->is_null()) continue;
        ReadPart(unread, member.Node->DatabaseRefPath(), [&] { member.Node->ReadFrom(*stored, unread); }, member.Node);
    }
}

DatabaseNode* DatabaseNode::FindChild(std::string_view segment, std::vector<std::shared_ptr<DatabaseNode>>&) {
    const auto member =
        std::ranges::find(Members_, segment, [](const Member& each) { return std::string_view(each.Name); });
    // `keep` is not needed here, because a member's node already exists in this record.
    return member == Members_.end() ? nullptr : member->Node;
}

void DatabaseNode::NotifyDatabaseVariableChanged(DatabaseVariableChangeEventArgs& args) {
    // A change in "Gold/" within "Wallet/" climbs as "Gold/", then "Wallet/Gold/", and gets
    // "PlayerData/{0}/" in front at the root.
    args.DatabaseRefPath.insert(0, DatabaseRefPath_);
    // A copy, because a receiver may register or deregister while it is being told.
    for (const auto& receiver : std::vector(ChangeReceivers_)) {
        if (receiver) receiver->HandleVariableChangedEvent(*this, args);
    }
}

void DatabaseNode::RegisterChangeReceiver(INotifyDatabaseVariableChangedReceiver& receiver) {
    // Registering the same receiver again does nothing, so a list can place an element anew when
    // it moves to another slot.
    if (Link(ChangeReceivers_, receiver)) receiver.RegisterChangeNotifier(*this);
}

void DatabaseNode::DeregisterChangeReceiver(INotifyDatabaseVariableChangedReceiver& receiver) {
    receiver.DeregisterChangeNotifier(*this);
    Unlink(ChangeReceivers_, receiver);
}

// Cuts the node and everything below it off from change reports. Both link lists are emptied
// before their loops, because a child that is disposed calls back into `DeregisterChangeNotifier`
// here, which would otherwise erase from the list being walked.
void DatabaseNode::Dispose() {
    for (const auto& receiver : std::exchange(ChangeReceivers_, {})) {
        if (receiver) receiver->DeregisterChangeNotifier(*this);
    }
    for (const auto& child : std::exchange(ChangeNotifiers_, {})) {
        if (child) child->Dispose();
    }
}

void DatabaseNode::HandleVariableChangedEvent(INotifyDatabaseVariableChanged&, DatabaseVariableChangeEventArgs& args) {
    NotifyDatabaseVariableChanged(args);
}

void DatabaseNode::RegisterChangeNotifier(INotifyDatabaseVariableChanged& notifier) {
    Link(ChangeNotifiers_, notifier);
}

void DatabaseNode::DeregisterChangeNotifier(INotifyDatabaseVariableChanged& notifier) {
    Unlink(ChangeNotifiers_, notifier);
}

DatabaseObjectVariableBase::DatabaseObjectVariableBase(DatabaseNode* owner, const char* variableName) {
    // The path segment is the name plus a slash, while `FindChild` compares the bare name.
    SetDatabaseRefPath(std::string(variableName) + "/");
    // Members are read and written in the order in which they were constructed.
    owner->Members_.push_back({variableName, this});
    RegisterChangeReceiver(*owner);
}

void DatabaseObjectVariableBase::RaiseChange(DatabaseVariableChangeType type) {
    // A removal carries no node, only the path that the climb fills in.
    DatabaseVariableChangeEventArgs args{{}, type, type == DatabaseVariableChangeType::Remove ? nullptr : this};
    NotifyDatabaseVariableChanged(args);
}

void GlobalDatabaseObject::Describe(Engine::Type<GlobalDatabaseObject>& type) {
    type.Extends<DatabaseObjectBase>();
}

}  // namespace Studio::Data::Database
