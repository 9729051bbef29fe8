#pragma once

#include <typeindex>

#include "app/game.h"
#include "engine/async/task.h"
#include "engine/base/files.h"

namespace Drive {

/// What was expected did not happen.
class Failure : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

/// One installation of the game, played headless on a stepped clock. It outlives the launches, as a device would.
/// Scripts, tests and benchmarks all drive the game through it.
class Driver {
public:
    /// In seconds of game time.
    static constexpr double DefaultWaitLimit = 30.0;

    Driver();
    ~Driver();
    Driver(const Driver&) = delete;

    /// Launches the game unless it is running.
    Engine::Application& App();
    bool IsRunning() const { return Game_ != nullptr; }
    void Quit();

    /// Ends the game with no warning: whatever it writes while quitting is lost.
    void Kill();

    void Step(int frames = 1);
    void Wait(double seconds);

    /// Steps until `condition` holds. Fails, naming `what`, when the limit has passed or an unexpected error is logged.
    void StepUntil(const std::string& what, const std::function<bool()>& condition, double limit = DefaultWaitLimit);

    template <class T>
    T Await(Engine::Task<T> task, double limit = DefaultWaitLimit) {
        StepUntil("a task to end", [&task] { return task.IsCompleted(); }, limit);
        return task.Result();
    }

    /// From now on errors that contain `part` are in order, and at least one must come.
    void ExpectError(std::string part) { ExpectedErrors_.push_back({std::move(part)}); }

    /// The same, but none need come.
    void AllowError(std::string part) { ExpectedErrors_.push_back({std::move(part), true}); }

    void FailOnUnexpectedErrors();

    /// Quits, and fails on any unexpected or missing error.
    void Finish();

    /// The messages of every level, oldest first: at least the last `LoggedKept`.
    const std::vector<std::string>& Logged() const { return Logged_; }
    static constexpr size_t LoggedKept = 2000;

    /// One `T` per driver, for steps that keep something across launches.
    template <class T>
    T& Keep() {
        std::shared_ptr<void>& kept = Kept_[typeid(T)];
        if (!kept) kept = std::make_shared<T>();
        return *static_cast<T*>(kept.get());
    }

    const std::shared_ptr<Engine::SteppedHost> Host = std::make_shared<Engine::SteppedHost>();

    /// For the next launch. The data folder is a temporary one unless it is set.
    Korvex::GameOptions Options;
    double FrameSeconds = 1.0 / 30.0;
    /// In a window, every this many frames is drawn and shown; none are when 0, as headless, but screenshots.
    int DrawEvery = 0;
    /// Headless, whether each frame's figures take the pose that a drawn frame would show them in. Headless figures
    /// are posed only when a frame is drawn, so what is laid beside them is otherwise laid beside an older pose.
    bool PoseEveryFrame = false;
    std::filesystem::path ShotsFolder = "shots";
    /// Begins the name of every screenshot, so that two scripts that play the same steps keep their shots apart.
    std::string ShotPrefix;
    std::filesystem::path ShotFile(const std::string& name) const { return ShotsFolder / (ShotPrefix + name + ".png"); }
    bool EchoLog = false;

private:
    struct ExpectedError {
        std::string Part;
        bool Satisfied = false;
    };

    void OnLog(Engine::LogLevel level, std::string_view message);

    Engine::TemporaryFolder Scratch_;
    std::map<std::type_index, std::shared_ptr<void>> Kept_;
    std::vector<ExpectedError> ExpectedErrors_;
    std::vector<std::string> UnexpectedErrors_;
    std::vector<std::string> Logged_;
    std::unique_ptr<Korvex::Game> Game_;
    int64_t StepsTaken_ = 0;
};

}  // namespace Drive
