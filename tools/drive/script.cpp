/*
 * Plays scripts line by line: each line is split into words, matched to a step in the table, and
 * run with the words that remain. A step may itself play a script, so these calls nest. A failure
 * gains the place of each line it passes on the way out, but the game's state only once, at the
 * innermost.
 */
#include "drive/script.h"

#include <fstream>
#include <iomanip>
#include <sstream>

#include "engine/base/text.h"

namespace Drive {
namespace {

/// Already carries the state of the game, which an including script must not add again.
class ReportedFailure : public Failure {
public:
    using Failure::Failure;
};

// A # starts a comment only where a word would begin: tap a#b # why gives the words tap and a#b,
// and a quoted "#1" stays a word.
std::deque<std::string> SplitWords(const std::string& line) {
    std::deque<std::string> words;
    std::istringstream stream(line);
    for (std::string word; stream >> std::ws && stream.peek() != '#' && stream >> std::quoted(word);)
        words.push_back(word);
    return words;
}

void PlayLine(Driver& driver, std::deque<std::string> words, const std::filesystem::path& folder) {
    const StepTable::Step* best = nullptr;
    size_t bestLength = 0;
    for (const StepTable::Step& step : AllSteps().Steps) {
        const std::vector<std::string> name = Engine::Split(step.Name, ' ');
        // Only a strictly longer name replaces the best so far: with steps named tap and tap
        // field, the line tap field 3,4 runs the second with 3,4 left over, in whichever order
        // they were added. The size check also keeps std::equal within the words.
        if (name.size() <= bestLength || name.size() > words.size()) continue;
        if (!std::equal(name.begin(), name.end(), words.begin())) continue;
        best = &step;
        bestLength = name.size();
    }
    if (!best) throw Failure("there is no such step; --steps lists them");

    words.erase(words.begin(), words.begin() + static_cast<ptrdiff_t>(bestLength));
    Arguments arguments(std::move(words), folder);
    // Makes this driver's game current for the step, without launching one that is not running.
    if (driver.IsRunning()) driver.App();
    best->Run(driver, arguments);
    if (!arguments.IsEmpty()) throw Failure(fmt::format("too many words for: {} {}", best->Name, best->Usage));
    driver.FailOnUnexpectedErrors();
}

std::string DescribeGame(Driver& driver) {
    std::string description;
    for (const auto& reporter : AllSteps().Reporters) {
        if (driver.IsRunning()) description += "\n  " + reporter(driver);
    }
    return description;
}

}  // namespace

std::string Arguments::Word() {
    if (Words_.empty()) throw Failure("the step needs more words; --steps shows which");
    std::string word = std::move(Words_.front());
    Words_.pop_front();
    return word;
}

double Arguments::Number() {
    const std::string word = Word();
    if (const std::optional<double> number = Engine::ParseDouble(word)) return *number;
    throw Failure(fmt::format("'{}' is not a number", word));
}

int Arguments::Integer() {
    const std::string word = Word();
    if (const std::optional<int> number = Engine::ParseInt(word)) return *number;
    throw Failure(fmt::format("'{}' is not a whole number", word));
}

bool Arguments::Accept(std::string_view word) {
    // A word that differs stays in place, so a step can try one optional word after another.
    if (Words_.empty() || Words_.front() != word) return false;
    Words_.pop_front();
    return true;
}

void PlayScript(Driver& driver, std::istream& script, const std::filesystem::path& name) {
    int number = 0;
    for (std::string line; std::getline(script, line);) {
        const std::string place = fmt::format("{}:{}: {}", name.string(), ++number, Engine::Trim(line));
        try {
            if (auto words = SplitWords(line); !words.empty()) PlayLine(driver, std::move(words), name.parent_path());
        } catch (const ReportedFailure& failure) {
            // This handler has to stand before the one for std::exception, which would also catch
            // a ReportedFailure and describe the game a second time.
            throw ReportedFailure(place + "\n" + failure.what());
        } catch (const std::exception& error) {
            throw ReportedFailure(place + "\n  " + error.what() + DescribeGame(driver));
        }
    }
}

void PlayScriptFile(Driver& driver, const std::filesystem::path& file) {
    std::ifstream script(file);
    if (!script) throw Failure("cannot read " + file.string());
    PlayScript(driver, script, file);
}

void Play(Driver& driver, const std::string& lines) {
    std::istringstream script(lines);
    // The name has no parent folder, so steps played this way get an empty ScriptFolder.
    PlayScript(driver, script, "(inline)");
}

}  // namespace Drive
