/*
 * Reads the folders from the command line, runs the content build and prints its mistakes to
 * stderr. A build without mistakes ends with 0, one with mistakes with 1.
 */
#include <CLI/CLI.hpp>

#include "pack/steps.h"

// The try block spans the whole body, so an exception also ends in one printed line and the code
// 1.
int main(int argc, char** argv) try {
    std::filesystem::path source, output, code;
    CLI::App commandLine("Builds Morvane's authored content into packed assets and the download bucket",
                         "morvane-pack");
    commandLine.add_option("source", source, "The authored content")->required()->check(CLI::ExistingDirectory);
    commandLine.add_option("output", output, "Where the packed content goes")->required();
    commandLine.add_option("--code", code, "This tool's sources: changed code makes its files again");
    // The macro returns from `main` itself on bad arguments or a request for help.
    CLI11_PARSE(commandLine, argc, argv);

    const std::vector<std::string> errors = Pack::BuildContent(source, output, code);
    for (const std::string& error : errors) fmt::print(stderr, "{}\n", error);
    return errors.empty() ? 0 : 1;
} catch (const std::exception& error) {
    fmt::print(stderr, "morvane-pack: {}\n", error.what());
    return 1;
}
