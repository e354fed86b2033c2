/*
 * Compares constrained optima of linear and quadratic objectives with answers worked out by hand.
 * A table row is turned into window fields, read into a task and passed to the search; the status
 * it returns decides which of the remaining fields are compared. Separate tests cover the point
 * reported for a segment, the normalising of typed input, the precision of the coefficients,
 * refused fields and the square root.
 */
#include "solver/reference_optimum.hpp"

#include "task_fixture.hpp"

#include <gtest/gtest.h>

#include <ostream>

namespace gradijent {
namespace {

using testing_support::TaskWindowWith;

// The unique and segment flags describe the set of optima: one point, a connected line of them,
// or, with both false, separate points. A line need not have two ends: -X^2+2XY-Y^2 is -(X-Y)^2,
// so its maximum 0 holds along X=Y as far as X<=5 allows, and that row still expects segment.
struct KnownOptimum {
    const char* name;
    const char* objective;
    std::vector<std::string> constraints;
    bool maximize;
    ReferenceStatus status;
    double x, y, f; // for an optimum
    // Constraint numbers count from 1 in the order of the constraints field and are compared as a
    // sequence, so they must be listed in ascending order. With X>=-1, Y>=0, X<=2, Y<=1 the vertex
    // (2,1) gives {3, 4}.
    std::vector<int> active;
    bool unique;
    bool segment;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the row type. Without it a failing row would be printed as raw bytes.
void PrintTo(const KnownOptimum& row, std::ostream* out) {
    *out << row.name;
}

// The start point, accuracy and last parameter are the same for all rows. The start (0,0) may
// violate the constraints, as it does with X+Y>=1 in InfeasibleTriangle, and the task must still
// be read.
ReferenceOptimum Solve(const KnownOptimum& row) {
    const auto task = ReadReferenceTask(
        TaskWindowWith(row.objective, row.constraints, "0", "0", "0.001", "1", row.maximize));
    // An ASSERT macro cannot be used in a function that returns a value. The conditional below
    // therefore keeps an unread task from being dereferenced.
    EXPECT_TRUE(task.has_value());
    return task ? FindReferenceOptimum(*task) : ReferenceOptimum{};
}

class ReferenceOptimumTable : public ::testing::TestWithParam<KnownOptimum> {};

TEST_P(ReferenceOptimumTable, FindsTheKnownOptimum) {
    const KnownOptimum& row = GetParam();
    const ReferenceOptimum got = Solve(row);
    ASSERT_EQ(got.status, row.status);
    // Rows without an optimum hold placeholder zeros and flags, which must not reach the
    // comparisons below.
    if (row.status != ReferenceStatus::Optimum) {
        return;
    }
    EXPECT_EQ(got.unique, row.unique);
    EXPECT_EQ(got.segment, row.segment);
    // The value is the same at all optima of a row, so it is checked even where the point is not
    // unique.
    EXPECT_NEAR(static_cast<double>(got.f), row.f, 1e-12);
    if (row.unique || row.segment) { // separate optima: which one is shown is not fixed
        EXPECT_EQ(got.active, row.active);
    }
    // For a segment the table's x and y are placeholders: (0,0) does not even lie on X+Y=3 in
    // SegmentOfOptima.
    if (row.unique) {
        EXPECT_NEAR(static_cast<double>(got.x), row.x, 1e-12);
        EXPECT_NEAR(static_cast<double>(got.y), row.y, 1e-12);
    }
}

using S = ReferenceStatus;

// Optima worked out by hand; x, y and F are for the optimum rows only.
const KnownOptimum kKnownOptima[] = {
    {"InteriorMaximum", "-X^2-Y^2+4X+6Y", {"X+Y<=10"}, true, S::Optimum, 2, 3, 13, {}, true, false},
    {"InteriorMinimumOfTheWorkedExample",
     "X^2+2Y^2",
     {"X+Y<=10"},
     false,
     S::Optimum,
     0,
     0,
     0,
     {},
     true,
     false},
    {"OneActiveConstraint",
     "-X^2-Y^2+4X+6Y",
     {"X+Y<=3"},
     true,
     S::Optimum,
     1,
     2,
     11,
     {1},
     true,
     false},
    {"VertexWithTwoActive",
     "-X^2-Y^2+4X+6Y",
     {"X<=1", "Y<=1"},
     true,
     S::Optimum,
     1,
     1,
     8,
     {1, 2},
     true,
     false},
    {"NonConvexMaximumAtAVertex",
     "X^2+Y^2",
     {"X>=-1", "Y>=0", "X<=2", "Y<=1"},
     true,
     S::Optimum,
     2,
     1,
     5,
     {3, 4},
     true,
     false},
    {"SaddleMaximumOnAnEdge",
     "XY",
     {"X+Y<=4", "X>=0", "Y>=0"},
     true,
     S::Optimum,
     2,
     2,
     4,
     {1},
     true,
     false},
    {"LinearMinimumAtAVertex",
     "2X+3Y",
     {"X>=0", "Y>=0", "X+Y<=4"},
     false,
     S::Optimum,
     0,
     0,
     0,
     {1, 2},
     true,
     false},
    {"DegenerateVertexWithThreeActive",
     "X+2Y",
     {"X+Y<=2", "X<=1", "Y<=1"},
     true,
     S::Optimum,
     1,
     1,
     3,
     {1, 2, 3},
     true,
     false},
    {"LikeTermsCombined",
     "X^2+X^2-3X^2+4X-X+Y-Y-Y^2+2Y",
     {"X<=100"},
     true,
     S::Optimum,
     1.5,
     1,
     3.25,
     {},
     true,
     false},
    {"AlwaysMetConstantConstraint",
     "-X^2-Y^2+2X",
     {"0<=1"},
     true,
     S::Optimum,
     1,
     0,
     1,
     {},
     true,
     false},
    {"FlatDirectionBoundedByTheRegion",
     "Y^2+XY+X",
     {"X>=0", "Y>=0"},
     false,
     S::Optimum,
     0,
     0,
     0,
     {1, 2},
     true,
     false},
    {"SegmentOfOptima",
     "X+Y",
     {"X+Y<=3", "X>=0", "Y>=0"},
     true,
     S::Optimum,
     0,
     0,
     3,
     {1},
     false,
     true},
    {"LineOfStationaryPoints",
     "-X^2+2XY-Y^2",
     {"X<=5"},
     true,
     S::Optimum,
     0,
     0,
     0,
     {},
     false,
     true},
    {"TwoSeparateMaxima",
     "X^2",
     {"X>=-1", "X<=1", "Y>=0", "Y<=0"},
     true,
     S::Optimum,
     0,
     0,
     1,
     {},
     false,
     false},
    {"UnboundedMax", "X+Y", {"X>=0", "Y>=0"}, true, S::Unbounded, 0, 0, 0, {}, true, false},
    {"UnboundedMinByNegativeCurvature",
     "X^2-Y^2",
     {"X+Y<=1"},
     false,
     S::Unbounded,
     0,
     0,
     0,
     {},
     true,
     false},
    {"UnboundedMinAlongAFlatEdge",
     "Y^2+XY-X",
     {"X>=0", "Y>=0"},
     false,
     S::Unbounded,
     0,
     0,
     0,
     {},
     true,
     false},
    {"UnboundedMaxOfASaddleInAQuadrant",
     "XY",
     {"X>=0", "Y>=0"},
     true,
     S::Unbounded,
     0,
     0,
     0,
     {},
     true,
     false},
    {"UnboundedWithoutAnyBindingConstraint",
     "X^2+Y",
     {"0<=1"},
     false,
     S::Unbounded,
     0,
     0,
     0,
     {},
     true,
     false},
    {"InfeasibleParallel",
     "X^2+Y^2",
     {"X+Y<=1", "X+Y>=3"},
     false,
     S::Infeasible,
     0,
     0,
     0,
     {},
     true,
     false},
    {"InfeasibleTriangle",
     "X^2+Y^2",
     {"X<=0", "Y<=0", "X+Y>=1"},
     false,
     S::Infeasible,
     0,
     0,
     0,
     {},
     true,
     false},
    {"InfeasibleConstant", "X^2+Y^2", {"1<=0"}, false, S::Infeasible, 0, 0, 0, {}, true, false},
};

// The row name becomes part of the test name, so a new row needs a name that is unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(KnownOptima, ReferenceOptimumTable, ::testing::ValuesIn(kKnownOptima),
                         [](const auto& info) { return std::string(info.param.name); });

// The maximum 3 of X+Y is reached along the whole edge from (3,0) to (0,3). The checks accept any
// point of that edge and do not fix which one is returned.
TEST(ReferenceOptimum, ASegmentIsReportedByOneOfItsPoints) {
    const ReferenceOptimum got =
        Solve({"", "X+Y", {"X+Y<=3", "X>=0", "Y>=0"}, true, S::Optimum, 0, 0, 0, {}, false, true});
    EXPECT_NEAR(static_cast<double>(got.x + got.y), 3.0, 1e-12);
    EXPECT_GE(static_cast<double>(got.x), 0.0);
    EXPECT_GE(static_cast<double>(got.y), 0.0);
}

// Four typed constraint lines become two: empty ones are dropped, blanks removed and letters
// raised to upper case.
TEST(ReferenceOptimum, ReadsTheTaskAsTheIntakeDoes) {
    // Lower case, blanks and empty lines as typed; the constraint lines compacted.
    const auto task = ReadReferenceTask(TaskWindowWith(
        " -x^2-y^2+4x+6y ", {"", " x+y<=3 ", "", "y>=-1"}, "0", "0", "1", "1", true));
    ASSERT_TRUE(task.has_value());
    EXPECT_EQ(task->lines[0], "X+Y<=3");
    EXPECT_EQ(task->lines[1], "Y>=-1");
    // Stops the test here if the count is wrong, because the checks below index the second
    // element.
    ASSERT_EQ(task->constraints.size(), 2U);
    // Numbers follow the kept lines, not the typed ones: y>=-1 was typed fourth but is constraint
    // 2.
    EXPECT_EQ(task->constraints[1].number, 2);
    EXPECT_EQ(task->constraints[1].b, -1); // Y>=-1 is -1-Y <= 0
    EXPECT_EQ(task->constraints[1].c, -1);
    EXPECT_EQ(task->objective.cxx, -1);
    EXPECT_EQ(task->objective.cy, 6);
}

// 0.1 and -0.3 have no exact binary form, so a coefficient read straight into the wider type would
// differ from the float widened afterwards. The comparison is exact for that reason; 2.5 is the
// same in both.
TEST(ReferenceOptimum, CoefficientsAreTheSinglesTheMethodUses) {
    const auto f = ReadQuadratic("0.1X+2.5XY-0.3Y^2");
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->cx, static_cast<Extended>(0.1f));
    EXPECT_EQ(f->cxy, static_cast<Extended>(2.5f));
    EXPECT_EQ(f->cyy, static_cast<Extended>(-0.3f));
}

// The row type holds just the fields that vary; the other window fields keep values that can be
// read as numbers. The objective and x0 are printed on failure because these rows have no name.
TEST(ReferenceOptimum, NoTaskWhereTheSolveRefusesItsFields) {
    struct Row {
        const char* objective;
        std::vector<std::string> constraints;
        const char* x0;
    };
    const Row rows[] = {
        {"", {"X<=1"}, "0"},                     // empty field
        {"X^3", {"X<=1"}, "0"},                  // a term outside the notation
        {"X^2", {"X<=1"}, "1.2.3"},              // not a number
        {"X^2", {"X^2<=1"}, "0"},                // a constraint that is not linear
        {"X^2", {"A", "B", "C", "D", "E"}, "0"}, // five constraints
    };
    for (const Row& row : rows) {
        EXPECT_FALSE(ReadReferenceTask(TaskWindowWith(row.objective, row.constraints, row.x0, "0",
                                                      "1", "1", true))
                         .has_value())
            << row.objective << " " << row.x0;
    }
}

// Exact results are required for 16 and 0, while the root of 2 is checked by squaring it. For 1e60
// the absolute tolerance 1e15 is a relative one of 1e-15, a few units in the last place of a
// double near 1e30.
TEST(ReferenceOptimum, SquareRootOnTheExtendedType) {
    EXPECT_EQ(SquareRoot(16), 4);
    EXPECT_EQ(SquareRoot(0), 0);
    const Extended r = SquareRoot(2);
    EXPECT_NEAR(static_cast<double>(r * r), 2.0, 1e-15);
    EXPECT_NEAR(static_cast<double>(SquareRoot(1e60L)), 1e30, 1e15);
}

} // namespace
} // namespace gradijent
