#pragma once

#include "analysis/explain/reference_optimum.hpp"
#include "poly/arithmetic.hpp"
#include "solver/iteration_history.hpp"
#include "solver/run.hpp"
#include "solver/solve.hpp"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gradijent {

enum class EndingKind {
    InputRefused,   // an empty or malformed field: the box says all there is
    StartRefused,   // the start point violates a constraint
    Ended,          // the stopping rule
    Diverged,       // the change grew
    IterationBound, // the bound on the iterations
    TermBound,      // the bound on the terms of the objective
    Cancelled,      // the user stopped the run
    Faulted,        // an arithmetic fault
};

// What the explanation needs to know about a finished run.
struct RunEnding {
    EndingKind kind = EndingKind::Ended;
    FaultKind fault = FaultKind::InvalidOperation; // for Faulted
    std::string otherFault; // for Faulted by something else than arithmetic, its text
    bool maximize = true;
    std::string constantText; // the penalty constant K as the intake left it
    std::string accuracyText;
    long iteration = 0; // the iteration of the last point reached
    bool hasPoint = false;
    float x = 0.0f, y = 0.0f, value = 0.0f; // the last point reached and F there
    float change = 0.0f;                    // |dF| of that iteration
    float previousChange = 0.0f;            // |dF| of the iteration before
    bool penaltiesUsed = false;             // a penalty term was appended during the run
    long maxIterations = 0;
    long maxTerms = 0;
    int objectiveTerms = 0; // terms of the objective at the last point
};

// What the explanation needs of a run (which must have kept its history).
RunEnding EndingOfRun(const Run& run);

// "Tacan optimum: (X,Y)=x ; y ; F=f", "Problem je neogranicen." or "Nema dopustivih
// tacaka."; with a point of the method, its distance from the optimum as well.
std::string ReferenceLine(const ReferenceOptimum& optimum,
                          std::optional<std::pair<float, float>> methodPoint = std::nullopt);

// The distance of a point of the method from the optimum, as ExtendedText writes it.
std::string DistanceText(const ReferenceOptimum& optimum, std::pair<float, float> point);

// Whether a point of the method is (within the accuracy of Single) an optimal point.
bool IsOptimalPoint(const ReferenceTask& task, const ReferenceOptimum& optimum, float x, float y);

// The explanation of the ending in plain lines, without the reference line;
// empty for a refused input, which its own box explains.
std::vector<std::string> ExplainEnding(const RunEnding& ending, const ReferenceTask& task,
                                       const ReferenceOptimum& optimum);

// The last point of the run, unless the run never left the intake.
std::optional<std::pair<float, float>> MethodPoint(const RunEnding& ending);

// Everything a front end shows beside the specified texts of a finished run.
struct EndingReport {
    RunEnding ending;
    std::optional<ReferenceTask> task; // none when the fields were refused
    ReferenceOptimum optimum;
    std::string referenceLine; // "" without a task
    std::vector<std::string> explanation;
};

EndingReport ReportEnding(const Run& run);

// The explanation and then the reference line, one per line: the detailed text
// of the box that ends a run.
std::string DetailedText(const EndingReport& report);

// The text for a number of the extended type, written as the log writes numbers.
std::string ExtendedText(Extended value);

} // namespace gradijent
