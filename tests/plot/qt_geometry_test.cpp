// The painter gets the plain geometry through Qt's types, and the widgets give theirs back:
// each value passes unchanged, and the plain operations give the very doubles and answers
// of Qt's own, so the plot paints the same pixels as with Qt's geometry.
#include "plot/qt_geometry.hpp"

#include "geometry/plane.hpp"

#include <QLineF>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace gradijent {
namespace {

using geometry::Point;
using geometry::Rect;
using geometry::Transform;

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Rectangles of every kind the plot meets: plot areas, label boxes, regions far out,
// touching and empty ones, and negative sizes that Qt counts from the other edge.
const std::vector<Rect> kRects{
    {78, 30, 704, 426},
    {0, 0, 10, 10},
    {10, 0, 5, 5},
    {0, 10, 5, 5},
    {2, 3, 4, 5},
    {6, 0, 4, 10},
    {8, 8, 4, 4},
    {2, 2, 0, 5},
    {2, 2, 5, 0},
    {10, 10, -10, -10},
    {-3e38, -1e-20, 6e38, 2e-20},
    {0.1, 0.2, 0.3, 0.7},
    {1e-30, 1e-30, 1e-30, 1e-30},
    {-5, -5, 10, 10},
};

bool Same(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
}

TEST(QtGeometry, RectanglesAnswerAsQRectF) {
    for (const Rect& a : kRects) {
        const QRectF qa = ToQt(a);
        EXPECT_EQ(ToPlain(qa), a);
        EXPECT_TRUE(Same(a.Right(), qa.right()) && Same(a.Bottom(), qa.bottom()));
        EXPECT_TRUE(Same(a.Centre().x, qa.center().x()) && Same(a.Centre().y, qa.center().y()));
        for (const Rect& b : kRects) {
            const QRectF qb = ToQt(b);
            EXPECT_EQ(a.Contains(b), qa.contains(qb)) << a.left << " " << b.left;
            EXPECT_EQ(a.Intersects(b), qa.intersects(qb)) << a.left << " " << b.left;
            const Point corner{b.left, b.top};
            EXPECT_EQ(a.Contains(corner), qa.contains(ToQt(corner)));
        }
    }
}

// Transforms as ViewOf makes them, and ones whose scale Qt counts as zero.
const std::vector<Transform> kTransforms{
    {1.7601, -2.0004, 215.3, 399.9}, {1e-13, -3.0, 5.0, 7.0},        {2.0, -1e-12, 5.0, 7.0},
    {3.3e-28, -2.1e-28, 78.0, 30.0}, {4.5e6, -4.5e6, -3.0e6, 2.7e6},
};

TEST(QtGeometry, TransformsMapAndInvertAsQTransform) {
    std::mt19937_64 random(20260611);
    std::uniform_real_distribution<double> coordinate(-1e3, 1e3);
    for (const Transform& t : kTransforms) {
        const QTransform qt = ToQt(t);
        const Transform back = ToPlain(qt);
        EXPECT_TRUE(Same(back.scaleX, t.scaleX) && Same(back.scaleY, t.scaleY) &&
                    Same(back.shiftX, t.shiftX) && Same(back.shiftY, t.shiftY));
        bool invertible = false;
        const QTransform qtInverse = qt.inverted(&invertible);
        const std::optional<Transform> inverse = t.Inverted();
        ASSERT_EQ(inverse.has_value(), invertible) << t.scaleX << " " << t.scaleY;
        for (int k = 0; k < 50; ++k) {
            const Point p{coordinate(random), coordinate(random)};
            const QPointF q = qt.map(ToQt(p));
            EXPECT_TRUE(Same(t.Map(p).x, q.x()) && Same(t.Map(p).y, q.y()));
            if (inverse) {
                const QPointF r = qtInverse.map(ToQt(p));
                EXPECT_TRUE(Same(inverse->Map(p).x, r.x()) && Same(inverse->Map(p).y, r.y()));
            }
        }
    }
}

TEST(QtGeometry, LengthsAndPointsAlongAsQLineF) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> coordinate(-500.0, 500.0);
    for (int k = 0; k < 200; ++k) {
        const Point a{coordinate(random), coordinate(random)};
        const Point b{coordinate(random), coordinate(random)};
        const QLineF line(ToQt(a), ToQt(b));
        EXPECT_TRUE(Same(geometry::Distance(a, b), line.length()));
        const double t = (k % 10) / 9.0;
        EXPECT_TRUE(Same(geometry::PointAt(a, b, t).x, line.pointAt(t).x()));
        EXPECT_TRUE(Same(geometry::PointAt(a, b, t).y, line.pointAt(t).y()));
    }
}

TEST(QtGeometry, PolylinesAndViewsPassUnchanged) {
    const geometry::Polyline line{{1, 2}, {kNaN, 3}, {-0.0, 1e300}};
    const geometry::Polyline back = ToPlain(ToQt(line));
    ASSERT_EQ(back.size(), line.size());
    for (std::size_t k = 0; k < line.size(); ++k)
        EXPECT_TRUE(Same(back[k].x, line[k].x) && Same(back[k].y, line[k].y));
    EXPECT_TRUE(std::signbit(back[2].x));

    const geometry::PlotView view =
        geometry::ViewFor(geometry::RegionAroundPath({{2, 1}, {0, 0}}), 800, 500);
    EXPECT_EQ(ToPlain(ToQt(view.region)), view.region);
    EXPECT_EQ(ToPlain(ToQt(view.area)), view.area);
    const geometry::Transform t = ToPlain(ToQt(view.toPixels));
    EXPECT_TRUE(t.scaleX == view.toPixels.scaleX && t.scaleY == view.toPixels.scaleY &&
                t.shiftX == view.toPixels.shiftX && t.shiftY == view.toPixels.shiftY);
}

} // namespace
} // namespace gradijent
