/*
 * Reads files whose top level must be a JSON object and writes JSON as one line of text, turning
 * parse errors into errors that name the file.
 */
#include "platform/json_file.h"

#include <nlohmann/json.hpp>

#include "engine/base/files.h"

namespace Platform {

Json ReadJsonFile(const std::filesystem::path& file) {
    const std::optional<std::string> text = Engine::ReadFile(file);
    if (!text) throw std::runtime_error("Cannot read " + file.string());
    try {
        Json json = Json::parse(*text, nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true);
        // A file that holds [1, 2] parses but is refused here. This error is no Json::exception,
        // so it passes the handler below unchanged.
        if (!json.is_object()) throw std::runtime_error(file.string() + " does not hold a JSON object");
        return json;
    } catch (const Json::exception& error) {
        throw std::runtime_error(fmt::format("{} is damaged: {}", file.string(), error.what()));
    }
}

std::string ToText(const Json& json) {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace Platform
