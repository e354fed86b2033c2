#pragma once

#include "app/procedure/procedure_document.hpp"

#include <QString>

#include <optional>

namespace gradijent {

class JobControl;

// A line of a procedure as a block and the line within it: where a search starts (the
// line after the current one) or what it found; block -1 for no line.
struct ProcedurePlace {
    int block = -1;
    int line = -1;
    bool operator==(const ProcedurePlace&) const = default;
};

// The first line from `start` on, to the end and then from the top up to `start`, that
// holds `wanted` as the window shows it (long lines cut in the middle), in any case.
// Computes the blocks one by one; reports them to `control` and gives up (no line) when
// it is stopped there.
ProcedurePlace SearchBlocks(const ProcedureDocument& document, const QString& wanted,
                            ProcedurePlace start, JobControl* control = nullptr);

// The same line for a text that names an iteration by number ("Iteracija 12",
// "iteracija 3336:"), found from the block index without computing the working: within an
// iteration's block only its heading can hold such a text. Nothing for another text, or
// when the task's own texts could hold it too.
std::optional<ProcedurePlace> SearchHeadings(const ProcedureDocument& document,
                                             const QString& wanted, ProcedurePlace start);

} // namespace gradijent
