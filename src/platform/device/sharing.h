// Handing things to other programs. A headless game only records them.
#pragma once

#include <string>
#include <vector>

#include "engine/async/task.h"

namespace Platform::Sharing {

struct ShareResult {
    std::string Result;
    std::string App;
};

/// The share sheet. The desktop has none, so the text goes to the clipboard.
Engine::Task<ShareResult> ShareAsync(std::string title, std::string text);

/// Opens an https://, http:// or mailto: address. Any other is refused with an error in the log.
void OpenLink(const std::string& address);

/// The addresses opened in this launch.
const std::vector<std::string>& OpenedLinks();

}  // namespace Platform::Sharing
