/*
 * Multiplies a polynomial in h by a number, from text to text. Reading and scaling are separate
 * steps, so terms parsed once can be scaled by several factors.
 */
#include "algebra/h_scaling.hpp"
#include "algebra/line_step.hpp"
#include "algebra/signed_join.hpp"
#include "algebra/term_split.hpp"
#include "algebra/working_task.hpp"
#include "poly/number_text.hpp"
#include "poly/read_number.hpp"
#include "poly/single.hpp"

namespace gradijent {

std::vector<HTerm> ReadScalableHTerms(std::string_view p) {
    std::vector<HTerm> terms;
    for (std::string_view term : TermsInGroupsOfThree(p)) {
        HTerm read = ReadHTerm(term);
        // A constant gets an empty h part; otherwise the marker itself would be written behind its
        // number.
        if (read.hpart == kAbsent) {
            read.hpart.clear();
        }
        terms.push_back(std::move(read));
    }
    return terms;
}

std::string ScaleHTerms(const std::vector<HTerm>& terms, float factor) {
    std::string result;
    for (std::size_t i = 0; i < terms.size(); ++i) {
        const float d = StoreSingle(static_cast<long double>(terms[i].coefficient) * factor);
        const std::string piece = NumberText(d) + terms[i].hpart;
        // The first piece stays as written, without an added plus. An empty list of terms gives an
        // empty text.
        if (i == 0) {
            result = piece;
        } else {
            AppendSignedPiece(result, piece);
        }
    }
    return result;
}

std::string ScaleHPolynomial(std::string_view p, std::string_view k) {
    const float f = StoreSingle(ReadNumber(k));
    return ScaleHTerms(ReadScalableHTerms(p), f);
}

} // namespace gradijent
