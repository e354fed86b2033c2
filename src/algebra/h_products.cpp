#include "algebra/h_terms.hpp"
#include "algebra/line_step.hpp"
#include "algebra/signed_join.hpp"
#include "algebra/square.hpp"
#include "algebra/term_split.hpp"
#include "algebra/working_task.hpp"
#include "poly/number_text.hpp"
#include "poly/single.hpp"

#include <vector>

namespace gradijent {

namespace {

// One factor term times the read multiplier; the product goes back to text at
// once, so its coefficient carries five decimals like every other.
std::string MultiplyTerm(std::string_view term, float factor, std::string_view factorPart) {
    const HTerm read = ReadHTerm(term);
    const float w = StoreSingle(static_cast<long double>(read.coefficient) * factor);
    return NumberText(w) + MultiplyHParts(read.hpart, factorPart);
}

} // namespace

// Line points have one or two terms; longer texts are multiplied term by term
// all the same, so that no term is lost. A text without terms gives "N", the
// mark of its missing first term.
std::string MultiplyByHTerm(std::string_view p, std::string_view t, bool doubled) {
    const HTerm multiplier = ReadHTerm(t);
    float wT = multiplier.coefficient;
    if (doubled) {
        wT = StoreSingle(2.0L * wT);
    }
    std::string result;
    bool first = true;
    ForEachTerm(p, [&](std::string_view term) {
        const std::string piece = MultiplyTerm(term, wT, multiplier.hpart);
        if (first) {
            result = piece;
            first = false;
        } else {
            AppendSignedPiece(result, piece);
        }
    });
    return first ? std::string(kAbsent) : result;
}

// The products a*b1, a*b2, ... in this order, each a's terms times one b term.
std::string MultiplyLinear(std::string_view a, std::string_view b) {
    std::string result;
    bool first = true;
    ForEachTerm(b, [&](std::string_view term) {
        const std::string piece = MultiplyByHTerm(a, term, false);
        if (first) {
            result = piece;
            first = false;
        } else {
            AppendSignedPiece(result, piece);
        }
    });
    return result;
}

// t1^2, then for every later term tj the doubled products of the terms before
// it with tj, and tj^2: for two terms the square, the cross term, the square.
std::string SquareLinear(std::string_view p) {
    std::vector<std::string_view> terms;
    ForEachTerm(p, [&](std::string_view term) { terms.push_back(term); });
    if (terms.empty()) {
        return SquareTerm(kAbsent);
    }
    std::string result = SquareTerm(terms[0]);
    for (std::size_t j = 1; j < terms.size(); ++j) {
        const std::string_view before =
            p.substr(0, static_cast<std::size_t>(terms[j].data() - p.data()));
        AppendSignedPiece(result, MultiplyByHTerm(before, terms[j], true));
        AppendSignedPiece(result, SquareTerm(terms[j]));
    }
    return result;
}

} // namespace gradijent
