// The placing of labels on lines, clear of each other and of the path.
#include "geometry/labels.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace gradijent::geometry {
namespace {

TEST(PlaceLabel, FindsAFreePlaceOnALongEnoughLine) {
    const Rect area{0, 0, 400, 300};
    const Polyline line{{20, 150}, {380, 150}};
    // With nothing in the way the label goes to the middle of the line, (20 + 380) / 2 = 200.
    const auto middle = PlaceLabel({line}, 40, 14, area, {});
    ASSERT_TRUE(middle);
    EXPECT_DOUBLE_EQ(middle->x, 200);
    EXPECT_DOUBLE_EQ(middle->y, 150);

    const std::vector<Rect> taken{LabelBox(*middle, 40, 14)};
    const auto other = PlaceLabel({line}, 40, 14, area, taken);
    ASSERT_TRUE(other);
    EXPECT_DOUBLE_EQ(other->y, 150);
    // Both labels sit at the same height and are 40 wide, so their centres must be at least 40
    // apart to stay clear.
    EXPECT_GE(std::fabs(other->x - 200), 40);

    // Three refusals: a line just as long as the label is wide, a line at y = 1 where a 14 high
    // label centred on it would reach up to y = -6, and a taken box that covers the line from end
    // to end.
    EXPECT_FALSE(PlaceLabel({Polyline{{20, 150}, {60, 150}}}, 40, 14, area, {}));
    EXPECT_FALSE(PlaceLabel({Polyline{{20, 1}, {380, 1}}}, 40, 14, area, {}));
    EXPECT_FALSE(PlaceLabel({line}, 40, 14, area, {Rect{0, 140, 400, 20}}));
}

TEST(PlaceLabel, KeepsOffThePath) {
    const Rect area{0, 0, 400, 300};
    const Polyline line{{20, 150}, {380, 150}};
    // The path crosses the level line at its middle.
    const Polyline path{{200, 20}, {200, 280}};
    const auto place = PlaceLabel({line}, 40, 14, area, {}, path);
    ASSERT_TRUE(place);
    EXPECT_FALSE(Crosses(path, LabelBox(*place, 40, 14)));
    // The same line without a path got 200 in the test above, so the path argument is what moves
    // the label.
    EXPECT_NE(place->x, 200);
}

struct CrossCase {
    std::string name;
    Polyline line;
    bool crosses;
};

void PrintTo(const CrossCase& c, std::ostream* os) {
    *os << c.name;
}

class CrossesTest : public testing::TestWithParam<CrossCase> {};

TEST_P(CrossesTest, TellsWhetherALineMeetsTheBox) {
    const Rect box{10, 20, 30, 10}; // x 10..40, y 20..30
    EXPECT_EQ(Crosses(GetParam().line, box), GetParam().crosses);
}

// PastTheCorner is the case that comparing bounding boxes would get wrong: the piece spans x
// 35..50 and y 0..25, which overlaps the box, yet at x = 40 it is only at y = 8.3, outside it. In
// SecondPieceThrough the piece from (5,50) to (25,0) enters at x = 13, y = 30. A lone point has no
// pieces but still counts when it lies inside.
INSTANTIATE_TEST_SUITE_P(
    Lines, CrossesTest,
    testing::Values(CrossCase{"Through", {{0, 25}, {50, 25}}, true},
                    CrossCase{"Diagonal", {{0, 10}, {50, 40}}, true},
                    CrossCase{"EndsInside", {{20, 25}, {100, 100}}, true},
                    CrossCase{"PointInside", {{20, 25}}, true},
                    CrossCase{"Above", {{0, 5}, {50, 5}}, false},
                    CrossCase{"PastTheCorner", {{35, 0}, {50, 25}}, false},
                    CrossCase{"SecondPieceThrough", {{0, 0}, {5, 0}, {5, 50}, {25, 0}}, true},
                    CrossCase{"PointOutside", {{0, 0}}, false}, CrossCase{"Empty", {}, false}),
    [](const testing::TestParamInfo<CrossCase>& info) { return info.param.name; });

} // namespace
} // namespace gradijent::geometry
