#include "data/save/database/save_class.h"

namespace Studio::Data::Database {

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
    const Engine::TypeInfo* ancestor = Class_->Type;
    while (ancestor && ancestor != &Engine::TypeOf<GlobalDatabaseObject>()) ancestor = ancestor->Base;
    return ancestor != nullptr;
}

std::string SaveClass::GetFormattedPath(const std::string& userId) const {
    return Name() + "/" + (IsShared() ? "" : userId);
}

std::shared_ptr<DatabaseObjectBase> SaveClass::Create(INotifyDatabaseVariableChangedReceiver& receiver,
                                                      std::string_view json) const {
    auto object = std::static_pointer_cast<DatabaseObjectBase>(Class_->Create());
    if (!json.empty()) object->LoadJson(json);
    if (!IsShared()) {
        object->SetDatabaseRefPath(Name() + "/{0}/");
        object->RegisterChangeReceiver(receiver);
    }
    return object;
}

}  // namespace Studio::Data::Database
