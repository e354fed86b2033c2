/*
 * Turns a typed list of penalty constants into integers and back into text, supplies a default
 * list, and tells whether a constant has the sign that penalizes. Reading is all or nothing: one
 * bad item refuses the whole list, so a caller gets no partial result. The refusal message takes
 * its limits from the same constants the reader checks.
 */
#include "analysis/study/study_constants.hpp"

#include "poly/numbers.hpp"

namespace gradijent {

namespace {

// Ten digits keep every K within a Single's exact integers' reach of the log and far
// below the range of long long.
constexpr std::size_t kMaxDigits = 10;

// Counts the digits before reading them, so the sum cannot overflow: ten digits give at most
// 9999999999. Leading zeros count as digits too. For " -10" the trimmed text leaves two digits,
// value goes 1, then 10, and the sign is applied last.
std::optional<long long> ReadInteger(std::string_view item) {
    const std::string text = Trim(item);
    std::size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        negative = text[at] == '-';
        ++at;
    }
    const std::size_t digits = text.size() - at;
    if (digits == 0 || digits > kMaxDigits) {
        return std::nullopt;
    }
    long long value = 0;
    for (; at < text.size(); ++at) {
        if (text[at] < '0' || text[at] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (text[at] - '0');
    }
    return negative ? -value : value;
}

} // namespace

std::vector<long long> DefaultStudyConstants(bool maximize) {
    const long long sign = maximize ? -1 : 1;
    return {sign * 1, sign * 10, sign * 100, sign * 1000, sign * 10000};
}

std::optional<std::vector<long long>> ReadStudyConstants(std::string_view text) {
    std::vector<long long> constants;
    std::size_t from = 0;
    for (;;) {
        const std::size_t comma = text.find(',', from);
        // At the last item comma is npos, and the huge count that results is cut by substr to the
        // rest of the text. After a trailing comma from equals the size, so the item is empty and
        // the list is refused.
        const auto value = ReadInteger(text.substr(from, comma - from));
        // Tested before the push, so a list of exactly kMaxStudyConstants items passes and one
        // more refuses it.
        if (!value || constants.size() == kMaxStudyConstants) {
            return std::nullopt;
        }
        constants.push_back(*value);
        if (comma == std::string_view::npos) {
            return constants;
        }
        from = comma + 1;
    }
}

std::string StudyConstantsRefusal() {
    return "Konstante: ocekuju se cijeli brojevi odvojeni zarezima (npr. -1,-10,-100), "
           "najvise " +
           std::to_string(kMaxStudyConstants) + " brojeva od najvise " +
           std::to_string(kMaxDigits) + " cifara.";
}

std::string StudyConstantsText(const std::vector<long long>& constants) {
    std::string text;
    for (const long long k : constants) {
        if (!text.empty()) {
            text += ',';
        }
        text += std::to_string(k);
    }
    return text;
}

// Zero has the penalty sign for neither max nor min.
bool HasPenaltySign(long long constant, bool maximize) {
    return maximize ? constant < 0 : constant > 0;
}

} // namespace gradijent
