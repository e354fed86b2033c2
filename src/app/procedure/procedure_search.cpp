#include "app/procedure/procedure_search.hpp"

#include "analysis/procedure/iteration_working.hpp"
#include "app/background_job.hpp"
#include "app/grafik/working_pane.hpp"

#include <algorithm>
#include <limits>

namespace gradijent {

namespace {

constexpr int kNone = -1;
constexpr int kStopped = -2;
constexpr int kToTheEnd = std::numeric_limits<int>::max();

// Hands look(step, block, from, to) the blocks in the search's order: `start`'s block from its
// line, the blocks after it, those from the top, and `start`'s block again up to its line (`to`
// kToTheEnd for a block's end). The first line found, or a stop, ends the walk.
template <typename Look>
ProcedurePlace Walk(const ProcedureDocument& document, ProcedurePlace start, Look look) {
    const int blocks = document.BlockCount();
    for (int step = 0; step <= blocks; ++step) {
        const int block = (start.block + step) % blocks;
        const int from = step == 0 ? start.line : 0;
        const int to = step == blocks ? start.line : kToTheEnd;
        const int line = look(step, block, from, to);
        if (line == kStopped)
            return {};
        if (line != kNone)
            return {block, line};
    }
    return {};
}

int LineHolding(const std::vector<std::string>& lines, int from, int to, const QString& wanted) {
    const int end = std::min(to, static_cast<int>(lines.size()));
    for (int line = std::max(from, 0); line < end; ++line)
        if (ElidedLine(lines[static_cast<std::size_t>(line)]).contains(wanted, Qt::CaseInsensitive))
            return line;
    return kNone;
}

} // namespace

ProcedurePlace SearchBlocks(const ProcedureDocument& document, const QString& wanted,
                            ProcedurePlace start, JobControl* control) {
    if (wanted.isEmpty() || start.block < 0)
        return {};
    const int blocks = document.BlockCount();
    return Walk(document, start, [&](int step, int block, int from, int to) {
        if (control != nullptr) {
            if (control->Canceled())
                return kStopped;
            control->Report(step, blocks);
        }
        return LineHolding(document.BlockLines(block), from, to, wanted);
    });
}

std::optional<ProcedurePlace> SearchHeadings(const ProcedureDocument& document,
                                             const QString& wanted, ProcedurePlace start) {
    if (!NamesAnIteration(wanted.toStdString()) || document.TaskTextsMayHold("iteracija"))
        return std::nullopt;
    if (start.block < 0)
        return ProcedurePlace{};
    // The heading and the result lines are few and searched as they are; of an iteration's
    // block only its first line, the heading, can hold the text.
    return Walk(document, start, [&](int, int block, int from, int to) {
        const long k = document.IterationOfBlock(block);
        if (k == 0)
            return LineHolding(document.BlockLines(block), from, to, wanted);
        return LineHolding({IterationHeading(k)}, from, to, wanted);
    });
}

} // namespace gradijent
