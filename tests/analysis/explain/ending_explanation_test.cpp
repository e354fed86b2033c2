/*
 * Checks the explanation given after a run, mostly by solving whole tasks. A table row goes
 * through Solve and ReportEnding, and its lines, with the reference line last, become one text in
 * which the expected pieces must follow each other and the absent ones must not occur. The tests
 * after the table fill a Run by hand and call ExplainEnding or ReferenceLine directly, which ties
 * a sentence to the fields it is made from. The wording is compared literally, so a reworded
 * sentence has to be changed in these strings too.
 */
#include "analysis/explain/ending_explanation.hpp"

#include "task_fixture.hpp"

#include <gtest/gtest.h>

#include <ostream>

namespace gradijent {
namespace {

using test::TaskWith;

// The rows of the table are written without field names, so the order of the fields here is the
// order of the values there. The expected pieces need not cover the whole text, only the parts
// that tell this ending from similar ones.
struct EndingCase {
    const char* name;
    Task task;
    long maxIterations;
    bool cancelAtOnce;
    EndingReason reason;
    std::vector<std::string> expected; // pieces that the explanation must hold, in order
    std::vector<std::string> absent;   // pieces it must not hold
};

// GoogleTest finds this function through the namespace of its argument, so it must stay in the
// same namespace as EndingCase. Failure output then shows the name of the row in place of a dump
// of its contents.
void PrintTo(const EndingCase& row, std::ostream* out) {
    *out << row.name;
}

// What is left of a run once it has been explained: the reason, checked first, and the lines, with
// the reference line as the last of them.
struct Explained {
    EndingReason reason;
    std::vector<std::string> lines;
};

// Takes a row the whole way from task to text. The reference line is added at the end, so a piece
// of it must stand last among the expected ones.
Explained RunAndExplain(const EndingCase& row) {
    SolveOptions options;
    // Only the iteration limit is taken from the row. The term limit keeps its default, which the
    // TermBoundWithKZero row quotes as 20000, so a change of that default shows up there.
    options.maxIterations = row.maxIterations;
    if (row.cancelAtOnce) {
        // Agrees to stop at the first question, yet the Cancel row expects the point of iteration
        // 1: a run finishes its first iteration before a cancellation takes hold.
        options.cancelRequested = [](long) { return true; };
    }
    Explained e;
    const auto run = Solve(row.task, options);
    e.reason = run.ending.reason;
    const EndingReport report = ReportEnding(run);
    e.lines = report.explanation;
    e.lines.push_back(report.referenceLine);
    return e;
}

// The line feed after each line also keeps a piece from matching across two lines, so an expected
// piece must lie within a single line of the explanation.
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) {
        all += line;
        all += '\n';
    }
    return all;
}

// The fixture holds no state; it only carries the row to the test as its parameter.
class EndingTable : public ::testing::TestWithParam<EndingCase> {};

TEST_P(EndingTable, ExplainsTheEnding) {
    const EndingCase& row = GetParam();
    const Explained e = RunAndExplain(row);
    // Stops here when the run ended in another way, because the pieces describe one kind of ending
    // and would all be reported missing.
    ASSERT_EQ(e.reason, row.reason);
    const std::string text = Joined(e.lines);
    // Each search starts behind the previous match, which is what enforces the order. A missing
    // piece leaves the position where it was, so the pieces after it are still looked for and one
    // failure does not hide the rest.
    std::size_t from = 0;
    for (const std::string& piece : row.expected) {
        const std::size_t at = text.find(piece, from);
        EXPECT_NE(at, std::string::npos) << "missing \"" << piece << "\" in\n" << text;
        if (at != std::string::npos) {
            from = at + piece.size();
        }
    }
    // Absent pieces are sought in the whole text, the reference line included. Some are cut short
    // on purpose of matching more: okusajte is found both in Pokusajte at the start of a sentence
    // and in pokusajte within one.
    for (const std::string& piece : row.absent) {
        EXPECT_EQ(text.find(piece), std::string::npos) << "\"" << piece << "\" in\n" << text;
    }
}

// The tasks are small enough to follow by hand. In the first row the gradient at (0,0) is (2,4),
// so F(h)=20h-20h^2 is greatest at h=0.5 and the point moves to (1,2). There the gradient is
// (0,0), F(h) no longer depends on h, and the next step would be 0/0: hence the fault in iteration
// 1, at the very optimum. Where a row expects digits or an iteration number, these come from the
// method's own rounding, so a change in its arithmetic can move them.
const EndingCase kEndings[] = {
    {"FaultAtTheTrueOptimum",
     TaskWith("2X+4Y-X^2-Y^2", {"X+Y<=10"}, "0", "0", "0.001", "1", true),
     100000,
     false,
     EndingReason::ArithmeticFault,
     {"\"Invalid floating point operation\" u tacki (X,Y)=1.00000 ; 2.00000 (iteracija 1).",
      "tacka je stacionarna", "(0/0)", "Ta tacka jeste tacan optimum zadatka",
      "Tacan optimum: (X,Y)=1.00000 ; 2.00000 ; F=5.00000 ; udaljenost od tacke metode: 0.00000"},
     {"nije tacan optimum"}},
    {"FaultAtAStationaryPointThatIsNoOptimum",
     TaskWith("X^2+Y^2", {"X<=1", "Y<=1", "X>=-1", "Y>=-2"}, "0", "0", "0.001", "1", true),
     100000,
     false,
     EndingReason::ArithmeticFault,
     {"u tacki (X,Y)=0.00000 ; 0.00000 (iteracija 0)", "Ta tacka nije tacan optimum zadatka.",
      "Tacan optimum: (X,Y)=1.00000 ; -2.00000 ; F=5.00000"},
     {"jeste"}},
    {"FaultWithoutASquareTerm",
     TaskWith("2X+3Y", {"X+Y<=10", "X>=0", "Y>=0"}, "0", "0", "0.001", "1", true),
     100000,
     false,
     EndingReason::ArithmeticFault,
     {"\"Floating point division by zero\"",
      "Funkcija cilja je linearna i nema kaznenih clanova, pa funkcija duz pravca gradijenta "
      "nema clan sa h^2.",
      "Zato je dF/dh konstanta razlicita od 0: jednacina dF/dh=0 nema rjesenja i optimalni "
      "pomjeraj ne postoji.",
      "Tacan optimum: (X,Y)=0.00000 ; 10.00000 ; F=30.00000"},
     {"kazneni clanovi sa K"}},
    // X^2-Y^2 from (1,1) goes along (2,-2), where the h^2 terms 4h^2 and -4h^2 cancel.
    {"FaultWhereTheHSquaredTermsCancel",
     TaskWith("X^2-Y^2", {"X<=10"}, "1", "1", "0.001", "1", true),
     100000,
     false,
     EndingReason::ArithmeticFault,
     {"\"Floating point division by zero\" u tacki (X,Y)=1.00000 ; 1.00000 (iteracija 0).",
      "Duz pravca gradijenta se clanovi sa h^2 u F(h) ponistavaju (funkcija cilja nije ni "
      "konveksna ni konkavna), pa funkcija duz pravca gradijenta nema clan sa h^2.",
      "Zato je dF/dh konstanta razlicita od 0", "Problem je neogranicen."},
     {"linearna", "sa kaznama"}},
    // X^2+2Y from (0,0) goes along (0,2), square to the X in which F is curved.
    {"FaultWhereTheGradientIsSquareToTheCurvature",
     TaskWith("X^2+2Y", {"X<=10"}, "0", "0", "0.001", "1", true),
     100000,
     false,
     EndingReason::ArithmeticFault,
     {"\"Floating point division by zero\"",
      "Gradijent je okomit na pravac u kojem je funkcija cilja zakrivljena, pa funkcija duz "
      "pravca gradijenta nema clan sa h^2.",
      "Zato je dF/dh konstanta razlicita od 0", "Problem je neogranicen."},
     {"linearna", "ponistavaju"}},
    // A concave F whose penalties pull the point back: near the optimum the gradient is so
    // small that the h^2 terms of F(h) vanish in the five decimals they are written with.
    {"FaultWhenTheHSquaredTermsRoundToZero",
     TaskWith("-X^2-Y^2", {"X+Y>=1", "X<=4"}, "2", "1", "0.0000001", "-1", true),
     100000,
     false,
     EndingReason::ArithmeticFault,
     {"\"Floating point division by zero\"", "(iteracija 47).",
      "Gradijent funkcije cilja sa kaznama je u toj tacki vrlo mali (|dx| i |dy| manji od "
      "0.0022): clanovi sa h^2 u F(h) su proizvodi komponenti gradijenta, manji od 0.000005, pa "
      "na pet decimala postaju 0 i funkcija duz pravca gradijenta nema clan sa h^2.",
      "Zato je dF/dh konstanta razlicita od 0",
      "Tacan optimum: (X,Y)=0.50000 ; 0.50000 ; F=-0.50000"},
     {"linearna", "nagradjuje", "pogresan znak", "okusajte"}},
    {"Overflow",
     TaskWith("10000000000000000000000000000000000000X^2-Y^2", {"X<=100"}, "1", "1", "0", "1",
              true),
     100000,
     false,
     EndingReason::ArithmeticFault,
     {"\"Floating point overflow\"", "opseg tipa Single (oko 3.4E+38)",
      "Zadnja tacka do koje je postupak stigao: (X,Y)=1.00000 ; 1.00000 (iteracija 0)",
      "Zadatak nema konacan maksimum: funkcija cilja na dopustivoj oblasti raste bez granice, "
      "pa ni druga pocetna tacka ni druga konstanta kazne ne daju rjesenje.",
      "Problem je neogranicen."},
     {"okusajte"}},
    {"DivergenceWithThePenaltySignAgainstMax",
     TaskWith("-X^2-Y^2+4X+6Y", {"X+Y<=3"}, "0", "0", "0.001", "10", true),
     100000,
     false,
     EndingReason::Diverged,
     {"Promjena funkcije je porasla sa ", "(iteracija 1) na ", "(iteracija 2)",
      "sa K=10 on za max nagradjuje narusavanje ogranicenja",
      "Za max konstanta kazne treba biti negativna: pokusajte K=-10.",
      "Tacan optimum: (X,Y)=1.00000 ; 2.00000 ; F=11.00000"},
     {"htjeli"}},
    {"DivergenceWithThePenaltySignAgainstMin",
     TaskWith("X^2+Y^2-4X-6Y", {"X+Y<=3"}, "0", "0", "0.001", "-10", false),
     100000,
     false,
     EndingReason::Diverged,
     {"sa K=-10 on za min nagradjuje",
      "Za min konstanta kazne treba biti pozitivna: pokusajte "
      "K=10.",
      "F=-11.00000"},
     {}},
    // X^2 grows without bound as X goes to minus infinity: no start or constant helps.
    {"DivergenceOfAnUnboundedTask",
     TaskWith("X^2-2Y^2", {"X<=100"}, "1", "0.5", "0.001", "1", true),
     100000,
     false,
     EndingReason::Diverged,
     {"Promjena funkcije je porasla sa ", "pravilo divergencije",
      "Zadatak nema konacan maksimum: funkcija cilja na dopustivoj oblasti raste bez granice, "
      "pa ni druga pocetna tacka ni druga konstanta kazne ne daju rjesenje.",
      "Problem je neogranicen."},
     {"pogresan znak", "nagradjuje", "htjeli", "okusajte"}},
    // Bounded, K of the sign that punishes for max: another start or constant may help.
    {"DivergenceOtherwise",
     TaskWith("-X^2+Y", {"X+Y<=0.5"}, "0.5", "0", "0.0001", "-1", true),
     100000,
     false,
     EndingReason::Diverged,
     {"pravilo divergencije", "Pokusajte drugu pocetnu tacku ili drugu konstantu kazne.",
      "Tacan optimum: (X,Y)=-0.50000 ; 1.00000 ; F=0.75000"},
     {"nagradjuje", "nema konacan", "Sa K="}},
    // The wrong sense of a strictly concave or convex F is named after the rest, which stays.
    {"MinOfAConcaveFNamesTheLikelySense",
     TaskWith("-X^2-Y^2+4X+6Y", {"X+Y<=3"}, "0", "0", "0.001", "10", false),
     100000,
     false,
     EndingReason::Diverged,
     {"Promjena funkcije je porasla sa ", "pravilo divergencije",
      "Zadatak nema konacan minimum: funkcija cilja na dopustivoj oblasti opada bez granice, "
      "pa ni druga pocetna tacka ni druga konstanta kazne ne daju rjesenje.",
      "F je konkavna: za min nema rjesenja na neogranicenoj oblasti; da li ste htjeli max?",
      "Problem je neogranicen."},
     {"konveksna", "okusajte"}},
    {"MaxOfAConvexFNamesTheLikelySense",
     TaskWith("X^2+Y^2-4X-6Y", {"X+Y<=3"}, "0", "0", "0.001", "-10", true),
     100000,
     false,
     EndingReason::Diverged,
     {"pravilo divergencije",
      "F je konveksna: za max nema rjesenja na neogranicenoj oblasti; da li ste htjeli min?",
      "Problem je neogranicen."},
     {"konkavna"}},
    {"NormalEndOutsideAConstraint",
     TaskWith("-X^2-Y^2+4X+6Y", {"X+Y<=3"}, "0", "0", "0.001", "-10", true),
     100000,
     false,
     EndingReason::Converged,
     {"Uslov za kraj je ispunjen u iteraciji 12", "<= tacnost 0.001",
      "Tacka (X,Y)=1.00453 ; 2.00453 narusava ogranicenje 1 (X+Y<=3) za 0.00905",
      "Tacan optimum: (X,Y)=1.00000 ; 2.00000 ; F=11.00000 ; udaljenost od tacke metode: "
      "0.00640"},
     {"zadovoljava sva", "Sa K="}},
    // K=0 leaves the unconstrained maximum (2,2) where the method takes it.
    {"NormalEndOutsideWithKZero",
     TaskWith("-X^2-2Y^2+4X+8Y", {"X+Y<=3"}, "0", "0", "0.001", "0", true),
     100000,
     false,
     EndingReason::Converged,
     {"Uslov za kraj je ispunjen", "narusava ogranicenje 1 (X+Y<=3)",
      "Sa K=0 je kazneni clan K*g^2 jednak 0: narusavanje ogranicenja se ne kaznjava, pa "
      "postupak ne vraca tacku u dopustivu oblast.",
      "Za max konstanta kazne treba biti negativna.",
      "Tacan optimum: (X,Y)=1.33333 ; 1.66667 ; F=11.33333"},
     {"veca apsolutna vrijednost"}},
    {"NormalEndInside",
     test::WorkedExample(),
     100000,
     false,
     EndingReason::Converged,
     {"Uslov za kraj je ispunjen u iteraciji 1: promjena 5.33333 <= tacnost 10.",
      "Tacka (X,Y)=0.66667 ; -0.33333 zadovoljava sva ogranicenja.",
      "Tacan optimum: (X,Y)=0.00000 ; 0.00000 ; F=0.00000 ; udaljenost od tacke metode: 0.74536"},
     {"narusava"}},
    {"IterationBound",
     test::WorkedExample("0.000001"),
     2,
     false,
     EndingReason::IterationBound,
     {"Dostignuta je granica od 2 iteracija", "Postupak je stao u tacki (X,Y)=", "(iteracija 2)",
      "a tacnost 0.000001.", "Funkcija cilja tada ima 2 clana.", "Tacan optimum:"},
     {}},
    // The box says that the user stopped the run; the explanation says only where.
    {"Cancel",
     test::WorkedExample("0.000001"),
     100000,
     true,
     EndingReason::Cancelled,
     {"Postupak je stao u tacki (X,Y)=0.66667 ; -0.33333 (iteracija 1) sa F=0.66667"},
     {"zahtjev korisnika", "prekinut"}},
    // K=0 appends 0*g^2 at every violated point: the terms grow, the point stays outside.
    {"TermBoundWithKZero",
     TaskWith("-X^2+Y", {"X+Y<=0.5"}, "0.5", "0", "0", "0", true),
     100000,
     false,
     EndingReason::TermBound,
     {"Funkcija cilja je prerasla granicu od 20000 clanova",
      "Sa K=0 je kazneni clan K*g^2 jednak 0: narusavanje ogranicenja se ne kaznjava, pa "
      "postupak ne vraca tacku u dopustivu oblast.",
      "Za max konstanta kazne treba biti negativna.",
      "Tacan optimum: (X,Y)=-0.50000 ; 1.00000 ; F=0.75000"},
     {"okusajte", "nagradjuje"}},
    {"StartOutsideAConstraint",
     TaskWith("-X^2-Y^2+4X+6Y", {"X>=0", "X+Y<=3"}, "2", "2", "0.001", "-10", true),
     100000,
     false,
     EndingReason::StartOutside,
     {"Pocetna tacka (X,Y)=2.00000 ; 2.00000 narusava ogranicenje 2 (X+Y<=3) za 1.00000.",
      "Tacan optimum: (X,Y)=1.00000 ; 2.00000 ; F=11.00000"},
     {"ogranicenje 1", "udaljenost"}},
};

// The name of the row becomes the name of the test, so it may hold only letters, digits and
// underscores and must differ from the other rows; GoogleTest rejects a duplicate or any other
// character.
INSTANTIATE_TEST_SUITE_P(Endings, EndingTable, ::testing::ValuesIn(kEndings),
                         [](const auto& info) { return std::string(info.param.name); });

// A run with nothing but its reason set: the explanation must come back empty without needing a
// history, a reference task or an optimum.
TEST(EndingExplanation, ARefusedInputNeedsNoMoreThanItsBox) {
    gradijent::Run run;
    run.ending.reason = EndingReason::InputRefused;
    EXPECT_TRUE(ExplainEnding(run, ReferenceTask{}, ReferenceOptimum{}).empty());
}

// Fills in by hand just what the sentences draw on, so no long run is needed to reach the limit.
// The limit of 5000 comes from the limits and the count of 5003 from the last history row, and the
// text must give both without mixing them up.
TEST(EndingExplanation, TermBoundSaysWhereTheRunStood) {
    gradijent::Run run;
    run.ending.reason = EndingReason::TermBound;
    run.limits.maxTerms = 5000;
    run.task.accuracy = "0";
    HistoryRow last;
    last.k = 40;
    // 1.5 has an exact binary form, so the five decimals in the text are certain; y is not set and
    // must read 0.00000.
    last.x = 1.5f;
    last.objectiveTerms = 5003;
    run.history.rows.push_back(last);
    const std::string text = Joined(ExplainEnding(run, ReferenceTask{}, ReferenceOptimum{}));
    EXPECT_NE(text.find("prerasla granicu od 5000 clanova"), std::string::npos);
    EXPECT_NE(text.find("imala 5003 clana"), std::string::npos);
    EXPECT_NE(text.find("(X,Y)=1.50000 ; 0.00000 (iteracija 40)"), std::string::npos);
}

// The same run with its last point at k=7 is explained twice, and only the limits and the ending
// change between the two. The text must follow the stored reason, and neither version may use
// words that belong to the other limit.
TEST(EndingExplanation, AStopBeforeTheIterationBoundIsTheTermBound) {
    gradijent::Run run;
    run.task = test::WorkedExample();
    run.history.rows.push_back({});
    run.history.rows.back().k = 7;
    // The first number is the iteration limit and the second the term limit. Here the last point
    // stands exactly at the iteration limit of 7.
    run.limits = {7, 20000};
    run.ending.reason = EndingReason::IterationBound;
    run.ending.bound = 7;
    const std::string bound = Joined(ExplainEnding(run, ReferenceTask{}, ReferenceOptimum{}));
    EXPECT_NE(bound.find("granica od 7 iteracija"), std::string::npos) << bound;
    EXPECT_EQ(bound.find("clanova:"), std::string::npos) << bound;
    // Now 7 iterations lie far below the limit of 100, so naming the iteration limit would be
    // wrong; the ending is changed to match.
    run.limits = {100, 20000};
    run.ending.reason = EndingReason::TermBound;
    run.ending.bound = 20000;
    const std::string terms = Joined(ExplainEnding(run, ReferenceTask{}, ReferenceOptimum{}));
    EXPECT_NE(terms.find("prerasla granicu od 20000 clanova"), std::string::npos) << terms;
    EXPECT_EQ(terms.find("iteracija prije"), std::string::npos) << terms;
}

// When memory runs out there is no division or overflow to explain, so the message is passed on
// after a short introduction. Exactly one line is expected: neither a point nor a cause may be
// added.
TEST(EndingExplanation, AFaultThatIsNotArithmeticKeepsItsText) {
    gradijent::Run run;
    run.task = test::WorkedExample();
    run.limits = {100, kDefaultMaxTerms};
    run.fault = "Nema dovoljno memorije za ovaj zadatak!";
    run.ending.reason = EndingReason::OutOfMemory;
    run.ending.text = "Nema dovoljno memorije za ovaj zadatak!";
    const auto lines = ExplainEnding(run, ReferenceTask{}, ReferenceOptimum{});
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0], "Postupak je prekinut: Nema dovoljno memorije za ovaj zadatak!");
}

// One optimum is changed step by step and written again after each change, so the checks depend on
// their order. Once unique is false it stays so for the lines below it.
TEST(EndingExplanation, ReferenceLineForEachStatus) {
    ReferenceOptimum optimum;
    optimum.status = ReferenceStatus::Optimum;
    optimum.x = 1;
    optimum.y = Extended(-1) / 1000000000000000LL; // rounding noise is not written as -0.00000
    // The cast comes before the division, so this is 2.5 and not the integer 2.
    optimum.f = Extended(5) / 2;
    EXPECT_EQ(ReferenceLine(optimum), "Tacan optimum: (X,Y)=1.00000 ; 0.00000 ; F=2.50000");
    // A 3-4-5 triangle: from (1,0) to (4,4) is 3 along X and 4 along Y, so the distance is 5. The
    // tiny negative y does not reach the fifth decimal.
    EXPECT_EQ(ReferenceLine(optimum, std::make_pair(4.0f, 4.0f)),
              "Tacan optimum: (X,Y)=1.00000 ; 0.00000 ; F=2.50000 ; udaljenost od tacke metode: "
              "5.00000");
    optimum.unique = false;
    EXPECT_EQ(ReferenceLine(optimum),
              "Tacan optimum: (X,Y)=1.00000 ; 0.00000 ; F=2.50000 (nije jedinstven)");
    // x, y and f still hold the old optimum, but the status alone decides: without an optimum no
    // point may be written, nor the note that it is not the only one.
    optimum.status = ReferenceStatus::Unbounded;
    EXPECT_EQ(ReferenceLine(optimum), "Problem je neogranicen.");
    optimum.status = ReferenceStatus::Infeasible;
    EXPECT_EQ(ReferenceLine(optimum), "Nema dopustivih tacaka.");
}

} // namespace
} // namespace gradijent
