#pragma once

#include "algebra/line_search.hpp"
#include "analysis/check/working_sheet.hpp"
#include "poly/arithmetic.hpp"
#include "solver/run.hpp"

#include <optional>
#include <string>
#include <vector>

namespace gradijent {

// The method run again along a student's own numbers: each row's point is moved
// from the previous row's point, gradient and step as the student wrote them (the
// method's own where a cell is empty), and their point decides the penalties.
// A number the method cannot compute (an arithmetic fault) stays unknown, and so
// does everything that needs it.
struct ChainRow {
    long k = 0;
    std::optional<float> ownX; // what the method gives from the previous row
    std::optional<float> ownY;
    std::optional<float> x; // the student's number where given, else the own one
    std::optional<float> y;
    std::optional<float> ownValue;
    std::string penalty; // the text appended at this point (k >= 1), or ""
    std::optional<float> ownGradX;
    std::optional<float> ownGradY;
    std::optional<float> gradX;
    std::optional<float> gradY;
    std::optional<StepSums> sums;
    std::optional<float> ownStep;
    std::optional<float> step;
    // The fault that stopped the method on the student's numbers at this row (or at
    // an earlier one it depends on), e.g. "Floating point overflow"; empty when none.
    std::string fault;

    std::optional<float> Own(CheckColumn column) const;
};

// Runs one computation of the method; a fault leaves its number unknown.
template <class Compute> std::optional<float> Unfaulted(Compute&& compute) {
    try {
        return compute();
    } catch (const ArithmeticFault&) {
        return std::nullopt;
    }
}

// The student's number of a cell as the method would store it; none for an empty
// cell or a text that is not a number. A number beyond the Single range raises the
// store's fault, as the method's own store would.
std::optional<float> GivenSingle(const WorkingSheet& sheet, long k, CheckColumn column);

// Rows 0..count-1 of the chain. The run must have a history.
std::vector<ChainRow> OwnChain(const Run& run, const WorkingSheet& sheet, long count);

// The texts of one row's working. The chain keeps only its numbers and each row's
// penalty (the objective grows with every row, and a copy per row would be quadratic),
// so a working that shows them computes them again for its one row.
struct ChainTexts {
    std::string objective;      // F as it stands when the point is reached
    std::string objectiveAfter; // the objective the gradient and step are taken on
    std::string lineX;          // the line through the point along the gradient as used
    std::string lineY;
    std::string lineText;
};
ChainTexts ChainRowTexts(const Run& run, const std::vector<ChainRow>& chain, long k);

} // namespace gradijent
