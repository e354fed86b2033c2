/*
 * Works out in numbers what squaring and multiplying the line coordinates as texts would give, and
 * collects from that the summands of the step length. LineFactors keeps both coordinates as read
 * back from text; Power and Product derive further factors from them on first request and store
 * them in one cache. AppendStepSummands asks for the factor that fits an objective term, scales it
 * and sorts the results by degree. Products pass through WrittenAndRead, so each is rounded where
 * the text route would round it, and a number outside fixed notation ends the work with
 * NotFixedNotation.
 */
#include "algebra/parsed_line.hpp"

#include "poly/arithmetic.hpp"
#include "poly/round_trip.hpp"

namespace gradijent {

namespace {

// A number that a text of terms receives and that is read back from it.
float WrittenAndRead(float value) {
    if (!WrittenInFixedNotation(value)) {
        throw NotFixedNotation{};
    }
    return RoundTripSingle(value);
}

// There is no bound check: four slots are just enough for the product of two coordinates of two
// terms each.
void Push(HFactor& factor, float coefficient, int degree) {
    factor.coefficient[static_cast<std::size_t>(factor.count)] = coefficient;
    factor.degree[static_cast<std::size_t>(factor.count)] = static_cast<std::uint8_t>(degree);
    ++factor.count;
}

// The product is formed in Extended and rounded to Single once, on storing.
float StoredProduct(float a, float b) {
    return StoreSingle(static_cast<Extended>(a) * b);
}

} // namespace

LineFactors::LineFactors(float curX, float curY, float gradX, float gradY) {
    // cur + grad*h without its zero parts, as LineCoordinate writes it
    const auto build = [](float cur, float grad, Line& line) {
        // Only noted here and thrown on use, so an objective that never asks for this coordinate
        // is not stopped by it.
        line.fixed = WrittenInFixedNotation(cur) && WrittenInFixedNotation(grad);
        // With no gradient the constant is kept even when it is zero, so a coordinate has at least
        // one term. For cur 0 and grad 2 only 2 at degree 1 remains.
        if (grad == 0.0f) {
            Push(line.read, RoundTripSingle(cur), 0);
        } else {
            if (cur != 0.0f) {
                Push(line.read, RoundTripSingle(cur), 0);
            }
            Push(line.read, RoundTripSingle(grad), 1);
        }
    };
    build(curX, gradX, x_);
    build(curY, gradY, y_);
}

const HFactor& LineFactors::Power(char letter, int exponent) {
    // Slots 0 and 1 hold X and its square, 2 and 3 the same for Y; Product uses 4 and 5.
    std::optional<HFactor>& cached = cache_[(letter == 'X' ? 0U : 2U) + (exponent == 2 ? 1U : 0U)];
    if (cached) {
        return *cached;
    }
    const Line& line = LineOf(letter);
    if (!line.fixed) {
        throw NotFixedNotation{};
    }
    HFactor factor;
    const HFactor& t = line.read;
    if (exponent == 1) {
        factor = t;
    } else if (t.count == 1) {
        // SquareTerm: the squared coefficient, the degree doubled
        Push(factor, WrittenAndRead(StoredProduct(t.coefficient[0], t.coefficient[0])),
             2 * t.degree[0]);
    } else {
        // t1^2, then 2*t1*t2 (t2's coefficient doubled first), then t2^2
        const float doubled = StoreSingle(2 * static_cast<Extended>(t.coefficient[1]));
        // Two terms are always the constant and then the h term, hence degrees 0, 1, 2. For 3+2h
        // the doubled coefficient is 4 and the results are 9, 12 and 4.
        Push(factor, WrittenAndRead(StoredProduct(t.coefficient[0], t.coefficient[0])), 0);
        Push(factor, WrittenAndRead(StoredProduct(t.coefficient[0], doubled)), 1);
        Push(factor, WrittenAndRead(StoredProduct(t.coefficient[1], t.coefficient[1])), 2);
    }
    cached = factor;
    return *cached;
}

const HFactor& LineFactors::Product(char first, char second) {
    // The slot depends on first alone, so second must be the other letter. The two orders are kept
    // apart because their terms come out in different order.
    std::optional<HFactor>& cached = cache_[first == 'X' ? 4U : 5U];
    if (cached) {
        return *cached;
    }
    const Line& a = LineOf(first);
    const Line& b = LineOf(second);
    if (!a.fixed || !b.fixed) {
        throw NotFixedNotation{};
    }
    // MultiplyLinear: for each term of the second, every term of the first
    HFactor factor;
    // Like powers are not merged: (1+2h) times (3+4h) gives 3, 6h, 4h, 8h^2, each rounded by
    // itself.
    for (int j = 0; j < b.read.count; ++j) {
        for (int i = 0; i < a.read.count; ++i) {
            const auto si = static_cast<std::size_t>(i);
            const auto sj = static_cast<std::size_t>(j);
            Push(factor,
                 WrittenAndRead(StoredProduct(a.read.coefficient[si], b.read.coefficient[sj])),
                 a.read.degree[si] + b.read.degree[sj]);
        }
    }
    cached = factor;
    return *cached;
}

void AppendStepSummands(const ParsedTerm& term, LineFactors& factors, std::vector<float>& a,
                        std::vector<float>& b) {
    const HFactor* factor = nullptr;
    if (term.shape == ParsedTerm::Shape::Power) {
        factor = &factors.Power(term.first, term.exponent);
    } else if (term.shape == ParsedTerm::Shape::Product) {
        factor = &factors.Product(term.first, term.second);
    } else {
        return;
    }
    // The coefficient enters through its five-decimal text, and so does every
    // scaled term before OptimalStep reads it.
    const float k = RoundTripSingle(term.coefficient);
    for (int i = 0; i < factor->count; ++i) {
        const auto si = static_cast<std::size_t>(i);
        // Computed before the degree is looked at, so a constant part that adds nothing to either
        // sum can still throw.
        const float d = WrittenAndRead(StoredProduct(factor->coefficient[si], k));
        if (factor->degree[si] == 1) {
            a.push_back(d);
        } else if (factor->degree[si] == 2) {
            // Appended undoubled; the factor 2 belongs to the later addition.
            b.push_back(d);
        }
    }
}

} // namespace gradijent
