// Parse, evaluate and normalise any bytes: nothing may be read or written
// outside the texts and the arrays, whatever the text.

#include "poly/arithmetic.hpp"
#include "poly/evaluate.hpp"
#include "poly/normalize_constraint.hpp"
#include "poly/numbers.hpp"
#include "poly/term_arrays.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gradijent;
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
        (void)NumberText(StoreSingle(ReadNumber(text)));
    } catch (const ArithmeticFault&) {
    }
    for (int pass = 0; pass < 2; ++pass) {
        dNizKoef coefs;
        dNizEksp exps;
        try {
            BuildTermArrays(text, coefs, exps);
            (void)EvaluatePolynomial(text, coefs, exps, 1.5f, -2.0f);
            (void)PartialDerivative(text, 'X', coefs, exps, 1.5f, -2.0f);
            (void)PartialDerivative(text, 'Y', coefs, exps, 1.5f, -2.0f);
        } catch (const ArithmeticFault&) {
        }
        // The second pass works on the text rewritten as a constraint.
        NormalizeConstraint(text);
    }
    FlipSigns(text);
    return 0;
}
