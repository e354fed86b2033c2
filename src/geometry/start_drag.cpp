/*
 * Converts a dragged pixel into coordinate texts for the start point. The pixel is held inside the
 * plot area, mapped back to the plane, and written with only as many decimals as one pixel can
 * tell apart.
 */
#include "geometry/start_drag.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace gradijent::geometry {

namespace {

constexpr int kMostFieldDecimals = 12;

} // namespace

// A span of 10 over 500 pixels is 0.02 per pixel, and -log10 of that, about 1.7, rounds up to 2
// decimals.
int PixelDecimals(double span, double pixels) {
    const double pixel = std::abs(span) / pixels;
    if (!(pixel > 0.0) || !std::isfinite(pixel))
        return 0;
    return std::clamp(static_cast<int>(std::ceil(-std::log10(pixel))), 0, kMostFieldDecimals);
}

std::string FieldNumber(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", std::clamp(decimals, 0, kMostFieldDecimals), value);
    std::string number = text;
    // Without this check "100" would lose its zeros and become "1".
    if (number.find('.') != std::string::npos) {
        number.erase(number.find_last_not_of('0') + 1);
        if (number.back() == '.')
            number.pop_back();
    }
    // A tiny negative value rounds to "-0.00", which is stripped to "-0".
    return number == "-0" ? "0" : number;
}

std::optional<StartTexts> DraggedStart(const PlotView& view, Point pixel) {
    const std::optional<Transform> toPlane = view.toPixels.Inverted();
    if (!toPlane)
        return std::nullopt;
    const Rect& area = view.area;
    const Point at{std::clamp(pixel.x, area.left, area.Right()),
                   std::clamp(pixel.y, area.top, area.Bottom())};
    const Point plane = toPlane->Map(at);
    return StartTexts{FieldNumber(plane.x, PixelDecimals(view.region.width, area.width)),
                      FieldNumber(plane.y, PixelDecimals(view.region.height, area.height)), at};
}

} // namespace gradijent::geometry
