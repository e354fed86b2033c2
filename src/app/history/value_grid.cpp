/*
 * Samples a function at the corners of a grid and finds the range of the finite results.
 * Polynomial texts are turned into term arrays once, then evaluated in single precision at each
 * corner. A failure becomes NaN instead of an exception, so callers get a full grid whatever the
 * text.
 */
#include "app/history/value_grid.hpp"

#include "poly/arithmetic.hpp"
#include "poly/evaluate.hpp"
#include "poly/term_arrays.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace gradijent {

ValueGrid SampleGrid(const PlotRegion& region, int columns, int rows,
                     const std::function<double(double x, double y)>& f) {
    ValueGrid grid;
    grid.region = region;
    // At least one cell each way, since X() and Y() divide by these counts.
    grid.columns = std::max(columns, 1);
    grid.rows = std::max(rows, 1);
    grid.values.reserve(static_cast<std::size_t>(grid.columns + 1) * (grid.rows + 1));
    // Rows outside, columns inside: At() relies on this order. 2 by 1 cells give 3 * 2 = 6 values,
    // and At(0, 1) is values[3].
    for (int j = 0; j <= grid.rows; ++j) {
        const double y = grid.Y(j);
        for (int i = 0; i <= grid.columns; ++i) {
            grid.values.push_back(f(grid.X(i), y));
        }
    }
    return grid;
}

ValueGrid SamplePolynomial(std::string_view text, const PlotRegion& region, int columns, int rows) {
    constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();
    constexpr double kLargestSingle = std::numeric_limits<float>::max();
    dNizKoef coefs;
    dNizEksp exps;
    try {
        BuildTermArrays(text, coefs, exps);
    } catch (const ArithmeticFault&) {
        return SampleGrid(region, columns, rows, [](double, double) { return kNoValue; });
    }
    return SampleGrid(region, columns, rows, [&](double x, double y) {
        // The negated comparison also catches NaN, and it must come before the casts, as
        // converting a double beyond float's range is undefined.
        if (!(std::fabs(x) <= kLargestSingle) || !(std::fabs(y) <= kLargestSingle)) {
            return kNoValue;
        }
        // Caught per point, so one fault leaves a gap and the other corners keep their values.
        try {
            return static_cast<double>(EvaluatePolynomial(text, coefs, exps, static_cast<float>(x),
                                                          static_cast<float>(y)));
        } catch (const ArithmeticFault&) {
            return kNoValue;
        }
    });
}

ValueRange RangeOf(const ValueGrid& grid) {
    ValueRange range;
    for (const double v : grid.values) {
        if (!std::isfinite(v)) {
            continue;
        }
        // The first finite value sets both ends; otherwise samples 5 and 8 would give a range from
        // 0 instead of from 5.
        if (!range.any) {
            range = {v, v, true};
        }
        range.low = std::min(range.low, v);
        range.high = std::max(range.high, v);
    }
    return range;
}

} // namespace gradijent
