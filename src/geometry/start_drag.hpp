#pragma once

#include "geometry/plane.hpp"
#include "geometry/shapes.hpp"

#include <optional>
#include <string>

namespace gradijent::geometry {

// The start point dragged on the plot: the plane point under the pointer, written as the
// start point's fields take it, with no more decimals than a pixel of the plot tells
// apart, so that a drag writes "1.25" and not "1.2483516483516".

// The decimals that tell apart two points one pixel apart on an axis: span is the
// plane's extent shown on `pixels` pixels. At most 12, at least 0.
int PixelDecimals(double span, double pixels);

// The number with the given decimals, trailing zeros and a trailing point dropped, and
// "-0" written "0".
std::string FieldNumber(double value, int decimals);

struct StartTexts {
    std::string x;
    std::string y;
    Point at; // where the start is drawn, in pixels: the pointer kept inside the plot area
};

// The texts of the start point dragged to the pixel of the view; a pixel outside the
// plot area counts as the nearest one of its edge. None when the view's scale cannot be
// inverted.
std::optional<StartTexts> DraggedStart(const PlotView& view, Point pixel);

} // namespace gradijent::geometry
