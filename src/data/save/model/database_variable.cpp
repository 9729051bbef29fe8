#include "data/save/model/database_variable.h"

#include <nlohmann/json.hpp>

#include "engine/base/numbers.h"

namespace Studio::Data::Database::Detail {
namespace {

template <class T>
bool ReadAs(const Json& json, T& value) {
    if (!json.is_object()) throw std::runtime_error("A saved variable is not an object");
    const auto stored = json.find("Value");
    if (stored == json.end() || stored->is_null()) return false;
    if constexpr (std::is_same_v<T, int64_t>) {
        value = stored->is_number_float() ? Engine::ToInt64(stored->get<double>()) : stored->get<int64_t>();
    } else {
        stored->get_to(value);
    }
    return true;
}

}  // namespace

void WriteVariable(Json& json, const StoredValue& value) {
    json = Json::object();
    std::visit([&](const auto& held) { json["Value"] = held; }, value);
}

bool ReadVariable(const Json& json, bool& value) {
    return ReadAs(json, value);
}

bool ReadVariable(const Json& json, int& value) {
    int64_t wide = value;
    const bool present = ReadAs(json, wide);
    value = Engine::Saturate(wide);
    return present;
}

bool ReadVariable(const Json& json, int64_t& value) {
    return ReadAs(json, value);
}

bool ReadVariable(const Json& json, double& value) {
    return ReadAs(json, value);
}

bool ReadVariable(const Json& json, std::string& value) {
    return ReadAs(json, value);
}

}  // namespace Studio::Data::Database::Detail
