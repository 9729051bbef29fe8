// The system's clipboard.
#pragma once

#include <string>

namespace Platform {

/// The system's clipboard. A headless game has one of its own.
namespace Clipboard {
std::string Text();
void SetText(const std::string& text);
}  // namespace Clipboard

}  // namespace Platform
