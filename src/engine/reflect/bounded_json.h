// Readers of JSON text and BSON for trees that come from outside the game: a file on the device, a download, a row of
// the cloud's file. Every walk over such a tree (writing it out, copying it, comparing it, reading it into records) is
// recursive, so these readers bound how deeply it may nest before anything else sees it.
#pragma once

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// Deeper than any file that the game or its content build writes, and far within the stack.
constexpr size_t DeepestJson = 100;

/// As `Json::parse`, whose errors it throws; a tree with more than `deepest` arrays and objects open at once throws
/// std::runtime_error. `Json` is nlohmann::json or nlohmann::ordered_json.
template <class Json>
Json ParseBoundedJson(std::string_view text, size_t deepest = DeepestJson, bool ignoreComments = false);

/// What a salvaging read found wrong with a text, and left out or changed.
struct JsonDamage {
    /// Arrays and objects that lay too deep, each read as null.
    size_t LeftOut = 0;
    /// Bytes that are not UTF-8, each read as U+FFFD.
    size_t BadBytes = 0;
    /// Numbers beyond the range of a double, each read as the largest double of its sign.
    size_t TooLarge = 0;
    /// The text breaks off, or goes wrong at this byte; what came before it is kept.
    std::optional<size_t> CutAt;

    explicit operator bool() const { return LeftOut > 0 || BadBytes > 0 || TooLarge > 0 || CutAt; }
    /// In plain words, as "2 values nested too deeply, 1 byte that is not text, cut off at byte 80".
    std::string Describe() const;
};

/// Reads all that can be read of a damaged text, bounded as `ParseBoundedJson`, and never throws: what lies too deep
/// is null, bytes that are not UTF-8 are replaced, a number beyond the range of a double is the largest of its sign,
/// and where the text breaks off or goes wrong, the tree ends with what came before.
template <class Json>
Json ParseJsonSalvaging(std::string_view text, size_t deepest, JsonDamage& damage);

/// As `Json::from_bson`, whose errors it throws, with the bound of `ParseBoundedJson`. Unless `strict`, bytes may
/// follow the document.
template <class Json>
Json ParseBoundedBson(std::string_view bytes, bool strict, size_t deepest = DeepestJson);

/// True when `text` is JSON that nests no deeper than `deepest`.
bool AcceptBoundedJson(std::string_view text, size_t deepest = DeepestJson);

/// The text, with each byte that does not begin or continue well-formed UTF-8 replaced by U+FFFD; `replaced` counts
/// them.
std::string WellFormedUtf8(std::string_view text, size_t& replaced);

}  // namespace Engine
