#include "algebra/line_search.hpp"

#include "algebra/h_terms.hpp"
#include "algebra/terms.hpp"
#include "poly/arithmetic.hpp"
#include "poly/numbers.hpp"

#include <array>
#include <optional>

namespace gradijent {

namespace {

// cur + grad*h; a coordinate of 0 is left out, and a negative gradient
// component brings its own "-" to join the two terms.
std::string LineCoordinate(float cur, float grad) {
    std::string line = NumberText(cur);
    if (grad == 0.0f) {
        return line;
    }
    std::string d = NumberText(grad) + "h";
    if (cur == 0.0f) {
        return d;
    }
    if (grad > 0.0f) {
        line.push_back('+');
    }
    return line + d;
}

} // namespace

LinePoint BuildLinePoint(float curX, float curY, float gradX, float gradY) {
    return {LineCoordinate(curX, gradX), LineCoordinate(curY, gradY)};
}

namespace {

// The variable part of one objective term, as far as the line has a rule for it.
struct TermShape {
    enum Kind { Constant, Power, Product, NoRule } kind = Constant;
    char first = 0;     // the variable of a power, the first letter of a product
    char second = 0;    // the second letter of a product
    int extraSlots = 0; // letter pairs, which take a second exponent slot each
};

// Letter pairs counted as the slot counter counts them, so that a term without
// a rule still moves the slot index as far as its slots reach.
int LetterPairs(std::string_view term) {
    int pairs = 0;
    for (std::size_t i = 0; i + 1 < term.size(); ++i) {
        if (IsVariableLetter(term[i]) && IsVariableLetter(term[i + 1])) {
            ++pairs;
            ++i;
        }
    }
    return pairs;
}

// Whatever stands before the first letter is the coefficient, whose value the
// line takes from the coefficient array, never from the digits.
TermShape ClassifyTerm(std::string_view term) {
    TermShape shape;
    shape.extraSlots = LetterPairs(term);
    std::size_t p = 0;
    while (p < term.size() && !IsVariableLetter(term[p])) {
        ++p;
    }
    if (p == term.size()) {
        return shape;
    }
    shape.kind = TermShape::NoRule;
    if (!IsUpperVariable(term[p])) {
        return shape;
    }
    shape.first = term[p];
    const std::string_view after = term.substr(p + 1);
    if (after.empty()) {
        shape.kind = TermShape::Power;
    } else if (after.size() == 1 && IsUpperVariable(after[0])) {
        shape.kind = TermShape::Product;
        shape.second = after[0];
    } else if (after[0] == '^') {
        // one exponent digit, a sign before it as the exponent reader takes it;
        // the slot then tells whether the power has a rule
        std::string_view exponent = after.substr(1);
        if (!exponent.empty() && IsSign(exponent[0])) {
            exponent.remove_prefix(1);
        }
        if (exponent.size() == 1 && IsDigitChar(exponent[0])) {
            shape.kind = TermShape::Power;
        }
    }
    return shape;
}

// The powers and products of the line point that terms of the objective need,
// each built and read once per call: a long penalised objective repeats them
// thousands of times.
class LinePowers {
  public:
    LinePowers(std::string_view lineX, std::string_view lineY) : x_(lineX), y_(lineY) {}

    const std::vector<HTerm>& Power(char letter, int exponent) {
        const std::size_t i = (letter == 'X' ? 0 : 2) + (exponent == 2 ? 1 : 0);
        if (!cache_[i]) {
            const std::string_view v = Line(letter);
            cache_[i] = ReadScalableHTerms(exponent == 2 ? SquareLinear(v) : std::string(v));
        }
        return *cache_[i];
    }

    const std::vector<HTerm>& Product(char first, char second) {
        const std::size_t i = 4 + (first == 'X' ? 0 : 2) + (second == 'X' ? 0 : 1);
        if (!cache_[i]) {
            cache_[i] = ReadScalableHTerms(MultiplyLinear(Line(first), Line(second)));
        }
        return *cache_[i];
    }

  private:
    std::string_view Line(char letter) const { return letter == 'X' ? x_ : y_; }

    std::string_view x_;
    std::string_view y_;
    std::array<std::optional<std::vector<HTerm>>, 8> cache_;
};

} // namespace

std::string SubstituteLine(std::string_view objective, std::string_view lineX,
                           std::string_view lineY, const dNizKoef& coefs, const dNizEksp& exps) {
    LinePowers powers(lineX, lineY);
    std::string result;
    std::size_t t = 0; // the term's coefficient
    std::size_t s = 0; // the term's first exponent slot
    ForEachTerm(objective, [&](std::string_view term) {
        const TermShape shape = ClassifyTerm(term);
        const std::vector<HTerm>* factor = nullptr;
        if (t < coefs.size()) {
            if (shape.kind == TermShape::Product) {
                factor = &powers.Product(shape.first, shape.second);
            } else if (shape.kind == TermShape::Power && s < exps.size() &&
                       (exps[s] == 1 || exps[s] == 2)) {
                factor = &powers.Power(shape.first, exps[s]);
            }
        }
        if (factor != nullptr) {
            // The coefficient enters through its five-decimal text.
            const float k = StoreSingle(ReadNumber(NumberText(coefs[t])));
            const std::string piece = ScaleHTerms(*factor, k);
            if (result.empty()) {
                result = piece;
            } else if (!piece.empty()) {
                AppendSignedPiece(result, piece);
            }
        }
        ++t;
        s += 1 + static_cast<std::size_t>(shape.extraSlots);
    });
    return result;
}

StepSums LineStepSums(std::string_view lineText) {
    // The sums are Singles, rounded after every addition as they are stored.
    float a = 0.0f;
    float b = 0.0f;
    if (lineText.size() > 1) { // a text of one character holds no terms
        ForEachTerm(lineText, [&](std::string_view term) {
            const HTerm read = ReadHTerm(term);
            if (read.hpart == "h" || read.hpart == "h^1") {
                a = StoreSingle(static_cast<Extended>(a) + read.coefficient);
            } else if (read.hpart == "h^2") {
                b = StoreSingle(static_cast<Extended>(b) + Extended(2) * read.coefficient);
            }
        });
    }
    return {a, b};
}

float StepFromSums(const StepSums& sums) {
    return StoreSingle(DivideExt(-static_cast<Extended>(sums.a), sums.b));
}

float OptimalStep(std::string_view lineText) {
    return StepFromSums(LineStepSums(lineText));
}

} // namespace gradijent
