#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace gradijent::test {

// One gradijent-cli command of a race on the stored tasks of a directory, with the times
// the test saw it start and end: its real run lies within them.
struct RaceCommand {
    enum class Op { Save, Change, Delete };
    enum class Outcome { Succeeded, Refused, Killed };

    Op op = Op::Save;
    std::string name;
    std::string field; // the option a change gives ("--x0"); empty for save and delete
    std::string value; // written by this command only, to every field it writes
    std::chrono::steady_clock::time_point start;
    std::chrono::steady_clock::time_point end;
    Outcome outcome = Outcome::Refused;

    std::vector<std::string> Args() const;
    bool Writes(const std::string& option) const;
    // The command may have changed the stored tasks: it succeeded or was killed.
    bool MayHaveActed() const { return outcome != Outcome::Refused; }
    std::string Describe() const;
};

// How many rounds a race runs: all those planned, unless a slow machine (a sanitizer
// build, a loaded machine) has used up the time budget after the minimum, so that the
// test stays well under a minute.
class RoundBudget {
  public:
    RoundBudget(int planned, int minimum, std::chrono::seconds budget)
        : planned_(planned), minimum_(minimum),
          deadline_(std::chrono::steady_clock::now() + budget) {}
    // True when another round is to run; counts it.
    bool Next() {
        if (done_ >= planned_ ||
            (done_ >= minimum_ && std::chrono::steady_clock::now() > deadline_)) {
            return false;
        }
        ++done_;
        return true;
    }
    int Done() const { return done_; }

  private:
    int planned_;
    int minimum_;
    std::chrono::steady_clock::time_point deadline_;
    int done_ = 0;
};

// The options of the stored fields, in the order of a task file.
extern const std::vector<std::string> kFieldOptions;

// How often each command comes; the rest are deletes.
struct CommandMix {
    int savePercent = 25;
    int changePercent = 60;
};

// A save, a change of one field or a delete of one of the names; id makes its value
// unique.
RaceCommand RandomCommand(std::mt19937& random, const std::vector<std::string>& names, int id,
                          CommandMix mix = {});

// Starts gradijent-cli with the arguments in the directory, its output thrown away.
pid_t StartCli(const std::vector<std::string>& args, const std::filesystem::path& directory);
RaceCommand::Outcome OutcomeOf(int waitStatus);

// The files of the directory against one another: the index can be read and names each
// of the names at most once, every listed task has its file and it reads as a task,
// every task file is listed, and no change is left half done. "" or what is wrong.
std::string CheckStoredFiles(const std::filesystem::path& directory,
                             const std::vector<std::string>& names);

// The stored tasks against the commands: a success that no command seen later can have
// undone is visible (a saved or changed field keeps its value, a deleted task stays
// gone), and every stored value comes from a command that may have acted. "" or what
// is wrong.
std::string CheckCommandsVisible(const std::filesystem::path& directory,
                                 const std::vector<RaceCommand>& log);

} // namespace gradijent::test
