#pragma once

#include "analysis/explain/reference_optimum.hpp"
#include "poly/extended.hpp"
#include "solver/run.hpp"
#include "solver/solve.hpp"
#include "solver/task.hpp"

#include <optional>
#include <string>
#include <vector>

namespace gradijent {

// How one run of a study ended, in the few kinds a reader compares across constants.
enum class StudyEnding {
    Converged, // the stopping rule
    Diverged,  // the change grew
    Bound,     // the bound on iterations or on terms
    Fault,     // an arithmetic fault or out of memory
    Refused,   // the task's fields or start point were refused
    Cancelled, // the user stopped the study
};

StudyEnding StudyEndingOf(EndingReason reason);
// "converged", "diverged", ...: the word of the JSON.
const char* StudyEndingName(StudyEnding ending);
// "kraj", "divergira", ...: the word of the tables.
const char* StudyEndingWord(StudyEnding ending);

// A point of a run's path, as the history stores it.
struct StudyPoint {
    float x = 0.0f;
    float y = 0.0f;
};

// One constant's run, reduced to what the study compares.
struct StudyRow {
    long long constant = 0;
    StudyEnding ending = StudyEnding::Converged;
    std::string endingText;  // the text of the box that ended the run; "" when it converged
    std::string solution;    // the solution's result text, as solve prints it
    std::string iterations;  // the iteration count's result text, as solve prints it
    long iterationCount = 0; // the iteration of the last point reached
    bool penaltiesUsed = false;
    bool hasPoint = false; // the run got past its start
    float x = 0.0f, y = 0.0f;
    std::optional<float> f;           // the user's F (without penalties) at the last point
    float violation = 0.0f;           // the largest max(0, g) there
    std::optional<Extended> distance; // from the true optimum, when there is one
    std::vector<StudyPoint> path;     // the start and every point reached, when asked for

    // The numbers as the log writes them; "" where there is none.
    std::string FText() const;
    std::string ViolationText() const;
    std::string DistanceText() const;
};

struct PenaltyStudy {
    Task task;                              // as given; each run replaced only its constant
    std::optional<ReferenceTask> reference; // none when the fields are refused
    ReferenceOptimum optimum;
    std::vector<StudyRow> rows; // in the order of the constants
};

struct StudyOptions {
    // Bounds and cancellation of every run; the cancel poll is called from several
    // threads at once, so it must only read something atomic.
    SolveOptions solve;
    // The runs solved at once; 0 takes the machine's cores, 1 solves on the caller's
    // thread (the only choice where there are no threads).
    unsigned threads = 0;
    // Each row keeps its run's whole path, for a plot that draws every constant's path.
    bool keepPaths = false;
};

// The row of one finished run with the given constant.
StudyRow RowOfRun(const Run& run, long long constant, const PenaltyStudy& study);

// Solves the task once per constant, the constant's text replacing the task's; the runs
// share nothing, so they may run side by side.
PenaltyStudy StudyPenaltyConstant(const Task& task, const std::vector<long long>& constants,
                                  const StudyOptions& options = {});

} // namespace gradijent
