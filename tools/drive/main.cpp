/*
 * Turns the command line into a driver's options, plays a script file or standard input with them,
 * and gives the outcome as the exit code. The options have to be complete before the script plays,
 * since the game launches from them once a step needs it. A failure thrown on the way is printed
 * to stderr and gives 1.
 */
#include <CLI/CLI.hpp>
#include <iostream>

#include "drive/script.h"

int main(int argc, char** argv) try {
    Drive::Driver driver;
    Engine::ApplicationOptions& application = driver.Options.Application;
    std::string script;
    std::string size = "1280x720";
    bool listSteps = false;

    CLI::App commandLine("Plays Morvane from a script, headless unless in a window", "morvane-drive");
    commandLine.add_option("script", script, "The script, or - for standard input");
    commandLine.add_option("--seed", application.Seed, "The random seed")->type_name("N");
    commandLine.add_option("--data-dir", application.DataFolder, "Keep the game's data here")->type_name("DIR");
    commandLine.add_option("--shots", driver.ShotsFolder, "Where screenshots go")->type_name("DIR");
    commandLine.add_option("--size", size, "The screen's size")->type_name("WxH");
    commandLine.add_flag("--log", driver.EchoLog, "Show the game's log");
    bool window = false;
    int drawEvery = 1;
    commandLine.add_flag("--window", window, "Play in a window on the display, drawing the frames");
    commandLine.add_option("--draw-every", drawEvery, "In a window, draw only every Nth frame")->type_name("N");
    commandLine.add_flag("--steps", listSteps, "List the steps that a script can use");
    // Set before parsing, so that it is the default and --shots can replace it.
    driver.ShotsFolder = Engine::ProgramFolder().parent_path() / "shots";
    // Returns from main by itself for --help and for arguments that do not parse.
    CLI11_PARSE(commandLine, argc, argv);

    if (listSteps) {
        for (const auto& step : Drive::AllSteps().Steps) fmt::print("{} {}\n", step.Name, step.Usage);
        return 0;
    }
    if (script.empty()) throw std::invalid_argument("Name a script; --help says more.");
    application.Size = Korvex::ParseScreenSize(size);
    if (window) {
        // A DrawEvery of 0 would draw no frames, so 0 and below become 1. Without --window it
        // stays 0, whatever --draw-every says.
        driver.DrawEvery = std::max(drawEvery, 1);
        application.Mode = Engine::WindowMode::Windowed;
    }
    script == "-" ? Drive::PlayScript(driver, std::cin, "(input)") : Drive::PlayScriptFile(driver, script);
    driver.Finish();
    return 0;
} catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return 1;
}
