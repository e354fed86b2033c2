/*
 * Rebuilds one recorded iteration of a run from its history and words it as the lines of the log.
 * WorkingOfIteration starts from row k-1 and the objective's prefix valid there, repeats the move
 * and its tests, and fills an IterationWorking. WorkingLines and StoppingTestLine only turn that
 * struct into text, taking the accuracy's wording from the same history, so both must be given the
 * history the working came from. The search helpers let a caller decide from a search word alone
 * whether a working has to be computed.
 */
#include "analysis/procedure/iteration_working.hpp"

#include "algebra/line_search.hpp"
#include "algebra/terms.hpp"
#include "analysis/count_words.hpp"
#include "poly/evaluate.hpp"
#include "poly/numbers.hpp"
#include "poly/term_arrays.hpp"
#include "solver/solution_log.hpp"
#include "solver/solve.hpp"
#include "solver/step_at.hpp"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace gradijent {

namespace {

// The constraints the point violates, as the penalty step tests them. A value
// beyond the range of Single ends the run there, so it counts as no violation
// here, as in the recorded rows.
std::uint8_t ViolatedAt(const IterationHistory& history, float x, float y) {
    // Bit c stands for constraint index c, and an absent constraint is skipped without shifting
    // the later ones: violating the first and third gives binary 101, or 5. A value of exactly 0
    // lies on the boundary and counts as fulfilled.
    std::uint8_t violated = 0;
    for (std::size_t c = 0; c < history.constraintTexts.size(); ++c) {
        const std::string& g = history.constraintTexts[c];
        if (g == kAbsent) {
            continue;
        }
        const std::optional<float> value = ConstraintValueAt(g, x, y);
        if (value && *value > 0.0f) {
            violated = static_cast<std::uint8_t>(violated | (1U << c));
        }
    }
    return violated;
}

std::string PointName(long k) {
    const std::string n = std::to_string(k);
    return "X" + n + ",Y" + n;
}

} // namespace

// Row 0 is the start point, so four rows mean three iterations. The empty history is handled
// apart, since subtracting one would give -1.
long IterationCount(const IterationHistory& history) {
    return history.rows.empty() ? 0 : static_cast<long>(history.rows.size()) - 1;
}

IterationWorking WorkingOfIteration(const IterationHistory& history, long k) {
    // An empty history has a count of 0, so this refuses every k for it too, and both row accesses
    // below stay in range.
    if (k < 1 || k > IterationCount(history)) {
        throw std::out_of_range("no such iteration in the history");
    }
    const HistoryRow& from = history.rows[static_cast<std::size_t>(k - 1)];
    const HistoryRow& to = history.rows[static_cast<std::size_t>(k)];

    IterationWorking w;
    w.k = k;
    w.fromX = from.x;
    w.fromY = from.y;
    w.fromValue = from.value;
    w.maximize = history.maximize;

    // The objective as it stood when the move leaving the row was computed.
    const std::string_view objective = ObjectiveAtRow(history, static_cast<std::size_t>(k - 1));
    // This length also marks where text appended after the move begins; the penalty text is cut
    // out from here further down.
    w.objectiveLength = objective.size();
    w.objectiveTerms = CountTerms(objective);
    dNizKoef coefs;
    dNizEksp exps;
    BuildTermArrays(objective, coefs, exps);

    // The penalties of the point left are in the objective already, and F there is the row's.
    IterationStep step = StepOnArrays(objective, coefs, exps, w.fromX, w.fromY, w.maximize, true);
    w.gradX = *step.gradX;
    w.gradY = *step.gradY;
    w.lineX = std::move(step.lineX);
    w.lineY = std::move(step.lineY);
    w.lineText = std::move(step.lineText);
    w.sumH = step.sums->a;
    w.sumH2 = step.sums->b;
    w.step = *step.step;
    w.toX = step.moved->x;
    w.toY = step.moved->y;
    // Uses the arrays built before the move, so penalties the new point brings in do not enter the
    // change: both values of F belong to the same objective.
    w.toValue = EvaluatePolynomial(objective, coefs, exps, w.toX, w.toY);
    w.change = ValueChange(w.toValue, w.fromValue);

    // Iteration 1 has no earlier change to compare with. Its previousChange stays 0, and without
    // the same guard on the test below any positive first change would read as divergence.
    if (k >= 2) {
        w.previousChange = from.change;
    }
    // With accuracy 0.1 and a previous change of 0.5, a change of 0.6 diverges, 0.5 continues
    // because an equal change has not grown, and 0.1 ends the run because the accuracy itself is
    // included.
    if (k >= 2 && w.change > w.previousChange) {
        w.verdict = IterationVerdict::Diverged;
    } else if (w.change <= history.accuracy) {
        w.verdict = IterationVerdict::Ended;
    } else {
        w.verdict = IterationVerdict::Continues;
    }
    w.lastRecorded = k == IterationCount(history);
    w.violated = ViolatedAt(history, w.toX, w.toY);
    // Penalties are appended at the end of the objective, so the difference in length is the added
    // text: from 20 to 33 characters, the 13 starting at position 20. After the other two verdicts
    // the field stays empty.
    if (w.verdict == IterationVerdict::Continues && to.objectiveLength > w.objectiveLength) {
        w.penaltyAppended = history.objectiveWithPenalties.substr(
            w.objectiveLength, to.objectiveLength - w.objectiveLength);
    }
    return w;
}

std::string StoppingTestLine(const IterationWorking& working, const IterationHistory& history) {
    const std::string head = "| F(" + PointName(working.k) + ")-F(" + PointName(working.k - 1) +
                             ") |=" + NumberText(working.change);
    // The verdict picks what the change is compared with: a diverged iteration shows the previous
    // change, the other two the accuracy as text from the history.
    switch (working.verdict) {
    case IterationVerdict::Ended:
        return head + "<=" + history.accuracyText;
    case IterationVerdict::Diverged:
        return head + ">" + NumberText(working.previousChange);
    case IterationVerdict::Continues:
        break;
    }
    return head + ">" + history.accuracyText;
}

std::string IterationHeading(long k) {
    return "Iteracija " + std::to_string(k) + ":";
}

namespace {

char Folded(char c) {
    // std::tolower is defined only for EOF and values that fit an unsigned char, so a negative
    // char has to be converted first.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// An empty word is found at the start of any text that is not empty, so callers for whom that
// matters must rule it out themselves.
bool HoldsFolded(std::string_view text, std::string_view word) {
    return std::search(text.begin(), text.end(), word.begin(), word.end(),
                       [](char a, char b) { return Folded(a) == Folded(b); }) != text.end();
}

} // namespace

bool NamesAnIteration(std::string_view text) {
    std::string named = "iteracija 0";
    // One digit is enough for numbers of any length: "Iteracija 12:" already matches the probe
    // "iteracija 1". The word without a digit after it gives false.
    for (char digit = '0'; digit <= '9'; ++digit) {
        named.back() = digit;
        if (HoldsFolded(text, named)) {
            return true;
        }
    }
    return false;
}

bool TaskTextsMayHold(const IterationHistory& history, std::string_view word) {
    if (word.empty()) {
        return false;
    }
    const auto holds = [&](std::string_view text) {
        // Folding works on single bytes and cannot pair the upper and lower case of a letter
        // stored in several, so such a text is reported as a possible match rather than risk a
        // missed one.
        const bool beyondAscii = std::any_of(
            text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) > 0x7f; });
        return beyondAscii || HoldsFolded(text, word);
    };
    // The full objective also covers each penaltyAppended, which is a piece of it.
    return holds(history.objectiveWithPenalties) || holds(history.accuracyText);
}

std::vector<std::string> WorkingLines(const IterationWorking& working,
                                      const IterationHistory& history) {
    const std::string j = std::to_string(working.k - 1);
    const std::string k = std::to_string(working.k);
    std::vector<std::string> lines;
    lines.push_back(IterationHeading(working.k));
    lines.push_back("Polazna tacka je:");
    lines.push_back("X" + j + "=" + NumberText(working.fromX) + " ; Y" + j + "=" +
                    NumberText(working.fromY));
    lines.push_back("F(" + PointName(working.k - 1) + ")=" + NumberText(working.fromValue));
    lines.push_back("Funkcija cilja u ovoj iteraciji ima " +
                    CountOf(working.objectiveTerms, kTermForms) + ".");
    lines.push_back("Vrijednost parc. izvoda (gradijenata):");
    lines.push_back("dx=" + NumberText(working.gradX) + " ; dy=" + NumberText(working.gradY));
    lines.push_back("Tacka na pravcu gradijenta:");
    lines.push_back("X=" + working.lineX);
    lines.push_back("Y=" + working.lineY);
    lines.push_back("Funkcija na pravcu gradijenta:");
    lines.push_back("F(h)=" + working.lineText);
    // The derivative on the line is A+B*h, so the optimal step printed below is its zero: A=8 and
    // B=4 give h=-2.
    std::string derivative = "dF/dh=" + NumberText(working.sumH);
    AppendSignedPiece(derivative, NumberText(working.sumH2) + "h");
    lines.push_back(derivative);
    lines.push_back("Optimalni pomjeraj h je:");
    lines.push_back("Iz: dF/dh=0 --->>> h=" + NumberText(working.step));
    // The signed h was printed just above; here its size goes with a direction in words, so h=-2
    // appears as |h|=2. The direction follows from max or min, not from the sign of h.
    const float magnitude = working.step < 0.0f ? -working.step : working.step;
    lines.push_back("Pomjeraj za |h|=" + NumberText(magnitude) +
                    (working.maximize ? " u smjeru gradijenta (max)."
                                      : " suprotno od smjera gradijenta (min)."));
    lines.push_back("Nove tacke su:");
    lines.push_back("X" + k + "=" + NumberText(working.toX) + " ; Y" + k + "=" +
                    NumberText(working.toY));
    lines.push_back("Nova vrijednost funkcije je:");
    lines.push_back("F(" + PointName(working.k) + ")=" + NumberText(working.toValue));
    // Where the new point stands comes before the verdict, so that a working (and the
    // procedure made of them) ends with "Kraj algoritma !" when the run ends there.
    if (working.violated == 0) {
        lines.push_back("Nova tacka ispunjava sva ogranicenja.");
    } else {
        lines.push_back("Nova tacka narusava ogranicenja: " + ViolatedText(working.violated));
    }
    switch (working.verdict) {
    case IterationVerdict::Ended:
        lines.push_back("Ispunjen je uslov za kraj algoritma:");
        lines.push_back(StoppingTestLine(working, history));
        lines.push_back("Kraj algoritma !");
        break;
    case IterationVerdict::Diverged:
        lines.push_back("Prirastaj fc-ije RASTE:");
        lines.push_back(StoppingTestLine(working, history));
        lines.push_back("ZADATAK DIVERGIRA !");
        break;
    case IterationVerdict::Continues:
        lines.push_back("Pa je:");
        lines.push_back(StoppingTestLine(working, history));
        lines.push_back("Algoritam se nastavlja ...");
        break;
    }
    // Only a continuing iteration says what happened to the objective. An appended penalty is
    // shown even in the last recorded iteration; if none was appended there, the line saying so is
    // left out and only the interruption is reported.
    if (working.verdict == IterationVerdict::Continues) {
        if (!working.penaltyAppended.empty()) {
            lines.push_back("Funkciji cilja je dodano:");
            lines.push_back(working.penaltyAppended);
        } else if (!working.lastRecorded) {
            lines.push_back("Funkciji cilja nije nista dodano.");
        }
        if (working.lastRecorded) {
            lines.push_back("Racunanje je prekinuto nakon ove iteracije.");
        }
    }
    // Closes each working, whatever its verdict, so that workings placed one after another stay
    // separated.
    lines.push_back(kRuleLine);
    return lines;
}

} // namespace gradijent
