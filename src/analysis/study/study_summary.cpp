/*
 * Draws conclusions from a finished penalty study: which constant gave the best trade-off, from
 * which magnitude the method diverges, and a text that joins both. The judgements rest on the rows
 * whose constant has the penalty sign; the summary names the others separately. Rows are passed
 * around as indices into study.rows, so sorting by magnitude leaves the study itself untouched.
 * The summary first settles the cases where there is nothing to compare, and only then asks for
 * the best row and the divergence.
 */
#include "analysis/study/study_summary.hpp"

#include "analysis/study/study_constants.hpp"

#include <algorithm>
#include <iterator>
#include <vector>

namespace gradijent {

namespace {

long long Magnitude(long long k) {
    return k < 0 ? -k : k;
}

// The rows whose K punishes a violation, by |K| ascending (stable for equal |K|).
std::vector<std::size_t> PunishingRowsByMagnitude(const PenaltyStudy& study) {
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < study.rows.size(); ++i) {
        if (HasPenaltySign(study.rows[i].constant, study.task.maximize)) {
            order.push_back(i);
        }
    }
    // Sorts the indices, not the rows; equal magnitudes keep the order of the list.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return Magnitude(study.rows[a].constant) < Magnitude(study.rows[b].constant);
    });
    return order;
}

std::string ConstantList(const PenaltyStudy& study, const std::vector<std::size_t>& rows) {
    std::string text;
    for (const std::size_t i : rows) {
        text += (text.empty() ? "K=" : ", K=") + std::to_string(study.rows[i].constant);
    }
    return text;
}

std::string RowFigures(const StudyRow& row) {
    return "udaljenost od tacnog optimuma " + row.DistanceText() + ", broj iteracija " +
           std::to_string(row.iterationCount);
}

} // namespace

// One pass that keeps the lowest score so far. A run at distance 0.01 after 50 iterations scores
// 0.5, one at 0.001 after 400 scores 0.4, so the second wins despite its length.
std::optional<std::size_t> BestTradeOff(const PenaltyStudy& study) {
    std::optional<std::size_t> best;
    Extended bestScore = 0;
    for (std::size_t i = 0; i < study.rows.size(); ++i) {
        const StudyRow& row = study.rows[i];
        if (row.ending != StudyEnding::Converged || !row.distance ||
            !HasPenaltySign(row.constant, study.task.maximize)) {
            continue;
        }
        // A distance of 0 scores 0 whatever the iterations, so several exact runs are told apart
        // only by the tie rules below.
        const Extended score = *row.distance * Extended(row.iterationCount);
        if (!best) {
            best = i;
            bestScore = score;
            continue;
        }
        const StudyRow& other = study.rows[*best];
        // The comparisons are strict: on a complete tie the earlier row of the list stays.
        const bool better =
            score < bestScore ||
            (score == bestScore && (row.iterationCount < other.iterationCount ||
                                    (row.iterationCount == other.iterationCount &&
                                     Magnitude(row.constant) < Magnitude(other.constant))));
        if (better) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

// Walks from the largest magnitude down and stops at the first run that did not diverge, so only
// an unbroken tail counts. If 10, 1000 and 10000 diverged but 100 did not, the answer is the row
// of 1000, and 10 is left out.
std::optional<std::size_t> DivergesFrom(const PenaltyStudy& study) {
    const std::vector<std::size_t> order = PunishingRowsByMagnitude(study);
    std::optional<std::size_t> from;
    for (std::size_t i = order.size(); i-- > 0;) {
        if (study.rows[order[i]].ending != StudyEnding::Diverged) {
            break;
        }
        from = order[i];
    }
    return from;
}

std::string StudySummary(const PenaltyStudy& study) {
    if (study.rows.empty()) {
        return "Nema konstanti za poredjenje.";
    }
    // Only the first row is looked at: its refusal is told as holding for the whole list.
    const StudyRow& first = study.rows.front();
    if (first.ending == StudyEnding::Refused) {
        return "Zadatak je odbijen prije prve iteracije, za svako K: " + first.endingText;
    }
    // Without a penalty in some run the constants had no influence, so comparing them would say
    // nothing.
    const bool anyPenalty = std::any_of(study.rows.begin(), study.rows.end(),
                                        [](const StudyRow& row) { return row.penaltiesUsed; });
    if (!anyPenalty) {
        return "Ni u jednom pokretanju nijedno ogranicenje nije naruseno, pa konstanta K ovdje "
               "ne mijenja ni tacku ni broj iteracija.";
    }
    const bool maximize = study.task.maximize;
    std::string text;
    // Collected in list order, not by magnitude. A constant of 0 lands here as well, since it has
    // neither sign.
    std::vector<std::size_t> wrongSign;
    for (std::size_t i = 0; i < study.rows.size(); ++i) {
        if (!HasPenaltySign(study.rows[i].constant, maximize)) {
            wrongSign.push_back(i);
        }
    }
    if (!wrongSign.empty()) {
        text += ConstantList(study, wrongSign) +
                std::string(wrongSign.size() == 1 ? " nema" : " nemaju") + " znak kazne: za " +
                (maximize ? "max K mora biti negativno" : "min K mora biti pozitivno") + ". ";
    }
    // The return on an empty order must stay ahead of the divergence part, which reads
    // order.front().
    const std::vector<std::size_t> order = PunishingRowsByMagnitude(study);
    if (order.empty()) {
        return text + "U listi nema nijednog K sa znakom kazne.";
    }
    if (const auto best = BestTradeOff(study)) {
        const StudyRow& row = study.rows[*best];
        // When there is no best row, the branches below tell why: either there is no optimum to
        // measure the distance from, or no run with the penalty sign qualified.
        text += "Najbolji kompromis je K=" + std::to_string(row.constant) + ": " + RowFigures(row) +
                " (najmanji proizvod udaljenosti i broja iteracija).";
    } else if (study.optimum.status != ReferenceStatus::Optimum || !study.reference) {
        text += "Zadatak nema konacan tacan optimum, pa se udaljenosti ne mogu porediti.";
    } else {
        text += "Ni za jedno K sa znakom kazne postupak nije zavrsio po uslovu tacnosti.";
    }
    if (const auto from = DivergesFrom(study)) {
        // Both sides are row indices. Equality means the diverging tail reaches down to the
        // smallest magnitude, hence the whole list of penalizing constants.
        text += *from == order.front() ? " Postupak divergira za svako K sa znakom kazne iz liste."
                                       : " Od K=" + std::to_string(study.rows[*from].constant) +
                                             " nadalje postupak divergira.";
    } else {
        // Here the largest magnitude did not diverge, so any divergence lies among smaller ones.
        // They are listed one by one, because "from K on" would be untrue: with 10 diverged and
        // 100 not, the text names K=10 only.
        std::vector<std::size_t> diverged;
        std::copy_if(order.begin(), order.end(), std::back_inserter(diverged),
                     [&](std::size_t i) { return study.rows[i].ending == StudyEnding::Diverged; });
        text += diverged.empty() ? " Ni za jedno K sa znakom kazne postupak ne divergira."
                                 : " Postupak divergira za " + ConstantList(study, diverged) +
                                       ", ali ne za vece |K|.";
    }
    return text;
}

} // namespace gradijent
