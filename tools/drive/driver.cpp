/*
 * Runs one installation of the game through repeated launches on a stepped clock. Stepping and
 * waiting go through App, which launches the game if none is running and makes it current. OnLog
 * sorts logged errors into expected and unexpected, and the unexpected ones wait there until a
 * later check throws them as a Failure.
 */
#include "drive/driver.h"

#include "engine/base/text.h"

namespace Drive {

Driver::Driver() {
    Options.Application.Host = Host;
    Options.Application.DataFolder = Scratch_.Path() / "data";
    Options.Application.Log = [this](Engine::LogLevel level, std::string_view message) { OnLog(level, message); };
}

Driver::~Driver() {
    Quit();
}

Engine::Application& Driver::App() {
    if (!Game_) {
        Game_ = std::make_unique<Korvex::Game>(Options);
        // A real device does not roll the same dice at every launch.
        ++Options.Application.Seed;
    }
    // Several drivers can be alive at once, so each use makes this one's game current before
    // globals such as Engine::Scenes are asked.
    Game_->App().MakeCurrent();
    return Game_->App();
}

void Driver::Quit() {
    Game_ = nullptr;
}

void Driver::Kill() {
    namespace fs = std::filesystem;
    if (!Game_) return;
    const fs::path data = App().DataFolder();
    const fs::path snapshot = Scratch_.Path() / "killed";
    fs::copy(data, snapshot, fs::copy_options::recursive);
    Quit();
    fs::copy(snapshot, data, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // Copying back restores changed files but leaves those that quitting added. They are gathered
    // first and removed afterwards, because removing entries during the recursive iteration could
    // upset it.
    std::vector<fs::path> late;
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
        if (!fs::exists(snapshot / entry.path().lexically_relative(data))) late.push_back(entry);
    }
    for (const fs::path& path : late) fs::remove_all(path);
    fs::remove_all(snapshot);
}

void Driver::Step(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        App().Step(FrameSeconds);
        if (DrawEvery > 0 && ++StepsTaken_ % DrawEvery == 0) {
            App().DrawAndPresent();
        } else if (PoseEveryFrame) {
            App().BeforeDrawing.Raise();
        }
    }
}

void Driver::Wait(double seconds) {
    // The small allowance keeps rounding from adding a frame: 1 s at 1/30 is 30 steps even if the
    // quotient lands a hair above 30, while 0.05 s is 1.5 and becomes 2.
    Step(static_cast<int>(std::ceil(seconds / FrameSeconds - 1e-6)));
}

void Driver::StepUntil(const std::string& what, const std::function<bool()>& condition, double limit) {
    App();
    for (double waited = 0; !condition(); waited += FrameSeconds) {
        FailOnUnexpectedErrors();
        if (waited >= limit) throw Failure(fmt::format("waited {} s in vain for {}", limit, what));
        Step();
    }
}

void Driver::FailOnUnexpectedErrors() {
    if (UnexpectedErrors_.empty()) return;
    throw Failure("the game logged an error: " + Engine::Join(std::exchange(UnexpectedErrors_, {}), "\n  and: "));
}

void Driver::Finish() {
    // Quitting comes first so that errors logged on the way out count too.
    Quit();
    FailOnUnexpectedErrors();
    for (const ExpectedError& expected : std::exchange(ExpectedErrors_, {})) {
        if (!expected.Satisfied) throw Failure(fmt::format("no error containing '{}' was logged", expected.Part));
    }
}

void Driver::OnLog(Engine::LogLevel level, std::string_view message) {
    if (EchoLog) fmt::print(stderr, "{}\n", message);
    // A long playthrough logs without end, and only what is recent is ever looked at.
    if (Logged_.size() >= 2 * LoggedKept) Logged_.erase(Logged_.begin(), Logged_.end() - LoggedKept);
    Logged_.emplace_back(message);
    if (level != Engine::LogLevel::Error) return;
    bool isExpected = false;
    // There is no early exit: one message satisfies each expectation whose part it contains.
    for (ExpectedError& expected : ExpectedErrors_) {
        if (Engine::Contains(message, expected.Part)) isExpected = expected.Satisfied = true;
    }
    if (!isExpected) UnexpectedErrors_.emplace_back(message);
}

}  // namespace Drive
