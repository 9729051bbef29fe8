// Keeps offensive words out of names that other players may see. The words are in content/cloud/profanity.json.
#pragma once

#include <string_view>

namespace Platform::ProfanityFilter {

/// The desktop's list is read at first use, so it is always ready.
inline bool IsReady() {
    return true;
}

/// Sees through letter case, digits written for letters and separators within a word.
bool ContainsBadWord(std::string_view text);

}  // namespace Platform::ProfanityFilter
