/*
 * Evaluates a polynomial and its partial derivatives by scanning the text from left to right
 * beside the coefficient and exponent arrays built from it. The term index t moves at each term
 * boundary; the exponent slot e moves there too, and once more inside a product of two letters.
 * Text and arrays must therefore belong together, or the indexes drift apart. Products are formed
 * in Extended and running sums kept in Single, where a NaN or an overflow throws.
 */
#include "poly/evaluate.hpp"

#include "poly/arithmetic.hpp"
#include "poly/work_poll.hpp"

namespace gradijent {

namespace {

// Texts outside the notation can make the scans step past the arrays; such an
// index reads as 0 instead of reading outside them.
Extended CoefAt(const dNizKoef& coefs, std::size_t t) {
    return t < coefs.size() ? coefs[t] : 0.0f;
}

unsigned SlotAt(const dNizEksp& exps, std::size_t e) {
    return e < exps.size() ? exps[e] : 0U;
}

float Coordinate(char letter, float x, float y) {
    return (letter == 'X' || letter == 'x') ? x : y;
}

} // namespace

float EvaluatePolynomial(std::string_view text, const dNizKoef& coefs, const dNizEksp& exps,
                         float x, float y) {
    const std::size_t n = text.size();
    float value = 0.0f;
    std::size_t t = 0;
    std::size_t e = 0;
    // The largest size_t equals no real slot, so a constant in slot 0 still counts as not yet
    // added.
    std::size_t last = static_cast<std::size_t>(-1); // no slot yet
    for (std::size_t i = 0; i < n; ++i) {
        const char ch = text[i];
        if (IsVariableLetter(ch)) {
            const Extended v = Coordinate(ch, x, y);
            if (i + 1 == n) {
                value = StoreSingle(value + PowerExt(v, SlotAt(exps, e)) * CoefAt(coefs, t));
            } else {
                const char next = text[i + 1];
                if (IsVariableLetter(next)) {
                    const Extended w = Coordinate(next, x, y);
                    // A product of two letters uses no exponents. Its second letter has a slot of
                    // its own, so e moves past it and the letter itself is skipped.
                    value = StoreSingle(value + CoefAt(coefs, t) * v * w);
                    ++e;
                    ++i;
                } else if (next == '^' || IsSign(next)) {
                    value = StoreSingle(value + PowerExt(v, SlotAt(exps, e)) * CoefAt(coefs, t));
                } else {
                    ++i;
                }
            }
        } else if (IsTermBoundary(text, i)) {
            PollWork();
            // Leaves last one behind the new e, so a constant in the next term can be added.
            last = e;
            ++t;
            ++e;
        } else if (ch == '<' || ch == '>') {
            // a relation left in a constraint line adds nothing
        } else {
            // A slot of 0 marks a constant, whose whole coefficient is added at its first
            // character. For 12, the digit 1 adds 12 and sets last to e, so the digit 2 adds
            // nothing.
            if (SlotAt(exps, e) == 0 && e != last) {
                value = StoreSingle(value + CoefAt(coefs, t));
            }
            last = e;
        }
    }
    return value;
}

// The letter must match the text exactly, case included. A text without it gives 0.
float PartialDerivative(std::string_view text, char variable, const dNizKoef& coefs,
                        const dNizEksp& exps, float x, float y) {
    const std::size_t n = text.size();
    const Extended v = Coordinate(variable, x, y);
    float sum = 0.0f;
    std::size_t t = 0;
    std::size_t e = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const char ch = text[i];
        if (ch == variable) {
            const unsigned power = SlotAt(exps, e);
            // A zero power adds nothing, and going on would make power - 1 wrap around, as it is
            // unsigned.
            if (power == 0) {
                continue;
            }
            // The other letter of a product XY or YX, if this letter is in one.
            char partner = '\0';
            // The first and last characters have a neighbour on one side only, so each is handled
            // apart to keep the index inside the text.
            if (i + 1 == n) {
                if (i >= 1 && IsVariableLetter(text[i - 1])) {
                    partner = text[i - 1];
                }
            } else if (i == 0) {
                if (IsVariableLetter(text[1])) {
                    partner = text[1];
                }
            } else if (IsVariableLetter(text[i - 1])) {
                partner = text[i - 1];
            } else if (IsVariableLetter(text[i + 1])) {
                partner = text[i + 1];
            }
            float term;
            if (partner != '\0') {
                term = StoreSingle(CoefAt(coefs, t) *
                                   static_cast<Extended>(Coordinate(partner, x, y)));
                // Only one letter of the product matches variable, so e advances once for the
                // pair, whichever letter that is.
                ++e;
            } else {
                // With coefficient 3, power 2 and v = 5 this is 5 * (2 * 3) = 30. The term is
                // rounded to Single here and the sum again below.
                term = StoreSingle(PowerExt(v, power - 1) * (power * CoefAt(coefs, t)));
            }
            sum = StoreSingle(static_cast<Extended>(sum) + term);
        } else if (IsTermBoundary(text, i)) {
            PollWork();
            ++t;
            ++e;
        }
    }
    return sum;
}

// The arrays are rebuilt on every call; for many points, build them once and call
// EvaluatePolynomial.
float ValueOfText(std::string_view text, float x, float y) {
    dNizKoef coefs;
    dNizEksp exps;
    BuildTermArrays(text, coefs, exps);
    return EvaluatePolynomial(text, coefs, exps, x, y);
}

float DerivativeOfText(std::string_view text, char variable, float x, float y) {
    dNizKoef coefs;
    dNizEksp exps;
    BuildTermArrays(text, coefs, exps);
    return PartialDerivative(text, variable, coefs, exps, x, y);
}

} // namespace gradijent
