// A whole solve on any task: the input's lines are the objective, the start
// point, the accuracy, the constant and the constraint lines.

#include "analysis/explain/ending_explanation.hpp"
#include "solver/solve.hpp"
#include "solver/task.hpp"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gradijent;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    Task task;
    std::string line;
    for (std::string* text :
         {&task.objective, &task.x0, &task.y0, &task.accuracy, &task.constant}) {
        if (std::getline(in, line)) {
            *text = line;
        }
    }
    while (std::getline(in, line)) {
        task.constraints.push_back(line);
    }
    task.maximize = size % 2 == 0;
    SolveOptions options;
    options.maxIterations = 200; // long penalised runs grow the text; keep each input quick
    // Small enough that a penalised run meets the bound on the objective's terms.
    options.maxTerms = 2000;
    const Run run = Solve(task, options);
    // The true optimum and the explanation read any task the solve has read.
    (void)ReportEnding(run);
    return 0;
}
