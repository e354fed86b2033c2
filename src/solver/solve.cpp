#include "solver/solve.hpp"

#include "poly/arithmetic.hpp"
#include "poly/term_arrays.hpp"
#include "poly/work_poll.hpp"
#include "solver/input_check.hpp"
#include "solver/intake.hpp"
#include "solver/solution_log.hpp"

#include <cstdint>
#include <memory>
#include <new>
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

// The history of the window, or null when the run keeps none.
IterationHistory* HistoryOf(MemoryWindow& window, const SolveOptions& options) {
    return options.recordHistory ? &window.history : nullptr;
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
    row.objectiveLength = task.ObjectiveText.size();
    history->rows.push_back(row);
}

// The text the penalty step appended, kept once for the whole run.
void RecordPenalties(IterationHistory* history, const WorkingTask& task) {
    if (history == nullptr || history->rows.empty()) {
        return;
    }
    HistoryRow& row = history->rows.back();
    history->objectiveWithPenalties.append(task.ObjectiveText, row.objectiveLength);
    row.objectiveLength = task.ObjectiveText.size();
}

void Observe(const SolveOptions& options, SolveMoment moment, const WorkingTask& task) {
    if (options.observe) {
        options.observe(moment, task);
    }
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
    const MovedPoint moved = gradijent::MoveAlongGradient(task.CurX, task.CurY, task.GradX,
                                                          task.GradY, task.Step, task.Maximize);
    task.CurX = moved.x;
    task.CurY = moved.y;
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

// The user's stop, between iterations or inside a long step.
void EndCancelled(TaskWindow& window, WorkingTask& task) {
    EndWithoutSolution(window, task, "Algoritam je prekinut na zahtjev korisnika.",
                       "Algoritam prekinut !", "ALGORITAM PREKINUT !");
}

// Thrown from inside a long step when the user asks to stop.
struct CancelledInStep {};

SolveOutcome Iterate(MemoryWindow& window, WorkingTask& task, SolveEngine& engine,
                     const SolveOptions& options) {
    IterationHistory* const history = HistoryOf(window, options);
    task.Iteration = 0;
    task.LastChange = 0.0f;
    for (;;) {
        ++task.Iteration;
        MoveAlongGradient(task);
        task.FNext = engine.ObjectiveValue(task);
        if (task.Iteration == 1) {
            WriteFirstIterationBlock(window, task);
        }
        task.Change = ValueChange(task.FNext, task.FValue);
        task.FValue = task.FNext;
        RecordPoint(history, task, engine, task.FNext, task.Change);
        Observe(options, SolveMoment::Moved, task);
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
        if (engine.ObjectiveTerms(task) > options.maxTerms) {
            EndWithoutSolution(window, task,
                               "Algoritam je prekinut kad je funkcija cilja narasla na vise od " +
                                   std::to_string(options.maxTerms) +
                                   " clanova\rjer uslov za kraj nije ispunjen.",
                               "Algoritam prekinut !", "ALGORITAM PREKINUT !");
            return SolveOutcome::Stopped;
        }
        if (options.progress) {
            options.progress(task.Iteration, engine.ObjectiveTerms(task), task.Change);
        }
        if (options.cancelRequested && options.cancelRequested(task.Iteration)) {
            EndCancelled(window, task);
            return SolveOutcome::Cancelled;
        }
        engine.AugmentWithPenalties(task);
        RecordPenalties(history, task);
        Observe(options, SolveMoment::PenaltiesAppended, task);
        engine.ComputeGradientAndStep(task);
        RecordDeparture(history, task, engine);
        Observe(options, SolveMoment::StepComputed, task);
    }
}

SolveOutcome Solve(MemoryWindow& window, WorkingTask& task, SolveEngine& engine,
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
    IterationHistory* const history = HistoryOf(window, options);
    if (history != nullptr) {
        history->objectiveText = task.ObjectiveText;
        history->constraintTexts = task.ConstraintText;
        history->objectiveWithPenalties = task.ObjectiveText;
        history->accuracyText = window.FieldText(Field::Edit5);
        history->accuracy = task.Accuracy;
        history->maximize = task.Maximize;
    }

    task.FValue = engine.ObjectiveValue(task);
    if (FirstViolatedConstraint(task, engine) != 0) {
        window.ShowInfo("Pocetna tacka ne ispunjava ogranicenja!");
        ReleaseTermArrays(task);
        return SolveOutcome::Refused;
    }
    RecordPoint(history, task, engine, task.FValue, 0.0f);
    engine.ComputeGradientAndStep(task);
    RecordDeparture(history, task, engine);
    Observe(options, SolveMoment::StepComputed, task);
    WriteStartBlock(window, task);
    return Iterate(window, task, engine, options);
}

} // namespace

MovedPoint MoveAlongGradient(float x, float y, float gradX, float gradY, float step,
                             bool maximize) {
    const Extended magnitude = step < 0.0f ? -step : step;
    if (maximize) {
        return {StoreSingle(x + gradX * magnitude), StoreSingle(y + gradY * magnitude)};
    }
    return {StoreSingle(x - gradX * magnitude), StoreSingle(y - gradY * magnitude)};
}

float ValueChange(float next, float previous) {
    const float change = StoreSingle(static_cast<Extended>(next) - previous);
    return change < 0.0f ? -change : change;
}

SolveOutcome IzracunajClick(MemoryWindow& window, const SolveOptions& options) {
    window.StartRecord();
    WorkingTask task;
    std::unique_ptr<SolveEngine> engine = MakeSolveEngine(options.engine);
    std::function<void()> check;
    if (options.cancelRequested) {
        check = [&task, &options] {
            if (options.cancelRequested(task.Iteration)) {
                throw CancelledInStep{};
            }
        };
    }
    const WorkCheckScope polled(check);
    try {
        return Solve(window, task, *engine, options);
    } catch (const ArithmeticFault& fault) {
        window.ShowFault(fault.what());
        return SolveOutcome::Faulted;
    } catch (const CancelledInStep&) {
        EndCancelled(window, task);
        return SolveOutcome::Cancelled;
    } catch (const std::bad_alloc&) {
        // The task's texts go first, so that the box itself has memory to be shown.
        task = WorkingTask();
        engine.reset();
        window.ShowFault(kOutOfMemoryText);
        return SolveOutcome::Faulted;
    }
}

} // namespace gradijent
