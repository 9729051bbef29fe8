#pragma once

#include "engine/application/application.h"
#include "platform/services.h"

namespace Korvex {

struct GameOptions {
    /// The game's own title, version, classes and content, headless on a stepped clock.
    GameOptions();

    Engine::ApplicationOptions Application;
    Platform::Options Platform;
    /// Empty to launch with no scene.
    std::string FirstScene = "Boot";
};

/// One launch of Morvane: the engine, the platform services and the first scene. The game's program, the scripted
/// player, the tests and the benchmarks all start it this way.
class Game {
public:
    explicit Game(const GameOptions& options);

    Engine::Application& App() { return Application_; }

private:
    Engine::Application Application_;
};

const char* Version();

/// Reads "1280x720". Throws std::invalid_argument on anything else.
Engine::Vec2i ParseScreenSize(std::string_view text);

}  // namespace Korvex
