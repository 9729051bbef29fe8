/*
 * Holds saved values by key and connects each to the dictionary, so that a change in a value
 * climbs through the dictionary with the key in its path. Adding and loading both go through
 * `Place`, but only adding raises a change.
 */
#include "data/save/model/database_dictionary.h"

#include <nlohmann/json.hpp>

#include "engine/base/text.h"

namespace Studio::Data::Database {

std::vector<std::string> DatabaseDictionaryBase::Keys() const {
    std::vector<std::string> keys;
    for (const auto& entry : InternalDictionary_) keys.push_back(entry.first);
    return keys;
}

void DatabaseDictionaryBase::Place(const std::string& key, const Element& value) {
    InternalDictionary_[key] = value;
    value->SetDatabaseRefPath(key + "/");
    value->RegisterChangeReceiver(*this);
}

void DatabaseDictionaryBase::AddElement(const std::string& key, const Element& value) {
    // "12" is refused, while "s12" passes.
    if (Engine::ParseInt(key)) {
        throw std::invalid_argument("Keys in DatabaseObjectVariableDictionaries must not be parsable to int");
    }
    if (ContainsKey(key)) throw std::invalid_argument("The saved dictionary already holds the key " + key);
    Place(key, value);
    value->RaiseChange(DatabaseVariableChangeType::Add);
}

bool DatabaseDictionaryBase::Remove(std::string key) {
    const Element value = InternalDictionary_.ValueOr(key);
    if (!value) return false;
    // Raised before `Dispose`, which cuts the value off from its receivers: afterwards the change
    // would reach nobody.
    value->RaiseChange(DatabaseVariableChangeType::Remove);
    value->Dispose();
    InternalDictionary_.Remove(key);
    return true;
}

void DatabaseDictionaryBase::Clear() {
    // Loops over a copy of the keys, since `Remove` erases from the map. Each entry raises its own
    // change.
    for (const std::string& key : Keys()) Remove(key);
}

void DatabaseDictionaryBase::WriteTo(Json& json) const {
    json = Json::object();
    for (const auto& [key, value] : InternalDictionary_) value->WriteTo(json[key]);
}

void DatabaseDictionaryBase::ReadFrom(const Json& json, UnreadValues* unread) {
    if (!json.is_object()) throw std::runtime_error("The saved dictionary " + DatabaseRefPath() + " is not an object");
    for (const auto& entry : json.items()) {
        if (entry.value().is_null()) continue;
        const auto load = [&] {
            const Element value = CreateElement();
            value->ReadFrom(entry.value(), unread);
            // Placed only after a complete read, so a value that throws leaves no entry behind.
            // When `unread` is given, the failure is noted and the next entry is still loaded.
            Place(entry.key(), value);
        };
        ReadPart(unread, entry.key() + "/", load, nullptr);
    }
}

DatabaseNode* DatabaseDictionaryBase::FindChild(std::string_view segment,
                                                std::vector<std::shared_ptr<DatabaseNode>>& keep) {
    if (segment.empty()) return nullptr;
    // Does not look at the stored entries: any key that is not empty gets a fresh element, so a
    // path may name an entry that is yet to be added. The dictionary does not hold this element,
    // only `keep` does.
    return keep.emplace_back(CreateElement()).get();
}

}  // namespace Studio::Data::Database
