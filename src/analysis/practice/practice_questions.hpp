#pragma once

#include "solver/iteration_history.hpp"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace gradijent {

// The kinds of numbers a student writes in one iteration, in the order they write them;
// the summary counts by these.
enum class PracticeKind {
    Value,    // F at the start point
    Term,     // the derivative of one term of F at the point
    Gradient, // dx or dy: the sum of the terms
    Line,     // the number at h in X=X0+dx*h or Y=Y0+dy*h
    Slope,    // A or B of dF/dh=A+Bh
    Step,     // h=-A/B
    Point,    // the new point's X or Y
    NewValue, // F at the new point
    Change,   // |F(Xk,Yk)-F(Xk-1,Yk-1)|: the stopping test
    Penalty,  // a coefficient of K*g^2 appended at the new point
};
inline constexpr int kPracticeKindCount = 10;

// "F u tacki", "clan izvoda", ...: the names of the summary.
const std::string& PracticeKindName(PracticeKind kind);

// One number the session asks for. The structure follows the exact run, so the same
// task always asks the same questions; only the student's own numbers differ.
struct PracticeQuestion {
    PracticeKind kind = PracticeKind::Value;
    long k = 0;                    // the iteration (1..), 0 for F at the start
    char letter = 'X';             // 'X' or 'Y'; 'A' or 'B' for the slope
    std::size_t index = 0;         // the term's place among the terms asked
    std::string term;              // a term of F (Term), or the variable part of a penalty term
    std::string prompt;            // "dx=", "F(X1,Y1)=", ...
    std::optional<float> expected; // the exact run's number
    // Lines shown before the question (the start of an iteration) and after it is closed
    // (the procedure's words on the stopping test).
    std::vector<std::string> before;
    std::vector<std::string> after;
};

// The start: F at the start point, with the lines that introduce it.
std::vector<PracticeQuestion> StartQuestions(const IterationHistory& history, const std::string& x0,
                                             const std::string& y0);

// Iteration k (1 <= k <= IterationCount): the derivative terms and dx, the same by Y,
// the line, A and B, h, the new point, F there, the change, and the coefficients of the
// penalties the run appended at the new point. The point the student starts from and
// the objective they have there are shown in the first question's lines.
std::vector<PracticeQuestion> IterationQuestions(const IterationHistory& history, long k,
                                                 const std::string& pointLine,
                                                 const std::string& objective);

// The terms of a polynomial text that hold the letter, each with its sign: those with a
// derivative by it.
std::vector<std::string> TermsWith(const std::string& polynomial, char letter);

} // namespace gradijent
