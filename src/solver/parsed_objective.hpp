#pragma once

#include "algebra/line_search.hpp"
#include "poly/arithmetic.hpp"
#include "poly/extended.hpp"
#include "poly/parsed_terms.hpp"
#include "solver/working_task.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gradijent {

// One constraint's penalty K*g^2: the same text every time it is appended.
struct PenaltyBlock {
    bool built = false;
    std::optional<FaultKind> fault; // building the text faulted; it faults every time
    std::string text;               // as ScalePolynomial gives it
    bool regular = false;
    std::vector<ParsedTerm> terms;
    long termCount = 0;
};

// The objective kept parsed: its terms as read, then the penalty blocks in the order
// they were appended, each built and parsed once. Its numbers are those the scans of
// the objective text give, as long as the objective and every appended block are
// regular; a sum beyond Single raises the fault of its store, and a number on the way
// to the line that the texts would write in scientific notation raises NotFixedNotation.
class ParsedObjective {
  public:
    // False when the objective has a term outside the regular shapes.
    bool Start(std::string_view objective, const dNizKoef& coefs, const dNizEksp& exps);
    bool Start(std::string_view objective);

    // The penalty of the constraint at index k, built when first needed, as the method
    // builds it, so that a fault in it comes at the same step (raised again every time).
    const PenaltyBlock& Block(const WorkingTask& task, std::size_t k);
    // The block of constraint k appended to the objective; false when it is not regular.
    bool Append(std::size_t k);
    // Forgets the appended blocks.
    void Clear();

    // The terms of the objective text, as CountTerms gives it.
    long Terms() const { return terms_; }

    float Value(float x, float y);
    void Gradient(float x, float y, float& gradX, float& gradY);
    // A and B of the line through (x, y) along the gradient.
    StepSums Sums(float x, float y, float gradX, float gradY);

    // F at (x, y), and beside it the gradient and the sums A and B that the step at the
    // same point takes once the blocks of the constraints `next` are appended: every
    // addition to F waits on a store, and theirs fit in between. What faults there is
    // left to the step's own turn.
    float ValueAhead(float x, float y, const std::vector<std::uint8_t>& next);
    struct StepAhead {
        float gradX = 0.0f;
        float gradY = 0.0f;
        StepSums sums;
    };
    // What ValueAhead took along, when the point is the same and exactly its blocks were
    // appended since; none otherwise. Either way it is taken only once.
    std::optional<StepAhead> TakeStepAhead(float x, float y);
    // The block of constraint k when it is built, regular and holds terms.
    bool Ready(std::size_t k) const { return Uses(k) && !blocks_[k].text.empty(); }
    bool Built(std::size_t k) const { return blocks_[k].built; }

  private:
    // What the terms of one parsed text add to the running sums at the current point:
    // the same for every copy of a block in the objective.
    struct Summands {
        std::vector<Extended> value;
        std::vector<float> dx;
        std::vector<float> dy;
        std::vector<float> a;
        // Doubled, as B takes them. Doubling a Single is exact unless it overflows, so
        // they are kept as Singles, whose sum the compiler need not take through memory
        // at every rounding; one beyond the range puts them all in wide.
        std::vector<float> b;
        std::vector<Extended> wide;
        bool isWide = false;
    };

    bool Uses(std::size_t k) const { return blocks_[k].built && blocks_[k].regular; }
    void DerivativeSummandsAt(float x, float y);
    // F's own terms summed at (x, y), and each used block's value summands made ready.
    float ObjectiveValueAt(float x, float y);
    // The gradient at (x, y) with the blocks `next` appended and the line's summands
    // along it; none where a block is not ready or anything faults.
    std::optional<StepAhead> GradientAndLine(float x, float y,
                                             const std::vector<std::uint8_t>& next);

    struct Ahead {
        float x = 0.0f;
        float y = 0.0f;
        std::size_t blocks = 0; // appended when it was taken
        std::vector<std::uint8_t> next;
        StepAhead step;
    };

    std::vector<ParsedTerm> objective_; // the objective as read, without penalties
    std::array<PenaltyBlock, 4> blocks_;
    std::vector<std::uint8_t> appended_; // the constraint of every block appended, in order
    long terms_ = 0;
    Summands base_;
    std::array<Summands, 4> summands_;
    std::vector<float> scratch_;
    std::optional<Ahead> ahead_;
};

} // namespace gradijent
