/*
 * Turns one value into its stored object and back, for the variable template. The `ReadVariable`
 * overloads share `ReadAs`, which checks the shape and fetches the value; whole numbers pass
 * through `NearestInt64`, and an `int` is narrowed last. A value of the wrong kind throws.
 */
#include "data/save/model/database_variable.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

#include "engine/base/numbers.h"

namespace Studio::Data::Database::Detail {
namespace {

/// A stored number beyond the range of a whole number is taken as the nearest one that fits, rather than wrapping
/// round to the other end.
int64_t NearestInt64(const Json& number) {
    constexpr int64_t largest = std::numeric_limits<int64_t>::max();
    if (number.is_number_unsigned()) return static_cast<int64_t>(std::min<uint64_t>(number.get<uint64_t>(), largest));
    if (!number.is_number_float()) return number.get<int64_t>();
    const double wide = number.get<double>();
    if (std::isnan(wide)) throw std::runtime_error("A saved number is not a number");
    // `largest` has no exact double and would round up to 2^63, so the test is against 2^63
    // itself: every double below it fits, and the cast at the end cannot overflow.
    if (wide >= 0x1p63) return largest;
    if (wide < -0x1p63) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(wide);
}

template <class T>
bool ReadAs(const Json& json, T& value) {
    if (!json.is_object()) throw std::runtime_error("A saved variable is not an object");
    const auto stored = json.find("Value");
    // Leaves `value` as the caller set it, which for a variable being loaded is the default.
    if (stored == json.end() || stored->is_null()) return false;
    if constexpr (std::is_same_v<T, int64_t>) {
        value = NearestInt64(*stored);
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
    // Read in 64 bits first, so that a stored 3000000000 ends as 2147483647. Starting from `value`
    // keeps it when nothing is stored.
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
