// The start point dragged on the plot: the texts its fields take, with as many decimals as
// one pixel of the view tells apart, and the pointer kept inside the plot area.
#include "geometry/plane.hpp"
#include "geometry/start_drag.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace gradijent::geometry {
namespace {

struct DecimalsCase {
    const char* name;
    double span;
    double pixels;
    int decimals;
};

TEST(StartDrag, DecimalsTellOnePixelFromTheNext) {
    const DecimalsCase cases[] = {
        // A pixel of 0.02: two decimals tell 0.00 from 0.02, one would not.
        {"ten over 500 px", 10.0, 500.0, 2},
        // A pixel of exactly 0.001 needs the third decimal, no more.
        {"one over 1000 px", 1.0, 1000.0, 3},
        // A pixel wider than 1: whole numbers.
        {"5000 over 400 px", 5000.0, 400.0, 0},
        {"a span that shrank to nothing", 0.0, 400.0, 0},
        // Past twelve decimals a Single cannot tell the points apart either.
        {"1e-20 over 100 px", 1e-20, 100.0, 12},
        {"a negative span counts by its size", -1.0, 1000.0, 3},
    };
    for (const DecimalsCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PixelDecimals(c.span, c.pixels), c.decimals);
    }
}

struct NumberCase {
    double value;
    int decimals;
    const char* text;
};

TEST(StartDrag, NumbersAsTheFieldsTakeThem) {
    const NumberCase cases[] = {
        {1.25, 3, "1.25"},     // trailing zeros dropped
        {2.0, 3, "2"},         // and the point with them
        {2.0, 0, "2"},         //
        {123.456, 1, "123.5"}, // rounded at the last decimal kept
        {-0.0004, 3, "0"},     // no "-0"
        {-1.5, 2, "-1.5"},     //
        {0.1, 20, "0.1"},      // at most twelve decimals: no binary tail
        {1234567.0, 2, "1234567"},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " to " + std::to_string(c.decimals));
        EXPECT_EQ(FieldNumber(c.value, c.decimals), c.text);
    }
}

// A view of the plane [-1, 3] x [0, 2] on a 400 x 200 pixel area at (50, 30): a pixel is
// 0.01 on both axes.
PlotView TestView() {
    return ViewOf(Rect::FromEdges(-1.0, 3.0, 0.0, 2.0), Rect{50.0, 30.0, 400.0, 200.0});
}

TEST(StartDrag, TheTextsOfThePointUnderThePointer) {
    const auto dragged = DraggedStart(TestView(), {50.0 + 137.0, 30.0 + 50.0});
    ASSERT_TRUE(dragged);
    // 137 px right of -1 is 0.37; 50 px below the top (Y = 2) is 1.5.
    EXPECT_EQ(dragged->x, "0.37");
    EXPECT_EQ(dragged->y, "1.5");
    EXPECT_EQ(dragged->at, (Point{187.0, 80.0}));
}

TEST(StartDrag, APointerOutsideTheAreaTakesTheNearestEdge) {
    const auto dragged = DraggedStart(TestView(), {10.0, 500.0});
    ASSERT_TRUE(dragged);
    EXPECT_EQ(dragged->x, "-1");
    EXPECT_EQ(dragged->y, "0");
    EXPECT_EQ(dragged->at, (Point{50.0, 230.0}));
}

TEST(StartDrag, AViewThatCannotBeInvertedTakesNoDrag) {
    PlotView view = TestView();
    view.toPixels.scaleX = 0.0;
    EXPECT_FALSE(DraggedStart(view, {100.0, 100.0}));
}

} // namespace
} // namespace gradijent::geometry
