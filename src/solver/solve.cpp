#include "solver/solve.hpp"

#include "poly/arithmetic.hpp"
#include "poly/term_arrays.hpp"
#include "solver/input_check.hpp"
#include "solver/intake.hpp"
#include "solver/solution_log.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace gradijent {

namespace {

using Field = TaskWindow::Field;

// The first constraint (1..4) violated at the current point, or 0.
int FirstViolatedConstraint(WorkingTask& task, SolveEngine& engine) {
    for (std::size_t k = 0; k < 4; ++k) {
        if (task.ConstraintText[k] == kAbsent) {
            continue;
        }
        if (engine.ConstraintValue(task, k) > 0.0f) {
            return static_cast<int>(k) + 1;
        }
    }
    return 0;
}

// The constraints violated at the current point, one bit each. Only for the
// history: a fault here must not end a run that the method itself would go on with.
std::uint8_t ViolatedConstraints(WorkingTask& task, SolveEngine& engine) {
    std::uint8_t violated = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        if (task.ConstraintText[k] == kAbsent) {
            continue;
        }
        try {
            if (engine.ConstraintValue(task, k) > 0.0f) {
                violated = static_cast<std::uint8_t>(violated | (1U << k));
            }
        } catch (const ArithmeticFault&) {
        }
    }
    return violated;
}

void RecordPoint(IterationHistory* history, WorkingTask& task, SolveEngine& engine, float value,
                 float change) {
    if (history == nullptr) {
        return;
    }
    HistoryRow row;
    row.k = task.Iteration;
    row.x = task.CurX;
    row.y = task.CurY;
    row.value = value;
    row.change = change;
    row.violated = ViolatedConstraints(task, engine);
    row.objectiveTerms = static_cast<std::int32_t>(engine.ObjectiveTerms(task));
    history->rows.push_back(row);
}

// The move that leaves the last recorded point.
void RecordDeparture(IterationHistory* history, const WorkingTask& task, SolveEngine& engine) {
    if (history == nullptr || history->rows.empty()) {
        return;
    }
    HistoryRow& row = history->rows.back();
    row.gradX = task.GradX;
    row.gradY = task.GradY;
    row.step = task.Step;
    row.left = true;
    row.objectiveTerms = static_cast<std::int32_t>(engine.ObjectiveTerms(task));
}

void MoveAlongGradient(WorkingTask& task) {
    if (task.Step < 0.0f) {
        task.Step = -task.Step;
    }
    const Extended step = task.Step;
    if (task.Maximize) {
        task.CurX = StoreSingle(task.CurX + task.GradX * step);
        task.CurY = StoreSingle(task.CurY + task.GradY * step);
    } else {
        task.CurX = StoreSingle(task.CurX - task.GradX * step);
        task.CurY = StoreSingle(task.CurY - task.GradY * step);
    }
}

// An ending that is not the stopping rule: the box first, then the result
// fields, then the closing log line.
void EndWithoutSolution(TaskWindow& window, WorkingTask& task, const std::string& message,
                        const char* resultText, const char* logLine) {
    window.ShowInfo(message);
    ReleaseTermArrays(task);
    window.SetFieldText(Field::Edit2, resultText);
    window.SetFieldText(Field::Edit7, std::to_string(task.Iteration));
    window.AppendLogLine(logLine);
}

SolveOutcome Iterate(TaskWindow& window, WorkingTask& task, SolveEngine& engine,
                     const SolveOptions& options) {
    task.Iteration = 0;
    task.LastChange = 0.0f;
    for (;;) {
        ++task.Iteration;
        MoveAlongGradient(task);
        task.FNext = engine.ObjectiveValue(task);
        if (task.Iteration == 1) {
            WriteFirstIterationBlock(window, task);
        }
        task.Change = StoreSingle(static_cast<Extended>(task.FNext) - task.FValue);
        task.FValue = task.FNext;
        if (task.Change < 0.0f) {
            task.Change = -task.Change;
        }
        RecordPoint(options.history, task, engine, task.FNext, task.Change);
        if (task.Iteration == 1) {
            task.LastChange = task.Change;
        } else {
            const float previous = task.LastChange;
            task.LastChange = task.Change;
            if (task.Change > previous) {
                EndWithoutSolution(window, task,
                                   "Sa ovim parametrima zadatak DIVERGIRA jer\r"
                                   "prirastaj fc-ije RASTE!",
                                   "Zadatak DIVERGIRA !", "ZADATAK DIVERGIRA !");
                return SolveOutcome::Diverged;
            }
        }
        if (task.Change <= task.Accuracy) {
            WriteEndBlock(window, task);
            WriteSolution(window, task);
            ReleaseTermArrays(task);
            return SolveOutcome::Ended;
        }
        if (task.Iteration == 1) {
            WriteContinuationBlock(window, task);
        }
        if (task.Iteration >= options.maxIterations) {
            EndWithoutSolution(window, task,
                               "Algoritam je prekinut nakon " +
                                   std::to_string(options.maxIterations) +
                                   " iteracija\rjer uslov za kraj nije ispunjen.",
                               "Algoritam prekinut !", "ALGORITAM PREKINUT !");
            return SolveOutcome::Stopped;
        }
        if (options.cancelRequested && options.cancelRequested(task.Iteration)) {
            EndWithoutSolution(window, task, "Algoritam je prekinut na zahtjev korisnika.",
                               "Algoritam prekinut !", "ALGORITAM PREKINUT !");
            return SolveOutcome::Cancelled;
        }
        engine.AugmentWithPenalties(task);
        engine.ComputeGradientAndStep(task);
        RecordDeparture(options.history, task, engine);
    }
}

SolveOutcome Solve(TaskWindow& window, WorkingTask& task, SolveEngine& engine,
                   const SolveOptions& options) {
    if (AnyFieldEmpty(window)) {
        window.ShowInfo("Jedno ili vise polja za unos je prazno !\rUnesite podatke u sva polja.");
        ReleaseTermArrays(task);
        return SolveOutcome::Refused;
    }
    UpperCaseInputs(window);
    task.Maximize = window.MaximizeSelected();
    NormalizeTaskFields(window);
    const std::string refusal = CheckTaskInput(window);
    if (!refusal.empty()) {
        window.ShowInfo(refusal);
        ReleaseTermArrays(task);
        return SolveOutcome::Refused;
    }
    FillWorkingTask(window, task);
    engine.Start(task);
    if (options.history != nullptr) {
        options.history->objectiveText = task.ObjectiveText;
        options.history->constraintTexts = task.ConstraintText;
    }

    task.FValue = engine.ObjectiveValue(task);
    if (FirstViolatedConstraint(task, engine) != 0) {
        window.ShowInfo("Pocetna tacka ne ispunjava ogranicenja!");
        ReleaseTermArrays(task);
        return SolveOutcome::Refused;
    }
    RecordPoint(options.history, task, engine, task.FValue, 0.0f);
    engine.ComputeGradientAndStep(task);
    RecordDeparture(options.history, task, engine);
    WriteStartBlock(window, task);
    return Iterate(window, task, engine, options);
}

} // namespace

SolveOutcome IzracunajClick(TaskWindow& window, const SolveOptions& options) {
    WorkingTask task;
    const std::unique_ptr<SolveEngine> engine = MakeSolveEngine(options.engine);
    try {
        return Solve(window, task, *engine, options);
    } catch (const ArithmeticFault& fault) {
        window.ShowFault(fault.what());
        return SolveOutcome::Faulted;
    }
}

} // namespace gradijent
