/*
 * Checks the reference optimum finder in two ways: against optima worked out by hand, and against
 * a brute-force search on random tasks. The table rows go through text, with Solve building a
 * task, reading it and passing it to the finder, so reader and finder are tested together. Smaller
 * tests then cover the reader's compaction, numbering and refusals, and the square root. The
 * random test fills the task structure directly, skips the reader, and compares the finder's claim
 * with feasible points on a grid and along the constraint lines.
 */
#include "analysis/explain/reference_optimum.hpp"

#include "task_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <random>

namespace gradijent {
namespace {

using test::TaskWith;

// One table row. The numbers in active are the constraints' 1-based positions in the list, so {1,
// 2} means the first two hold with equality at the optimum. For rows that are unbounded or
// infeasible, the fields after status are fillers that are not compared.
struct KnownOptimum {
    const char* name;
    const char* objective;
    std::vector<std::string> constraints;
    bool maximize;
    ReferenceStatus status;
    double x, y, f; // for an optimum
    std::vector<int> active;
    bool unique;
    bool segment;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in messages, where
// it would otherwise dump the raw bytes of the struct.
void PrintTo(const KnownOptimum& row, std::ostream* out) {
    *out << row.name;
}

// Reads just the objective, the constraints and the direction of the row, so a caller may leave
// the expected values as fillers. EXPECT is used because ASSERT needs a function that returns
// void; a task that cannot be read therefore falls through to a default result.
ReferenceOptimum Solve(const KnownOptimum& row) {
    const auto task = ReadReferenceTask(
        TaskWith(row.objective, row.constraints, "0", "0", "0.001", "1", row.maximize));
    EXPECT_TRUE(task.has_value());
    return task ? FindReferenceOptimum(*task) : ReferenceOptimum{};
}

class ReferenceOptimumTable : public ::testing::TestWithParam<KnownOptimum> {};

TEST_P(ReferenceOptimumTable, FindsTheKnownOptimum) {
    const KnownOptimum& row = GetParam();
    const ReferenceOptimum got = Solve(row);
    // A wrong status ends the test here, since the numbers compared below mean nothing without an
    // optimum.
    ASSERT_EQ(got.status, row.status);
    if (row.status != ReferenceStatus::Optimum) {
        return;
    }
    EXPECT_EQ(got.unique, row.unique);
    EXPECT_EQ(got.segment, row.segment);
    EXPECT_NEAR(static_cast<double>(got.f), row.f, 1e-12);
    // On a segment the active set is fixed although the point is not. For X+Y on X+Y<=3 with
    // X,Y>=0 the expected set is {1}, even though the ends (0,3) and (3,0) also touch an axis.
    if (row.unique || row.segment) { // separate optima: which one is shown is not fixed
        EXPECT_EQ(got.active, row.active);
    }
    // Coordinates are compared for a single optimum alone; in the segment and separate-optima rows
    // x and y are fillers.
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

// Names each case after its row. GoogleTest needs these names to be unique and made of letters,
// digits or underscores, which a new row must respect.
INSTANTIATE_TEST_SUITE_P(KnownOptima, ReferenceOptimumTable, ::testing::ValuesIn(kKnownOptima),
                         [](const auto& info) { return std::string(info.param.name); });

// Covers what the table leaves out for a segment: the reported point itself must lie on it. Either
// end or a point such as (1.5, 1.5) passes, while (4, -1) has the right sum but fails the sign
// check.
TEST(ReferenceOptimum, ASegmentIsReportedByOneOfItsPoints) {
    const ReferenceOptimum got =
        Solve({"", "X+Y", {"X+Y<=3", "X>=0", "Y>=0"}, true, S::Optimum, 0, 0, 0, {}, false, true});
    EXPECT_NEAR(static_cast<double>(got.x + got.y), 3.0, 1e-12);
    EXPECT_GE(static_cast<double>(got.x), 0.0);
    EXPECT_GE(static_cast<double>(got.y), 0.0);
}

TEST(ReferenceOptimum, ReadsTheTaskAsTheIntakeDoes) {
    // Lower case, blanks and empty lines as typed; the constraint lines compacted.
    const auto task = ReadReferenceTask(
        TaskWith(" -x^2-y^2+4x+6y ", {"", " x+y<=3 ", "", "y>=-1"}, "0", "0", "1", "1", true));
    ASSERT_TRUE(task.has_value());
    EXPECT_EQ(task->lines[0], "X+Y<=3");
    EXPECT_EQ(task->lines[1], "Y>=-1");
    ASSERT_EQ(task->constraints.size(), 2U);
    // Numbers count the lines that remain after empty ones are dropped: y>=-1 is typed fourth but
    // becomes constraint 2.
    EXPECT_EQ(task->constraints[1].number, 2);
    EXPECT_EQ(task->constraints[1].b, -1); // Y>=-1 is -1-Y <= 0
    EXPECT_EQ(task->constraints[1].c, -1);
    EXPECT_EQ(task->objective.cxx, -1);
    EXPECT_EQ(task->objective.cy, 6);
}

// Exact equality is intended. 0.1f widened to Extended is about 0.1000000015, so a reader that
// kept more digits of 0.1 would fail here; 2.5 is exact in binary and comes out the same either
// way.
TEST(ReferenceOptimum, CoefficientsAreTheSinglesTheMethodUses) {
    const auto f = ReadQuadratic("0.1X+2.5XY-0.3Y^2");
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->cx, static_cast<Extended>(0.1f));
    EXPECT_EQ(f->cxy, static_cast<Extended>(2.5f));
    EXPECT_EQ(f->cyy, static_cast<Extended>(-0.3f));
}

TEST(ReferenceOptimum, NoTaskWhereTheSolveRefusesItsFields) {
    struct Row {
        const char* objective;
        std::vector<std::string> constraints;
        const char* x0;
    };
    // The other fields passed below stay well-formed, so a refusal must come from the objective,
    // the constraints or x0.
    const Row rows[] = {
        {"", {"X<=1"}, "0"},                     // empty field
        {"X^3", {"X<=1"}, "0"},                  // a term outside the notation
        {"X^2", {"X<=1"}, "1.2.3"},              // not a number
        {"X^2", {"X^2<=1"}, "0"},                // a constraint that is not linear
        {"X^2", {"A", "B", "C", "D", "E"}, "0"}, // five constraints
    };
    for (const Row& row : rows) {
        EXPECT_FALSE(
            ReadReferenceTask(TaskWith(row.objective, row.constraints, row.x0, "0", "1", "1", true))
                .has_value())
            << row.objective << " " << row.x0;
    }
}

TEST(ReferenceOptimum, SquareRootOnTheExtendedType) {
    EXPECT_EQ(SquareRoot(16), 4);
    EXPECT_EQ(SquareRoot(0), 0);
    const Extended r = SquareRoot(2);
    EXPECT_NEAR(static_cast<double>(r * r), 2.0, 1e-15);
    // The first factor is converted before multiplying, so the product is formed in Extended; 1e30
    // would overflow a 64-bit integer.
    const Extended big = Extended(1000000000000000LL) * 1000000000000000LL; // 1e30
    // The argument is 1e60, and the allowed error of 1e15 on a root of 1e30 is a relative error of
    // 1e-15.
    EXPECT_NEAR(static_cast<double>(SquareRoot(big * big)), 1e30, 1e15);
}

} // namespace
} // namespace gradijent

namespace gradijent {
namespace {

// Small whole coefficients make parallel lines, flat directions and shared
// vertices common; a grid of whole points checks every claim the result makes.
TEST(ReferenceOptimum, NoGridPointBeatsTheOptimumOnRandomTasks) {
    // The fixed seed makes a failing task number repeatable with the same standard library. The
    // distributions' algorithm is left to the implementation, so another library may draw
    // different tasks.
    std::mt19937 rng(20261215);
    std::uniform_int_distribution<int> coef(-3, 3);
    std::uniform_int_distribution<int> count(0, 4);
    int optima = 0, unbounded = 0, infeasible = 0;
    for (int n = 0; n < 2000; ++n) {
        ReferenceTask task;
        task.maximize = (n % 2) == 0;
        // Elements of a braced list are evaluated left to right, so the draws have a fixed order.
        // Integer division turns -3..3 into -1, 0 or 1 for the last three coefficients, with zero
        // in three cases of seven, which makes flat directions frequent.
        task.objective = {
            static_cast<Extended>(coef(rng)),     static_cast<Extended>(coef(rng)),
            static_cast<Extended>(coef(rng)),     static_cast<Extended>(coef(rng) / 2),
            static_cast<Extended>(coef(rng) / 2), static_cast<Extended>(coef(rng) / 2)};
        const int m = count(rng);
        for (int k = 1; k <= m; ++k) {
            // Both line coefficients can be drawn as zero, leaving a constant constraint that is
            // either met everywhere or nowhere. The constant is doubled, so it is an even number
            // from -6 to 6.
            task.constraints.push_back({k, static_cast<Extended>(coef(rng)),
                                        static_cast<Extended>(coef(rng)),
                                        static_cast<Extended>(coef(rng) * 2)});
        }
        const ReferenceOptimum got = FindReferenceOptimum(task);
        // Turns both directions into a maximisation, so a positive difference means the grid point
        // is better. When minimising, a point with F=2 against a claimed 5 gives -1*(2-5)=3 and
        // fails.
        const Extended sign = task.maximize ? 1 : -1;
        bool anyFeasible = false;
        for (int x = -20; x <= 20; ++x) {
            for (int y = -20; y <= 20; ++y) {
                bool feasible = true;
                for (const LinearConstraint& g : task.constraints) {
                    // Whole inputs keep this value whole and within 126 in size (3*20+3*20+6), so
                    // comparing with zero needs no tolerance.
                    feasible = feasible && ConstraintAt(g, x, y) <= 0;
                }
                if (!feasible) {
                    continue;
                }
                anyFeasible = true;
                if (got.status == ReferenceStatus::Optimum) {
                    const Extended better = sign * (ObjectiveAt(task.objective, x, y) - got.f);
                    // Grows with the size of F, while the added 1 keeps it above zero at F=0: for
                    // F=99 it is 1e-7.
                    const double tolerance = 1e-9 * (1 + std::fabs(double(got.f)));
                    ASSERT_LE(static_cast<double>(better), tolerance)
                        << "task " << n << " at " << x << "," << y;
                    // The optimum may itself be a grid point, so points within 1e-6 of it are not
                    // counted as rivals.
                    const bool elsewhere =
                        std::fabs(double(got.x) - x) + std::fabs(double(got.y) - y) > 1e-6;
                    // A claim of uniqueness demands more than not being beaten: every other
                    // feasible grid point must be worse by more than the tolerance. Without that
                    // claim, ties are accepted.
                    if (got.unique && elsewhere) {
                        ASSERT_LT(static_cast<double>(better), -tolerance)
                            << "a second optimum in task " << n << " at " << x << "," << y;
                    }
                }
            }
        }
        switch (got.status) {
        case ReferenceStatus::Optimum:
            ++optima;
            for (const LinearConstraint& g : task.constraints) {
                // The optimum can lie between grid points, at thirds for example, so rounding has
                // to be allowed for here.
                ASSERT_LE(static_cast<double>(ConstraintAt(g, got.x, got.y)), 1e-9) << "task " << n;
            }
            // Compared without tolerance: the reported value must be the objective evaluated at
            // the reported point.
            ASSERT_EQ(static_cast<double>(got.f),
                      static_cast<double>(ObjectiveAt(task.objective, got.x, got.y)));
            break;
        case ReferenceStatus::Infeasible:
            ++infeasible;
            // Works in one direction only. A feasible grid point disproves the claim, but a narrow
            // region that misses the grid would go unnoticed.
            ASSERT_FALSE(anyFeasible) << "task " << n;
            break;
        case ReferenceStatus::Unbounded: {
            ++unbounded;
            // Far out the region must hold better values than anywhere near the origin.
            // Whole points near the origin, and far out every fiftieth line as well.
            std::vector<int> near, far;
            for (int v = -20; v <= 20; ++v) {
                near.push_back(v);
                far.push_back(v);
            }
            // Adds 25 coordinates to the 41 near ones. As far contains all of near, its best value
            // can't be lower; the repeated 0 does no harm.
            for (int v = -3000; v <= 3000; v += 250) {
                far.push_back(v);
            }
            const auto best = [&](const std::vector<int>& coords) {
                // Starts at -1e30, below the values reachable here, to mean that no feasible point
                // was found. If the near grid has none, a feasible far point is enough to pass.
                Extended top = -Extended(1000000000000000LL) * 1000000000000000LL;
                for (const int x : coords) {
                    for (const int y : coords) {
                        bool feasible = true;
                        for (const LinearConstraint& g : task.constraints) {
                            feasible = feasible && ConstraintAt(g, x, y) <= 0;
                        }
                        if (feasible) {
                            top = std::max(top, sign * ObjectiveAt(task.objective, x, y));
                        }
                    }
                }
                return top;
            };
            // The growth may hug a constraint line, between the points of the grid.
            Extended onLines = -Extended(1000000000000000LL) * 1000000000000000LL;
            for (const LinearConstraint& line : task.constraints) {
                // Squared length of the line's normal. Zero means a constant constraint, which has
                // no line to walk and would cause a division by zero below.
                const Extended nn = line.a * line.a + line.b * line.b;
                if (nn == 0) {
                    continue;
                }
                for (const int t : {-10000, -1000, -100, 100, 1000, 10000}) {
                    // Starts at the foot of the perpendicular from the origin and moves t times
                    // along (-b, a), which stays on the line. For X+Y<=3 (a=b=1, c=-3) the foot is
                    // (1.5, 1.5), and t=100 gives (-98.5, 101.5), whose sum is still 3.
                    const Extended x = -line.c * line.a / nn - t * line.b;
                    const Extended y = -line.c * line.b / nn + t * line.a;
                    bool feasible = true;
                    for (const LinearConstraint& g : task.constraints) {
                        // The division by nn can round the point slightly off its own line, so an
                        // exact test could reject it.
                        feasible = feasible && static_cast<double>(ConstraintAt(g, x, y)) <= 1e-9;
                    }
                    if (feasible) {
                        onLines = std::max(onLines, sign * ObjectiveAt(task.objective, x, y));
                    }
                }
            }
            // The margin of 1 asks for real growth. X+Y on the quadrant X,Y>=0 gives 40 near and
            // 6000 far. The streamed message, with its lambda, is evaluated only when the
            // assertion fails.
            ASSERT_GT(static_cast<double>(std::max(best(far), onLines)),
                      static_cast<double>(best(near)) + 1)
                << "task " << n << " max " << task.maximize << " F " << double(task.objective.c0)
                << " " << double(task.objective.cx) << " " << double(task.objective.cy) << " "
                << double(task.objective.cxx) << " " << double(task.objective.cyy) << " "
                << double(task.objective.cxy) << " constraints " << [&] {
                       std::string t;
                       for (const auto& g : task.constraints) {
                           t += std::to_string(double(g.a)) + "," + std::to_string(double(g.b)) +
                                "," + std::to_string(double(g.c)) + "; ";
                       }
                       return t;
                   }();
            break;
        }
        }
    }
    // The table must reach every status, or it proves little.
    EXPECT_GT(optima, 200);
    // These floors guard the test itself: if the ranges above change so that a status becomes
    // rare, its branch would check little and still pass.
    EXPECT_GT(unbounded, 200);
    EXPECT_GT(infeasible, 20) << optima << " " << unbounded << " " << infeasible;
}

} // namespace
} // namespace gradijent
