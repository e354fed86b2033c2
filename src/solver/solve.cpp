/*
 * Runs a gradient method with penalty terms on a typed task and returns what the run showed and
 * recorded. Solve sets up the working task, the engine and the cancel check; SolveTask takes in
 * the input, tests the start point and computes the first step. Iterate then repeats a cycle:
 * move, evaluate, test the endings, append penalties, compute the next step. The working task
 * carries the point, gradient and step between these phases. Ordinary endings are written into the
 * run directly, while faults, a cancel inside a step and lack of memory reach Solve as exceptions
 * and become endings there.
 */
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

// The first constraint (1..4) violated at the current point, or 0.
int FirstViolatedConstraint(WorkingTask& task, SolveEngine& engine) {
    for (std::size_t k = 0; k < 4; ++k) {
        if (task.ConstraintText[k] == kAbsent) {
            continue;
        }
        // A constraint holds when its value is at most 0, so a point on the boundary is allowed. A
        // fault passes through to the caller here, unlike in ViolatedConstraints.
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
                // Violations at indexes 0 and 2 give 1 | 4 = 5. A constraint whose value faults
                // leaves its bit clear.
                violated = static_cast<std::uint8_t>(violated | (1U << k));
            }
        } catch (const ArithmeticFault&) {
        }
    }
    return violated;
}

// The history of the run, or null when the run keeps none.
IterationHistory* HistoryOf(Run& run, const SolveOptions& options) {
    return options.recordHistory ? &run.history : nullptr;
}

void RecordPoint(IterationHistory* history, WorkingTask& task, SolveEngine& engine, float value,
                 float change) {
    if (history == nullptr) {
        return;
    }
    // The gradient, the step and the flag left are filled in by RecordDeparture, and
    // RecordPenalties moves objectiveLength on; a row that keeps its defaults there is a point the
    // run did not leave.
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
    // objectiveLength still holds the length from before the penalties: if the text grew from 40
    // to 65 characters, those from position 40 on are copied and the length becomes 65. This
    // relies on penalties being added only at the end of the text.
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
    // Taken before MoveAlongGradient drops the sign, so the history keeps a negative step as it
    // was computed.
    row.step = task.Step;
    row.left = true;
    row.objectiveTerms = static_cast<std::int32_t>(engine.ObjectiveTerms(task));
}

void MoveAlongGradient(WorkingTask& task) {
    // The step goes in as a length, and Maximize is passed along to settle the direction: -0.25
    // becomes 0.25 and stays so in task.Step.
    if (task.Step < 0.0f) {
        task.Step = -task.Step;
    }
    // The qualified name is needed: unqualified, it would find this function in the unnamed
    // namespace instead of the one that computes the moved point.
    const MovedPoint moved = gradijent::MoveAlongGradient(task.CurX, task.CurY, task.GradX,
                                                          task.GradY, task.Step, task.Maximize);
    task.CurX = moved.x;
    task.CurY = moved.y;
}

// An ending that is not the stopping rule: the box first, then the result texts, then
// the closing log line.
void EndWithoutSolution(Run& run, WorkingTask& task, Ending ending, const char* resultText,
                        const char* logLine) {
    ending.text = SolverMessageText(ending.message, ending.bound);
    ShowMessage(run, ending.text);
    run.ending = std::move(ending);
    ReleaseTermArrays(task);
    WriteResults(run, resultText, std::to_string(task.Iteration));
    AppendLog(run, logLine);
}

Ending EndingOf(EndingReason reason, SolverMessage message, long bound = 0) {
    Ending ending;
    ending.reason = reason;
    ending.message = message;
    ending.bound = bound;
    return ending;
}

// The user's stop, between iterations or inside a long step.
void EndCancelled(Run& run, WorkingTask& task) {
    EndWithoutSolution(run, task, EndingOf(EndingReason::Cancelled, SolverMessage::Cancelled),
                       "Algoritam prekinut !", "ALGORITAM PREKINUT !");
}

// A refusal before the run's first point: the box alone.
void Refuse(Run& run, WorkingTask& task, Ending ending) {
    // The number handed to the text is the constraint's, where EndWithoutSolution passes the
    // bound. No result texts are written, so resultsWritten stays false.
    ending.text = SolverMessageText(ending.message, ending.constraint);
    ShowMessage(run, ending.text);
    run.ending = std::move(ending);
    ReleaseTermArrays(task);
}

// Thrown from inside a long step when the user asks to stop.
struct CancelledInStep {};

// Expects FValue, the gradient and the step to belong to the current point already, since each
// round begins with the move.
void Iterate(Run& run, WorkingTask& task, SolveEngine& engine, const SolveOptions& options) {
    IterationHistory* const history = HistoryOf(run, options);
    task.Iteration = 0;
    task.LastChange = 0.0f;
    for (;;) {
        ++task.Iteration;
        MoveAlongGradient(task);
        task.FNext = engine.ObjectiveValue(task);
        if (task.Iteration == 1) {
            WriteFirstIterationBlock(run, task);
        }
        // Must come before FValue is overwritten, as it needs the values of both points.
        task.Change = ValueChange(task.FNext, task.FValue);
        task.FValue = task.FNext;
        RecordPoint(history, task, engine, task.FNext, task.Change);
        Observe(options, SolveMoment::Moved, task);
        if (task.Iteration == 1) {
            task.LastChange = task.Change;
        } else {
            const float previous = task.LastChange;
            task.LastChange = task.Change;
            // Tested before the accuracy: if the change grows from 0.001 to 0.002 with an accuracy
            // of 0.01, the run ends as diverged. An equal change does not count as growth.
            if (task.Change > previous) {
                EndWithoutSolution(run, task,
                                   EndingOf(EndingReason::Diverged, SolverMessage::Diverged),
                                   "Zadatak DIVERGIRA !", "ZADATAK DIVERGIRA !");
                return;
            }
        }
        if (task.Change <= task.Accuracy) {
            WriteEndBlock(run, task);
            WriteSolution(run, task);
            ReleaseTermArrays(task);
            // FieldEmpty is only the default of the field; no box is shown on this path.
            run.ending = EndingOf(EndingReason::Converged, SolverMessage::FieldEmpty);
            return;
        }
        if (task.Iteration == 1) {
            WriteContinuationBlock(run, task);
        }
        // Comes after the stopping rule, so a run that meets it in the last allowed iteration
        // still ends as converged.
        if (task.Iteration >= options.maxIterations) {
            EndWithoutSolution(run, task,
                               EndingOf(EndingReason::IterationBound, SolverMessage::IterationBound,
                                        options.maxIterations),
                               "Algoritam prekinut !", "ALGORITAM PREKINUT !");
            return;
        }
        // Exactly maxTerms terms are still allowed. The test precedes this round's penalties, so
        // the objective can pass the bound by one round before it is noticed.
        if (engine.ObjectiveTerms(task) > options.maxTerms) {
            EndWithoutSolution(
                run, task,
                EndingOf(EndingReason::TermBound, SolverMessage::TermBound, options.maxTerms),
                "Algoritam prekinut !", "ALGORITAM PREKINUT !");
            return;
        }
        if (options.progress) {
            options.progress(task.Iteration, engine.ObjectiveTerms(task), task.Change);
        }
        if (options.cancelRequested && options.cancelRequested(task.Iteration)) {
            EndCancelled(run, task);
            return;
        }
        // The penalties go in first so that the gradient and the step are those of the extended
        // objective. RecordPenalties must run before the next RecordPoint, because it completes
        // the last row.
        engine.AugmentWithPenalties(task);
        RecordPenalties(history, task);
        Observe(options, SolveMoment::PenaltiesAppended, task);
        engine.ComputeGradientAndStep(task);
        RecordDeparture(history, task, engine);
        Observe(options, SolveMoment::StepComputed, task);
    }
}

void SolveTask(Run& run, WorkingTask& task, SolveEngine& engine, const SolveOptions& options) {
    // Works on run.task itself, so after a refusal the run shows the fields as far as they were
    // taken in.
    if (const auto refusal = TakeInTask(run.task)) {
        Ending ending = EndingOf(EndingReason::InputRefused, refusal->message);
        ending.constraint = refusal->constraint;
        Refuse(run, task, std::move(ending));
        return;
    }
    FillWorkingTask(run.task, task);
    engine.Start(task);
    IterationHistory* const history = HistoryOf(run, options);
    if (history != nullptr) {
        history->objectiveText = task.ObjectiveText;
        history->constraintTexts = task.ConstraintText;
        // Begins as the bare objective; RecordPenalties adds each round's new text behind it.
        history->objectiveWithPenalties = task.ObjectiveText;
        history->accuracyText = run.task.accuracy;
        history->accuracy = task.Accuracy;
        history->maximize = task.Maximize;
    }

    // Evaluated before the constraints, so a fault in the objective ends the run even if the start
    // point is also outside.
    task.FValue = engine.ObjectiveValue(task);
    if (const int violated = FirstViolatedConstraint(task, engine); violated != 0) {
        Ending ending = EndingOf(EndingReason::StartOutside, SolverMessage::StartOutside);
        ending.constraint = violated;
        ending.text = SolverMessageText(ending.message);
        ShowMessage(run, ending.text);
        run.ending = std::move(ending);
        ReleaseTermArrays(task);
        return;
    }
    RecordPoint(history, task, engine, task.FValue, 0.0f);
    engine.ComputeGradientAndStep(task);
    RecordDeparture(history, task, engine);
    Observe(options, SolveMoment::StepComputed, task);
    // Has to wait for the first step, which it shows. A run that ends before this point leaves the
    // log uncleared.
    WriteStartBlock(run, task);
    Iterate(run, task, engine, options);
}

} // namespace

float ValueChange(float next, float previous) {
    // Subtracted in Extended and rounded once: 3.5 after 4.25 gives -0.75, returned as 0.75.
    const float change = StoreSingle(static_cast<Extended>(next) - previous);
    return change < 0.0f ? -change : change;
}

Run Solve(const Task& typed, const SolveOptions& options) {
    Run run;
    run.task = typed;
    run.limits = {options.maxIterations, options.maxTerms};
    WorkingTask task;
    std::unique_ptr<SolveEngine> engine = MakeSolveEngine(options.engine);
    std::function<void()> check;
    if (options.cancelRequested) {
        // Refers to task and options instead of copying them, so each poll passes the current
        // iteration. Both outlive the scope that polls, since task is declared before it.
        check = [&task, &options] {
            if (options.cancelRequested(task.Iteration)) {
                throw CancelledInStep{};
            }
        };
    }
    const WorkCheckScope polled(check);
    try {
        SolveTask(run, task, *engine, options);
    } catch (const ArithmeticFault& fault) {
        // Starts from a fresh Ending so that nothing from an earlier assignment remains. The log,
        // history and events written up to the fault stay in the run, but no result texts are
        // added.
        run.ending = Ending{};
        run.ending.reason = EndingReason::ArithmeticFault;
        run.ending.fault = fault.kind();
        run.ending.text = fault.what();
        ShowFault(run, fault.what());
    } catch (const CancelledInStep&) {
        // Gives the same ending as a cancel between iterations, with the count of the iteration
        // that was under way.
        EndCancelled(run, task);
    } catch (const std::bad_alloc&) {
        // The task's texts go first, so that the box itself has memory to be shown.
        task = WorkingTask();
        engine.reset();
        run.ending = Ending{};
        run.ending.reason = EndingReason::OutOfMemory;
        run.ending.text = SolverMessageText(SolverMessage::OutOfMemory);
        ShowFault(run, run.ending.text);
    }
    return run;
}

} // namespace gradijent
