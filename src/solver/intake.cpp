/*
 * Turns a typed task into the working form that a solve computes on. TakeInTask upper-cases, trims
 * and checks the task in place; FillWorkingTask then parses the result and relies on that order,
 * because it makes no checks of its own. A refused task keeps these changes, except when an empty
 * field stops it before the first one.
 */
#include "solver/intake.hpp"

#include "poly/arithmetic.hpp"
#include "poly/normalize_constraint.hpp"
#include "poly/numbers.hpp"
#include "poly/term_arrays.hpp"

namespace gradijent {

namespace {

// Plain ASCII upper case: the key filters admit only ASCII, and bytes of other
// texts (pasted, stored) are left as they are.
void UpperCase(std::string& text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
}

// The constraint line at index, or "" past the last line, as a text box reads.
const std::string& LineAt(const Task& task, std::size_t index) {
    // Static, so that the returned reference stays valid after the call.
    static const std::string none;
    return index < task.constraints.size() ? task.constraints[index] : none;
}

} // namespace

bool AnyFieldEmpty(const Task& task) {
    return task.objective.empty() || task.constraints.empty() || task.x0.empty() ||
           task.y0.empty() || task.accuracy.empty() || task.constant.empty();
}

std::optional<InputRefusal> TakeInTask(Task& task) {
    // Looks at the raw texts, so an objective or number made of blanks passes here, is trimmed to
    // nothing and is then refused by CheckTaskInput with the message for its own field.
    if (AnyFieldEmpty(task)) {
        return InputRefusal{SolverMessage::FieldEmpty, 0};
    }
    UpperCaseInputs(task);
    NormalizeTaskTexts(task);
    return CheckTaskInput(task);
}

void UpperCaseInputs(Task& task) {
    UpperCase(task.objective);
    for (std::string& line : task.constraints) {
        UpperCase(line);
    }
}

void NormalizeTaskTexts(Task& task) {
    std::vector<std::string>& lines = task.constraints;
    for (std::string& line : lines) {
        line = Trim(line);
    }
    for (std::size_t j = 0; j < lines.size(); ++j) {
        if (!lines[j].empty()) {
            continue;
        }
        // Pulls up the next non-empty line and leaves a gap there for a later j to fill: "", A,
        // "", B becomes A, "", "", B and then A, B, "", "".
        for (std::size_t a = j + 1; a < lines.size(); ++a) {
            if (!lines[a].empty()) {
                lines[j] = lines[a];
                lines[a].clear();
                break;
            }
        }
    }
    for (std::string* text :
         {&task.x0, &task.y0, &task.objective, &task.accuracy, &task.constant}) {
        *text = Trim(*text);
    }
}

void FillWorkingTask(const Task& task, WorkingTask& working) {
    // Resets all four slots first, so a line that this task lacks cannot keep the text of an
    // earlier one.
    working.ConstraintText.fill(kAbsent);
    for (std::size_t k = 0; k < 4; ++k) {
        const std::string& line = LineAt(task, k);
        if (!line.empty()) {
            working.ConstraintText[k] = line;
        }
    }
    working.CurX = StoreSingle(ReadNumber(task.x0));
    working.CurY = StoreSingle(ReadNumber(task.y0));
    working.ObjectiveText = task.objective;
    BuildTermArrays(working.ObjectiveText, working.ObjectiveCoefs, working.ObjectiveExps);
    for (std::size_t k = 0; k < 4; ++k) {
        if (working.ConstraintText[k] != kAbsent) {
            // Rewrites the line in place before the arrays are built, so the text and its arrays
            // describe the same g.
            NormalizeConstraint(working.ConstraintText[k]);
            BuildTermArrays(working.ConstraintText[k], working.ConstraintCoefs[k],
                            working.ConstraintExps[k]);
        }
    }
    working.Accuracy = StoreSingle(ReadNumber(task.accuracy));
    working.PenaltyText = task.constant;
    working.Maximize = task.maximize;
}

void ReleaseTermArrays(WorkingTask& task) {
    task.ObjectiveCoefs.clear();
    task.ObjectiveExps.clear();
    for (std::size_t k = 0; k < 4; ++k) {
        task.ConstraintCoefs[k].clear();
        task.ConstraintExps[k].clear();
    }
}

} // namespace gradijent
