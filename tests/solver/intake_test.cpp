#include "solver/intake.hpp"

#include "solver/input_check.hpp"
#include "solver/solve.hpp"
#include "task_fixture.hpp"

#include <gtest/gtest.h>

namespace gradijent {
namespace {

using test::TaskWindowWith;
using test::WorkedExample;
using Field = TaskWindow::Field;
using Lines = std::vector<std::string>;

TEST(Intake, EmptyFieldIsRefusedAndNothingChanges) {
    const Field fields[] = {Field::Edit1, Field::Edit3, Field::Edit4, Field::Edit5, Field::Edit6};
    for (const Field field : fields) {
        MemoryWindow window = WorkedExample();
        window.SetFieldText(Field::Edit1, " x^2+2y^2 ");
        window.SetFieldText(field, "");
        window.log = {"earlier"};
        window.SetFieldText(Field::Edit2, "earlier result");
        EXPECT_EQ(IzracunajClick(window), SolveOutcome::Refused);
        EXPECT_EQ(window.messages,
                  Lines{"Jedno ili vise polja za unos je prazno !\rUnesite podatke u sva polja."});
        EXPECT_EQ(window.log, Lines{"earlier"});
        EXPECT_EQ(window.FieldText(Field::Edit2), "earlier result");
        if (field != Field::Edit1) {
            EXPECT_EQ(window.FieldText(Field::Edit1), " x^2+2y^2 "); // not upper-cased or trimmed
        }
    }
    MemoryWindow noConstraints = WorkedExample();
    noConstraints.constraintLines.clear();
    EXPECT_EQ(IzracunajClick(noConstraints), SolveOutcome::Refused);
    EXPECT_EQ(noConstraints.messages.size(), 1U);
}

TEST(Intake, BlankFieldsPassTheEmptyTest) {
    MemoryWindow window = TaskWindowWith("X^2+2Y^2", {"", "  "}, "2", "1", "10", "1", false);
    EXPECT_FALSE(AnyFieldEmpty(window));
    EXPECT_EQ(IzracunajClick(window), SolveOutcome::Ended);
    EXPECT_EQ(window.constraintLines, (Lines{"", ""}));
}

TEST(Intake, UpperCasesTrimsAndCompactsInTheWindow) {
    MemoryWindow window =
        TaskWindowWith(" x^2+2y^2\t", {"x+y<=4", "", "   ", "x>=1", "y>=0", "x-y<=2"}, " 2 ", "1 ",
                       " 10", " 1", false);
    UpperCaseInputs(window);
    WorkingTask task;
    ReadTask(window, task);
    EXPECT_EQ(window.FieldText(Field::Edit1), "X^2+2Y^2");
    EXPECT_EQ(window.constraintLines, (Lines{"X+Y<=4", "X>=1", "Y>=0", "X-Y<=2", "", ""}));
    EXPECT_EQ(window.FieldText(Field::Edit3), "2");
    EXPECT_EQ(window.FieldText(Field::Edit4), "1");
    EXPECT_EQ(window.FieldText(Field::Edit5), "10");
    EXPECT_EQ(window.FieldText(Field::Edit6), "1");
    EXPECT_EQ(task.ObjectiveText, "X^2+2Y^2");
    EXPECT_EQ(task.ConstraintText, (std::array<std::string, 4>{"X+Y-4", "1-X", "0-Y", "X-Y-2"}));
    EXPECT_EQ(task.ConstraintCoefs[0], (dNizKoef{1, 1, -4}));
    EXPECT_EQ(task.ObjectiveExps, (dNizEksp{2, 2}));
    EXPECT_EQ(task.CurX, 2.0f);
    EXPECT_EQ(task.CurY, 1.0f);
    EXPECT_EQ(task.Accuracy, 10.0f);
    EXPECT_EQ(task.PenaltyText, "1");
    ReleaseTermArrays(task);
    EXPECT_TRUE(task.ObjectiveCoefs.empty() && task.ObjectiveExps.empty());
    EXPECT_TRUE(task.ConstraintCoefs[0].empty() && task.ConstraintExps[3].empty());
}

TEST(Intake, AbsentConstraintsAreMarked) {
    MemoryWindow window = TaskWindowWith("X^2", {"", "A", "", "B"}, "0", "0", "1", "1", false);
    WorkingTask task;
    ReadTask(window, task);
    EXPECT_EQ(window.constraintLines, (Lines{"A", "B", "", ""}));
    EXPECT_EQ(task.ConstraintText[2], "N");
    EXPECT_EQ(task.ConstraintText[3], "N");
    EXPECT_TRUE(task.ConstraintCoefs[2].empty());
}

TEST(Intake, AStartPointOutsideAConstraintIsRefused) {
    MemoryWindow window =
        TaskWindowWith("X^2+2Y^2", {"X>=0", "Y>=0", "X+Y<=1"}, "2", "1", "10", "1", false);
    window.log = {"earlier"};
    EXPECT_EQ(IzracunajClick(window), SolveOutcome::Refused);
    EXPECT_EQ(window.messages, Lines{"Pocetna tacka ne ispunjava ogranicenja!"});
    EXPECT_EQ(window.log, Lines{"earlier"});
    EXPECT_FALSE(window.FieldWritten(Field::Edit2));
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
    const std::string c1 = ConstraintMessage(1);
    const std::string c2 = ConstraintMessage(2);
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
        SCOPED_TRACE(testing::Message() << c.objective << " / " << c.constraints[0] << " / " << c.x0
                                        << " " << c.y0 << " " << c.accuracy << " " << c.constant);
        MemoryWindow window =
            TaskWindowWith(c.objective, c.constraints, c.x0, c.y0, c.accuracy, c.constant, false);
        window.log = {"earlier"};
        UpperCaseInputs(window);
        NormalizeTaskFields(window);
        EXPECT_EQ(CheckTaskInput(window), c.message ? c.message : "");
        if (c.message != nullptr) {
            MemoryWindow solved = TaskWindowWith(c.objective, c.constraints, c.x0, c.y0, c.accuracy,
                                                 c.constant, false);
            solved.log = {"earlier"};
            EXPECT_EQ(IzracunajClick(solved), SolveOutcome::Refused);
            EXPECT_EQ(solved.messages, Lines{c.message});
            EXPECT_EQ(solved.log, Lines{"earlier"});
            EXPECT_FALSE(solved.FieldWritten(Field::Edit2));
            EXPECT_FALSE(solved.FieldWritten(Field::Edit7));
        }
    }
}

TEST(Intake, ANumberBeyondSingleIsAFault) {
    MemoryWindow window = WorkedExample();
    window.SetFieldText(Field::Edit3, "1" + std::string(40, '0'));
    EXPECT_EQ(IzracunajClick(window), SolveOutcome::Faulted);
    EXPECT_EQ(window.fault, std::optional<std::string>("Floating point overflow"));
}

} // namespace
} // namespace gradijent
