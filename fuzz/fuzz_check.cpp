// Any bytes as a student's working file, judged against two runs: the worked example
// (min X^2+2Y^2 under X+Y<=10 from (2, 1)) and a penalised run. Reading must end with a
// sheet or a message, and the check must judge every sheet it is given: a fault on the
// student's own numbers is a verdict, never an escape.
#include "analysis/check/working_check.hpp"
#include "analysis/check/working_sheet.hpp"
#include "solver/solve.hpp"
#include "solver/task.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

gradijent::Run RunOf(const char* objective, const char* constraint, const char* x0, const char* y0,
                     const char* accuracy, const char* constant, bool maximize) {
    gradijent::Task task;
    task.objective = objective;
    task.constraints = {constraint};
    task.x0 = x0;
    task.y0 = y0;
    task.accuracy = accuracy;
    task.constant = constant;
    task.maximize = maximize;
    return gradijent::Solve(task, {});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gradijent;
    static const Run runs[] = {
        RunOf("X^2+2Y^2", "X+Y<=10", "2", "1", "0.0001", "1", false),
        RunOf("-X^2-Y^2+4X+6Y", "X+Y<=3", "0", "0", "0.001", "10", true),
    };
    const std::string text(reinterpret_cast<const char*>(data), size);
    const SheetReading reading = ReadWorkingSheet(text);
    if (reading.error) {
        if (SheetErrorText(*reading.error).empty()) {
            std::fprintf(stderr, "fuzz_check: a refused sheet without a message\n");
            std::abort();
        }
        return 0;
    }
    CheckOptions options;
    options.tolerance = size % 3 == 0 ? 0.0 : 0.001;
    const WorkingCheck check = CheckWorking(runs[size % 2], reading.sheet, options);
    for (const CellCheck& cell : check.cells) {
        (void)CellCheckLine(cell);
    }
    if (check.firstError) {
        (void)MarkedWorkingText(check.firstError->working);
    }
    return 0;
}
