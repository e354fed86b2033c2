/*
 * Prepares the numbers and the text of the page's plot. The region starts as the box around the
 * path's finite points, gets a margin, and is then enlarged in one direction until both axes have
 * the same units per pixel. Sampling parses the polynomial once and evaluates it corner by corner,
 * with NaN standing for a value that cannot be had. The summary line is taken from the last row of
 * the history.
 */
#include "plot_grid.hpp"

#include "poly/arithmetic.hpp"
#include "poly/evaluate.hpp"
#include "poly/numbers.hpp"
#include "poly/term_arrays.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gradijent::web {

namespace {

constexpr double kMarginShare = 0.1;
constexpr double kSmallestExtent = 1.0;
// Below this share of the coordinates' size, Single coordinates barely differ.
constexpr double kSmallestRelativeExtent = 1e-3;

struct Span {
    double low;
    double high;
};

Span Widen(Span span, double smallest) {
    const double extent = std::max(span.high - span.low, smallest);
    const double centre = span.low / 2.0 + span.high / 2.0;
    const double half = extent / 2.0 + extent * kMarginShare;
    return {centre - half, centre + half};
}

Region AroundPath(const std::vector<std::pair<double, double>>& path) {
    bool any = false;
    Span xs{0.0, 0.0};
    Span ys{0.0, 0.0};
    double largest = 0.0;
    for (const auto& [x, y] : path) {
        if (!std::isfinite(x) || !std::isfinite(y)) {
            continue;
        }
        // The first finite point sets both spans. Growing them from their initial zeros would pull
        // the origin into every region.
        if (!any) {
            xs = {x, x};
            ys = {y, y};
            any = true;
        }
        xs = {std::min(xs.low, x), std::max(xs.high, x)};
        ys = {std::min(ys.low, y), std::max(ys.high, y)};
        largest = std::max({largest, std::fabs(x), std::fabs(y)});
    }
    if (!any) {
        return {};
    }
    // With coordinates up to 5000 the smallest extent is 5; up to 200 it remains 1.
    const double smallest = std::max(kSmallestExtent, largest * kSmallestRelativeExtent);
    const Span x = Widen(xs, smallest);
    const Span y = Widen(ys, smallest);
    return {x.low, x.high, y.low, y.high};
}

} // namespace

Region RegionForPath(const std::vector<std::pair<double, double>>& path, double pixelWidth,
                     double pixelHeight) {
    const Region region = AroundPath(path);
    // Written as a negated comparison so that a NaN size ends here too, before the divisions
    // below.
    if (!(pixelWidth > 0.0) || !(pixelHeight > 0.0)) {
        return region;
    }
    const double width = region.xMax - region.xMin;
    const double height = region.yMax - region.yMin;
    // The larger ratio wins, so the region only grows: 2 by 2 units on 400 by 200 pixels gives
    // 0.005 and 0.01, and at 0.01 the region becomes 4 by 2.
    const double unitsPerPixel = std::max(width / pixelWidth, height / pixelHeight);
    const double halfWidth = std::max(unitsPerPixel * pixelWidth, width) / 2.0;
    const double halfHeight = std::max(unitsPerPixel * pixelHeight, height) / 2.0;
    const double cx = region.xMin / 2.0 + region.xMax / 2.0;
    const double cy = region.yMin / 2.0 + region.yMax / 2.0;
    // Rounding of the centre must not cut off the region's own edges.
    return {std::min(region.xMin, cx - halfWidth), std::max(region.xMax, cx + halfWidth),
            std::min(region.yMin, cy - halfHeight), std::max(region.yMax, cy + halfHeight)};
}

// Corner (i, j) is at index j * (columns + 1) + i. Both columns and rows must be above zero, as
// the steps divide by them.
std::vector<double> SampleText(std::string_view text, const Region& region, int columns, int rows) {
    constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();
    constexpr double kLargestSingle = std::numeric_limits<float>::max();
    const std::size_t count = static_cast<std::size_t>(columns + 1) * (rows + 1);
    dNizKoef coefs;
    dNizEksp exps;
    try {
        BuildTermArrays(text, coefs, exps);
    } catch (const ArithmeticFault&) {
        // Of the full size even here, so that a caller can index the grid without a special case.
        return std::vector<double>(count, kNoValue);
    }
    std::vector<double> values;
    values.reserve(count);
    for (int j = 0; j <= rows; ++j) {
        const double y = region.yMin + (region.yMax - region.yMin) * j / rows;
        for (int i = 0; i <= columns; ++i) {
            const double x = region.xMin + (region.xMax - region.xMin) * i / columns;
            double v = kNoValue;
            // Tested in double before the casts, since converting a value beyond float's range is
            // undefined. A NaN coordinate fails the test as well.
            if (std::fabs(x) <= kLargestSingle && std::fabs(y) <= kLargestSingle) {
                try {
                    v = EvaluatePolynomial(text, coefs, exps, static_cast<float>(x),
                                           static_cast<float>(y));
                } catch (const ArithmeticFault&) {
                }
            }
            values.push_back(v);
        }
    }
    return values;
}

std::string SummaryLine(const IterationHistory& history, EndingReason reason) {
    if (history.rows.empty()) {
        return {};
    }
    const HistoryRow& last = history.rows.back();
    const char* what = reason == EndingReason::Converged ? "Rjesenje: " : "Zadnja tacka: ";
    return what + ("(X,Y)=" + NumberText(last.x) + " ; " + NumberText(last.y) + "   " +
                   ViolationSummary(history));
}

} // namespace gradijent::web
