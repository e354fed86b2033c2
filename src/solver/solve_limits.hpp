#pragma once

#include <cstddef>

namespace gradijent {

// The bounds that keep a careless or hostile task short. Each is defined here once; the
// command line, the desktop app and (through the WebAssembly entry) the page read them.

// The iterations a run may take before it is stopped.
inline constexpr long kDefaultMaxIterations = 100000;

// The terms of the penalised objective: each iteration with a violated constraint appends
// a penalty block, so without it the iteration bound alone lets a run take hours and
// gigabytes.
inline constexpr long kDefaultMaxTerms = 20000;

// The most terms a task line may have. A linear constraint needs 3 terms and a quadratic
// objective 6; each penalty adds about n*n/2 terms for a constraint of n terms, so these
// keep one penalty block near 2,000 terms while leaving room for any written task.
inline constexpr std::size_t kMaxConstraintTerms = 64;
inline constexpr std::size_t kMaxObjectiveTerms = 1000;

// The bounds a run was given.
struct SolveLimits {
    long maxIterations = kDefaultMaxIterations;
    long maxTerms = kDefaultMaxTerms;

    bool operator==(const SolveLimits&) const = default;
};

} // namespace gradijent
