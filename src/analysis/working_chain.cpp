/*
 * Recomputes the method's iterations from the student's own numbers. Each row holds two kinds of
 * values: what the method itself gives (the own fields), and what the chain goes on with, which is
 * the student's number where there is one. The next row starts from the latter, so a mistake is
 * carried forward just as the method would carry it. An arithmetic fault does not end the chain;
 * it leaves values unknown, and what depends on them is skipped.
 */
#include "analysis/working_chain.hpp"

#include "algebra/terms.hpp"
#include "poly/arithmetic.hpp"
#include "poly/evaluate.hpp"
#include "solver/intake.hpp"
#include "solver/solve.hpp"
#include "solver/working_task.hpp"

namespace gradijent {

namespace {

// Keeps the first fault of a row: the one that stopped the chain there.
void NoteFault(ChainRow& row, const ArithmeticFault& fault) {
    if (row.fault.empty()) {
        row.fault = fault.what();
    }
}

// Runs one computation of the method on the student's numbers; a fault leaves its
// number unknown and is kept on the row.
template <class Compute> std::optional<float> Computed(ChainRow& row, Compute&& compute) {
    try {
        return compute();
    } catch (const ArithmeticFault& fault) {
        NoteFault(row, fault);
        return std::nullopt;
    }
}

// The student's number where given, else the method's own. A given number that the
// method cannot store leaves the cell unknown: nothing after it can be computed.
std::optional<float> GivenOr(ChainRow& row, const WorkingSheet& sheet, CheckColumn column,
                             const std::optional<float>& own) {
    try {
        const std::optional<float> given = GivenSingle(sheet, row.k, column);
        return given ? given : own;
    } catch (const ArithmeticFault& fault) {
        NoteFault(row, fault);
        return std::nullopt;
    }
}

// The term arrays are rebuilt from the text on each call, as the objective grows when penalties
// are appended.
float ValueAt(const std::string& objective, float x, float y) {
    dNizKoef coefs;
    dNizEksp exps;
    BuildTermArrays(objective, coefs, exps);
    return EvaluatePolynomial(objective, coefs, exps, x, y);
}

float DerivativeAt(const std::string& objective, char variable, float x, float y) {
    dNizKoef coefs;
    dNizEksp exps;
    BuildTermArrays(objective, coefs, exps);
    return PartialDerivative(objective, variable, coefs, exps, x, y);
}

// The penalties the method appends at (x, y), from the task's constraints and constant.
std::string PenaltiesAt(WorkingTask& task, const std::string& objective, float x, float y) {
    // Sets the text and the point afresh, so nothing from an earlier call remains in the shared
    // task. The cut at the old length relies on penalties being appended at the end of the text. A
    // fault gives an empty text and is not noted on the row.
    task.ObjectiveText = objective;
    task.CurX = x;
    task.CurY = y;
    try {
        AugmentWithPenalties(task);
    } catch (const ArithmeticFault&) {
        return {};
    }
    return task.ObjectiveText.substr(objective.size());
}

// Needs the point, both derivatives and objectiveAfter, so it runs after they are set. Results are
// stored as they come: if only the last division into a step faults, the line text and the sums
// stay on the row and ownStep stays empty.
void ComputeStep(ChainRow& row) {
    if (!row.x || !row.y || !row.gradX || !row.gradY) {
        return;
    }
    try {
        const LinePoint line = BuildLinePoint(*row.x, *row.y, *row.gradX, *row.gradY);
        row.lineX = line.x;
        row.lineY = line.y;
        dNizKoef coefs;
        dNizEksp exps;
        BuildTermArrays(row.objectiveAfter, coefs, exps);
        row.lineText = SubstituteLine(row.objectiveAfter, row.lineX, row.lineY, coefs, exps);
        row.sums = LineStepSums(row.lineText);
        row.ownStep = StepFromSums(*row.sums);
    } catch (const ArithmeticFault& fault) {
        NoteFault(row, fault);
    }
}

} // namespace

std::optional<float> ChainRow::Own(CheckColumn column) const {
    switch (column) {
    case CheckColumn::X:
        return ownX;
    case CheckColumn::Y:
        return ownY;
    case CheckColumn::F:
        return ownValue;
    case CheckColumn::GradX:
        return ownGradX;
    case CheckColumn::GradY:
        return ownGradY;
    case CheckColumn::Step:
        return ownStep;
    }
    return std::nullopt;
}

// The first row with this k decides, even if its cell holds no readable number; a later row with
// the same k is not consulted. The number is narrowed to a Single, which may throw
// ArithmeticFault, so callers must be ready for it.
std::optional<float> GivenSingle(const WorkingSheet& sheet, long k, CheckColumn column) {
    for (const SheetRow& row : sheet.rows) {
        if (row.k != k) {
            continue;
        }
        const std::optional<Extended> number = ReadStudentNumber(row.Cell(column));
        return number ? std::optional<float>(StoreSingle(*number)) : std::nullopt;
    }
    return std::nullopt;
}

// Within a row the order is fixed by dependence: point, value, penalties, derivatives, step. At
// each stage the own number is computed first and then GivenOr picks the one to go on with. If the
// method gives X=2 and the student wrote 3, ownX stays 2 while x is 3, and all that follows uses
// 3.
std::vector<ChainRow> OwnChain(const Run& run, const WorkingSheet& sheet, long count) {
    const IterationHistory& history = run.history;
    std::vector<ChainRow> chain;
    if (history.rows.empty()) {
        return chain;
    }
    WorkingTask task;
    FillWorkingTask(run.task, task);
    for (long k = 0; k < count; ++k) {
        ChainRow row;
        row.k = k;
        if (k == 0) {
            row.ownX = history.rows[0].x;
            row.ownY = history.rows[0].y;
            row.objective = history.objectiveText;
        } else {
            // This reference points into chain, so it must not be used after the push_back below,
            // which may move the rows.
            const ChainRow& previous = chain.back();
            // Penalties accumulate: the text that ended the previous row is where this one starts.
            row.objective = previous.objectiveAfter;
            // One unknown number is enough to leave ownX and ownY empty. The student's own X and Y
            // can still fill the point below, and the computation then resumes from there.
            if (previous.x && previous.y && previous.gradX && previous.gradY && previous.step) {
                try {
                    const MovedPoint moved =
                        MoveAlongGradient(*previous.x, *previous.y, *previous.gradX,
                                          *previous.gradY, *previous.step, history.maximize);
                    row.ownX = moved.x;
                    row.ownY = moved.y;
                } catch (const ArithmeticFault& fault) {
                    NoteFault(row, fault);
                }
            } else {
                // What stopped the previous row stops this one too.
                row.fault = previous.fault;
            }
        }
        row.x = GivenOr(row, sheet, CheckColumn::X, row.ownX);
        row.y = GivenOr(row, sheet, CheckColumn::Y, row.ownY);
        row.objectiveAfter = row.objective;
        if (row.x && row.y) {
            const float x = *row.x;
            const float y = *row.y;
            // The value is taken from the objective before this row's penalties are added, the
            // derivatives below from the one after. Moving the append above this line would change
            // F.
            row.ownValue = Computed(row, [&] { return ValueAt(row.objective, x, y); });
            // The start point holds every constraint, so penalties come from the moves.
            if (k > 0) {
                row.penalty = PenaltiesAt(task, row.objective, x, y);
                row.objectiveAfter += row.penalty;
            }
            row.ownGradX =
                Computed(row, [&] { return DerivativeAt(row.objectiveAfter, 'X', x, y); });
            row.ownGradY =
                Computed(row, [&] { return DerivativeAt(row.objectiveAfter, 'Y', x, y); });
        }
        row.gradX = GivenOr(row, sheet, CheckColumn::GradX, row.ownGradX);
        row.gradY = GivenOr(row, sheet, CheckColumn::GradY, row.ownGradY);
        ComputeStep(row);
        // Has to follow ComputeStep, which sets ownStep; the next row moves by this step.
        row.step = GivenOr(row, sheet, CheckColumn::Step, row.ownStep);
        chain.push_back(std::move(row));
    }
    return chain;
}

} // namespace gradijent
