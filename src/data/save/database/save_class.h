#pragma once

#include "data/save/model/database_node.h"
#include "engine/reflect/type_registry.h"

namespace Studio::Data::Database {

/// A registered class that derives from `DatabaseObjectBase`. Its registered name is the name that it is stored under.
class SaveClass {
public:
    static std::vector<SaveClass> All();

    /// Throws std::logic_error when the class has not been registered.
    static SaveClass Of(std::type_index type);

    const std::string& Name() const { return Class_->Name; }
    bool IsShared() const;

    /// Where that player's object is stored, or the one that all players share.
    std::string GetFormattedPath(const std::string& userId) const;

    /// An object filled from `json`, or fresh when that is empty. Unless it is shared, its changes reach `receiver`
    /// under the path "Name/{0}/". With `unread`, a value of the wrong kind is noted there and keeps its fresh state;
    /// without, it throws.
    std::shared_ptr<DatabaseObjectBase> Create(INotifyDatabaseVariableChangedReceiver& receiver,
                                               std::string_view json = {}, UnreadValues* unread = nullptr) const;

    /// Why the save cannot take `json` (stored form) at `path` (a stored path, "Class/id/member/..."), or nothing when
    /// it can: a path that names no node of the save, or a value that would not load there, is refused.
    static std::optional<std::string> Refusal(std::string_view path, std::string_view json);

private:
    explicit SaveClass(const Engine::TypeRegistry::Class* entry) : Class_(entry) {}

    const Engine::TypeRegistry::Class* Class_;
};

}  // namespace Studio::Data::Database
