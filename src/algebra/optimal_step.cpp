#include "algebra/h_terms.hpp"
#include "algebra/line_step.hpp"
#include "algebra/term_split.hpp"
#include "poly/single.hpp"

namespace gradijent {

float OptimalStep(std::string_view lineText) {
    // The sums are Singles, rounded after every addition as they are stored.
    float a = 0.0f;
    float b = 0.0f;
    if (lineText.size() > 1) { // a text of one character holds no terms
        ForEachTerm(lineText, [&](std::string_view term) {
            const HTerm read = ReadHTerm(term);
            if (read.hpart == "h" || read.hpart == "h^1") {
                a = StoreSingle(static_cast<long double>(a) + read.coefficient);
            } else if (read.hpart == "h^2") {
                b = StoreSingle(static_cast<long double>(b) + 2.0L * read.coefficient);
            }
        });
    }
    return StoreSingle(DivideExt(-static_cast<long double>(a), b));
}

} // namespace gradijent
