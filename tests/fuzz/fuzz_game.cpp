#include "fuzz/fuzz_game.h"

#include "app/game.h"
#include "engine/base/files.h"

namespace Fuzz {

void LaunchGame() {
    static const Engine::TemporaryFolder folder;
    // Never ended: the fuzzer leaves by exit(), with other statics still needing the application.
    static Korvex::Game* const game = [] {
        Korvex::GameOptions options;
        options.FirstScene = "";
        options.Application.DataFolder = folder.Path();
        options.Application.Log = [](Engine::LogLevel, std::string_view) {};
        return new Korvex::Game(options);
    }();
    game->App().MakeCurrent();
}

}  // namespace Fuzz
