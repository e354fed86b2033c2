/*
 * Squares a polynomial as text, going through its terms from left to right. Each term after the
 * first contributes its doubled products with the terms before it, then its own square; like terms
 * are not merged.
 */
#include "algebra/square.hpp"

#include "algebra/signed_join.hpp"
#include "algebra/term_split.hpp"
#include "algebra/working_task.hpp"
#include "poly/number_text.hpp"
#include "poly/single.hpp"

#include <vector>

namespace gradijent {

std::string DoubledCrossProducts(std::string_view a, std::string_view b) {
    std::string vb = kAbsent;
    // The doubling is rounded into b's coefficient once, before the loop, and each product is then
    // rounded on top of it.
    const float kb = StoreSingle(2.0L * ReadXYTerm(b, vb));
    std::string result;
    bool first = true;
    ForEachTerm(a, [&](std::string_view term) {
        std::string v = kAbsent;
        const float k = StoreSingle(static_cast<long double>(ReadXYTerm(term, v)) * kb);
        const std::string piece = NumberText(k) + MultiplyVariables(v, vb);
        if (first) {
            result = piece;
            first = false;
        } else {
            AppendSignedPiece(result, piece);
        }
    });
    // The leading sign lets SquarePolynomial append this text directly with +=.
    if (!result.empty() && !BeginsWithSign(result)) {
        result.insert(result.begin(), '+');
    }
    return result;
}

std::string SquarePolynomial(std::string_view p) {
    std::vector<std::string_view> terms;
    ForEachTerm(p, [&](std::string_view term) { terms.push_back(term); });
    if (terms.empty()) {
        return {};
    }
    std::string result = SquareTerm(terms[0]);
    // For X+2Y the first square is X^2, and this round adds 4XY and then 4Y^2.
    for (std::size_t j = 1; j < terms.size(); ++j) {
        // The terms before tj, exactly as they stand at the front of p.
        const std::string_view before =
            p.substr(0, static_cast<std::size_t>(terms[j].data() - p.data()));
        result += DoubledCrossProducts(before, terms[j]);
        AppendSignedPiece(result, SquareTerm(terms[j]));
    }
    return result;
}

} // namespace gradijent
