#pragma once

#include "solver/iteration_history.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gradijent {

// How the tests after a move came out.
enum class IterationVerdict {
    Continues, // the change is above the accuracy and did not grow
    Ended,     // the change fell to the accuracy: the stopping rule
    Diverged,  // the change grew from the previous iteration
};

// Everything the method computed in iteration k (k >= 1): from the point it
// left, with the objective it then had, to the point it reached.
struct IterationWorking {
    long k = 0;
    float fromX = 0.0f; // (X{k-1}, Y{k-1}), the point left
    float fromY = 0.0f;
    float fromValue = 0.0f;          // F there, the value the change is measured from
    std::size_t objectiveLength = 0; // characters of the objective used in this iteration
    int objectiveTerms = 0;          // and its terms
    float gradX = 0.0f;              // dF/dX and dF/dY at the point left
    float gradY = 0.0f;
    std::string lineX; // LineX, LineY and LineText as the method wrote them
    std::string lineY;
    std::string lineText;
    float sumH = 0.0f;     // A: the coefficients of h summed
    float sumH2 = 0.0f;    // B: twice the coefficients of h^2 summed
    float step = 0.0f;     // h = -A/B, signed
    bool maximize = false; // the move goes with (max) or against (min) the gradient
    float toX = 0.0f;      // (Xk, Yk), the point reached
    float toY = 0.0f;
    float toValue = 0.0f;        // F there, with the same objective
    float change = 0.0f;         // |F(Xk,Yk) - F(X{k-1},Y{k-1})|
    float previousChange = 0.0f; // the change of iteration k-1 (k >= 2)
    IterationVerdict verdict = IterationVerdict::Continues;
    bool lastRecorded = false;   // no later iteration is in the history
    std::uint8_t violated = 0;   // bit c-1 set when the new point violates constraint c
    std::string penaltyAppended; // the text appended to the objective after the move
};

// The iterations a history holds: 1..IterationCount.
long IterationCount(const IterationHistory& history);

// Recomputes iteration k (1 <= k <= IterationCount) with the same text-by-text
// functions the run used, from the objective's prefix and the recorded point.
// Throws std::out_of_range for another k.
IterationWorking WorkingOfIteration(const IterationHistory& history, long k);

// The line that opens the working of iteration k, "Iteracija k:"; no other line of a
// working names an iteration by its number.
std::string IterationHeading(long k);

// Whether every line that holds `text` (in any case) holds "iteracija " and a digit: then,
// of an iteration's working, only its heading can hold it, and a search need not compute
// the working. The premise fails when the task's own texts could hold the word
// (TaskTextsMayHold).
bool NamesAnIteration(std::string_view text);

// Whether a text of the run's task that the working repeats (the objective with every
// penalty, the accuracy) could hold `word` in any case; a text beyond ASCII is taken to.
bool TaskTextsMayHold(const IterationHistory& history, std::string_view word);

// The working as lines in the wording and number format of the log, ending
// with the rule line.
std::vector<std::string> WorkingLines(const IterationWorking& working,
                                      const IterationHistory& history);

// The stopping test of the working as the log words it, for example
// "| F(X2,Y2)-F(X1,Y1) |=0.50000>0.1".
std::string StoppingTestLine(const IterationWorking& working, const IterationHistory& history);

} // namespace gradijent
