/*
 * Turns launch options into a running engine with its platform services and first scene, and reads
 * window sizes from text.
 */
#include "app/game.h"

#include "app/game_types.h"
#include "engine/base/files.h"
#include "engine/base/text.h"
#include "engine/scene/world.h"

namespace Korvex {

// The content folder stands beside the program's folder, not in it: a program in `morvane/bin`
// reads `morvane/content`.
GameOptions::GameOptions()
    : Application{.Title = "Morvane",
                  .Version = Version(),
                  .Types = &GameTypes(),
                  .ContentFolder = Engine::ProgramFolder().parent_path() / "content"} {}

// The order matters: the engine is built in the initialiser list, then the services are
// configured, and the scene that may use both is loaded last.
Game::Game(const GameOptions& options) : Application_(options.Application) {
    Platform::Configure(options.Platform);
    if (!options.FirstScene.empty()) Engine::Scenes().LoadScene(options.FirstScene);
}

const char* Version() {
    return MORVANE_VERSION;
}

Engine::Vec2i ParseScreenSize(std::string_view text) {
    constexpr int smallest = 160;
    constexpr int largest = 8192;
    const std::vector<std::string> parts = Engine::Split(text, 'x');
    const Engine::Vec2i size(Engine::ParseInt(parts.front()).value_or(0), Engine::ParseInt(parts.back()).value_or(0));
    // A part that is not a number has become 0 and fails the lower bound. The count is checked as
    // well, because the first and last parts of "1280x5x720" would pass alone. Both bounds are
    // themselves allowed.
    if (parts.size() != 2 || std::min(size.x, size.y) < smallest || std::max(size.x, size.y) > largest) {
        throw std::invalid_argument(fmt::format("'{}' is not a size such as 1280x720", text));
    }
    return size;
}

}  // namespace Korvex
