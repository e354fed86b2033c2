#pragma once

#include "solver/solve_engine.hpp"

#include <memory>

namespace gradijent {

// The engine that keeps the objective parsed: its terms as read by the intake,
// then the penalties in the order they were appended, each built, written and
// parsed once per solve. The objective text still grows as the method writes
// it. The numbers that the method writes into texts and reads back are
// computed as numbers where that gives the same Single; any step that leaves
// that ground (a number in scientific notation, an arithmetic fault) is
// computed again on the texts, and the solve goes on literally from there.
std::unique_ptr<SolveEngine> MakeFastEngine();

} // namespace gradijent
