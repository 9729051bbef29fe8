// Playthrough scripts: one step a line, words separated by blanks, "quoted text" as one word, # for comments.
#pragma once

#include <deque>

#include "drive/driver.h"

namespace Drive {

/// The words of a line that follow the step's name. A step takes them in order; a missing one is a failure, and so is
/// one left over.
class Arguments {
public:
    Arguments(std::deque<std::string> words, std::filesystem::path scriptFolder)
        : ScriptFolder(std::move(scriptFolder)), Words_(std::move(words)) {}

    bool IsEmpty() const { return Words_.empty(); }
    std::string Word();
    double Number();
    int Integer();

    /// Takes the next word if it is `word`.
    bool Accept(std::string_view word);

    /// The seconds of an optional "within N".
    double Limit() { return Accept("within") ? Number() : Driver::DefaultWaitLimit; }

    const std::filesystem::path ScriptFolder;

private:
    std::deque<std::string> Words_;
};

/// The steps that scripts can use. Each file under steps/ adds those of one topic.
class StepTable {
public:
    struct Step {
        std::string Name;
        std::string Usage;
        std::function<void(Driver&, Arguments&)> Run;
    };

    /// `name` is one or more words; the longest name that a line starts with is the one that runs.
    void Add(std::string name, std::string usage, std::function<void(Driver&, Arguments&)> run) {
        Steps.push_back({std::move(name), std::move(usage), std::move(run)});
    }

    std::vector<Step> Steps;

    /// Each describes something about the running game, for the report of a failure.
    std::vector<std::function<std::string(Driver&)>> Reporters;
};

const StepTable& AllSteps();

/// Throws `Failure` with the file, the line, the reason and the state of the game.
void PlayScript(Driver& driver, std::istream& script, const std::filesystem::path& name);
void PlayScriptFile(Driver& driver, const std::filesystem::path& file);

/// Plays lines that are written in code.
void Play(Driver& driver, const std::string& lines);

}  // namespace Drive
