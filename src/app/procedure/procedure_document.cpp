/*
 * Splits a run's procedure into numbered blocks, so that a reader pays only for the part it asks
 * for. Block 0 is the heading, the last block the result lines, and each block between them works
 * out one iteration from the shared history. The constructor prepares the two ends and the range;
 * the estimates then build on those and on a few sampled blocks.
 */
#include "app/procedure/procedure_document.hpp"

#include "analysis/procedure/iteration_working.hpp"

#include <algorithm>
#include <cctype>

namespace gradijent {

namespace {

// The lines of an iteration's working when the run went on after it: twenty up to the
// new value, the test's three, the constraints' line, the rule line, and one line that
// says nothing was appended to the objective (two when something was: the text and it).
constexpr int kLinesOfAContinuingIteration = 26;

} // namespace

ProcedureDocument::ProcedureDocument(ProcedureTask task,
                                     std::shared_ptr<const IterationHistory> history, long first,
                                     long last)
    : history_(std::move(history)) {
    from_ = std::max(first, 1L);
    // With 12 iterations, 0..50 becomes 1..12, while 20..50 becomes 20..12, an empty range without
    // iteration blocks.
    to_ = std::min(last, IterationCount(*history_));
    // Without iterations the procedure is its heading, the rule line and two result lines.
    std::vector<std::string> frame = ProcedureLines(task, IterationHistory{}, 1, 0);
    // The last two lines of the frame become the ending; the minimum keeps the split inside a
    // shorter frame.
    const auto split = frame.end() - std::min<std::ptrdiff_t>(2, std::ssize(frame));
    heading_.assign(frame.begin(), split);
    ending_.assign(split, frame.end());
    // BlockLines reads the range, heading and ending, so this has to come after them.
    if (to_ >= from_)
        lastBlockLines_ = static_cast<int>(BlockLines(BlockCount() - 2).size());
}

// The default range 1..0 is empty, so BlockCount is 2 with an empty ending, and no block reaches
// the null history.
ProcedureDocument::ProcedureDocument(std::vector<std::string> lines) : heading_(std::move(lines)) {}

std::vector<std::string> ProcedureDocument::BlockLines(int block) const {
    if (block <= 0)
        return heading_;
    if (block >= BlockCount() - 1)
        return ending_;
    const long k = from_ + block - 1;
    return WorkingLines(WorkingOfIteration(*history_, k), *history_);
}

int ProcedureDocument::EstimatedLines(int block) const {
    if (block <= 0)
        return static_cast<int>(heading_.size());
    if (block >= BlockCount() - 1)
        return static_cast<int>(ending_.size());
    if (block == BlockCount() - 2)
        return lastBlockLines_;
    const long k = from_ + block - 1;
    // Working that appends to the objective makes the next row's text longer, which costs one more
    // line: 27 instead of 26.
    const bool appended = ObjectiveAtRow(*history_, static_cast<std::size_t>(k)).size() >
                          ObjectiveAtRow(*history_, static_cast<std::size_t>(k - 1)).size();
    return kLinesOfAContinuingIteration + (appended ? 1 : 0);
}

std::vector<int> ProcedureDocument::SpreadBlocks(int count) const {
    const long iterations = IterationsShown();
    const long samples = std::min<long>(iterations, std::max(count, 0));
    std::vector<int> blocks;
    // For 100 iterations and 8 samples the blocks run from 1 + 100/16 = 7 to 1 + 1500/16 = 94.
    // With as many samples as iterations the formula gives 1 + s, each block once.
    for (long s = 0; s < samples; ++s)
        blocks.push_back(1 + static_cast<int>((2 * s + 1) * iterations / (2 * samples)));
    return blocks;
}

std::int64_t ProcedureDocument::EstimatedCharacters() const {
    const auto characters = [](const std::vector<std::string>& lines) {
        std::int64_t sum = 0;
        for (const std::string& line : lines)
            sum += static_cast<std::int64_t>(line.size()) + 1;
        return sum;
    };
    std::int64_t total = characters(heading_) + characters(ending_);
    const std::vector<int> spread = SpreadBlocks(8);
    if (spread.empty())
        return total;
    std::int64_t sampled = 0;
    for (const int block : spread)
        sampled += characters(BlockLines(block));
    // Multiplying before dividing keeps the average's fraction from being lost for every
    // iteration.
    return total + sampled * IterationsShown() / static_cast<std::int64_t>(spread.size());
}

long ProcedureDocument::IterationOfBlock(int block) const {
    return block <= 0 || block >= BlockCount() - 1 ? 0 : from_ + block - 1;
}

bool ProcedureDocument::TaskTextsMayHold(std::string_view word) const {
    // The qualified name reaches the free function, which this member would otherwise hide.
    return history_ != nullptr && gradijent::TaskTextsMayHold(*history_, word);
}

std::vector<std::string> ProcedureDocument::AllLines() const {
    std::vector<std::string> lines;
    for (int block = 0; block < BlockCount(); ++block) {
        for (std::string& line : BlockLines(block))
            lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace gradijent
