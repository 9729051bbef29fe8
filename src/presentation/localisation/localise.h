#pragma once

#include <string>
#include <string_view>

namespace Studio::Presentation {

/// The key's text in the current language.
inline std::string Localise(std::string_view key) {
    return std::string(key);  // TODO: ask the localisation service.
}

}  // namespace Studio::Presentation
