#include "solver/intake.hpp"

#include "poly/arithmetic.hpp"
#include "poly/normalize_constraint.hpp"
#include "poly/numbers.hpp"
#include "poly/term_arrays.hpp"

namespace gradijent {

namespace {

using Field = TaskWindow::Field;

// Plain ASCII upper case: the key filters admit only ASCII, and bytes of other
// texts (pasted, stored) are left as they are.
std::string UpperCase(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

void TrimField(TaskWindow& window, Field field) {
    window.SetFieldText(field, Trim(window.FieldText(field)));
}

} // namespace

bool AnyFieldEmpty(const TaskWindow& window) {
    return window.FieldText(Field::Edit1).empty() || window.Memo1Text().empty() ||
           window.FieldText(Field::Edit3).empty() || window.FieldText(Field::Edit4).empty() ||
           window.FieldText(Field::Edit5).empty() || window.FieldText(Field::Edit6).empty();
}

void UpperCaseInputs(TaskWindow& window) {
    window.SetFieldText(Field::Edit1, UpperCase(window.FieldText(Field::Edit1)));
    const int n = window.Memo1LineCount();
    for (int i = 0; i < n; ++i) {
        window.SetMemo1Line(i, UpperCase(window.Memo1Line(i)));
    }
}

void NormalizeTaskFields(TaskWindow& window) {
    const int n = window.Memo1LineCount();
    for (int i = 0; i < n; ++i) {
        window.SetMemo1Line(i, Trim(window.Memo1Line(i)));
    }
    for (int j = 0; j < n; ++j) {
        if (!window.Memo1Line(j).empty()) {
            continue;
        }
        for (int a = j + 1; a < n; ++a) {
            const std::string line = window.Memo1Line(a);
            if (!line.empty()) {
                window.SetMemo1Line(j, line);
                window.SetMemo1Line(a, "");
                break;
            }
        }
    }
    TrimField(window, Field::Edit3);
    TrimField(window, Field::Edit4);
    TrimField(window, Field::Edit1);
    TrimField(window, Field::Edit5);
    TrimField(window, Field::Edit6);
}

void FillWorkingTask(const TaskWindow& window, WorkingTask& task) {
    task.ConstraintText.fill(kAbsent);
    for (int k = 0; k < 4; ++k) {
        const std::string line = window.Memo1Line(k);
        if (!line.empty()) {
            task.ConstraintText[static_cast<std::size_t>(k)] = line;
        }
    }
    task.CurX = StoreSingle(ReadNumber(window.FieldText(Field::Edit3)));
    task.CurY = StoreSingle(ReadNumber(window.FieldText(Field::Edit4)));
    task.ObjectiveText = window.FieldText(Field::Edit1);
    BuildTermArrays(task.ObjectiveText, task.ObjectiveCoefs, task.ObjectiveExps);
    for (std::size_t k = 0; k < 4; ++k) {
        if (task.ConstraintText[k] != kAbsent) {
            NormalizeConstraint(task.ConstraintText[k]);
            BuildTermArrays(task.ConstraintText[k], task.ConstraintCoefs[k],
                            task.ConstraintExps[k]);
        }
    }
    task.Accuracy = StoreSingle(ReadNumber(window.FieldText(Field::Edit5)));
    task.PenaltyText = window.FieldText(Field::Edit6);
}

void ReadTask(TaskWindow& window, WorkingTask& task) {
    NormalizeTaskFields(window);
    FillWorkingTask(window, task);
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
