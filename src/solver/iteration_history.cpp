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

void WriteHistoryCsv(const IterationHistory& history, std::ostream& out) {
    out << "k,X,Y,F,|dF|,dx,dy,h,narusena ogranicenja,clanova funkcije\n";
    for (const HistoryRow& row : history.rows) {
        out << row.k << ',' << NumberText(row.x) << ',' << NumberText(row.y) << ','
            << NumberText(row.value) << ',' << (row.k == 0 ? "" : NumberText(row.change)) << ',';
        if (row.left) {
            out << NumberText(row.gradX) << ',' << NumberText(row.gradY) << ','
                << NumberText(row.step);
        } else {
            out << ",,";
        }
        out << ',' << ViolatedText(row.violated) << ',' << row.objectiveTerms << '\n';
    }
}

} // namespace gradijent
