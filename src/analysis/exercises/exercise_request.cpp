/*
 * Reads a kind's word and a typed seed into request values, and checks a filled request against
 * the limits in the header. One table serves both directions between kinds and words, so a new
 * kind needs one row there. A failed reading comes back as nullopt and a failed check as a
 * message, so the caller decides what to do next.
 */
#include "analysis/exercises/exercise_request.hpp"

#include <cstdint>

namespace gradijent {

namespace {

struct KindWord {
    ExerciseKind kind;
    const char* word;
};

constexpr KindWord kKindWords[] = {
    {ExerciseKind::Inside, "inside"},
    {ExerciseKind::Boundary, "boundary"},
    {ExerciseKind::Penalty, "penalty"},
    {ExerciseKind::Any, "any"},
};

} // namespace

std::optional<ExerciseKind> ExerciseKindOfWord(const std::string& word) {
    for (const KindWord& row : kKindWords) {
        if (word == row.word)
            return row.kind;
    }
    return std::nullopt;
}

const char* ExerciseKindWord(ExerciseKind kind) {
    for (const KindWord& row : kKindWords) {
        if (row.kind == kind)
            return row.word;
    }
    return "any";
}

std::optional<std::uint64_t> ExerciseSeedOfText(const std::string& text) {
    if (text.empty() || text.size() > 20 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (char c : text) {
        const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
        // Tested before multiplying, because unsigned arithmetic would wrap silently. For
        // 18446744073709551616 the last digit 6 gives the limit 1844674407370955160, one below the
        // value so far, so it is refused; a last digit 5 still passes.
        if (value > (UINT64_MAX - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

std::optional<std::string> ExerciseRequestProblem(const ExerciseRequest& request) {
    if (request.count < 1 || request.count > kMaxExerciseCount) {
        return "Broj zadataka mora biti od 1 do " + std::to_string(kMaxExerciseCount) + ".";
    }
    if (request.minIterations < 1 || request.maxIterations > kMaxExerciseIterations ||
        request.minIterations > request.maxIterations) {
        return "Raspon iteracija mora biti A-B sa 1 <= A <= B <= " +
               std::to_string(kMaxExerciseIterations) + ".";
    }
    return std::nullopt;
}

} // namespace gradijent
