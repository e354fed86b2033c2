// A whole solve on any task: the input's lines are the objective, the start
// point, the accuracy, the constant and the constraint lines.

#include "solver/ending_explanation.hpp"
#include "solver/memory_window.hpp"
#include "solver/solve.hpp"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gradijent;
    using Field = TaskWindow::Field;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    MemoryWindow window;
    std::string line;
    const Field order[] = {Field::Edit1, Field::Edit3, Field::Edit4, Field::Edit5, Field::Edit6};
    for (const Field field : order) {
        if (std::getline(in, line)) {
            window.SetFieldText(field, line);
        }
    }
    while (std::getline(in, line)) {
        window.constraintLines.push_back(line);
    }
    window.maximize = size % 2 == 0;
    SolveOptions options;
    options.maxIterations = 200; // long penalised runs grow the text; keep each input quick
    // Small enough that a penalised run meets the bound on the objective's terms.
    options.maxTerms = 2000;
    const SolveOutcome outcome = IzracunajClick(window, options);
    // The true optimum and the explanation read any task the solve has read.
    (void)ReportEnding(outcome, window, window.history, options.maxIterations, options.maxTerms);
    return 0;
}
