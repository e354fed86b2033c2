#include "algebra/h_terms.hpp"
#include "algebra/line_step.hpp"
#include "algebra/signed_join.hpp"
#include "algebra/square.hpp"
#include "algebra/term_split.hpp"
#include "algebra/working_task.hpp"
#include "poly/number_text.hpp"
#include "poly/single.hpp"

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

std::string MultiplyByHTerm(std::string_view p, std::string_view t, bool doubled) {
    const ThreeTerms terms = SplitThreeTerms(p);
    const HTerm multiplier = ReadHTerm(t);
    float wT = multiplier.coefficient;
    if (doubled) {
        wT = StoreSingle(2.0L * wT);
    }
    std::string result = terms.t1;
    if (terms.t1 != kAbsent) {
        result = MultiplyTerm(terms.t1, wT, multiplier.hpart);
    }
    if (terms.t2 != kAbsent) {
        AppendSignedPiece(result, MultiplyTerm(terms.t2, wT, multiplier.hpart));
    }
    return result;
}

std::string MultiplyLinear(std::string_view a, std::string_view b) {
    const ThreeTerms terms = SplitThreeTerms(b);
    std::string result;
    if (terms.t1 != kAbsent) {
        result = MultiplyByHTerm(a, terms.t1, false);
    }
    if (terms.t2 != kAbsent) {
        AppendSignedPiece(result, MultiplyByHTerm(a, terms.t2, false));
    }
    return result;
}

std::string SquareLinear(std::string_view p) {
    const ThreeTerms terms = SplitThreeTerms(p);
    std::string result = SquareTerm(terms.t1);
    if (terms.t2 != kAbsent) {
        AppendSignedPiece(result, MultiplyByHTerm(terms.t1, terms.t2, true));
        AppendSignedPiece(result, SquareTerm(terms.t2));
    }
    return result;
}

} // namespace gradijent
