#include "analysis/check/working_chain.hpp"

#include "algebra/terms.hpp"
#include "poly/arithmetic.hpp"
#include "poly/evaluate.hpp"
#include "solver/intake.hpp"
#include "solver/solve.hpp"
#include "solver/step_at.hpp"
#include "solver/working_task.hpp"

namespace gradijent {

namespace {

// Keeps the first fault of a row: the one that stopped the chain there.
void NoteFault(ChainRow& row, const ArithmeticFault& fault) {
    if (row.fault.empty()) {
        row.fault = fault.what();
    }
}

// A student's number read ahead of its turn: the fault of a number the method cannot
// store is noted only where the chain reaches that cell.
struct Given {
    std::optional<float> number;
    std::optional<std::string> fault;
};

Given ReadGiven(const WorkingSheet& sheet, long k, CheckColumn column) {
    try {
        return {GivenSingle(sheet, k, column), std::nullopt};
    } catch (const ArithmeticFault& fault) {
        return {std::nullopt, fault.what()};
    }
}

// The student's number where given, else the method's own; unknown when the given
// number faulted, and then nothing after it can be computed.
std::optional<float> GivenOr(ChainRow& row, const Given& given, const std::optional<float>& own) {
    if (given.fault) {
        if (row.fault.empty()) {
            row.fault = *given.fault;
        }
        return std::nullopt;
    }
    return given.number ? given.number : own;
}

void NoteStepFault(ChainRow& row, const IterationStep& step, bool line) {
    if (step.fault && (step.faultPiece == StepPiece::Line) == line && row.fault.empty()) {
        row.fault = FaultText(*step.fault);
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
            const ChainRow& previous = chain.back();
            row.objective = previous.objectiveAfter;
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
        row.x = GivenOr(row, ReadGiven(sheet, k, CheckColumn::X), row.ownX);
        row.y = GivenOr(row, ReadGiven(sheet, k, CheckColumn::Y), row.ownY);
        row.objectiveAfter = row.objective;
        const Given gradX = ReadGiven(sheet, k, CheckColumn::GradX);
        const Given gradY = ReadGiven(sheet, k, CheckColumn::GradY);
        const Given step = ReadGiven(sheet, k, CheckColumn::Step);
        IterationStep own;
        if (row.x && row.y) {
            // One iteration of the method at the student's point, with their gradient
            // where they wrote one; the start point holds every constraint, so
            // penalties come from the moves.
            StepRequest request;
            request.objective = row.objective;
            request.x = *row.x;
            request.y = *row.y;
            request.maximize = history.maximize;
            request.penalties = k > 0 ? &task : nullptr;
            request.move = false;
            request.gradX = gradX.number;
            request.gradY = gradY.number;
            own = StepAt(request);
            row.ownValue = own.value;
            row.penalty = own.penalty;
            row.objectiveAfter += row.penalty;
            row.ownGradX = own.gradX;
            row.ownGradY = own.gradY;
            NoteStepFault(row, own, false);
        }
        row.gradX = GivenOr(row, gradX, row.ownGradX);
        row.gradY = GivenOr(row, gradY, row.ownGradY);
        if (row.x && row.y && row.gradX && row.gradY) {
            row.lineX = own.lineX;
            row.lineY = own.lineY;
            row.lineText = own.lineText;
            row.sums = own.sums;
            row.ownStep = own.step;
            NoteStepFault(row, own, true);
        }
        row.step = GivenOr(row, step, row.ownStep);
        chain.push_back(std::move(row));
    }
    return chain;
}

} // namespace gradijent
