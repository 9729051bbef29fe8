/*
 * Copies shared text to the clipboard and hands links to the system, keeping a list of the links
 * in application-wide state. A link is listed once its scheme is accepted, before the headless
 * check and before SDL tries it, so one that fails to open is listed too.
 */
#include "platform/device/sharing.h"

#include <SDL.h>

#include "engine/application/application.h"
#include "engine/async/waits.h"
#include "platform/device/clipboard.h"

namespace Platform::Sharing {
namespace {

struct History {
    std::vector<std::string> Links;
};

}  // namespace

Engine::Task<ShareResult> ShareAsync(std::string /*title*/, std::string text) {
    co_await Engine::NextUpdate();
    Clipboard::SetText(text);
    co_return ShareResult{.Result = "Shared", .App = "Clipboard"};
}

void OpenLink(const std::string& address) {
    // The system would just as readily open a local program.
    if (!address.starts_with("https://") && !address.starts_with("http://") && !address.starts_with("mailto:")) {
        return Engine::Log::Error("'{}' is not a web or mail address", address);
    }
    Engine::Global<History>().Links.push_back(address);
    if (Engine::App().Options().Mode == Engine::WindowMode::Headless) return;
    if (SDL_OpenURL(address.c_str()) != 0) Engine::Log::Error("Cannot open {}: {}", address, SDL_GetError());
}

const std::vector<std::string>& OpenedLinks() {
    return Engine::Global<History>().Links;
}

}  // namespace Platform::Sharing
