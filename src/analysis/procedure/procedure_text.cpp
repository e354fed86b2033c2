/*
 * Assembles the written procedure of a run: the task's fields, the workings of the chosen
 * iterations and the result texts. The workings are recomputed from the history one by one, so the
 * ProcedureTask and the history must come from the same run.
 */
#include "analysis/procedure/procedure_text.hpp"

#include "analysis/procedure/iteration_working.hpp"
#include "solver/solution_log.hpp"

#include <algorithm>

namespace gradijent {

ProcedureTask ProcedureTaskOf(const Run& run) {
    return {run.task, run.solution, run.iterations};
}

std::vector<std::string> ProcedureLines(const ProcedureTask& procedure,
                                        const IterationHistory& history, long first, long last) {
    const Task& task = procedure.task;
    std::vector<std::string> lines;
    lines.push_back("Gradijentna metoda sa ogranicenjima: cijeli postupak");
    lines.push_back(std::string("Funkcija cilja (") + (task.maximize ? "max" : "min") +
                    "): F(X,Y)=" + task.objective);
    lines.push_back("Ogranicenja:");
    bool anyConstraint = false;
    for (const std::string& line : task.constraints) {
        if (!line.empty()) {
            lines.push_back("  " + line);
            anyConstraint = true;
        }
    }
    if (!anyConstraint) {
        lines.push_back("  nema");
    }
    lines.push_back("Pocetna tacka: X0=" + task.x0 + " ; Y0=" + task.y0);
    lines.push_back("Tacnost: " + task.accuracy);
    lines.push_back("Konstanta kazne: " + task.constant);
    lines.push_back(kRuleLine);
    // Cutting the range keeps WorkingOfIteration from throwing: 0..99 on a run of five iterations
    // becomes 1..5. If nothing is left, as for 4..2 or an empty history, the loop is skipped and
    // the task and result are still written.
    const long from = std::max(first, 1L);
    const long to = std::min(last, IterationCount(history));
    for (long k = from; k <= to; ++k) {
        for (std::string& line : WorkingLines(WorkingOfIteration(history, k), history)) {
            lines.push_back(std::move(line));
        }
    }
    lines.push_back("Rjesenje zadatka je: " + procedure.solution);
    lines.push_back("Izvrseno je ukupno: " + procedure.iterations + " iteracija.");
    return lines;
}

} // namespace gradijent
