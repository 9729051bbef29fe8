/*
 * Holds typed settings in memory and mirrors them to a JSON file. Opening fills the map, reads are
 * answered from it alone, and each real change rewrites the whole file, so Open must come first to
 * set the path.
 */
#include "engine/application/preferences.h"

#include <nlohmann/json.hpp>

#include "engine/base/files.h"
#include "engine/base/log.h"

namespace Engine {

void Preferences::Open(std::filesystem::path file) {
    File_ = std::move(file);
    const std::optional<std::string> text = ReadFile(File_);
    if (!text) return;
    // With exceptions off, broken text yields a discarded value, which is not an object and so
    // takes the branch below.
    const auto stored = nlohmann::json::parse(*text, nullptr, false);
    if (!stored.is_object()) {
        std::error_code ignored;
        std::filesystem::rename(File_, File_.string() + ".damaged", ignored);
        return Log::Error("The preferences in {} are damaged and have been moved aside", File_.string());
    }
    for (const auto& [key, value] : stored.items()) {
        if (value.is_number_integer()) Values_[key] = value.get<int>();
        // A float of 2 is saved as 2.0, so it comes back as a float and not an integer.
        if (value.is_number_float()) Values_[key] = value.get<float>();
        if (value.is_string()) Values_[key] = value.get<std::string>();
    }
}

template <class T>
T Preferences::Get(std::string_view key, T fallback) const {
    const auto found = Values_.find(key);
    // No conversion between types: an integer 3 read as a float gives the fallback.
    const T* value = found != Values_.end() ? std::get_if<T>(&found->second) : nullptr;
    return value ? *value : fallback;
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    return Get(key, fallback);
}
float Preferences::GetFloat(std::string_view key, float fallback) const {
    return Get(key, fallback);
}
std::string Preferences::GetString(std::string_view key, std::string fallback) const {
    return Get(key, fallback);
}

void Preferences::Set(std::string key, Value value) {
    // An equal value costs no write. Integer 1 and float 1 differ here, since the variant compares
    // the held type first.
    if (const auto found = Values_.find(key); found != Values_.end() && found->second == value) return;
    Values_[std::move(key)] = std::move(value);
    Save();
}

void Preferences::DeleteKey(const std::string& key) {
    if (Values_.erase(key) > 0) Save();
}

void Preferences::DeleteAll() {
    Values_.clear();
    Save();
}

void Preferences::Save() const {
    auto stored = nlohmann::json::object();
    for (const auto& [key, value] : Values_) std::visit([&](const auto& held) { stored[key] = held; }, value);
    try {
        // Text that is not valid UTF-8 gets replacement characters; by default dump would throw an
        // exception that the handler below does not catch.
        WriteFile(File_, stored.dump(2, ' ', false, nlohmann::json::error_handler_t::replace), FileAccess::OwnerOnly);
    } catch (const std::system_error& error) {
        Log::Error("The preferences were not saved. {}", error.what());
    }
}

}  // namespace Engine
