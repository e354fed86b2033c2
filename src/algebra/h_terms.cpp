#include "algebra/h_terms.hpp"

#include "algebra/squares.hpp"
#include "algebra/terms.hpp"
#include "poly/arithmetic.hpp"
#include "poly/numbers.hpp"
#include "poly/term_arrays.hpp"

#include <vector>

namespace gradijent {

namespace {

float ReadCoefficient(std::string_view text) {
    return StoreSingle(ReadNumber(text));
}

// The power of h an h-part stands for; 0 for a constant or anything unknown.
int HDegree(std::string_view part) {
    if (part == "h") {
        return 1;
    }
    if (part.size() == 3 && part[0] == 'h' && part[1] == '^' && part[2] >= '0' && part[2] <= '9') {
        return part[2] - '0';
    }
    return 0;
}

} // namespace

HTerm ReadHTerm(std::string_view term) {
    if (term.empty()) {
        return {0.0f, ""};
    }
    if (IsOneOf(term, {"h", "+h", "h^1", "+h^1"})) {
        return {1.0f, "h"};
    }
    if (IsOneOf(term, {"-h", "-h^1"})) {
        return {-1.0f, "h"};
    }
    if (IsOneOf(term, {"h^2", "+h^2"})) {
        return {1.0f, "h^2"};
    }
    if (term == "-h^2") {
        return {-1.0f, "h^2"};
    }
    const std::size_t n = term.size();
    if (n >= 3 && term[n - 3] == 'h' && term[n - 2] == '^' &&
        (term[n - 1] == '1' || term[n - 1] == '2')) {
        return {ReadCoefficient(term.substr(0, n - 3)), std::string(term.substr(n - 3))};
    }
    if (term[n - 1] == 'h') {
        return {ReadCoefficient(term.substr(0, n - 1)), "h"};
    }
    return {ReadCoefficient(term), kAbsent};
}

std::string MultiplyHParts(std::string_view a, std::string_view b) {
    const int degree = HDegree(a) + HDegree(b);
    if (degree == 0) {
        return {};
    }
    if (degree == 1) {
        return "h";
    }
    return "h^" + std::to_string(degree);
}

namespace {

// One factor term times the read multiplier; the product goes back to text at
// once, so its coefficient carries five decimals like every other.
std::string MultiplyTerm(std::string_view term, float factor, std::string_view factorPart) {
    const HTerm read = ReadHTerm(term);
    const float w = StoreSingle(static_cast<Extended>(read.coefficient) * factor);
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
        wT = StoreSingle(Extended(2) * wT);
    }
    SignedJoin result;
    ForEachTerm(
        p, [&](std::string_view term) { result.Add(MultiplyTerm(term, wT, multiplier.hpart)); });
    return result.none ? std::string(kAbsent) : result.text;
}

// The products a*b1, a*b2, ... in this order, each a's terms times one b term.
std::string MultiplyLinear(std::string_view a, std::string_view b) {
    SignedJoin result;
    ForEachTerm(b, [&](std::string_view term) { result.Add(MultiplyByHTerm(a, term, false)); });
    return result.text;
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

std::vector<HTerm> ReadScalableHTerms(std::string_view p) {
    std::vector<HTerm> terms;
    for (std::string_view term : TermsInGroupsOfThree(p)) {
        HTerm read = ReadHTerm(term);
        if (read.hpart == kAbsent) {
            read.hpart.clear();
        }
        terms.push_back(std::move(read));
    }
    return terms;
}

std::string ScaleHTerms(const std::vector<HTerm>& terms, float factor) {
    SignedJoin result;
    for (const HTerm& term : terms) {
        const float d = StoreSingle(static_cast<Extended>(term.coefficient) * factor);
        result.Add(NumberText(d) + term.hpart);
    }
    return result.text;
}

std::string ScaleHPolynomial(std::string_view p, std::string_view k) {
    const float f = StoreSingle(ReadNumber(k));
    return ScaleHTerms(ReadScalableHTerms(p), f);
}

} // namespace gradijent
