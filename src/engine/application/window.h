// The window and its drawing context, owned by the application, and where each program keeps its files.
#pragma once

#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/input/input_event.h"

struct SDL_Window;

namespace Engine {

enum class WindowMode {
    /// No window, and no drawing except for screenshots.
    Headless,
    Windowed,
    Fullscreen,
};

/// The surface that the game is drawn on, with its OpenGL ES 3 context. Owned by the application; for a headless one it
/// lies off screen.
class Window {
public:
    /// Connects to the display, and throws std::runtime_error, with one line for the player, when there is none. A
    /// headless window opens at once, any other at `Open` or `StartOpening`: loading the graphics driver takes long,
    /// and the content can open and pictures decode meanwhile.
    Window(const std::string& title, Vec2i size, WindowMode mode);
    ~Window();
    Window(const Window&) = delete;

    /// Shows the window. Throws std::runtime_error, with one line for the player, when there is no OpenGL ES 3.
    void Open();
    /// Begins `Open` on another thread, which `Open` then waits for: the graphics driver loads while the content opens.
    /// Until then the window is not to be drawn on, and its size is the one asked for.
    void StartOpening();
    bool IsOpen() const { return !Opening_.joinable() && Context_ != nullptr; }

    /// Whether the screen may sleep by the system's own setting. Told to the system once the window is open.
    void SetScreenSleepAllowed(bool allowed);

    /// In pixels; before it opens, the size that it will have.
    Vec2i Size() const;
    /// As the graphics driver names the device that draws.
    std::string GraphicsDeviceName() const;
    std::vector<InputEvent> PollEvents() const;

    /// Makes the context current, and clears the picture.
    void BeginDrawing() const;
    void Present() const;

    /// Writes what has been drawn since `BeginDrawing` as a PNG.
    void SavePicture(const std::filesystem::path& file) const;

private:
    void OpenHere();
    void Close();
    Vec2 ToScreen(int x, int y) const;

    std::string Title_;
    Vec2i Size_;
    WindowMode Mode_;
    SDL_Window* Handle_ = nullptr;
    void* Context_ = nullptr;
    /// While it runs, the handle and context belong to it.
    std::thread Opening_;
    std::exception_ptr OpeningError_;
    std::optional<bool> ScreenSleepAllowed_;
};

/// Where this user's data for the named program belongs.
std::filesystem::path UserDataFolder(const std::string& program);

}  // namespace Engine
