/*
 * Evaluates a polynomial objective, its gradient and the two sums of its line polynomial from
 * terms parsed once. An evaluation first turns the parsed texts into lists of summands at the
 * current point, then adds those lists in the order the blocks were appended, so a block appended
 * many times is worked out once per point. Start comes first, and Block must have built a
 * constraint's penalty before Append counts it. ValueAhead can prepare the next step's numbers
 * beside the value, and TakeStepAhead hands them over if the point and the appended blocks match.
 * The summand lists are shared working storage that later evaluations overwrite.
 */
#include "solver/parsed_objective.hpp"

#include "algebra/parsed_line.hpp"
#include "algebra/penalties.hpp"
#include "algebra/squares.hpp"
#include "algebra/terms.hpp"
#include "poly/arithmetic.hpp"
#include "poly/work_poll.hpp"

#include <algorithm>
#include <bit>
#include <cmath>

namespace gradijent {

namespace {

template <class Summands>
void ValueSummands(const std::vector<ParsedTerm>& terms, float x, float y, Summands& out) {
    out.value.clear();
    for (const ParsedTerm& term : terms) {
        out.value.push_back(ValueSummand(term, x, y));
    }
}

template <class Summands>
void DerivativeSummands(const std::vector<ParsedTerm>& terms, float x, float y, Summands& out) {
    out.dx.clear();
    out.dy.clear();
    float summand = 0.0f;
    for (const ParsedTerm& term : terms) {
        // A term may give no summand for a variable, so dx and dy can differ in length and do not
        // run parallel to the terms.
        if (DerivativeSummand(term, 'X', x, y, summand)) {
            out.dx.push_back(summand);
        }
        if (DerivativeSummand(term, 'Y', x, y, summand)) {
            out.dy.push_back(summand);
        }
    }
}

template <class Summands>
void StepSummands(const std::vector<ParsedTerm>& terms, LineFactors& factors, Summands& out,
                  std::vector<float>& b) {
    out.a.clear();
    out.b.clear();
    out.wide.clear();
    out.isWide = false;
    b.clear();
    for (const ParsedTerm& term : terms) {
        AppendStepSummands(term, factors, out.a, b);
    }
    for (float s : b) {
        // Doubled in Extended because the result may not fit a Single: 2e38 becomes 4e38, above
        // the largest Single of about 3.4e38. Then narrow is not finite and isWide stays set for
        // the whole list.
        const Extended doubled = 2 * static_cast<Extended>(s);
        out.wide.push_back(doubled);
        const auto narrow = static_cast<float>(doubled);
        out.isWide = out.isWide || !std::isfinite(narrow);
        out.b.push_back(narrow);
    }
}

// Every addition of a sum is stored as a Single, in text order.
template <class T> float Accumulate(float sum, const std::vector<T>& summands) {
    // The order of the summands is part of the result, since each sum is rounded to Single: 1e8 +
    // 1 gives 1e8 again, so 1e8, 1, -1e8 adds up to 0 while 1e8, -1e8, 1 adds up to 1.
    for (const T& s : summands) {
        sum = StoreSingle(static_cast<Extended>(sum) + s);
    }
    return sum;
}

// The same additions and stores without the test of each store: a sum that leaves the
// range of Single stays out of it (an infinity or a NaN absorbs every later addition),
// so the test of the last one finds any.
template <class T> float QuietAccumulate(float sum, const std::vector<T>& summands) {
    for (const T& s : summands) {
        sum = static_cast<float>(static_cast<Extended>(sum) + s);
    }
    return sum;
}

template <class Summands> float QuietAccumulateB(float sum, const Summands& summands) {
    return summands.isWide ? QuietAccumulate(sum, summands.wide) : QuietAccumulate(sum, summands.b);
}

// Compares the bits, not the values: 0 and -0 count as different points, and a NaN matches itself.
bool SameSingle(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// B's additions: the same Extended sums whichever way the doubled terms are held.
template <class Summands> float AccumulateB(float sum, const Summands& summands) {
    return summands.isWide ? Accumulate(sum, summands.wide) : Accumulate(sum, summands.b);
}

} // namespace

bool ParsedObjective::Start(std::string_view objective, const dNizKoef& coefs,
                            const dNizEksp& exps) {
    // Counted before parsing, so Terms() holds for an objective that turns out not to be regular.
    terms_ = CountTerms(objective);
    return ParseRegularTerms(objective, coefs, exps, objective_);
}

bool ParsedObjective::Start(std::string_view objective) {
    terms_ = CountTerms(objective);
    try {
        return ParseRegularTerms(objective, objective_);
    } catch (const ArithmeticFault&) {
        // A fault while parsing only means "not regular" here; the overload with the coefficient
        // arrays lets it through to the caller.
        return false;
    }
}

const PenaltyBlock& ParsedObjective::Block(const WorkingTask& task, std::size_t k) {
    PenaltyBlock& block = blocks_[k];
    if (!block.built) {
        try {
            block.text =
                ScalePolynomial(SquarePolynomial(task.ConstraintText[k]), task.PenaltyText);
        } catch (const ArithmeticFault& fault) {
            block.fault = fault.kind();
        }
        // Set after a fault too, so that later calls raise the stored fault without building
        // again. Another kind of exception leaves before this line, and the next call starts over.
        block.built = true;
        if (!block.fault) {
            std::string piece;
            AppendSignedPiece(piece, block.text);
            block.termCount = CountTerms(piece);
            try {
                block.regular = ParseRegularTerms(piece, block.terms);
            } catch (const ArithmeticFault&) {
                // A fault in parsing is not kept in block.fault: the text itself was built and
                // stays usable, only the parsed form is not.
                block.regular = false;
            }
        }
    }
    if (block.fault) {
        RaiseFault(*block.fault);
    }
    return block;
}

// The block is appended even when the answer is false. From then on the sums of this class no
// longer stand for the objective, because a block that is not regular gets no fresh summands.
bool ParsedObjective::Append(std::size_t k) {
    appended_.push_back(static_cast<std::uint8_t>(k));
    terms_ += blocks_[k].termCount;
    return blocks_[k].regular;
}

// The parsed objective, the built blocks and the count in terms_ stay as they are.
void ParsedObjective::Clear() {
    ahead_.reset();
    appended_.clear();
    appended_.shrink_to_fit();
}

float ParsedObjective::Value(float x, float y) {
    ahead_.reset();
    float value = ObjectiveValueAt(x, y);
    for (const std::uint8_t k : appended_) {
        // Each copy of a block is added again summand by summand; n copies cannot be folded into n
        // times the block's sum, because every addition rounds.
        value = Accumulate(value, summands_[k].value);
        PollWork();
    }
    return value;
}

float ParsedObjective::ObjectiveValueAt(float x, float y) {
    float value = 0.0f;
    for (const ParsedTerm& term : objective_) {
        value = StoreSingle(value + ValueSummand(term, x, y));
    }
    for (std::size_t k = 0; k < 4; ++k) {
        // Covers blocks that are built and regular, whether appended or not, and each one once
        // however many copies are appended.
        if (Uses(k)) {
            ValueSummands(blocks_[k].terms, x, y, summands_[k]);
        }
    }
    return value;
}

void ParsedObjective::DerivativeSummandsAt(float x, float y) {
    DerivativeSummands(objective_, x, y, base_);
    for (std::size_t k = 0; k < 4; ++k) {
        if (Uses(k)) {
            DerivativeSummands(blocks_[k].terms, x, y, summands_[k]);
        }
    }
}

void ParsedObjective::Gradient(float x, float y, float& gradX, float& gradY) {
    DerivativeSummandsAt(x, y);
    float dx = Accumulate(0.0f, base_.dx);
    float dy = Accumulate(0.0f, base_.dy);
    for (const std::uint8_t k : appended_) {
        dx = Accumulate(dx, summands_[k].dx);
        dy = Accumulate(dy, summands_[k].dy);
        PollWork();
    }
    // Written only after all additions went through, so a fault leaves the caller's values
    // untouched.
    gradX = dx;
    gradY = dy;
}

StepSums ParsedObjective::Sums(float x, float y, float gradX, float gradY) {
    // The line polynomial's sums: A of the h terms, B of the h^2 terms doubled.
    LineFactors factors(x, y, gradX, gradY);
    StepSummands(objective_, factors, base_, scratch_);
    for (std::size_t k = 0; k < 4; ++k) {
        if (Uses(k)) {
            StepSummands(blocks_[k].terms, factors, summands_[k], scratch_);
        }
    }
    float a = Accumulate(0.0f, base_.a);
    float b = AccumulateB(0.0f, base_);
    for (const std::uint8_t k : appended_) {
        a = Accumulate(a, summands_[k].a);
        b = AccumulateB(b, summands_[k]);
        PollWork();
    }
    return {a, b};
}

std::optional<ParsedObjective::StepAhead>
ParsedObjective::GradientAndLine(float x, float y, const std::vector<std::uint8_t>& next) {
    for (const std::uint8_t k : next) {
        if (!Uses(k)) {
            return std::nullopt;
        }
    }
    StepAhead step;
    try {
        DerivativeSummandsAt(x, y);
        float dx = QuietAccumulate(0.0f, base_.dx);
        float dy = QuietAccumulate(0.0f, base_.dy);
        for (const std::uint8_t k : appended_) {
            dx = QuietAccumulate(dx, summands_[k].dx);
            dy = QuietAccumulate(dy, summands_[k].dy);
        }
        // Added after the blocks already appended and in the order of next, as they will stand
        // once appended; another order could round differently.
        for (const std::uint8_t k : next) {
            dx = QuietAccumulate(dx, summands_[k].dx);
            dy = QuietAccumulate(dy, summands_[k].dy);
        }
        if (!std::isfinite(dx) || !std::isfinite(dy)) {
            return std::nullopt;
        }
        step.gradX = dx;
        step.gradY = dy;
        LineFactors factors(x, y, dx, dy);
        StepSummands(objective_, factors, base_, scratch_);
        for (std::size_t k = 0; k < 4; ++k) {
            if (Uses(k)) {
                StepSummands(blocks_[k].terms, factors, summands_[k], scratch_);
            }
        }
    } catch (const ArithmeticFault&) {
        // Nothing is raised from here, as it would come before the value the caller asked for; the
        // step meets the same fault when it is computed in its turn.
        return std::nullopt;
    } catch (const NotFixedNotation&) {
        return std::nullopt;
    }
    return step;
}

float ParsedObjective::ValueAhead(float x, float y, const std::vector<std::uint8_t>& next) {
    ahead_.reset();
    // The gradient's pass is short: the sums' pass is the one that goes beside F's.
    std::optional<StepAhead> step = GradientAndLine(x, y, next);
    if (!step) {
        return Value(x, y);
    }
    // Refills only the value lists. The a and b lists that GradientAndLine left in the same
    // Summands must survive until they are added below.
    float value = ObjectiveValueAt(x, y);
    float a = QuietAccumulate(0.0f, base_.a);
    float b = QuietAccumulateB(0.0f, base_);
    for (const std::uint8_t k : appended_) {
        // Only F's additions may raise a fault here; A and B use the quiet sums, so an overflow in
        // them cannot disturb the value.
        value = Accumulate(value, summands_[k].value);
        a = QuietAccumulate(a, summands_[k].a);
        b = QuietAccumulateB(b, summands_[k]);
        PollWork();
    }
    for (const std::uint8_t k : next) {
        a = QuietAccumulate(a, summands_[k].a);
        b = QuietAccumulateB(b, summands_[k]);
    }
    if (std::isfinite(a) && std::isfinite(b)) {
        step->sums = {a, b};
        // Records how many blocks were appended now, so that TakeStepAhead can tell which ones
        // came later.
        ahead_ = Ahead{x, y, appended_.size(), next, *step};
    }
    return value;
}

std::optional<ParsedObjective::StepAhead> ParsedObjective::TakeStepAhead(float x, float y) {
    std::optional<Ahead> ahead;
    // The swap empties ahead_ before any test, so a failed match uses it up as well.
    ahead.swap(ahead_);
    // With 3 blocks recorded and next = {0, 2}, there must now be 5, the last two being 0 and 2.
    // The size test comes first to keep the comparison within appended_. The first 3 need no
    // check, since Append only adds at the end and Clear drops ahead_.
    if (!ahead || !SameSingle(ahead->x, x) || !SameSingle(ahead->y, y) ||
        appended_.size() != ahead->blocks + ahead->next.size() ||
        !std::equal(ahead->next.begin(), ahead->next.end(),
                    appended_.begin() + static_cast<std::ptrdiff_t>(ahead->blocks))) {
        return std::nullopt;
    }
    // Where a cancel request is asked stays where the gradient's and the sums' own
    // passes would ask it.
    PollWork(static_cast<std::uint32_t>(2 * appended_.size()));
    return ahead->step;
}

} // namespace gradijent
