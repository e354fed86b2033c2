#pragma once

#include "analysis/procedure/procedure_text.hpp"
#include "solver/iteration_history.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gradijent {

// The procedure of a run (as ProcedureLines gives it) in blocks that are computed only
// when they are read: the heading with the task, the working of each iteration, and the
// result lines. A long penalised run's working is hundreds of megabytes of text and takes
// a core tens of seconds, so nothing holds or computes it whole.
class ProcedureDocument {
  public:
    // The working of iterations first..last (cut to those the run reached).
    ProcedureDocument(ProcedureTask task, std::shared_ptr<const IterationHistory> history,
                      long first, long last);
    // Lines already at hand, as one block.
    explicit ProcedureDocument(std::vector<std::string> lines);

    int BlockCount() const { return static_cast<int>(2 + IterationsShown()); }
    // The lines of a block; an iteration's block is recomputed on every call.
    std::vector<std::string> BlockLines(int block) const;
    // The number of lines of a block, without computing it: exact for the heading, the
    // result lines and the last iteration; for another iteration the count of a run that
    // went on after it, which a computed block may still correct.
    int EstimatedLines(int block) const;
    // Every line, in order, block by block.
    std::vector<std::string> AllLines() const;
    // Iterations' blocks spread over the range, to stand for all of them in an estimate: the
    // middle one of each of `count` equal parts, every one when there are no more.
    std::vector<int> SpreadBlocks(int count) const;
    // The characters of the whole text, each line with its line break: the heading and the
    // result lines counted, the iterations' blocks as the average of SpreadBlocks(8). Exact
    // for up to 8 iterations; a penalised run's blocks grow steadily, so close for more.
    std::int64_t EstimatedCharacters() const;
    // The iteration whose working a block is; 0 for the heading and the result lines.
    long IterationOfBlock(int block) const;
    // Whether the texts the task brings into an iteration's working (the objective with its
    // penalties, the accuracy) may hold `word` (ASCII) in any case: true also for a text
    // with a character beyond ASCII, which a search may fold otherwise. The rest of a
    // working is its own fixed wording and numbers.
    bool TaskTextsMayHold(std::string_view word) const;

  private:
    long IterationsShown() const { return to_ >= from_ ? to_ - from_ + 1 : 0; }

    std::shared_ptr<const IterationHistory> history_;
    std::vector<std::string> heading_;
    std::vector<std::string> ending_;
    long from_ = 1;
    long to_ = 0;
    int lastBlockLines_ = 0;
};

} // namespace gradijent
