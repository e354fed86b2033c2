// Feeds one polynomial text, a constant text and a line point to the squaring,
// scaling and line operations: none may read outside its texts or arrays, and
// a line built from a line point must stay a text in h and h^2.
#include "algebra/h_terms.hpp"
#include "algebra/line_search.hpp"
#include "algebra/penalties.hpp"
#include "algebra/squares.hpp"
#include "algebra/terms.hpp"
#include "poly/arithmetic.hpp"
#include "poly/term_arrays.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace {

using namespace gradijent;

// The square's length grows with the square of the number of terms.
constexpr std::size_t kMaxText = 400;

float TakeSingle(std::string_view& bytes) {
    float v = 0.0f;
    if (bytes.size() >= sizeof v) {
        std::memcpy(&v, bytes.data(), sizeof v);
        bytes.remove_prefix(sizeof v);
    }
    return std::isfinite(v) ? v : 0.0f;
}

template <class Operation> void Guarded(Operation&& operation) {
    try {
        operation();
    } catch (const ArithmeticFault&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    // text '|' constant '|' four Singles of the line point
    const std::size_t bar = input.find('|');
    const std::string text(input.substr(0, std::min(bar, kMaxText)));
    std::string_view after =
        bar == std::string_view::npos ? std::string_view() : input.substr(bar + 1);
    const std::size_t bar2 = after.find('|');
    const std::string constant(after.substr(0, std::min<std::size_t>(bar2, 24)));
    std::string_view point =
        bar2 == std::string_view::npos ? std::string_view() : after.substr(bar2 + 1);

    Guarded([&] { (void)ScalePolynomial(SquarePolynomial(text), constant); });
    Guarded([&] { (void)ScalePolynomial(text, constant); });
    Guarded([&] { (void)ScaleHPolynomial(text, constant); });

    dNizKoef coefs;
    dNizEksp exps;
    Guarded([&] { BuildTermArrays(text, coefs, exps); });
    const float curX = TakeSingle(point);
    const float curY = TakeSingle(point);
    const float gradX = TakeSingle(point);
    const float gradY = TakeSingle(point);
    const LinePoint line = BuildLinePoint(curX, curY, gradX, gradY);
    Guarded([&] {
        const std::string lineText = SubstituteLine(text, line.x, line.y, coefs, exps);
        ForEachTerm(lineText, [](std::string_view term) {
            const HTerm read = ReadHTerm(term);
            if (read.hpart != "N" && read.hpart != "h" && read.hpart != "h^2") {
                __builtin_trap();
            }
        });
        (void)OptimalStep(lineText);
    });
    // Line texts that no line point gives, and arrays that do not fit the text.
    Guarded([&] { (void)SubstituteLine(text, constant, text, coefs, {}); });
    Guarded([&] { (void)SubstituteLine(text, constant, constant, {2.0f}, {2, 1}); });
    return 0;
}
