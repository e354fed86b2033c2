/*
 * Checks how a typed task is taken in before a solve starts working on it. An empty field is
 * refused first, with the task left as typed; then the texts are upper-cased, trimmed and
 * compacted, checked against the allowed notation and parsed into the working task, and finally
 * the start point is tested against the constraints. Some tests call these steps directly, in that
 * order, and others go through TakeInTask or Solve. A refusal at any of these stages shows one box
 * and leaves the log and results untouched.
 */
#include "solver/intake.hpp"

#include "solver/input_check.hpp"
#include "solver/solve.hpp"
#include "task_fixture.hpp"

#include <gtest/gtest.h>

namespace gradijent {
namespace {

using test::TaskWith;
using test::WithText;
using test::WorkedExample;
using Lines = std::vector<std::string>;

// The text of the box with which the intake refuses a task, or "" when it accepts it.
std::string RefusalText(const Task& task) {
    // Runs the notation check alone, so the caller upper-cases and normalises the task beforehand,
    // as the table test below does.
    const auto refusal = CheckTaskInput(task);
    return refusal ? SolverMessageText(refusal->message, refusal->constraint) : "";
}

TEST(Intake, EmptyFieldIsRefusedAndNothingChanges) {
    // Pointers to members let one loop empty a different field on each pass.
    std::string Task::*const fields[] = {&Task::objective, &Task::x0, &Task::y0, &Task::accuracy,
                                         &Task::constant};
    for (std::string Task::*const field : fields) {
        // The objective is first given lower case and outer blanks, so that any early normalising
        // would show. The chosen field is emptied second, so the pass for the objective itself
        // still ends with an empty one.
        const Task typed =
            WithText(WithText(WorkedExample(), &Task::objective, " x^2+2y^2 "), field, "");
        const auto run = Solve(typed);
        EXPECT_EQ(run.ending.reason, EndingReason::InputRefused);
        EXPECT_EQ(run.ending.message, SolverMessage::FieldEmpty);
        EXPECT_EQ(run.messages,
                  Lines{"Jedno ili vise polja za unos je prazno !\rUnesite podatke u sva polja."});
        // Neither the log nor the results are touched.
        EXPECT_FALSE(run.logCleared);
        EXPECT_TRUE(run.log.empty());
        EXPECT_FALSE(run.resultsWritten);
        EXPECT_EQ(run.solution, "");
        if (field != &Task::objective) {
            EXPECT_EQ(run.task.objective, " x^2+2y^2 "); // not upper-cased or trimmed
        }
        // Compares the whole task, so a change to any other field would be caught too.
        EXPECT_EQ(run.task, typed);
    }
    Task noConstraints = WorkedExample();
    // A list without any lines counts as an empty field, unlike a list of blank lines, which the
    // next test accepts.
    noConstraints.constraints.clear();
    const auto run = Solve(noConstraints);
    EXPECT_EQ(run.ending.reason, EndingReason::InputRefused);
    EXPECT_EQ(run.messages.size(), 1U);
}

TEST(Intake, BlankFieldsPassTheEmptyTest) {
    const Task task = TaskWith("X^2+2Y^2", {"", "  "}, "2", "1", "10", "1", false);
    EXPECT_FALSE(AnyFieldEmpty(task));
    const auto run = Solve(task);
    EXPECT_EQ(run.ending.reason, EndingReason::Converged);
    // Both lines are trimmed to nothing but stay in the list, so its length is kept.
    EXPECT_EQ(run.task.constraints, (Lines{"", ""}));
}

TEST(Intake, UpperCasesTrimsAndCompactsTheTask) {
    // Blank lines are mixed in among four real constraints, to show that the real ones move up in
    // their original order and the blanks go to the end, leaving six lines.
    Task typed = TaskWith(" x^2+2y^2\t", {"x+y<=4", "", "   ", "x>=1", "y>=0", "x-y<=2"}, " 2 ",
                          "1 ", " 10", " 1", false);
    // Same order as in a solve: upper-casing, then normalising, then filling the working task from
    // the cleaned texts.
    UpperCaseInputs(typed);
    NormalizeTaskTexts(typed);
    WorkingTask task;
    FillWorkingTask(typed, task);
    EXPECT_EQ(typed.objective, "X^2+2Y^2");
    EXPECT_EQ(typed.constraints, (Lines{"X+Y<=4", "X>=1", "Y>=0", "X-Y<=2", "", ""}));
    EXPECT_EQ(typed.x0, "2");
    EXPECT_EQ(typed.y0, "1");
    EXPECT_EQ(typed.accuracy, "10");
    EXPECT_EQ(typed.constant, "1");
    EXPECT_EQ(task.ObjectiveText, "X^2+2Y^2");
    // Each relation is turned into an expression that is positive when violated. For <= it is left
    // minus right, so X+Y<=4 gives X+Y-4; for >= it is right minus left, so X>=1 gives 1-X.
    EXPECT_EQ(task.ConstraintText, (std::array<std::string, 4>{"X+Y-4", "1-X", "0-Y", "X-Y-2"}));
    // One coefficient per term in written order, with the constant last: X, Y and -4.
    EXPECT_EQ(task.ConstraintCoefs[0], (dNizKoef{1, 1, -4}));
    EXPECT_EQ(task.ObjectiveExps, (dNizEksp{2, 2}));
    EXPECT_EQ(task.CurX, 2.0f);
    EXPECT_EQ(task.CurY, 1.0f);
    EXPECT_EQ(task.Accuracy, 10.0f);
    // The penalty constant stays a text here, while the start point and the accuracy become
    // numbers.
    EXPECT_EQ(task.PenaltyText, "1");
    // Both the coefficients and the exponents must be emptied, for the objective as well as the
    // constraints; the last slot is looked at too.
    ReleaseTermArrays(task);
    EXPECT_TRUE(task.ObjectiveCoefs.empty() && task.ObjectiveExps.empty());
    EXPECT_TRUE(task.ConstraintCoefs[0].empty() && task.ConstraintExps[3].empty());
}

// The same cleaning seen from outside: the blank first line is moved behind the real constraint,
// and the run carries the cleaned task.
TEST(Intake, TheSolveLeavesTheTaskNormalisedInItsRun) {
    const auto run =
        Solve(TaskWith(" x^2+2y^2\t", {"", "  x+y<=10"}, " 2 ", "1 ", " 10", " 1", false));
    EXPECT_EQ(run.ending.reason, EndingReason::Converged);
    EXPECT_EQ(run.task, TaskWith("X^2+2Y^2", {"X+Y<=10", ""}, "2", "1", "10", "1", false));
}

TEST(Intake, TakeInTaskRefusesAsTypedOrNormalisesInPlace) {
    // An empty field: refused before anything is touched.
    const Task empty =
        WithText(WithText(WorkedExample(), &Task::objective, " x^2 "), &Task::y0, "");
    Task task = empty;
    auto refusal = TakeInTask(task);
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->message, SolverMessage::FieldEmpty);
    // Zero means that the refusal concerns no particular constraint; real ones are numbered from
    // 1.
    EXPECT_EQ(refusal->constraint, 0);
    EXPECT_EQ(task, empty);
    // Accepted: upper-cased, trimmed and compacted, as the solve leaves it in its run.
    task = TaskWith(" x^2+2y^2\t", {"", "  x+y<=10"}, " 2 ", "1 ", " 10", " 1", false);
    EXPECT_FALSE(TakeInTask(task).has_value());
    EXPECT_EQ(task, TaskWith("X^2+2Y^2", {"X+Y<=10", ""}, "2", "1", "10", "1", false));
    // Refused by a check: the texts are normalised as far as the intake got.
    task = TaskWith("X^2", {"x<=1", " xy<=1 "}, "0", "0", "1", "1", false);
    refusal = TakeInTask(task);
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->message, SolverMessage::ConstraintMalformed);
    // The product XY is not allowed in a constraint, though it is in the objective, so the second
    // line is the one named.
    EXPECT_EQ(refusal->constraint, 2);
    // Unlike the empty-field refusal, this one comes after normalising, so the task keeps its
    // cleaned texts.
    EXPECT_EQ(task.constraints, (Lines{"X<=1", "XY<=1"}));
}

// Fills the working task without running the notation check, so the placeholder letters get
// through. Two real lines leave slots 3 and 4 unused, marked "N" and without terms.
TEST(Intake, AbsentConstraintsAreMarked) {
    Task typed = TaskWith("X^2", {"", "A", "", "B"}, "0", "0", "1", "1", false);
    NormalizeTaskTexts(typed);
    WorkingTask task;
    FillWorkingTask(typed, task);
    EXPECT_EQ(typed.constraints, (Lines{"A", "B", "", ""}));
    EXPECT_EQ(task.ConstraintText[2], "N");
    EXPECT_EQ(task.ConstraintText[3], "N");
    EXPECT_TRUE(task.ConstraintCoefs[2].empty());
}

TEST(Intake, AStartPointOutsideAConstraintIsRefused) {
    const auto run =
        Solve(TaskWith("X^2+2Y^2", {"X>=0", "Y>=0", "X+Y<=1"}, "2", "1", "10", "1", false));
    EXPECT_EQ(run.ending.reason, EndingReason::StartOutside);
    // X>=0 and Y>=0 hold at (2,1), but X+Y is 3 and breaks the third constraint. The ending gives
    // its number, while the box text does not.
    EXPECT_EQ(run.ending.constraint, 3);
    EXPECT_EQ(run.messages, Lines{"Pocetna tacka ne ispunjava ogranicenja!"});
    // The start point is tested before the log is cleared, so this refusal leaves the log and
    // results alone as well.
    EXPECT_FALSE(run.logCleared);
    EXPECT_TRUE(run.log.empty());
    EXPECT_FALSE(run.resultsWritten);
}

struct RefusalCase {
    const char* objective;
    Lines constraints;
    const char* x0;
    const char* y0;
    const char* accuracy;
    const char* constant;
    const char* message; // nullptr: accepted
};

const char* const kObjectiveMessage =
    "Funkcija cilja nije ispravno zapisana!\rDozvoljeni clanovi su: a, aX, aY, aX^2, aY^2, aXY.";

std::string ConstraintMessage(int k) {
    return "Ogranicenje " + std::to_string(k) +
           " nije ispravno zapisano!\rDozvoljeni clanovi su: a, aX, aY; relacije: <, >, <=, >=.";
}

TEST(Intake, InputIsCheckedBeforeAnythingIsParsed) {
    // Kept in named strings because the table stores their c_str() pointers, which must stay valid
    // until the loop ends.
    const std::string c1 = ConstraintMessage(1);
    const std::string c2 = ConstraintMessage(2);
    // The limit of four counts non-blank lines, so six lines with two blanks pass. A constraint
    // may use =< or =>, have no relation, or have an empty right side, but a lone =, two relations
    // or a bare "N" is refused; "N" is also the mark of an unused slot. Numbers may start or end
    // with the decimal point, but exponents and decimal commas are refused.
    const RefusalCase cases[] = {
        {"X^2",
         {"X<=1", "X<=2", "X<=3", "X<=4", "X<=5"},
         "0",
         "0",
         "1",
         "1",
         "Dozvoljena su najvise 4 ogranicenja!"},
        {"X^2", {"X<=1", "", "X<=2", "X<=3", "X<=4", ""}, "0", "0", "1", "1", nullptr},
        {"X^3", {"X<=1"}, "0", "0", "1", "1", kObjectiveMessage},
        {"XY^2", {"X<=1"}, "0", "0", "1", "1", kObjectiveMessage},
        {"X+-Y", {"X<=1"}, "0", "0", "1", "1", kObjectiveMessage},
        {"X^0", {"X<=1"}, "0", "0", "1", "1", kObjectiveMessage},
        {"XX", {"X<=1"}, "0", "0", "1", "1", kObjectiveMessage},
        {"X2", {"X<=1"}, "0", "0", "1", "1", kObjectiveMessage},
        {"1.2.3X", {"X<=1"}, "0", "0", "1", "1", kObjectiveMessage},
        {"X+", {"X<=1"}, "0", "0", "1", "1", kObjectiveMessage},
        {".X", {"X<=1"}, "0", "0", "1", "1", kObjectiveMessage},
        {"-X^2+.5Y^+2-3XY+2YX+X^1-7", {"X<=1"}, "0", "0", "1", "1", nullptr},
        {"X^2", {"X^2<=1"}, "0", "0", "1", "1", c1.c_str()},
        {"X^2", {"X<=1", "XY<=1"}, "0", "0", "1", "1", c2.c_str()},
        {"X^2", {"<="}, "0", "0", "1", "1", c1.c_str()},
        {"X^2", {"0<X<5"}, "0", "0", "1", "1", c1.c_str()},
        {"X^2", {"X+Y=5"}, "0", "0", "1", "1", c1.c_str()},
        {"X^2", {"N"}, "0", "0", "1", "1", c1.c_str()},
        {"X^2", {"X<=<1"}, "0", "0", "1", "1", c1.c_str()},
        {"X^2", {"X+Y-5"}, "0", "0", "1", "1", nullptr},
        {"X^2", {"X=>-5", "=<X", "X>", "2X+3Y+1<=10"}, "0", "0", "1", "1", nullptr},
        {"X^2", {"X<=1"}, "1.2.3", "0", "1", "1", "Pocetna tacka X nije ispravan broj!"},
        {"X^2", {"X<=1"}, "0", "-", "1", "1", "Pocetna tacka Y nije ispravan broj!"},
        {"X^2", {"X<=1"}, "0", "0", "1e-3", "1", "Tacnost nije ispravan broj!"},
        {"X^2", {"X<=1"}, "0", "0", "1", "1,5", "Konstanta nije ispravan broj!"},
        {"X^2", {"X<=1"}, "+.5", "-0.", "0.", "-10", nullptr},
    };
    for (const RefusalCase& c : cases) {
        // Reads the first constraint, so every row of the table needs at least one.
        SCOPED_TRACE(testing::Message() << c.objective << " / " << c.constraints[0] << " / " << c.x0
                                        << " " << c.y0 << " " << c.accuracy << " " << c.constant);
        Task task = TaskWith(c.objective, c.constraints, c.x0, c.y0, c.accuracy, c.constant, false);
        UpperCaseInputs(task);
        NormalizeTaskTexts(task);
        // A null message becomes the empty text that RefusalText returns for an accepted task.
        EXPECT_EQ(RefusalText(task), c.message ? c.message : "");
        // Accepted rows are not solved here, since their runs would not end in a refusal.
        if (c.message != nullptr) {
            // Built afresh because the task above has already been normalised, and Solve should
            // start from the text as typed.
            const Task typed =
                TaskWith(c.objective, c.constraints, c.x0, c.y0, c.accuracy, c.constant, false);
            const auto run = Solve(typed);
            EXPECT_EQ(run.ending.reason, EndingReason::InputRefused);
            EXPECT_EQ(run.ending.text, c.message);
            // The solve must show the same text as the direct check, in a single box.
            EXPECT_EQ(run.messages, Lines{c.message});
            EXPECT_FALSE(run.logCleared);
            EXPECT_TRUE(run.log.empty());
            EXPECT_FALSE(run.resultsWritten);
            EXPECT_EQ(run.solution, "");
            EXPECT_EQ(run.iterations, "");
        }
    }
}

TEST(Intake, ANumberBeyondSingleIsAFault) {
    // A 1 followed by 40 zeros is well-formed, so it passes the notation check, but 10^40 exceeds
    // the single-precision limit of about 3.4 * 10^38. The run therefore ends with an overflow
    // fault instead of a refusal.
    const auto run = Solve(WithText(WorkedExample(), &Task::x0, "1" + std::string(40, '0')));
    EXPECT_EQ(run.ending.reason, EndingReason::ArithmeticFault);
    EXPECT_EQ(run.ending.fault, FaultKind::Overflow);
    EXPECT_EQ(run.fault, std::optional<std::string>("Floating point overflow"));
}

} // namespace
} // namespace gradijent
