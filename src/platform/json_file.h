// The JSON files that the platform reads, such as the deployment and the embedded cloud's settings.
#pragma once

#include <filesystem>
#include <nlohmann/json_fwd.hpp>

namespace Platform {

using Json = nlohmann::ordered_json;

/// Reads a file that holds one JSON object and may hold comments. Throws std::runtime_error, naming the file.
Json ReadJsonFile(const std::filesystem::path& file);

/// Bytes that are not UTF-8 are replaced, so that this cannot fail.
std::string ToText(const Json& json);

}  // namespace Platform
