/*
 * Reads the command line into the game's options, replaces the headless defaults with what a
 * played game needs, and runs it. A standard exception on the way becomes one line on the error
 * stream and exit code 1.
 */
#include <CLI/CLI.hpp>
#include <random>

#include "app/game.h"

int main(int argc, char** argv) try {
    Korvex::GameOptions options;
    Engine::ApplicationOptions& application = options.Application;
    std::string size = "1280x720";
    bool fullscreen = false;
    bool debugLog = false;

    CLI::App commandLine("Morvane, a turn-based tactics role-playing game", "morvane");
    commandLine.set_version_flag("--version", std::string("Morvane ") + Korvex::Version());
    // The parser writes straight into the bound variables, so an option that is not given leaves
    // its default in place.
    commandLine.add_option("--data-dir", application.DataFolder, "Where saves and settings live")->type_name("DIR");
    commandLine.add_option("--cloud", options.Platform.CloudFile, "The cloud's file, which two games may share")
        ->type_name("FILE");
    commandLine.add_option("--size", size, "The window's size")->type_name("WxH");
    commandLine.add_flag("--fullscreen", fullscreen, "Fill the screen");
    commandLine.add_flag("--debug-log", debugLog,
                         "Also write what the game is doing, and the developers' traces, to the terminal");
#if MORVANE_DEVELOPMENT
    // Other builds refuse `--scene` as an unknown argument and keep the default first scene.
    commandLine.add_option("--scene", options.FirstScene, "Open a development scene")->type_name("NAME");
#endif
    // Returns from `main` here after `--help`, `--version` or a bad argument, with the parser's
    // own exit code.
    CLI11_PARSE(commandLine, argc, argv);

    // Throws on a bad size, which the handler below reports before any engine exists.
    application.Size = Korvex::ParseScreenSize(size);
    if (debugLog) application.ConsoleLevel = Engine::LogLevel::Debug;
    application.Mode = fullscreen ? Engine::WindowMode::Fullscreen : Engine::WindowMode::Windowed;
    application.Host = std::make_shared<Engine::SystemHost>();
    application.Seed = std::random_device()();
    if (application.DataFolder.empty()) application.DataFolder = Engine::UserDataFolder("morvane");

    // The temporary game lives to the end of this statement, so it lasts through `Run` and is torn
    // down before the return.
    Korvex::Game(options).App().Run();
    return 0;
} catch (const std::exception& error) {
    fmt::print(stderr, "morvane: {}\n", error.what());
    return 1;
}
