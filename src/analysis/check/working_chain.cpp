#include "analysis/check/working_chain.hpp"

#include "algebra/terms.hpp"
#include "poly/arithmetic.hpp"
#include "poly/evaluate.hpp"
#include "solver/intake.hpp"
#include "solver/solve.hpp"
#include "solver/working_task.hpp"

namespace gradijent {

namespace {

std::optional<float> GivenOr(const std::optional<float>& given, const std::optional<float>& own) {
    return given ? given : own;
}

// The penalties the method appends at (x, y), from the task's constraints and constant.
std::string PenaltiesAt(WorkingTask& task, const std::string& objective, float x, float y) {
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
    } catch (const ArithmeticFault&) {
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
                const MovedPoint moved =
                    MoveAlongGradient(*previous.x, *previous.y, *previous.gradX, *previous.gradY,
                                      *previous.step, history.maximize);
                row.ownX = moved.x;
                row.ownY = moved.y;
            }
        }
        row.x = GivenOr(GivenSingle(sheet, k, CheckColumn::X), row.ownX);
        row.y = GivenOr(GivenSingle(sheet, k, CheckColumn::Y), row.ownY);
        row.objectiveAfter = row.objective;
        if (row.x && row.y) {
            const float x = *row.x;
            const float y = *row.y;
            row.ownValue = Unfaulted([&] { return ValueOfText(row.objective, x, y); });
            // The start point holds every constraint, so penalties come from the moves.
            if (k > 0) {
                row.penalty = PenaltiesAt(task, row.objective, x, y);
                row.objectiveAfter += row.penalty;
            }
            row.ownGradX =
                Unfaulted([&] { return DerivativeOfText(row.objectiveAfter, 'X', x, y); });
            row.ownGradY =
                Unfaulted([&] { return DerivativeOfText(row.objectiveAfter, 'Y', x, y); });
        }
        row.gradX = GivenOr(GivenSingle(sheet, k, CheckColumn::GradX), row.ownGradX);
        row.gradY = GivenOr(GivenSingle(sheet, k, CheckColumn::GradY), row.ownGradY);
        ComputeStep(row);
        row.step = GivenOr(GivenSingle(sheet, k, CheckColumn::Step), row.ownStep);
        chain.push_back(std::move(row));
    }
    return chain;
}

} // namespace gradijent
