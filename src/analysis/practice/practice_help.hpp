#pragma once

#include "analysis/practice/practice_questions.hpp"

#include <string>
#include <vector>

namespace gradijent {

// What the help of a question may name: the student's point, objective and numbers so
// far, and where the check places their last wrong number.
struct PracticeHelpContext {
    const PracticeQuestion* question = nullptr;
    bool maximize = false;
    float pointX = 0.0f; // the student's point of this iteration, and F there
    float pointY = 0.0f;
    float pointValue = 0.0f;
    std::string pointName; // "X0=2 ; Y0=1"
    std::string objective; // F with the penalties their points appended
    std::string accuracy;
    std::string constant;
    struct Number {
        PracticeKind kind;
        char letter;
        float value;
    };
    std::vector<Number> numbers; // the student's numbers of this iteration so far
    std::string lineText;        // F(h) along their line (for A and B)
    std::string slipPlace;       // the piece of the working the check marks
    std::string slip;            // and the slip it guesses ("clan +2Y^2 je izostavljen")
};

// "?": where to look ("Pogledaj clan +2Y^2 ..."); after a wrong number, the check's guess.
std::string PracticeHint(const PracticeHelpContext& context);

// "??": the rule of the step ("dF/dY od aY^2 je 2aY").
std::string PracticeRule(const PracticeHelpContext& context);

// "dF/dY od aY^2 je 2aY (ovdje a=2)": the derivative rule of one term's shape.
std::string TermRule(const std::string& term, char letter);

// "X1=0.66667 ; Y1=-0.33333".
std::string PointText(long k, float x, float y);

} // namespace gradijent
