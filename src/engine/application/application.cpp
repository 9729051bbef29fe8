/*
 * Brings up one run of the engine, turns its frames and takes it down again. Each pass of the loop
 * queues the window's events, steps the simulation by the real time elapsed, draws unless paused
 * and sleeps off the rest of the frame. A list per thread holds the live applications, and the
 * free accessors reach their state through its last entry, so stepping, opening the window and
 * teardown begin by making their own application current. Lazily made globals live in numbered
 * slots and are destroyed after the scenes and assets.
 */
#include "engine/application/application.h"

#include <malloc.h>

#include <atomic>
#include <ctime>
#include <stdexcept>

#include "engine/application/device_power.h"
#include "engine/assets/asset_store.h"
#include "engine/async/scheduler.h"
#include "engine/audio/audio_source.h"
#include "engine/input/input_system.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/drawing.h"
#include "engine/scene/world.h"
#include "engine/ui/drawing/painter.h"

namespace Engine {
namespace {

/// The applications alive on this thread; the last is the current one.
thread_local std::vector<Application*> applications;

/// Unlike std::chrono::steady_clock this goes on while the machine sleeps.
double SecondsSinceBoot() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

/// Big blocks, such as a decoded picture that goes once the graphics card has it, are mapped on their own and given
/// back to the system when freed. Left to itself the allocator raises this bound to the largest block freed, and every
/// later picture of that size stays in the heap after it is gone.
void KeepBigBlocksMapped() {
    constexpr int Bound = 128 * 1024;
    // Setting the threshold by hand also turns off glibc's automatic raising of it.
    mallopt(M_MMAP_THRESHOLD, Bound);
}

}  // namespace

Application::Application(ApplicationOptions options)
    : Options_(std::move(options)),
      Random_(Options_.Seed),
      Scheduler_(std::make_unique<Scheduler>()),
      Assets_(std::make_unique<AssetStore>()),
      World_(std::make_unique<World>()) {
    if (Options_.Mode != WindowMode::Headless) {
        KeepBigBlocksMapped();
        Window_ = std::make_unique<Window>(Options_.Title, Options_.Size, Options_.Mode);
        // A fullscreen window takes the desktop's size, so the size asked for is replaced before
        // anything reads it.
        Options_.Size = Window_->Size();
        Window_->StartOpening();
    }
    if (!Options_.ContentFolder.empty()) Assets_->Open(Options_.ContentFolder);
    std::filesystem::create_directories(Options_.DataFolder);
    MakeCurrent();
    Preferences_.Open(Options_.DataFolder / Preferences::FileName);
}

Application::~Application() {
    MakeCurrent();
    if (Window_ && Window_->IsOpen()) Window_->BeginDrawing();
    World_->NotifyQuit();
    // Quit callbacks above still see IsQuitting() false; the destruction callbacks below see it
    // true.
    IsQuitting_ = true;
    Scheduler_->DestroyTasks();
    World_->DestroyAll();
    // The last callbacks of components may have started more.
    Scheduler_->DestroyTasks();
    Assets_->ReleaseAll();
    DestroyGlobals();
    Scheduler_->DestroyTasks();
    // Comes last, because callbacks and destructors above may still call App() and must reach this
    // application.
    Retire();
}

Application* Application::Current() {
    return applications.empty() ? nullptr : applications.back();
}

void Application::MakeCurrent() {
    if (Current() == this) return;
    // Erasing first keeps each application in the list once: with [A, B], A becoming current gives
    // [B, A], and B is current again when A retires.
    Retire();
    applications.push_back(this);
}

void Application::Retire() {
    std::erase(applications, this);
}

void Application::Run() {
    OpenWindow();
    double frameStart = SecondsSinceBoot();
    while (!QuitRequested_) {
        for (InputEvent& event : Window_->PollEvents()) Post(std::move(event));
        const double now = SecondsSinceBoot();
        // The exchange stores the new start and yields the old one: from 10.000 to 10.016, the
        // step is 0.016 seconds.
        Step(now - std::exchange(frameStart, now));
        if (!IsPaused_) DrawAndPresent();
        // At 60 frames a second, a frame that took 4 ms leaves about 12.7 ms to sleep. A late
        // frame gives a negative value, which does not sleep. A target of zero or less counts as
        // 1.
        const double spare = frameStart + 1.0 / std::max(Clock_.TargetFrameRate, 1) - SecondsSinceBoot();
        std::this_thread::sleep_for(std::chrono::duration<double>(spare));
    }
}

void Application::Step(double seconds) {
    MakeCurrent();
    // Host time and frame clock move before any game code runs, so input and updates see this
    // frame's time.
    Options_.Host->Advance(seconds);
    Clock_.Advance(seconds);
    Scheduler_->BeginFrame();

    HandleInput();
    World_->RunUpdate();
    Scheduler_->Run(WaitPhase::Update);
    World_->RunAnimation();
    World_->RunLateUpdate();
    Scheduler_->Run(WaitPhase::PostLate);
    World_->RunDestruction();
    Audio().Update(static_cast<float>(seconds));
    RectTransform::FlushLayouts();
}

Window& Application::OpenWindow() {
    MakeCurrent();
    if (!Window_) Window_ = std::make_unique<Window>(Options_.Title, Options_.Size, WindowMode::Headless);
    if (!Window_->IsOpen()) {
        Window_->Open();
        Options_.Size = Window_->Size();
    }
    return *Window_;
}

Window& Application::ScreenWindow() const {
    // The mode is tested as well, since a headless game that has drawn owns an off-screen Window_.
    if (Options_.Mode == WindowMode::Headless || !Window_) throw std::logic_error("A headless game has no window");
    return *Window_;
}

std::string Application::GraphicsDeviceName() {
    try {
        return OpenWindow().GraphicsDeviceName();
    } catch (const std::runtime_error&) {
        // With no graphics at all there is no device to name.
        return {};
    }
}

void Application::BeginDrawing() {
    OpenWindow();
    // Listeners run before the clear, so a framebuffer or viewport they leave set is reset by the
    // next call.
    BeforeDrawing.Raise();
    Window_->BeginDrawing();
}

void Application::Draw() {
    BeginDrawing();
    Painter interface;
    // The callback keeps the painted interface, so the same result that answered whether the
    // screen is covered is drawn over the cameras' picture below.
    DrawCameras([&interface] {
        interface = PaintInterface();
        return interface.CoversScreen;
    });
    DrawInterface(interface);
}

void Application::DrawAndPresent() {
    Draw();
    Window_->Present();
}

void Application::SaveScreenshot(const std::filesystem::path& file) {
    Draw();
    // The picture is read from the back buffer, whose content is no longer defined after a swap,
    // so nothing is presented here.
    Window_->SavePicture(file);
}

void Application::HandleInput() {
    // Taking the whole queue lets handlers post events during the loop; those wait for the next
    // frame.
    const std::vector<InputEvent> events = std::exchange(Posted_, {});
    for (const InputEvent& event : events) HandleSystemEvent(event);
    Input().Process(events);
}

void Application::HandleSystemEvent(const InputEvent& event) {
    using Kind = InputEvent::Kind;
    // The exchange updates the flag before the notice goes out and compares it with the old value,
    // so a repeated focus or pause event notifies nobody.
    if (event.Type == Kind::Focus && std::exchange(HasFocus_, event.Flag) != event.Flag)
        World_->NotifyFocus(event.Flag);
    if (event.Type == Kind::Pause && std::exchange(IsPaused_, event.Flag) != event.Flag)
        World_->NotifyPause(event.Flag);
    if (event.Type == Kind::Resize) Options_.Size = glm::max(Vec2i(event.Position), 1);
    if (event.Type == Kind::LowMemory) LowMemory().Raise();
    if (event.Type == Kind::Quit) Quit();
}

void Application::DestroyGlobals() {
    while (!Globals_.empty()) {
        // Copied and popped before the call, because a destructor may create another global; that
        // one lands at the end of the list and is destroyed next. The slot is cleared only
        // afterwards, so a global that looks itself up while dying finds itself.
        const OwnedGlobal last = Globals_.back();
        Globals_.pop_back();
        last.Destroy(GlobalsBySlot_[last.Slot]);
        GlobalsBySlot_[last.Slot] = nullptr;
    }
}

size_t Detail::NextGlobalSlot() {
    static std::atomic<size_t> next;
    // Slots are numbered across the process, so a type has the same slot in every application; the
    // counter is atomic because threads may each run their own.
    return next++;
}

void* Detail::FindOrCreateGlobal(size_t slot, GlobalKind kind) {
    Application& application = App();
    if (slot >= application.GlobalsBySlot_.size()) application.GlobalsBySlot_.resize(slot + 1);
    if (!application.GlobalsBySlot_[slot]) {
        // The constructor may ask for other globals, which can resize the table, so the slot is
        // indexed afresh afterwards. Those others are recorded first and therefore destroyed later
        // than this one.
        void* global = kind.Create();
        application.GlobalsBySlot_[slot] = global;
        application.Globals_.push_back({slot, kind.Destroy});
    }
    return application.GlobalsBySlot_[slot];
}

Application& App() {
    Application* application = Application::Current();
    if (!application) throw std::logic_error("No application is running");
    return *application;
}

Scheduler* Scheduler::Current() {
    // Gives null where App() would throw, so callers can ask without an application.
    return applications.empty() ? nullptr : &applications.back()->Tasks();
}

Clock& Time() {
    return App().Clock_;
}
World& Scenes() {
    return *App().World_;
}
AssetStore& Assets() {
    return *App().Assets_;
}
Preferences& Prefs() {
    return App().Preferences_;
}
Random& Rng() {
    return App().Random_;
}
const TypeRegistry& Types() {
    // The options must have named a registry, as their default is null.
    return *App().Options().Types;
}

}  // namespace Engine
