#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Pack {

/// Builds the content in `sourceFolder` into `outputFolder`, and gives the mistakes found. `codeFolder`, if not empty,
/// holds this tool's sources: when a step's code changes, its files are made again.
std::vector<std::string> BuildContent(const std::filesystem::path& sourceFolder,
                                      const std::filesystem::path& outputFolder,
                                      const std::filesystem::path& codeFolder = {});

}  // namespace Pack
