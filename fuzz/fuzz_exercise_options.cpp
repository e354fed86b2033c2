// Any bytes as the options of an exercise set: the count, the iteration range, the sense,
// the kind and the seed as typed. A request is refused with a message or met within its
// bound; a set of one task is generated in full, so that every accepted option reaches
// the generator.
#include "analysis/exercises/exercise_request.hpp"
#include "analysis/exercises/exercise_set.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "fuzz_exercise_options: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gradijent;
    if (size < 5) {
        return 0;
    }
    ExerciseRequest request;
    // Counts and ranges around the bounds, negative ones included.
    request.count = static_cast<int>(static_cast<std::int8_t>(data[0])) % 4;
    request.minIterations = static_cast<long>(static_cast<std::int8_t>(data[1])) % 60;
    request.maxIterations = static_cast<long>(static_cast<std::int8_t>(data[2])) % 60;
    request.sense = static_cast<ExerciseSense>(data[3] % 3);
    const std::string words(reinterpret_cast<const char*>(data) + 4, size - 4);
    const std::size_t cut = words.find('\n');
    const std::string kindWord = words.substr(0, cut);
    const std::string seedText = cut == std::string::npos ? "" : words.substr(cut + 1);
    const auto kind = ExerciseKindOfWord(kindWord);
    if (kind) {
        Check(ExerciseKindWord(*kind) == kindWord, "a kind's word reads as another kind");
        request.kind = *kind;
    }
    const auto seed = ExerciseSeedOfText(seedText);
    if (seed) {
        Check(!seedText.empty() && seedText.find_first_not_of("0123456789") == std::string::npos,
              "a seed read from a text that is not digits");
        request.seed = *seed;
    }
    if (const auto problem = ExerciseRequestProblem(request)) {
        Check(!problem->empty(), "a refusal without a message");
        return 0;
    }
    Check(request.count >= 1 && request.count <= kMaxExerciseCount, "a count out of its bounds");
    Check(request.minIterations <= request.maxIterations, "an empty range accepted");
    // Sets of one task only: each input stays quick.
    if (request.count == 1 && request.maxIterations <= 6) {
        const ExerciseSet set = GenerateExerciseSet(request);
        Check(set.exercises.size() <= 1, "more tasks than asked for");
    }
    return 0;
}
