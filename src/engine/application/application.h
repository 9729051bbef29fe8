// The application: one run of a program on the engine, and the owner of all that the run holds.
#pragma once

#include "engine/application/globals.h"
#include "engine/application/host.h"
#include "engine/application/preferences.h"
#include "engine/application/window.h"
#include "engine/async/clock.h"
#include "engine/async/event.h"
#include "engine/base/log.h"

namespace Engine {

class AssetStore;
class Scheduler;
class TypeRegistry;
class World;

struct ApplicationOptions {
    std::string Title;
    std::string Version;
    const TypeRegistry* Types = nullptr;
    /// What the content build wrote; empty to start with no assets.
    std::filesystem::path ContentFolder;
    std::filesystem::path DataFolder;
    WindowMode Mode = WindowMode::Headless;
    Vec2i Size{1920, 1080};
    uint64_t Seed = 1;
    std::shared_ptr<Engine::Host> Host = std::make_shared<SteppedHost>();
    LogSink Log;
    /// The least level that the console writes when there is no sink: a player who starts the game from a terminal
    /// sees only what went wrong.
    LogLevel ConsoleLevel = LogLevel::Warning;
};

/// One run of a program on the engine: it owns the scenes, the assets, the tasks and all other mutable global state,
/// and turns the frame loop. Headless, the same loop runs with everything but drawing, stepped by its owner.
///
/// The newest application on a thread is the current one, which the free accessors (`App`, `Time`, `Scenes`, `Assets`,
/// `Prefs`, `Global`) lead to.
class Application {
public:
    /// Throws std::runtime_error, with one line for the player, when there is no display or the content cannot be
    /// opened. The window itself opens on another thread meanwhile, and is ready as `Run` starts, so that the graphics
    /// driver loads while the content opens and the first scene is built.
    explicit Application(ApplicationOptions options);

    /// Destroys the waiting tasks without resuming them, then the scenes.
    ~Application();
    Application(const Application&) = delete;

    static Application* Current();
    void MakeCurrent();

    /// Opens the window, and runs frames in real time, drawing each, until asked to quit. Throws std::runtime_error,
    /// with one line for the player, when the window cannot be opened.
    void Run();

    /// One frame without the drawing: input, starts, updates, due tasks, animation, late updates, post-late tasks,
    /// destruction.
    void Step(double seconds);

    /// Draws the present state; a headless application does so off screen.
    void Draw();
    /// Draws it and puts it on the screen, as each frame of `Run` does.
    void DrawAndPresent();
    /// The first step of that, for drawing something else: makes the context current and clears the picture.
    void BeginDrawing();
    void SaveScreenshot(const std::filesystem::path& file);

    /// For looks that a headless game works out only when a picture is wanted.
    Event<> BeforeDrawing;

    /// The event is handled at the start of the next frame.
    void Post(InputEvent event) { Posted_.push_back(std::move(event)); }

    /// The loop ends after this frame.
    void Quit() { QuitRequested_ = true; }
    bool QuitRequested() const { return QuitRequested_; }

    /// True while the application is being taken down.
    bool IsQuitting() const { return IsQuitting_; }
    bool HasFocus() const { return HasFocus_; }

    const ApplicationOptions& Options() const { return Options_; }
    const std::filesystem::path& DataFolder() const { return Options_.DataFolder; }
    Engine::Host& Host() const { return *Options_.Host; }
    Scheduler& Tasks() const { return *Scheduler_; }

    /// In pixels.
    Vec2i ScreenSize() const { return Options_.Size; }
    /// As the graphics driver names the device that draws; empty when there is none.
    std::string GraphicsDeviceName();
    /// The window that a game with a screen shows, perhaps not yet open. Throws std::logic_error for a headless one.
    Window& ScreenWindow() const;

    /// The part of the screen that no notch or rounded corner covers.
    Rect SafeArea() const { return {{}, ScreenSize()}; }

private:
    friend Clock& Time();
    friend World& Scenes();
    friend AssetStore& Assets();
    friend Preferences& Prefs();
    friend Random& Rng();
    friend void* Detail::FindOrCreateGlobal(size_t, Detail::GlobalKind);

    struct OwnedGlobal {
        size_t Slot;
        void (*Destroy)(void*);
    };

    /// Opens the window if it is not yet open. A headless game opens its surface, off screen, only when it first
    /// needs one.
    Window& OpenWindow();
    void HandleInput();
    void HandleSystemEvent(const InputEvent& event);
    void DestroyGlobals();
    void Retire();

    ApplicationOptions Options_;
    std::unique_ptr<Window> Window_;
    Clock Clock_;
    Random Random_;
    Preferences Preferences_;
    std::unique_ptr<Scheduler> Scheduler_;
    std::unique_ptr<AssetStore> Assets_;
    std::unique_ptr<World> World_;
    std::vector<void*> GlobalsBySlot_;
    std::vector<OwnedGlobal> Globals_;
    std::vector<InputEvent> Posted_;
    bool QuitRequested_ = false;
    bool IsQuitting_ = false;
    bool HasFocus_ = true;
    bool IsPaused_ = false;
};

/// The current application. Throws std::logic_error when there is none.
Application& App();

}  // namespace Engine
