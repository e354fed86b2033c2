/*
 * Turns the text of a polynomial in X and Y into an array of coefficients and an array of
 * exponents. Each array is sized by a counting pass and then filled by a separate parsing pass
 * over the same text, so the counting rules and the parsing rules must change together. The two
 * arrays do not run in step: a product such as XY has one coefficient but two exponent slots.
 */
#include "poly/term_arrays.hpp"

#include "poly/arithmetic.hpp"
#include "poly/numbers.hpp"
#include "poly/work_poll.hpp"

namespace gradijent {

namespace {

bool IsNumberChar(char c) {
    return IsDigitChar(c) || c == '.' || c == ',';
}

// Holds a reference, so the array must outlive the writer. The position advances even when a value
// is dropped, and nothing is written after the end is reached.
class SlotWriter {
  public:
    explicit SlotWriter(dNizEksp& exps) : exps_(exps) {}
    void Write(std::uint8_t value) {
        if (next_ < exps_.size()) {
            exps_[next_] = value;
        }
        ++next_;
    }

  private:
    dNizEksp& exps_;
    std::size_t next_ = 0;
};

// At '^': reads the exponent after it, leaving p on the last character read.
void ReadExponent(std::string_view text, std::size_t& p, SlotWriter& out) {
    ++p;
    if (p >= text.size()) {
        return;
    }
    if (IsSign(text[p])) {
        const bool negative = text[p] == '-';
        ++p;
        int value = 0;
        if (p < text.size() && IsDigitChar(text[p])) {
            value = text[p] - '0';
        }
        // A negative exponent is stored modulo 256, so -2 becomes 254.
        out.Write(static_cast<std::uint8_t>(negative ? -value : value));
    } else if (IsDigitChar(text[p])) {
        out.Write(static_cast<std::uint8_t>(text[p] - '0'));
    }
}

// The coefficient part of a term as a view into it (or into a literal).
std::string_view CoefficientPart(std::string_view term) {
    std::size_t p = 0;
    while (p < term.size() && term[p] != 'X' && term[p] != 'Y') {
        ++p;
    }
    if (p == term.size()) {
        return term; // no letter: the whole term, a constant keeps its sign
    }
    const std::string_view prefix = term.substr(0, p);
    if (prefix.empty() || prefix == "+") {
        return "1";
    }
    if (prefix == "-") {
        return "-1";
    }
    return prefix;
}

} // namespace

int CountTerms(std::string_view text) {
    // The first term has no boundary before it, hence the start at 1. In -X^-2+3 only the +
    // counts, which gives 2 terms.
    int count = 1;
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (IsTermBoundary(text, i)) {
            ++count;
            PollWork();
        }
    }
    return count;
}

int CountExponentSlots(std::string_view text) {
    const std::size_t n = text.size();
    int count = 0;
    if (n >= 2 && IsVariableLetter(text[0]) && IsVariableLetter(text[1])) {
        count = 1;
    }
    std::size_t i = 1;
    while (i < n) {
        if (IsTermBoundary(text, i)) {
            ++count;
            PollWork();
        } else if (IsVariableLetter(text[i]) && i + 1 < n && IsVariableLetter(text[i + 1])) {
            ++count;
            ++i; // the second letter of the product is not examined again
        }
        ++i;
    }
    // Adds the slot of the first term, which no boundary announces. 2XY+3 has one product and one
    // boundary, so it gets 3 slots, later filled with 1, 1 and 0.
    return count + 1;
}

std::string TermCoefficientText(std::string_view term) {
    return std::string(CoefficientPart(term));
}

void ParseCoefficients(std::string_view text, dNizKoef& coefs) {
    if (text.empty()) {
        return;
    }
    std::size_t k = 0;
    std::size_t start = 0;
    // i runs up to text.size() so that the end of the text closes the last term.
    for (std::size_t i = 1; i <= text.size() && k < coefs.size(); ++i) {
        if (i == text.size() || IsTermBoundary(text, i)) {
            const std::string_view term = text.substr(start, i - start);
            coefs[k++] = StoreSingle(ReadNumber(CoefficientPart(term)));
            PollWork();
            // The boundary sign stays with the next term: 2X-3 is cut into 2X and -3.
            start = i;
        }
    }
}

void ParseExponents(std::string_view text, dNizEksp& exps) {
    SlotWriter out(exps);
    const std::size_t n = text.size();
    std::size_t p = 0;
    while (p < n) {
        PollWork();
        const char c = text[p];
        if (IsVariableLetter(c)) {
            ++p;
            if (p >= n) {
                out.Write(1);
                return;
            }
            const char next = text[p];
            if (IsSign(next)) {
                out.Write(1);
            } else if (next == '^') {
                ReadExponent(text, p, out);
            } else if (IsVariableLetter(next)) {
                ++p;
                if (p >= n || IsSign(text[p])) {
                    out.Write(1);
                    out.Write(1);
                } else if (text[p] == '^') {
                    ReadExponent(text, p, out);
                }
            }
            // Steps over the last character of the exponent, or over the sign that begins the next
            // term.
            ++p;
        } else if (IsNumberChar(c)) {
            while (p < n && IsNumberChar(text[p])) {
                ++p;
            }
            if (p >= n) {
                out.Write(0);
                return;
            }
            // A number directly before a sign or the end is a constant and gets exponent 0; before
            // a letter it is a coefficient, and the letter writes the slot.
            if (IsSign(text[p])) {
                out.Write(0);
            }
        } else {
            ++p;
        }
    }
}

void BuildTermArrays(std::string_view text, dNizKoef& coefs, dNizEksp& exps) {
    // Sizing comes first because the parsers only write into existing elements. An empty text
    // still gives one zero coefficient and one zero exponent.
    coefs.assign(static_cast<std::size_t>(CountTerms(text)), 0.0f);
    exps.assign(static_cast<std::size_t>(CountExponentSlots(text)), 0);
    ParseCoefficients(text, coefs);
    ParseExponents(text, exps);
}

} // namespace gradijent
