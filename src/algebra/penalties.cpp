#include "algebra/penalties.hpp"

#include "algebra/terms.hpp"
#include "poly/arithmetic.hpp"
#include "poly/numbers.hpp"

#include <algorithm>

namespace gradijent {

namespace {

// A decimal comma in a coefficient is read as a point here, unlike elsewhere.
float ReadPenaltyCoefficient(std::string_view text) {
    std::string number(text);
    const std::size_t comma = number.find(',');
    if (comma != std::string::npos) {
        number[comma] = '.';
    }
    return StoreSingle(ReadNumber(number));
}

} // namespace

CoefficientSplit SplitCoefficient(std::string_view term) {
    const std::size_t px = term.find('X');
    const std::size_t py = term.find('Y');
    if (px == std::string_view::npos && py == std::string_view::npos) {
        return {ReadPenaltyCoefficient(term), ""};
    }
    const std::size_t p = std::min(px, py);
    const std::string_view prefix = term.substr(0, p);
    const bool both = px != std::string_view::npos && py != std::string_view::npos;
    // A product written without a number is taken as +-1 times XY, whatever
    // powers it carries; a single variable keeps its whole written part.
    const std::string variable = both && (p == 0 || prefix == "+" || prefix == "-")
                                     ? std::string("XY")
                                     : std::string(term.substr(p));
    if (p == 0 || prefix == "+") {
        return {1.0f, variable};
    }
    if (prefix == "-") {
        return {-1.0f, variable};
    }
    return {ReadPenaltyCoefficient(prefix), variable};
}

std::string ScalePolynomial(std::string_view p, std::string_view k) {
    const float constant = StoreSingle(ReadNumber(k));
    SignedJoin result;
    for (std::string_view term : TermsInGroupsOfThree(p)) {
        const CoefficientSplit split = SplitCoefficient(term);
        const float q = StoreSingle(static_cast<Extended>(split.coefficient) * constant);
        result.Add(NumberText(q) + split.variable);
    }
    return result.text;
}

} // namespace gradijent
