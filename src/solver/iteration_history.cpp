#include "solver/iteration_history.hpp"

#include "poly/number_text.hpp"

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
