#include "engine/application/window.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <dlfcn.h>
#include <link.h>
#include <malloc.h>
#include <stb_image_write.h>

namespace Engine {
namespace {

using Kind = InputEvent::Kind;

Key ToKey(const SDL_Keysym& key) {
    switch (key.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Back;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        default:
            return Key::None;
    }
}

std::optional<InputEvent> FromWindowEvent(const SDL_WindowEvent& event, Vec2i size) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            return InputEvent{.Type = Kind::Focus, .Flag = true};
        case SDL_WINDOWEVENT_FOCUS_LOST:
            return InputEvent{.Type = Kind::Focus, .Flag = false};
        case SDL_WINDOWEVENT_MINIMIZED:
            return InputEvent{.Type = Kind::Pause, .Flag = true};
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
            return InputEvent{.Type = Kind::Pause, .Flag = false};
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            return InputEvent{.Type = Kind::Resize, .Position = size};
        default:
            return std::nullopt;
    }
}

InputEvent Pasted() {
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), &SDL_free);
    return {.Type = Kind::Text, .Text = text ? text.get() : ""};
}

/// The graphics driver is unloaded when video quits, and what it allocated is then unreachable: the leak checker would
/// report it, with no name to tell it apart from the game's own leaks. So sanitized builds keep every library that the
/// window brought in loaded until the process ends, where the checker sees that memory as still in use.
void KeepLoadedLibrariesResident() {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
    dl_iterate_phdr(
        [](dl_phdr_info* library, size_t, void*) {
            if (library->dlpi_name && *library->dlpi_name)
                dlopen(library->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
#endif
#endif
}

/// A window opened on a thread of its own leaves the graphics driver's state in that thread's own pool of the
/// allocator, a different pool at each launch in one process. Freed, those megabytes stay resident, held by a few bytes
/// still in use above them, so a game launched again and again in one process (as the drive does between trips) grew
/// by about 2 MiB a launch. Once the driver has gone, the free pages of every pool go back.
void GiveBackDriverMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

/// With no display SDL falls back on a driver that shows nothing, and reports success.
bool HasDisplay() {
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    return SDL_getenv("SDL_VIDEODRIVER") || (driver != "offscreen" && driver != "dummy");
}

}  // namespace

Window::Window(const std::string& title, Vec2i size, WindowMode mode) : Title_(title), Size_(size), Mode_(mode) {
    const bool headless = mode == WindowMode::Headless;
    if (headless) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || (!headless && !HasDisplay())) {
        Close();
        throw std::runtime_error("There is no display to open a window on.");
    }
    SDL_DisplayMode desktop{};
    if (mode == WindowMode::Fullscreen && SDL_GetDesktopDisplayMode(0, &desktop) == 0) Size_ = {desktop.w, desktop.h};
    if (!headless) return;
    try {
        Open();
    } catch (const std::runtime_error&) {
        Close();
        throw;
    }
}

void Window::Open() {
    if (!Opening_.joinable()) return OpenHere();
    Opening_.join();
    if (OpeningError_) std::rethrow_exception(std::exchange(OpeningError_, nullptr));
    SDL_GL_MakeCurrent(Handle_, Context_);
    if (ScreenSleepAllowed_) SetScreenSleepAllowed(*ScreenSleepAllowed_);
}

void Window::StartOpening() {
    if (IsOpen() || Opening_.joinable()) return;
    Opening_ = std::thread([this] {
        try {
            OpenHere();
            // A context is current on one thread at a time, and the frame loop's thread takes it.
            SDL_GL_MakeCurrent(Handle_, nullptr);
        } catch (...) {
            OpeningError_ = std::current_exception();
        }
    });
}

void Window::SetScreenSleepAllowed(bool allowed) {
    ScreenSleepAllowed_ = allowed;
    if (Opening_.joinable()) return;
    allowed ? SDL_EnableScreenSaver() : SDL_DisableScreenSaver();
}

void Window::OpenHere() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_STENCIL_SIZE}) {
        SDL_GL_SetAttribute(channel, 8);
    }
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (Mode_ == WindowMode::Fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    Handle_ = SDL_CreateWindow(Title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Size_.x, Size_.y, flags);
    Context_ = Handle_ ? SDL_GL_CreateContext(Handle_) : nullptr;
    if (!Context_) {
        const std::string reason = SDL_GetError();
        if (Handle_) SDL_DestroyWindow(std::exchange(Handle_, nullptr));
        throw std::runtime_error("Cannot open an OpenGL ES 3 window: " + reason);
    }
    if (Mode_ != WindowMode::Headless) SDL_GL_SetSwapInterval(1);
    KeepLoadedLibrariesResident();
}

Window::~Window() {
    Close();
}

void Window::Close() {
    if (Opening_.joinable()) Opening_.join();
    if (Context_) SDL_GL_DeleteContext(Context_);
    if (Handle_) SDL_DestroyWindow(Handle_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (Mode_ != WindowMode::Headless) GiveBackDriverMemory();
}

std::string Window::GraphicsDeviceName() const {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

Vec2i Window::Size() const {
    if (Opening_.joinable() || !Handle_) return Size_;
    Vec2i size;
    SDL_GL_GetDrawableSize(Handle_, &size.x, &size.y);
    return size;
}

Vec2 Window::ToScreen(int x, int y) const {
    Vec2i points;
    SDL_GetWindowSize(Handle_, &points.x, &points.y);
    return Vec2(x, points.y - y) * Vec2(Size()) / Vec2(glm::max(points, 1));
}

std::vector<InputEvent> Window::PollEvents() const {
    std::vector<InputEvent> events;
    // SDL reports the first finger as the left mouse button too, so touches need no case of their own.
    for (SDL_Event event; SDL_PollEvent(&event);) {
        switch (event.type) {
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (event.button.button != SDL_BUTTON_LEFT) break;
                events.push_back({.Type = event.button.state == SDL_PRESSED ? Kind::PointerDown : Kind::PointerUp,
                                  .Position = ToScreen(event.button.x, event.button.y),
                                  .Seconds = event.button.timestamp / 1000.0});
                break;
            case SDL_MOUSEMOTION:
                events.push_back({Kind::PointerMove, ToScreen(event.motion.x, event.motion.y)});
                break;
            case SDL_MOUSEWHEEL:
                events.push_back({Kind::Wheel, ToScreen(event.wheel.mouseX, event.wheel.mouseY),
                                  Vec2(event.wheel.preciseX, event.wheel.preciseY)});
                break;
            case SDL_KEYDOWN:
                if (event.key.keysym.sym == SDLK_v && event.key.keysym.mod & KMOD_CTRL) events.push_back(Pasted());
                if (const Key key = ToKey(event.key.keysym);
                    key != Key::None && !(key == Key::Back && event.key.repeat)) {
                    events.push_back({.Type = Kind::Key, .Pressed = key});
                }
                break;
            case SDL_TEXTINPUT:
                events.push_back({.Type = Kind::Text, .Text = event.text.text});
                break;
            case SDL_WINDOWEVENT:
                if (const auto translated = FromWindowEvent(event.window, Size())) events.push_back(*translated);
                break;
            case SDL_APP_LOWMEMORY:
                events.push_back({Kind::LowMemory});
                break;
            case SDL_QUIT:
                events.push_back({Kind::Quit});
                break;
            default:
                break;
        }
    }
    return events;
}

void Window::BeginDrawing() const {
    SDL_GL_MakeCurrent(Handle_, Context_);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, Size().x, Size().y);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void Window::Present() const {
    SDL_GL_SwapWindow(Handle_);
}

void Window::SavePicture(const std::filesystem::path& file) const {
    const Vec2i size = Size();
    std::vector<glm::u8vec4> pixels(static_cast<size_t>(size.x) * size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());

    std::vector<glm::u8vec3> topDown;
    topDown.reserve(pixels.size());
    for (int row = size.y - 1; row >= 0; --row) {
        for (int column = 0; column < size.x; ++column) topDown.emplace_back(pixels[row * size.x + column]);
    }
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    if (!stbi_write_png(file.c_str(), size.x, size.y, 3, topDown.data(), size.x * 3)) {
        throw std::runtime_error("Cannot write " + file.string());
    }
}

std::filesystem::path UserDataFolder(const std::string& program) {
    const std::unique_ptr<char, decltype(&SDL_free)> folder(SDL_GetPrefPath("", program.c_str()), &SDL_free);
    if (!folder) throw std::runtime_error(std::string("There is no folder for saved data: ") + SDL_GetError());
    return folder.get();
}

}  // namespace Engine
