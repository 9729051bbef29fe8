/*
 * Wraps entries of the type registry as save classes and answers where an object of such a class
 * is stored, how to build it and whether a value fits into it. A `SaveClass` holds a bare pointer
 * to its entry, so the entry must outlive it. `Create` builds an object, loads it and then
 * connects it to its receiver. `Refusal` loads the value into a throwaway object instead and
 * reports what that load throws.
 */
#include "data/save/database/save_class.h"

#include <nlohmann/json.hpp>

#include "engine/base/text.h"

namespace Studio::Data::Database {
namespace {

// A type counts as derived from itself.
bool DerivesFrom(const Engine::TypeInfo* type, const Engine::TypeInfo& base) {
    while (type && type != &base) type = type->Base;
    return type != nullptr;
}

}  // namespace

std::vector<SaveClass> SaveClass::All() {
    std::vector<SaveClass> all;
    for (const auto* entry : Engine::Types().DerivedFrom(Engine::TypeOf<DatabaseObjectBase>())) {
        all.push_back(SaveClass(entry));
    }
    return all;
}

SaveClass SaveClass::Of(std::type_index type) {
    const auto* entry = Engine::Types().Find(type);
    if (!entry) throw std::logic_error(std::string("The save class is not registered: ") + type.name());
    return SaveClass(entry);
}

bool SaveClass::IsShared() const {
    return DerivesFrom(Class_->Type, Engine::TypeOf<GlobalDatabaseObject>());
}

std::optional<std::string> SaveClass::Refusal(std::string_view path, std::string_view json) {
    std::vector<std::string> segments = Engine::Split(path, '/');
    // With empty segments gone, "PlayerData/p1/" and "PlayerData//p1" both give two segments,
    // class and player.
    std::erase(segments, "");
    const auto* entry = segments.empty() ? nullptr : Engine::Types().Find(segments[0]);
    if (!entry || !DerivesFrom(entry->Type, Engine::TypeOf<DatabaseObjectBase>())) {
        return "the save has no class " + (segments.empty() ? std::string() : segments[0]);
    }
    const SaveClass saveClass(entry);
    if (saveClass.IsShared()) return "the save of all players is read only";
    if (segments.size() < 2) return "the path names no player";

    const auto object = std::static_pointer_cast<DatabaseObjectBase>(entry->Create());
    std::vector<std::shared_ptr<DatabaseNode>> keep;
    DatabaseNode* node = object.get();
    // Starts at 2, behind class and player, so a path of just those two tests the whole object.
    // `keep` owns the elements that lists and dictionaries create for this walk; without it `node`
    // would dangle.
    for (size_t at = 2; at < segments.size() && node; ++at) node = node->FindChild(segments[at], keep);
    if (!node) return "the save has no value at " + std::string(path);
    try {
        const Json value = Json::parse(json);
        // A null is accepted at any node that exists. Otherwise the first mismatch throws, because
        // no `UnreadValues` is given.
        if (!value.is_null()) node->ReadFrom(value, nullptr);
    } catch (const std::exception& error) {
        return error.what();
    }
    return std::nullopt;
}

std::string SaveClass::GetFormattedPath(const std::string& userId) const {
    return Name() + "/" + (IsShared() ? "" : userId);
}

std::shared_ptr<DatabaseObjectBase> SaveClass::Create(INotifyDatabaseVariableChangedReceiver& receiver,
                                                      std::string_view json, UnreadValues* unread) const {
    auto object = std::static_pointer_cast<DatabaseObjectBase>(Class_->Create());
    if (!json.empty()) unread ? object->LoadJson(json, *unread) : object->LoadJson(json);
    // Connected after the load, so nothing raised during it can reach `receiver`.
    if (!IsShared()) {
        object->SetDatabaseRefPath(Name() + "/{0}/");
        object->RegisterChangeReceiver(receiver);
    }
    return object;
}

}  // namespace Studio::Data::Database
