#pragma once

#include <nlohmann/json_fwd.hpp>

#include "pack/report.h"

namespace Pack {

/// A null node, and an error in the report, when the text is not YAML.
Engine::DataNode ParseYaml(const std::string& text, const std::string& fileName, Report& report);

/// Unquoted scalars that look like numbers, "true" or "false" become those; all others are text.
nlohmann::ordered_json ToJson(const Engine::DataNode& node);

/// A text that differs whenever the node's content does, and not when it merely moves in its file.
std::string Fingerprint(const Engine::DataNode& node);

}  // namespace Pack
