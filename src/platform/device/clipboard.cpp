/*
 * Reads and writes the clipboard through SDL, or through a global string when the game is
 * headless.
 */
#include "platform/device/clipboard.h"

#include <SDL.h>

#include "engine/application/application.h"

namespace Platform::Clipboard {
namespace {

struct PrivateClipboard {
    std::string Text;
};

bool IsHeadless() {
    return Engine::App().Options().Mode == Engine::WindowMode::Headless;
}

}  // namespace

std::string Text() {
    if (IsHeadless()) return Engine::Global<PrivateClipboard>().Text;
    // SDL's buffer must be released with SDL_free; the returned string is copied from it before
    // that happens.
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), &SDL_free);
    return text ? text.get() : "";
}

void SetText(const std::string& text) {
    if (IsHeadless()) {
        Engine::Global<PrivateClipboard>().Text = text;
    } else {
        SDL_SetClipboardText(text.c_str());
    }
}

}  // namespace Platform::Clipboard
