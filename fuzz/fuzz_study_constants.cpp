// Any bytes as the study's list of constants: a list is read or refused, and a list that
// is read comes back the same through its own text.
#include "analysis/study/study_constants.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "fuzz_study_constants: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gradijent;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto constants = ReadStudyConstants(text);
    if (!constants) {
        Check(!StudyConstantsRefusal().empty(), "a refusal without a message");
        return 0;
    }
    const auto again = ReadStudyConstants(StudyConstantsText(*constants));
    Check(again.has_value(), "the text of a list is refused");
    Check(*again == *constants, "the text of a list reads as another list");
    for (const long long constant : *constants) {
        (void)HasPenaltySign(constant, true);
        (void)HasPenaltySign(constant, false);
    }
    return 0;
}
