#include "solver/iteration_history.hpp"

#include "poly/arithmetic.hpp"
#include "poly/evaluate.hpp"
#include "poly/numbers.hpp"
#include "poly/term_arrays.hpp"

#include <algorithm>

#include <limits>
#include <string>

namespace gradijent {

std::string ViolatedText(std::uint8_t violated) {
    std::string text;
    for (int k = 1; k <= 4; ++k) {
        if ((violated & (1U << (k - 1))) != 0) {
            if (!text.empty()) {
                text += ' ';
            }
            text += std::to_string(k);
        }
    }
    return text;
}

float LargestViolation(const IterationHistory& history) {
    if (history.rows.empty()) {
        return 0.0f;
    }
    const HistoryRow& last = history.rows.back();
    float largest = 0.0f;
    for (const std::string& g : history.constraintTexts) {
        if (g == kAbsent) {
            continue;
        }
        dNizKoef coefs;
        dNizEksp exps;
        try {
            BuildTermArrays(g, coefs, exps);
            largest = std::max(largest, EvaluatePolynomial(g, coefs, exps, last.x, last.y));
        } catch (const ArithmeticFault&) {
            // beyond the range of Single: certainly not a small violation
            largest = std::numeric_limits<float>::max();
        }
    }
    return largest;
}

std::string ViolationSummary(const IterationHistory& history) {
    const float largest = LargestViolation(history);
    if (largest > 0.0f) {
        return "Najvece narusenje ogranicenja: " + NumberText(largest);
    }
    return "Sva ogranicenja su ispunjena.";
}

const std::array<std::string, kHistoryColumnCount>& HistoryColumnTitles() {
    static const std::array<std::string, kHistoryColumnCount> titles{
        "k", "X", "Y", "F", "|dF|", "dx", "dy", "h", "narusena ogranicenja", "clanova funkcije"};
    return titles;
}

std::string HistoryCellText(const HistoryRow& row, HistoryColumn column) {
    switch (column) {
    case HistoryColumn::K:
        return std::to_string(row.k);
    case HistoryColumn::X:
        return NumberText(row.x);
    case HistoryColumn::Y:
        return NumberText(row.y);
    case HistoryColumn::F:
        return NumberText(row.value);
    case HistoryColumn::Change:
        return row.k == 0 ? std::string() : NumberText(row.change);
    case HistoryColumn::GradX:
        return row.left ? NumberText(row.gradX) : std::string();
    case HistoryColumn::GradY:
        return row.left ? NumberText(row.gradY) : std::string();
    case HistoryColumn::Step:
        return row.left ? NumberText(row.step) : std::string();
    case HistoryColumn::Violated:
        return ViolatedText(row.violated);
    case HistoryColumn::Terms:
        return std::to_string(row.objectiveTerms);
    }
    return {};
}

void WriteHistoryCsv(const IterationHistory& history, std::ostream& out) {
    const auto cells = [&out](auto&& cell) {
        for (int c = 0; c < kHistoryColumnCount; ++c) {
            out << (c == 0 ? "" : ",") << cell(c);
        }
        out << '\n';
    };
    cells([](int c) { return HistoryColumnTitles()[static_cast<std::size_t>(c)]; });
    for (const HistoryRow& row : history.rows) {
        cells([&row](int c) { return HistoryCellText(row, static_cast<HistoryColumn>(c)); });
    }
}

} // namespace gradijent
