#include "analysis/check/working_chain.hpp"

#include "algebra/parsed_line.hpp"
#include "algebra/terms.hpp"
#include "poly/arithmetic.hpp"
#include "poly/evaluate.hpp"
#include "solver/intake.hpp"
#include "solver/parsed_objective.hpp"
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

namespace {

// The objective text at row k: the run's objective and the penalties of the rows before.
std::string ObjectiveBefore(const IterationHistory& history, const std::vector<ChainRow>& chain,
                            long k) {
    std::string text = history.objectiveText;
    for (long j = 1; j < k; ++j) {
        text += chain[static_cast<std::size_t>(j)].penalty;
    }
    return text;
}

// The penalties the method appends at (x, y), from the constraints' blocks; a fault
// leaves all of them out, as it does in StepAt.
struct AppendedPenalty {
    std::string text;
    std::vector<std::size_t> blocks;
    bool regular = true;
};

AppendedPenalty PenaltiesFrom(ParsedObjective& objective, const WorkingTask& task, float x,
                              float y) {
    AppendedPenalty out;
    try {
        for (std::size_t k = 0; k < task.ConstraintText.size(); ++k) {
            if (task.ConstraintText[k] == kAbsent) {
                continue;
            }
            const float value = EvaluatePolynomial(task.ConstraintText[k], task.ConstraintCoefs[k],
                                                   task.ConstraintExps[k], x, y);
            if (value > 0.0f) {
                const PenaltyBlock& block = objective.Block(task, k);
                if (!block.text.empty()) {
                    AppendSignedPiece(out.text, block.text);
                    out.blocks.push_back(k);
                    out.regular = out.regular && block.regular;
                }
            }
        }
    } catch (const ArithmeticFault&) {
        return {};
    }
    return out;
}

// The chain's objective: kept parsed, as the fast engine keeps it, while the objective and
// every block appended are regular; as a text from the first row that is not.
class ChainObjective {
  public:
    ChainObjective(const IterationHistory& history, const WorkingTask& task)
        : history_(history), task_(task) {
        if (!parsed_.Start(history.objectiveText)) {
            text_ = history.objectiveText;
        }
    }

    // StepAt at row k on the objective as the chain has grown it, with the student's
    // gradient where given; the objective then takes the row's penalty.
    IterationStep Step(const std::vector<ChainRow>& chain, long k, float x, float y,
                       const std::optional<float>& gradX, const std::optional<float>& gradY) {
        if (text_) {
            IterationStep step = Literal(*text_, k, x, y, gradX, gradY);
            *text_ += step.penalty;
            return step;
        }
        IterationStep step;
        AppendedPenalty penalty;
        bool appended = false;
        if (Parsed(k, x, y, gradX, gradY, step, penalty, appended)) {
            return step;
        }
        // A number the parsed terms cannot give alike: this row on the texts.
        step = Literal(ObjectiveBefore(history_, chain, k), k, x, y, gradX, gradY);
        if (k > 0 && !appended) {
            penalty = PenaltiesFrom(parsed_, task_, x, y);
        }
        if (penalty.text != step.penalty || !penalty.regular) {
            text_ = ObjectiveBefore(history_, chain, k) + step.penalty;
            parsed_.Clear();
        } else if (!appended) {
            for (const std::size_t block : penalty.blocks) {
                parsed_.Append(block);
            }
        }
        return step;
    }

  private:
    IterationStep Literal(std::string_view objective, long k, float x, float y,
                          const std::optional<float>& gradX, const std::optional<float>& gradY) {
        StepRequest request;
        request.objective = objective;
        request.x = x;
        request.y = y;
        request.maximize = history_.maximize;
        request.penalties = k > 0 ? &task_ : nullptr;
        request.move = false;
        request.gradX = gradX;
        request.gradY = gradY;
        return StepAt(request);
    }

    // The row on the parsed terms; false where it must be computed on the texts, with
    // the row's penalty appended already when `appended` says so.
    bool Parsed(long k, float x, float y, const std::optional<float>& givenX,
                const std::optional<float>& givenY, IterationStep& step, AppendedPenalty& penalty,
                bool& appended) {
        try {
            step.value = parsed_.Value(x, y);
            if (k > 0) {
                penalty = PenaltiesFrom(parsed_, task_, x, y);
                if (!penalty.regular) {
                    return false;
                }
                for (const std::size_t block : penalty.blocks) {
                    parsed_.Append(block);
                }
                appended = true;
                step.penalty = penalty.text;
            }
            float ownX = 0.0f;
            float ownY = 0.0f;
            parsed_.Gradient(x, y, ownX, ownY);
            step.gradX = ownX;
            step.gradY = ownY;
            step.sums = parsed_.Sums(x, y, givenX.value_or(ownX), givenY.value_or(ownY));
        } catch (const ArithmeticFault&) {
            return false;
        } catch (const NotFixedNotation&) {
            return false;
        }
        try {
            step.step = StepFromSums(*step.sums);
        } catch (const ArithmeticFault& fault) {
            step.fault = fault.kind();
            step.faultPiece = StepPiece::Line;
        }
        return true;
    }

    const IterationHistory& history_;
    const WorkingTask& task_;
    ParsedObjective parsed_;
    std::optional<std::string> text_; // the objective, once the chain works on the texts
};

} // namespace

std::vector<ChainRow> OwnChain(const Run& run, const WorkingSheet& sheet, long count) {
    const IterationHistory& history = run.history;
    std::vector<ChainRow> chain;
    if (history.rows.empty()) {
        return chain;
    }
    WorkingTask task;
    FillWorkingTask(run.task, task);
    ChainObjective objective(history, task);
    for (long k = 0; k < count; ++k) {
        ChainRow row;
        row.k = k;
        if (k == 0) {
            row.ownX = history.rows[0].x;
            row.ownY = history.rows[0].y;
        } else {
            const ChainRow& previous = chain.back();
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
        const Given gradX = ReadGiven(sheet, k, CheckColumn::GradX);
        const Given gradY = ReadGiven(sheet, k, CheckColumn::GradY);
        const Given step = ReadGiven(sheet, k, CheckColumn::Step);
        IterationStep own;
        if (row.x && row.y) {
            // One iteration of the method at the student's point, with their gradient
            // where they wrote one; the start point holds every constraint, so
            // penalties come from the moves.
            own = objective.Step(chain, k, *row.x, *row.y, gradX.number, gradY.number);
            row.ownValue = own.value;
            row.penalty = std::move(own.penalty);
            row.ownGradX = own.gradX;
            row.ownGradY = own.gradY;
            NoteStepFault(row, own, false);
        }
        row.gradX = GivenOr(row, gradX, row.ownGradX);
        row.gradY = GivenOr(row, gradY, row.ownGradY);
        if (row.x && row.y && row.gradX && row.gradY) {
            row.sums = own.sums;
            row.ownStep = own.step;
            NoteStepFault(row, own, true);
        }
        row.step = GivenOr(row, step, row.ownStep);
        chain.push_back(std::move(row));
    }
    return chain;
}

ChainTexts ChainRowTexts(const Run& run, const std::vector<ChainRow>& chain, long k) {
    const ChainRow& row = chain[static_cast<std::size_t>(k)];
    ChainTexts texts;
    texts.objective = ObjectiveBefore(run.history, chain, k);
    texts.objectiveAfter = texts.objective + row.penalty;
    if (row.x && row.y && row.gradX && row.gradY) {
        // The row's step again, on the objective with its penalty and the gradient as used.
        StepRequest request;
        request.objective = texts.objectiveAfter;
        request.x = *row.x;
        request.y = *row.y;
        request.maximize = run.history.maximize;
        request.value = false;
        request.move = false;
        request.gradX = row.gradX;
        request.gradY = row.gradY;
        IterationStep step = StepAt(request);
        texts.lineX = std::move(step.lineX);
        texts.lineY = std::move(step.lineY);
        texts.lineText = std::move(step.lineText);
    }
    return texts;
}

} // namespace gradijent
