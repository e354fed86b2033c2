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

// "Tacan optimum: (X,Y)=x ; y ; F=f", "Problem je neogranicen." or "Nema dopustivih
// tacaka."; with a point of the method, its distance from the optimum as well.
std::string ReferenceLine(const ReferenceOptimum& optimum,
                          std::optional<std::pair<float, float>> methodPoint = std::nullopt);

// The distance of a point of the method from the optimum, as ExtendedText writes it.
std::string DistanceText(const ReferenceOptimum& optimum, std::pair<float, float> point);

// Whether a point of the method is (within the accuracy of Single) an optimal point.
bool IsOptimalPoint(const ReferenceTask& task, const ReferenceOptimum& optimum, float x, float y);

// The explanation of how the run ended (its Ending, limits and history, which it must
// have kept) in plain lines, without the reference line; empty for a refused input,
// which its own box explains.
std::vector<std::string> ExplainEnding(const Run& run, const ReferenceTask& task,
                                       const ReferenceOptimum& optimum);

// The last point of the run, unless the run never got past its start.
std::optional<std::pair<float, float>> MethodPoint(const Run& run);

// Everything a front end shows beside the specified texts of a finished run.
struct EndingReport {
    std::optional<std::pair<float, float>> methodPoint; // MethodPoint of the run
    std::optional<ReferenceTask> task;                  // none when the fields were refused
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
