// Small settings of this installation, such as the language. The application owns them.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace Engine {

/// Small settings of this installation, in a JSON file that only its owner can read. Owned by the application.
/// Every change is written at once. Reading a key as the wrong type gives the fallback.
class Preferences {
public:
    /// In the data folder.
    static constexpr const char* FileName = "preferences.json";

    /// A file that cannot be understood is moved aside, never overwritten.
    void Open(std::filesystem::path file);

    bool HasKey(std::string_view key) const { return Values_.contains(key); }
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string fallback = {}) const;

    void SetInt(std::string key, int value) { Set(std::move(key), value); }
    void SetFloat(std::string key, float value) { Set(std::move(key), value); }
    void SetString(std::string key, std::string value) { Set(std::move(key), std::move(value)); }
    void DeleteKey(const std::string& key);
    void DeleteAll();

private:
    using Value = std::variant<int, float, std::string>;

    template <class T>
    T Get(std::string_view key, T fallback) const;
    void Set(std::string key, Value value);
    void Save() const;

    std::filesystem::path File_;
    std::map<std::string, Value, std::less<>> Values_;
};

/// The running application's preferences.
Preferences& Prefs();

}  // namespace Engine
