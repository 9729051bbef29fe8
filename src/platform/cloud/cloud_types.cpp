/*
 * Finds a field by a linear scan.
 */
#include "platform/cloud/cloud_types.h"

namespace Platform {

// The first of duplicates wins. The pointer leads into `fields`, so changing that list can
// invalidate it.
const CloudValue* FindField(const CloudFields& fields, std::string_view name) {
    const auto found = std::ranges::find(fields, name, &CloudFields::value_type::first);
    return found == fields.end() ? nullptr : &found->second;
}

}  // namespace Platform
