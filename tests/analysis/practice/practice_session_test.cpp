#include "analysis/practice/practice_help.hpp"
#include "analysis/practice/practice_session.hpp"
#include "analysis/procedure/iteration_working.hpp"
#include "poly/numbers.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace gradijent {
namespace {

// The README's worked example: min X^2+2Y^2 with X+Y<=10 from (2,1), accuracy 10, K=1;
// its log: F(X0,Y0)=6, dx=dy=4, h=-0.33333, X1=0.66667, Y1=-0.33333, F=0.66667, the
// change 5.33333<=10 and the end.
Task WorkedExample(const std::string& accuracy = "10") {
    return Task{"X^2+2Y^2", {"X+Y<=10"}, "2", "1", accuracy, "1", false};
}

// A task whose first move leaves the feasible side, so a penalty is appended.
Task PenalisedTask() {
    return Task{"X^2+Y^2-10X-4Y", {"X+Y<=3"}, "0", "0", "0.01", "10", false};
}

struct Step {
    std::string prompt; // the question expected
    std::string answer;
    ReplyKind kind;
    std::optional<CellVerdict> verdict;
    std::string reply; // a text the reply holds; "" for none
};

// Plays the steps, each against the question it expects; returns the session.
void Play(PracticeSession& session, const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        ASSERT_FALSE(session.Finished()) << step.prompt;
        ASSERT_EQ(session.Current().prompt, step.prompt);
        const PracticeReply reply = session.Answer(step.answer);
        EXPECT_EQ(reply.kind, step.kind) << step.prompt << " " << step.answer;
        EXPECT_EQ(reply.verdict, step.verdict) << step.prompt << " " << step.answer;
        std::string all;
        for (const std::string& line : reply.lines) {
            all += line + "\n";
        }
        if (!step.reply.empty()) {
            EXPECT_NE(all.find(step.reply), std::string::npos)
                << step.prompt << " " << step.answer << ": " << all;
        }
    }
}

constexpr auto kRight = CellVerdict::Right;
constexpr auto kConsistent = CellVerdict::Consistent;
constexpr auto kWrong = CellVerdict::Wrong;

TEST(PracticeSession, WorkedExampleEveryAnswerRight) {
    PracticeSession session(WorkedExample());
    ASSERT_TRUE(session.Usable());
    // By hand: dF/dX of X^2 is 2X=4, dF/dY of 2Y^2 is 4Y=4; on the line X=2+4h,
    // Y=1+4h, F(h)=6+32h+48h^2, so dF/dh=32+96h and h=-1/3.
    Play(session, {
                      {"F(X0,Y0)=", "6", ReplyKind::Verdict, kRight, "tacno"},
                      {"dF/dX clana X^2=", "4", ReplyKind::Verdict, kRight, "tacno"},
                      {"dx=", "4.00000", ReplyKind::Verdict, kRight, "tacno"},
                      {"dF/dY clana +2Y^2=", "4", ReplyKind::Verdict, kRight, "tacno"},
                      {"dy=", "4", ReplyKind::Verdict, kRight, "tacno"},
                      {"X=X0+dx*h, broj uz h=", "4", ReplyKind::Verdict, kRight, "tacno"},
                      {"Y=Y0+dy*h, broj uz h=", "4", ReplyKind::Verdict, kRight, "tacno"},
                      {"dF/dh=A+Bh, A=", "32", ReplyKind::Verdict, kRight, "tacno"},
                      {"B=", "96", ReplyKind::Verdict, kRight, "tacno"},
                      {"h=", "-0.33333", ReplyKind::Verdict, kRight, "tacno"},
                      {"X1=", "0,66667", ReplyKind::Verdict, kRight, "tacno"},
                      {"Y1=", "-0.33333", ReplyKind::Verdict, kRight, "tacno"},
                      {"F(X1,Y1)=", "0.66667", ReplyKind::Verdict, kRight, "tacno"},
                      {"| F(X1,Y1)-F(X0,Y0) |=", "5.33333", ReplyKind::Verdict, kRight,
                       "| F(X1,Y1)-F(X0,Y0) |=5.33333<=10\nKraj algoritma !"},
                  });
    EXPECT_TRUE(session.Finished());
    const PracticeSummary& summary = session.Summary();
    const std::map<PracticeKind, int> asked{
        {PracticeKind::Value, 1},  {PracticeKind::Term, 2},     {PracticeKind::Gradient, 2},
        {PracticeKind::Line, 2},   {PracticeKind::Slope, 2},    {PracticeKind::Step, 1},
        {PracticeKind::Point, 2},  {PracticeKind::NewValue, 1}, {PracticeKind::Change, 1},
        {PracticeKind::Penalty, 0}};
    for (const auto& [kind, count] : asked) {
        const PracticeCount& c = summary[static_cast<std::size_t>(kind)];
        EXPECT_EQ(c.firstTry, count) << PracticeKindName(kind);
        EXPECT_EQ(c.helped + c.shown + c.wrong, 0) << PracticeKindName(kind);
    }
    EXPECT_EQ(session.SummaryLines()[2], "clan izvoda: 2 / 0 / 0 / 0");
}

// Every iteration of a longer run answered from the procedure's working of that
// iteration, the derivative terms by hand (2X and 4Y): all right, to the run's end.
TEST(PracticeSession, LongerRunFromTheProcedureIsRightToTheEnd) {
    PracticeSession session(WorkedExample("0.0001"));
    const IterationHistory& history = session.run().history;
    ASSERT_GE(IterationCount(history), 3);
    ASSERT_EQ(session.Answer(NumberText(history.rows[0].value)).verdict, kRight);
    for (long k = 1; k <= IterationCount(history); ++k) {
        const IterationWorking w = WorkingOfIteration(history, k);
        const std::vector<float> numbers{
            2.0f * w.fromX, w.gradX, 4.0f * w.fromY, w.gradY, w.gradX,   w.gradY, w.sumH,
            w.sumH2,        w.step,  w.toX,          w.toY,   w.toValue, w.change};
        for (const float number : numbers) {
            ASSERT_FALSE(session.Finished()) << "k=" << k;
            const std::string prompt = session.Current().prompt;
            EXPECT_EQ(session.Answer(NumberText(number)).verdict, kRight)
                << "k=" << k << " " << prompt;
        }
    }
    EXPECT_TRUE(session.Finished());
}

// dF/dY of 2Y^2 written as 2Y (2 instead of 4) and carried forward: wrong, then every
// later number made from it consistent. By hand with dy=2: the line X=2+4h, Y=1+2h gives
// F(h)=6+24h+24h^2, A=24, B=48, h=-0.5, the point (0, 0), F=0 and the change 6.
TEST(PracticeSession, WrongTermCarriedForwardIsWrongThenConsistent) {
    PracticeSession session(WorkedExample());
    Play(session, {
                      {"F(X0,Y0)=", "6", ReplyKind::Verdict, kRight, ""},
                      {"dF/dX clana X^2=", "4", ReplyKind::Verdict, kRight, ""},
                      {"dx=", "4", ReplyKind::Verdict, kRight, ""},
                      {"dF/dY clana +2Y^2=", "2", ReplyKind::Verdict, kWrong, "pogresno"},
                      {"dF/dY clana +2Y^2=", "?", ReplyKind::Hint, std::nullopt,
                       "Pogledaj clan +2Y^2: njegov izvod po Y u tacki X0=2 ; Y0=1."},
                      {"dF/dY clana +2Y^2=", "??", ReplyKind::Rule, std::nullopt,
                       "dF/dY od aY^2 je 2aY (ovdje a=2)"},
                      {"dF/dY clana +2Y^2=", "", ReplyKind::Kept, std::nullopt,
                       "Nastavljas sa svojim brojem 2."},
                      {"dy=", "2", ReplyKind::Verdict, kConsistent, "dosljedno, tacno je 4.00000"},
                      {"X=X0+dx*h, broj uz h=", "4", ReplyKind::Verdict, kRight, ""},
                      {"Y=Y0+dy*h, broj uz h=", "2", ReplyKind::Verdict, kConsistent, ""},
                      {"dF/dh=A+Bh, A=", "24", ReplyKind::Verdict, kConsistent, ""},
                      {"B=", "48", ReplyKind::Verdict, kConsistent, ""},
                      {"h=", "-0.5", ReplyKind::Verdict, kConsistent, ""},
                      {"X1=", "0", ReplyKind::Verdict, kConsistent, ""},
                      {"Y1=", "0", ReplyKind::Verdict, kConsistent, ""},
                      {"F(X1,Y1)=", "0", ReplyKind::Verdict, kConsistent, ""},
                      {"| F(X1,Y1)-F(X0,Y0) |=", "6", ReplyKind::Verdict, kConsistent, ""},
                  });
    EXPECT_TRUE(session.Finished());
    const PracticeCount& terms = session.Summary()[static_cast<std::size_t>(PracticeKind::Term)];
    EXPECT_EQ(terms.firstTry, 1);
    EXPECT_EQ(terms.wrong, 1);
    // The student's working in the check's columns holds their own numbers.
    ASSERT_EQ(session.Sheet().rows.size(), 2U);
    EXPECT_EQ(session.Sheet().rows[0].Cell(CheckColumn::GradY), "2");
    EXPECT_EQ(session.Sheet().rows[1].Cell(CheckColumn::X), "0");
}

// After a wrong number the hint is the check's: the place it marks and the slip it
// guesses; a wrong term corrected counts as right with help.
TEST(PracticeSession, HintAfterWrongNumberIsTheChecksGuess) {
    PracticeSession session(WorkedExample());
    Play(session,
         {
             {"F(X0,Y0)=", "6", ReplyKind::Verdict, kRight, ""},
             {"dF/dX clana X^2=", "4", ReplyKind::Verdict, kRight, ""},
             {"dx=", "4", ReplyKind::Verdict, kRight, ""},
             {"dF/dY clana +2Y^2=", "4", ReplyKind::Verdict, kRight, ""},
             {"dy=", "0", ReplyKind::Verdict, kWrong, "pogresno"},
             {"dy=", "?", ReplyKind::Hint, std::nullopt,
              "Pogledaj (+2Y^2)'=4.00000: clan +2Y^2 je izostavljen."},
             {"dy=", "4", ReplyKind::Verdict, kRight, "tacno"},
             {"X=X0+dx*h, broj uz h=", "4", ReplyKind::Verdict, kRight, ""},
             {"Y=Y0+dy*h, broj uz h=", "4", ReplyKind::Verdict, kRight, ""},
             {"dF/dh=A+Bh, A=", "32", ReplyKind::Verdict, kRight, ""},
             {"B=", "96", ReplyKind::Verdict, kRight, ""},
             {"h=", "0.33333", ReplyKind::Verdict, kWrong, "pogresno"},
             {"h=", "?", ReplyKind::Hint, std::nullopt, "pogresan znak pri dijeljenju h=-A/B."},
             {"h=", "!", ReplyKind::Shown, std::nullopt, "pokazano, tacno je -0.33333"},
             {"X1=", "abc", ReplyKind::NotNumber, std::nullopt, "'abc' nije broj."},
             {"X1=", "", ReplyKind::NotNumber, std::nullopt, "Upisi broj"},
             {"X1=", "3.33333", ReplyKind::Verdict, kWrong, ""},
             {"X1=", "?", ReplyKind::Hint, std::nullopt,
              "pomjeraj je napravljen u pogresnom smjeru."},
         });
    const PracticeSummary& summary = session.Summary();
    EXPECT_EQ(summary[static_cast<std::size_t>(PracticeKind::Gradient)].helped, 1);
    EXPECT_EQ(summary[static_cast<std::size_t>(PracticeKind::Step)].shown, 1);
}

// The penalised task's first move violates X+Y<=3, so the session asks the terms of
// K*g^2 = 10(X+Y-3)^2 = 10X^2+20XY+10Y^2-60X-60Y+90, in the method's order.
TEST(PracticeSession, PenalisedTaskAsksThePenaltyTerms) {
    PracticeSession session(PenalisedTask());
    ASSERT_TRUE(session.Usable());
    std::map<std::string, float> penalty;
    bool introduced = false;
    while (!session.Finished() && session.Current().k <= 1) {
        const PracticeQuestion q = session.Current();
        ASSERT_TRUE(q.expected) << q.prompt;
        if (q.kind == PracticeKind::Penalty) {
            penalty[q.term] = *q.expected;
            if (q.index == 0) {
                for (const std::string& line : q.before) {
                    introduced = introduced || line.find("K*g^2") != std::string::npos;
                }
            }
            ASSERT_EQ(session.Answer(NumberText(*q.expected)).verdict, kRight) << q.prompt;
        } else {
            ASSERT_EQ(session.Answer("!").kind, ReplyKind::Shown);
        }
    }
    EXPECT_TRUE(introduced);
    const std::map<std::string, float> byHand{{"X^2", 10.0f}, {"XY", 20.0f}, {"Y^2", 10.0f},
                                              {"X", -60.0f},  {"Y", -60.0f}, {"", 90.0f}};
    EXPECT_EQ(penalty, byHand);
    // The next iteration differentiates the penalised objective: its terms are asked too.
    ASSERT_FALSE(session.Finished());
    EXPECT_EQ(session.Current().k, 2);
    int terms = 0;
    while (!session.Finished() && session.Current().kind == PracticeKind::Term) {
        ++terms;
        session.Answer("!");
    }
    // By X: X^2 and -10X of F, and 10X^2, 20XY and -60X of the penalty; the same by Y.
    EXPECT_EQ(terms, 5);
}

// A penalty coefficient written wrong (-50X for -60X) and kept: the objective of the next
// iteration holds it, so its derivative -50 is consistent there.
TEST(PracticeSession, WrongPenaltyTermCarriedIntoTheNextDerivative) {
    PracticeSession session(PenalisedTask());
    while (!session.Finished() &&
           !(session.Current().kind == PracticeKind::Penalty && session.Current().term == "X")) {
        session.Answer("!");
    }
    ASSERT_FALSE(session.Finished());
    EXPECT_EQ(session.Answer("-50").verdict, kWrong);
    EXPECT_EQ(session.Answer("").kind, ReplyKind::Kept);
    while (!session.Finished() && session.Current().kind != PracticeKind::Term) {
        session.Answer("!");
    }
    while (!session.Finished() && session.Current().kind == PracticeKind::Term &&
           session.Current().term != "-60.00000X") {
        session.Answer("!");
    }
    ASSERT_FALSE(session.Finished());
    EXPECT_EQ(session.Current().k, 2);
    const PracticeReply reply = session.Answer("-50");
    EXPECT_EQ(reply.verdict, kConsistent);
    ASSERT_FALSE(reply.lines.empty());
    EXPECT_EQ(reply.lines[0], "dosljedno, tacno je -60.00000");
}

// A linear objective has no h^2 in F(h): the run faults at its first step, so the
// session asks F at the start only and closes with the fault and its explanation.
TEST(PracticeSession, RunEndingInAFaultClosesWithItsExplanation) {
    PracticeSession session(Task{"X+Y", {"X<=10"}, "0", "0", "0.1", "1", false});
    ASSERT_TRUE(session.Usable());
    EXPECT_EQ(session.Answer("0").verdict, kRight);
    EXPECT_TRUE(session.Finished());
    const std::vector<std::string> lines = session.ClosingLines();
    ASSERT_GE(lines.size(), 3U);
    EXPECT_EQ(lines[0], "Kraj vjezbe.");
    EXPECT_EQ(lines[1], "Floating point division by zero");
    EXPECT_NE(lines[2].find("Floating point division by zero"), std::string::npos) << lines[2];

    PracticeSession converged(WorkedExample());
    EXPECT_EQ(converged.ClosingLines(), std::vector<std::string>{"Vjezba je prekinuta."});
}

TEST(PracticeSession, RefusedTaskIsNotUsable) {
    Task task = WorkedExample();
    task.x0 = "20"; // outside X+Y<=10
    PracticeSession session(task);
    EXPECT_FALSE(session.Usable());
    EXPECT_TRUE(session.Finished());
    EXPECT_EQ(session.run().ending.reason, EndingReason::StartOutside);
}

TEST(PracticeHelp, TermRuleByShape) {
    struct Row {
        std::string term;
        char letter;
        std::string rule;
    };
    const std::vector<Row> rows{
        {"+2Y^2", 'Y', "dF/dY od aY^2 je 2aY (ovdje a=2)"},
        {"X^2", 'X', "dF/dX od aX^2 je 2aX (ovdje a=1)"},
        {"-3XY", 'X', "dF/dX od aXY je aY (ovdje a=-3)"},
        {"-XY", 'Y', "dF/dY od aXY je aX (ovdje a=-1)"},
        {"+4X", 'X', "dF/dX od aX je a (ovdje a=4)"},
        {"-60.00000Y", 'Y', "dF/dY od aY je a (ovdje a=-60.00000)"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(TermRule(row.term, row.letter), row.rule) << row.term;
    }
}

// The path holds the student's own points: X1 typed as 1 and kept, Y1 and the later points
// shown. The point with the wrong X stands beside the run's own; the later ones agree.
TEST(PracticeSession, PathHoldsTheStudentsPointsAWrongOneKept) {
    PracticeSession session(WorkedExample("0.0001"));
    const IterationHistory& history = session.run().history;
    ASSERT_GE(IterationCount(history), 2);
    ASSERT_EQ(session.Path().size(), 1U);
    EXPECT_EQ(session.Path()[0].x, 2.0f);
    EXPECT_EQ(session.Path()[0].y, 1.0f);
    while (!(session.Current().kind == PracticeKind::Point && session.Current().letter == 'X')) {
        session.Answer("!");
    }
    ASSERT_EQ(session.Answer("1").verdict, kWrong);
    ASSERT_EQ(session.Answer("").kind, ReplyKind::Kept);
    // Only X of the new point is closed: no point yet.
    EXPECT_EQ(session.Path().size(), 1U);
    ASSERT_EQ(session.Answer("!").kind, ReplyKind::Shown);
    ASSERT_EQ(session.Path().size(), 2U);
    const PracticePoint first = session.Path()[1];
    EXPECT_EQ(first.k, 1);
    EXPECT_EQ(first.x, 1.0f);
    EXPECT_EQ(first.y, history.rows[1].y);
    EXPECT_EQ(first.methodX, history.rows[1].x);
    EXPECT_EQ(first.methodY, history.rows[1].y);
    EXPECT_FALSE(first.agrees);
    while (!session.Finished() && session.Path().size() < 3) {
        session.Answer("!");
    }
    ASSERT_EQ(session.Path().size(), 3U);
    EXPECT_EQ(session.Path()[2].k, 2);
    EXPECT_TRUE(session.Path()[2].agrees);
}

} // namespace
} // namespace gradijent
