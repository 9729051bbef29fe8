/*
 * Reads a record's hash from content, taking a whole number as it stands and hashing other text as
 * an id.
 */
#include "core/items/content_hash_id.h"

#include <charconv>

#include "core/core_utilities.h"
#include "engine/reflect/reader.h"

namespace Studio::Core {

void ContentHashID::Read(const Engine::DataNode& node, Engine::Reader& reader) {
    if (!node.IsScalar()) return reader.Error(node, "expected a record's id or its hash");
    const std::string& text = node.Text;
    const char* end = text.data() + text.size();
    // The number must fill the whole text: "12" gives 12, but "12Gems" stops at the "G" and is
    // hashed, as is a number too large for an int.
    if (const auto [at, error] = std::from_chars(text.data(), end, Value); error == std::errc() && at == end) return;
    try {
        Value = CoreUtilities::To32BitFnv1aHash(text);
    } catch (const std::overflow_error& failure) {
        return reader.Error(node, failure.what());
    }
    // Only ids are passed to the checker; plain numbers have returned above.
    if (reader.Checker()) reader.Checker()->ExpectName("ContentID", node);
}

}  // namespace Studio::Core
