// Several gradijent-cli processes saving, changing and deleting the same few tasks at
// once, and the same with processes killed in the middle: afterwards every listed task
// has its file, every task file is listed and reads as a task, and every reported
// success is there unless a command that may have come later undid it.
#include "cli_directory.hpp"
#include "storage_races.hpp"

#include "storage/pending_change.hpp"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <map>
#include <thread>

namespace gradijent {
namespace {

using test::CheckCommandsVisible;
using test::CheckStoredFiles;
using test::RaceCommand;
using Clock = std::chrono::steady_clock;

const std::vector<std::string> kNames = {"1", "2", "3"};
const std::chrono::seconds kBudget(15);

class StorageRaces : public test::CliDirectory {
  protected:
    // Runs the commands to their end, all at once, and notes each outcome.
    void RunTogether(std::vector<RaceCommand>& commands) {
        std::map<pid_t, RaceCommand*> running;
        for (RaceCommand& command : commands) {
            command.start = Clock::now();
            running[test::StartCli(command.Args(), dir_)] = &command;
        }
        for (auto& [pid, command] : running) {
            int status = 0;
            ::waitpid(pid, &status, 0);
            command->end = Clock::now();
            command->outcome = test::OutcomeOf(status);
        }
    }

    std::string Check(const std::vector<RaceCommand>& log) {
        std::string failure = CheckStoredFiles(dir_, kNames);
        if (failure.empty()) {
            failure = CheckCommandsVisible(dir_, log);
        }
        return failure;
    }

    std::mt19937 random_{20261215};
    int nextId_ = 0;
};

// Item by item, the two races that once lost a change.
TEST_F(StorageRaces, TwoChangesAtOnceKeepBothFields) {
    ASSERT_EQ(Run({"save", "U", "--objective", "X", "--constraint", "X<=1", "--x0", "0", "--y0",
                   "0", "--accuracy", "1", "--constant", "1"})
                  .status,
              0);
    test::RoundBudget rounds(20, 3, kBudget);
    while (rounds.Next()) {
        const int round = rounds.Done();
        const std::string value = std::to_string(round);
        std::vector<RaceCommand> both(2);
        for (int i = 0; i < 2; ++i) {
            both[i].op = RaceCommand::Op::Change;
            both[i].name = "U";
            both[i].field = i == 0 ? "--x0" : "--y0";
            both[i].value = value;
        }
        RunTogether(both);
        ASSERT_EQ(both[0].outcome, RaceCommand::Outcome::Succeeded) << "round " << round;
        ASSERT_EQ(both[1].outcome, RaceCommand::Outcome::Succeeded) << "round " << round;
        const std::string shown = Run({"show", "U"}).out;
        ASSERT_NE(shown.find("poctacx: " + value + "\npoctacy: " + value + "\n"), std::string::npos)
            << "round " << round << " lost a change:\n"
            << shown;
    }
    std::cout << "rounds " << rounds.Done() << "\n";
}

TEST_F(StorageRaces, AChangeRacingADeleteNeverBringsTheTaskBack) {
    test::RoundBudget rounds(20, 3, kBudget);
    while (rounds.Next()) {
        const int round = rounds.Done();
        std::vector<RaceCommand> save(1);
        save[0].name = "U";
        save[0].value = std::string("s").append(std::to_string(round));
        RunTogether(save);
        ASSERT_EQ(save[0].outcome, RaceCommand::Outcome::Succeeded) << "round " << round;
        std::vector<RaceCommand> pair(2);
        pair[0].op = RaceCommand::Op::Change;
        pair[0].field = "--x0";
        pair[1].op = RaceCommand::Op::Delete;
        for (RaceCommand& command : pair) {
            command.name = "U";
            command.value = std::string("c").append(std::to_string(round));
        }
        RunTogether(pair);
        ASSERT_EQ(pair[1].outcome, RaceCommand::Outcome::Succeeded) << "round " << round;
        const std::string failure = CheckStoredFiles(dir_, {"U"});
        ASSERT_EQ(failure, "") << "round " << round;
        ASSERT_FALSE(std::filesystem::exists(dir_ / "zadU.txt")) << "round " << round;
    }
    std::cout << "rounds " << rounds.Done() << "\n";
}

// Rounds of four processes, each running two random commands one after another.
TEST_F(StorageRaces, ProcessesSavingChangingAndDeletingAtOnceLoseNothing) {
    constexpr int kProcesses = 4;
    constexpr int kCommandsEach = 2;
    std::vector<RaceCommand> log;
    int succeeded = 0;
    test::RoundBudget rounds(20, 3, kBudget);
    while (rounds.Next()) {
        const int round = rounds.Done();
        std::vector<std::vector<RaceCommand>> queues(kProcesses);
        for (auto& queue : queues) {
            for (int i = 0; i < kCommandsEach; ++i) {
                queue.push_back(test::RandomCommand(random_, kNames, ++nextId_));
            }
        }
        std::map<pid_t, std::pair<int, int>> running; // process -> queue, place
        const auto start = [&](int queue, int place) {
            RaceCommand& command = queues[queue][place];
            command.start = Clock::now();
            running[test::StartCli(command.Args(), dir_)] = {queue, place};
        };
        for (int queue = 0; queue < kProcesses; ++queue) {
            start(queue, 0);
        }
        while (!running.empty()) {
            int status = 0;
            const pid_t pid = ::waitpid(-1, &status, 0);
            ASSERT_GT(pid, 0);
            const auto [queue, place] = running.at(pid);
            running.erase(pid);
            RaceCommand& command = queues[queue][place];
            command.end = Clock::now();
            command.outcome = test::OutcomeOf(status);
            if (place + 1 < kCommandsEach) {
                start(queue, place + 1);
            }
        }
        for (const auto& queue : queues) {
            for (const RaceCommand& command : queue) {
                succeeded += command.outcome == RaceCommand::Outcome::Succeeded ? 1 : 0;
                log.push_back(command);
            }
        }
        ASSERT_EQ(Check(log), "") << "after round " << round;
    }
    std::cout << "rounds " << rounds.Done() << ", commands " << log.size() << ", succeeded "
              << succeeded << "\n";
    // Saves of taken names and changes of deleted tasks are refused, but not all.
    EXPECT_GT(succeeded, 0);
}

// Rounds of four random commands started at once, each killed with SIGKILL at a random
// time; then one list, which repairs what a kill left half done, as any command would.
TEST_F(StorageRaces, KilledProcessesLeaveEveryTaskWholeOrGone) {
    constexpr int kProcesses = 4;
    std::vector<RaceCommand> log;
    int killed = 0;
    int halfDone = 0;
    test::RoundBudget rounds(40, 4, kBudget);
    while (rounds.Next()) {
        const int round = rounds.Done();
        std::vector<RaceCommand> commands;
        std::vector<pid_t> pids;
        for (int i = 0; i < kProcesses; ++i) {
            // Saves and deletes change two files each: most kills are meant for them.
            commands.push_back(test::RandomCommand(random_, kNames, ++nextId_, {40, 20}));
        }
        for (RaceCommand& command : commands) {
            command.start = Clock::now();
            pids.push_back(test::StartCli(command.Args(), dir_));
        }
        // In even rounds each process dies at a time of its own, from before it starts to
        // work to after a save on a slow disk ends; in odd rounds all die as soon as a
        // save or delete has announced its change, when it is surely half done.
        std::vector<std::pair<Clock::time_point, pid_t>> kills;
        const Clock::time_point now = Clock::now();
        for (const pid_t pid : pids) {
            const int delay = std::uniform_int_distribution<int>(0, 150000)(random_);
            kills.emplace_back(now + std::chrono::microseconds(delay), pid);
        }
        if (round % 2 == 1) {
            while (Clock::now() < now + std::chrono::milliseconds(300) &&
                   !std::filesystem::exists(dir_ / kPendingFileName)) {
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
            for (auto& kill : kills) {
                kill.first = now;
            }
        }
        std::sort(kills.begin(), kills.end());
        for (const auto& [when, pid] : kills) {
            std::this_thread::sleep_until(when);
            ::kill(pid, SIGKILL);
        }
        for (std::size_t i = 0; i < pids.size(); ++i) {
            int status = 0;
            ::waitpid(pids[i], &status, 0);
            commands[i].end = Clock::now();
            commands[i].outcome = test::OutcomeOf(status);
            killed += commands[i].outcome == RaceCommand::Outcome::Killed ? 1 : 0;
            log.push_back(commands[i]);
        }
        halfDone += std::filesystem::exists(dir_ / kPendingFileName) ? 1 : 0;
        ASSERT_EQ(Run({"list"}).status, 0) << "after round " << round;
        ASSERT_EQ(Check(log), "") << "after round " << round;
    }
    std::cout << "rounds " << rounds.Done() << ", commands " << log.size() << ", killed " << killed
              << ", rounds that left a change half done " << halfDone << "\n";
    EXPECT_GT(killed, 0);
}

} // namespace
} // namespace gradijent
