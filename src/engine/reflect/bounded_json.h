// Readers of JSON text and BSON for trees that come from outside the game: a file on the device, a download, a row of
// the cloud's file. Every walk over such a tree (writing it out, copying it, comparing it, reading it into records) is
// recursive, so these readers bound how deeply it may nest before anything else sees it.
#pragma once

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace Engine {

/// Deeper than any file that the game or its content build writes, and far within the stack.
constexpr size_t DeepestJson = 100;

/// As `Json::parse`, whose errors it throws; a tree with more than `deepest` arrays and objects open at once throws
/// std::runtime_error. `Json` is nlohmann::json or nlohmann::ordered_json.
template <class Json>
Json ParseBoundedJson(std::string_view text, size_t deepest = DeepestJson, bool ignoreComments = false);

/// As `ParseBoundedJson`, but an array or object that lies too deep is read as null, and counted in `leftOut`.
template <class Json>
Json ParseJsonLeavingOutDeeper(std::string_view text, size_t deepest, size_t& leftOut);

/// As `Json::from_bson`, whose errors it throws, with the bound of `ParseBoundedJson`. Unless `strict`, bytes may
/// follow the document.
template <class Json>
Json ParseBoundedBson(std::string_view bytes, bool strict, size_t deepest = DeepestJson);

/// True when `text` is JSON that nests no deeper than `deepest`.
bool AcceptBoundedJson(std::string_view text, size_t deepest = DeepestJson);

}  // namespace Engine
