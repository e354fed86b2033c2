// The check of a long working against the solve of the same run: a penalty appended
// on each of 1,000 iterations, and a student's working of all 1,000 rows with one
// wrong step near the end, so that the working of the first error is built too.
// Prints the times (median, min and max of the repeats), their ratio and the peak
// memory of the process after one solve and one check, before any repeat.
// Usage: bench_check [repeats]

#include "analysis/check/working_check.hpp"
#include "poly/numbers.hpp"
#include "solver/run.hpp"
#include "solver/solve.hpp"
#include "task_fixture.hpp"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace gradijent;

constexpr long kRows = 1000;

Task PenalisedTask() {
    return test::TaskWith("-X^2+Y", {"X+Y<=0.5"}, "0.5", "0", "0", "0", true);
}

Run SolveRun() {
    SolveOptions options;
    options.maxIterations = kRows;
    return Solve(PenalisedTask(), options);
}

// The run's own numbers as a student copies them, with the step of row 990 wrong.
WorkingSheet CopiedWorking(const Run& run) {
    WorkingSheet sheet;
    for (long k = 0; k < kRows && k < static_cast<long>(run.history.rows.size()); ++k) {
        const HistoryRow& row = run.history.rows[static_cast<std::size_t>(k)];
        SheetRow typed{k, {}};
        typed.cells = {NumberText(row.x),     NumberText(row.y),     NumberText(row.value),
                       NumberText(row.gradX), NumberText(row.gradY), NumberText(row.step)};
        if (k == 990) {
            typed.cells[5] = NumberText(-row.step);
        }
        sheet.rows.push_back(std::move(typed));
    }
    return sheet;
}

double PeakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

struct Spread {
    double median = 0;
    double min = 0;
    double max = 0;
};

template <class Work> Spread Time(int repeats, Work&& work) {
    std::vector<double> ms;
    for (int i = 0; i < repeats; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const auto end = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.front(), ms.back()};
}

} // namespace

int main(int argc, char** argv) {
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const double before = PeakMiB();
    const Run run = SolveRun();
    const WorkingSheet sheet = CopiedWorking(run);
    const WorkingCheck first = CheckWorking(run, sheet, CheckOptions{});
    const double peak = PeakMiB();
    if (!first.firstError || first.firstError->k != 990) {
        std::fprintf(stderr, "the wrong step of row 990 was not found first\n");
        return 1;
    }

    const Spread solve = Time(repeats, [] {
        const Run again = SolveRun();
        if (again.history.rows.empty()) {
            std::abort();
        }
    });
    const Spread check = Time(repeats, [&] {
        const WorkingCheck again = CheckWorking(run, sheet, CheckOptions{});
        if (again.cells.size() != first.cells.size()) {
            std::abort();
        }
    });
    std::printf("rows %zu, cells %zu, repeats %d\n", sheet.rows.size(), first.cells.size(),
                repeats);
    std::printf("solve  %9.2f ms (min %.2f, max %.2f)\n", solve.median, solve.min, solve.max);
    std::printf("check  %9.2f ms (min %.2f, max %.2f)\n", check.median, check.min, check.max);
    std::printf("check / solve %.2f\n", check.median / solve.median);
    std::printf("peak memory %.1f MiB (%.1f MiB before the solve)\n", peak, before);
    return 0;
}
