#pragma once

#include "poly/arithmetic.hpp"
#include "solver/iteration_history.hpp"
#include "solver/solve_limits.hpp"
#include "solver/solver_messages.hpp"
#include "solver/task.hpp"

#include <optional>
#include <string>
#include <vector>

namespace gradijent {

// Why a run ended, with what each reason needs to be explained.
enum class EndingReason {
    InputRefused,    // an empty or malformed field; `message` says which check
    StartOutside,    // the start point violates constraint `constraint`
    Converged,       // the stopping rule was met
    Diverged,        // the change grew from one iteration to the next
    IterationBound,  // the bound on the iterations (`bound`) was reached
    TermBound,       // the objective grew past `bound` terms
    Cancelled,       // the user asked to stop
    ArithmeticFault, // `fault`; `text` is its text
    OutOfMemory,     // `text` is the message of the error box
};

struct Ending {
    EndingReason reason = EndingReason::Converged;
    SolverMessage message = SolverMessage::FieldEmpty; // for InputRefused
    int constraint = 0;                                // 1..4: the line refused or violated
    long bound = 0;                                    // for IterationBound and TermBound
    FaultKind fault = FaultKind::InvalidOperation;     // for ArithmeticFault
    std::string text;                                  // the text of the box that ended the run

    bool operator==(const Ending&) const = default;
};

// One thing a run showed, in the order it showed it: a front end that shows the run
// replays these, so its boxes come between the same writes.
struct RunEvent {
    enum class Kind {
        ClearLog,   // the log starts anew
        LogLine,    // text appended to the log
        Message,    // the information box with text
        Fault,      // the error box with text
        Solution,   // the solution's result text
        Iterations, // the iteration count's result text
    };
    Kind kind = Kind::LogLine;
    std::string text;

    bool operator==(const RunEvent&) const = default;
};

// Everything one solve made of a task.
struct Run {
    // The task as the intake left it: upper-cased, trimmed and its constraint lines
    // compacted, as far as the intake got before a refusal.
    Task task;
    SolveLimits limits;
    bool logCleared = false;           // the run started a log of its own
    std::vector<std::string> log;      // the lines this run wrote
    bool resultsWritten = false;       // the run wrote the two result texts
    std::string solution;              // "(X,Y)=x ; y", or the text of an ending without one
    std::string iterations;            // the iteration count as text
    std::vector<std::string> messages; // the information boxes, in order
    std::optional<std::string> fault;  // the error box, if one ended the run
    std::vector<RunEvent> events;      // all of the above, in order
    IterationHistory history;          // every point of the run that got past its start
    Ending ending;
};

} // namespace gradijent

namespace gradijent {

// The writes of a solve into its run, each kept in the run's fields and its events.
void ClearLog(Run& run);
void AppendLog(Run& run, std::string line);
void ShowMessage(Run& run, std::string text);
void ShowFault(Run& run, std::string text);
void WriteResults(Run& run, std::string solution, std::string iterations);

} // namespace gradijent
