/*
 * Solves one task with a series of penalty constants and reduces each run to a comparable row. The
 * reference optimum is found once, before any run starts, because RowOfRun measures each distance
 * from it. Worker threads then claim constants through a shared counter and write each row at its
 * constant's own index, so the order of finishing does not matter. The caller's thread works too,
 * and joins the helpers before the study is returned or a failure is rethrown.
 */
#include "analysis/study/penalty_study.hpp"

#include "analysis/explain/ending_explanation.hpp"
#include "poly/numbers.hpp"
#include "solver/iteration_history.hpp"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>

namespace gradijent {

StudyEnding StudyEndingOf(EndingReason reason) {
    switch (reason) {
    case EndingReason::Converged:
        return StudyEnding::Converged;
    case EndingReason::Diverged:
        return StudyEnding::Diverged;
    case EndingReason::IterationBound:
    case EndingReason::TermBound:
        return StudyEnding::Bound;
    case EndingReason::ArithmeticFault:
    case EndingReason::OutOfMemory:
        return StudyEnding::Fault;
    case EndingReason::InputRefused:
    case EndingReason::StartOutside:
        return StudyEnding::Refused;
    case EndingReason::Cancelled:
        return StudyEnding::Cancelled;
    }
    // Reached only by a value outside the enumerators; the switch has no default, so a compiler
    // can warn when a new reason is not handled.
    return StudyEnding::Fault;
}

const char* StudyEndingName(StudyEnding ending) {
    switch (ending) {
    case StudyEnding::Converged:
        return "converged";
    case StudyEnding::Diverged:
        return "diverged";
    case StudyEnding::Bound:
        return "bound";
    case StudyEnding::Fault:
        return "fault";
    case StudyEnding::Refused:
        return "refused";
    case StudyEnding::Cancelled:
        return "cancelled";
    }
    return "fault";
}

const char* StudyEndingWord(StudyEnding ending) {
    switch (ending) {
    case StudyEnding::Converged:
        return "kraj";
    case StudyEnding::Diverged:
        return "divergira";
    case StudyEnding::Bound:
        return "granica";
    case StudyEnding::Fault:
        return "greska";
    case StudyEnding::Refused:
        return "odbijen";
    case StudyEnding::Cancelled:
        return "prekinut";
    }
    return "greska";
}

std::string StudyRow::FText() const {
    return f ? NumberText(*f) : std::string();
}

std::string StudyRow::ViolationText() const {
    return hasPoint ? NumberText(violation) : std::string();
}

std::string StudyRow::DistanceText() const {
    return distance ? ExtendedText(*distance) : std::string();
}

StudyRow RowOfRun(const Run& run, long long constant, const PenaltyStudy& study) {
    StudyRow row;
    row.constant = constant;
    row.ending = StudyEndingOf(run.ending.reason);
    // A fault's own text takes precedence over the text of the ending.
    row.endingText = run.fault ? *run.fault : run.ending.text;
    row.solution = run.solution;
    row.iterations = run.iterations;
    row.penaltiesUsed = PenaltiesUsed(run.history);
    // Without rows there is no last point: hasPoint stays false, and the texts for F, violation
    // and distance come out empty.
    if (!run.history.rows.empty()) {
        const HistoryRow& last = run.history.rows.back();
        row.hasPoint = true;
        row.iterationCount = last.k;
        row.x = last.x;
        row.y = last.y;
        // The run's own F carries its penalties; the study compares the user's F.
        row.f = ConstraintValueAt(run.history.objectiveText, last.x, last.y);
        row.violation = LargestViolation(run.history);
        // A distance needs a reference that was read and an optimum actually found; otherwise it
        // stays empty rather than 0. Differences of 3 and -4 give 5.
        if (study.optimum.status == ReferenceStatus::Optimum && study.reference) {
            const Extended dx = study.optimum.x - last.x;
            const Extended dy = study.optimum.y - last.y;
            row.distance = SquareRoot(dx * dx + dy * dy);
        }
    }
    return row;
}

PenaltyStudy StudyPenaltyConstant(const Task& task, const std::vector<long long>& constants,
                                  const StudyOptions& options) {
    PenaltyStudy study;
    study.task = task;
    // The intake refuses an empty constant field, and a study's task may leave it empty.
    Task typed = task;
    // Only this copy, used for reading the reference, gets a substitute constant: the first of the
    // list, or -1 when the list is empty. study.task keeps the field as given.
    typed.constant = std::to_string(constants.empty() ? -1LL : constants.front());
    study.reference = ReadReferenceTask(typed);
    if (study.reference) {
        study.optimum = FindReferenceOptimum(*study.reference);
    }
    // Sized before the threads start, so no row moves in memory while workers write to their own
    // elements.
    study.rows.resize(constants.size());

    SolveOptions solve = options.solve;
    solve.recordHistory = true; // the row reads the last point and the penalties
    std::atomic<std::size_t> next{0};
    std::exception_ptr failure;
    std::atomic_flag failed = ATOMIC_FLAG_INIT;
    const auto work = [&] {
        try {
            // The atomic increment hands each index to one worker only; a worker leaves when its
            // index is past the end.
            for (std::size_t i = next++; i < constants.size(); i = next++) {
                Task one = task;
                one.constant = std::to_string(constants[i]);
                const Run run = Solve(one, solve);
                study.rows[i] = RowOfRun(run, constants[i], study);
                if (options.keepPaths) {
                    std::vector<StudyPoint>& path = study.rows[i].path;
                    path.reserve(run.history.rows.size());
                    for (const HistoryRow& point : run.history.rows) {
                        path.push_back({point.x, point.y});
                    }
                }
            }
        } catch (...) {
            // An exception must not leave a thread's function, as that would terminate the
            // program. The first worker to set the flag stores its exception; later ones are
            // dropped.
            if (!failed.test_and_set()) {
                failure = std::current_exception();
            }
            // Moves the counter to the end so that no further constants are claimed; runs already
            // under way still finish.
            next = constants.size();
        }
    };
    unsigned threads = options.threads != 0 ? options.threads : std::thread::hardware_concurrency();
    // hardware_concurrency may return 0, which is raised to 1, and more threads than constants
    // would be idle: 8 cores and 3 constants give 3 threads.
    threads = std::clamp<unsigned>(
        threads, 1, static_cast<unsigned>(std::max<std::size_t>(constants.size(), 1)));
    std::vector<std::thread> helpers;
    // Counts from 1 because the caller's thread is the first worker; with one thread no helper is
    // created.
    for (unsigned t = 1; t < threads; ++t) {
        helpers.emplace_back(work);
    }
    work();
    // The workers hold references to locals of this function, so all must end before it returns.
    // Joining also makes the stored exception and the rows visible to this thread.
    for (std::thread& helper : helpers) {
        helper.join();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    return study;
}

} // namespace gradijent
