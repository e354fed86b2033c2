/*
 * Turns the record of a run into the ordered list of numbers a student is asked for, with the
 * lines shown before and after them. StartQuestions gives the one question on the start point, and
 * IterationQuestions lays out a whole iteration: terms and dx, terms and dy, line, A and B, h, new
 * point, F there, change, penalties. Expected numbers come from the history, while the student's
 * own point and objective enter just as text in the first question's lines. The order of the
 * vector is the order of asking, and the session relies on it: a later number is worked out from
 * the answers to earlier ones.
 */
#include "analysis/practice/practice_questions.hpp"

#include "algebra/penalties.hpp"
#include "algebra/terms.hpp"
#include "analysis/check/working_chain.hpp"
#include "analysis/procedure/iteration_working.hpp"
#include "poly/evaluate.hpp"
#include "poly/numbers.hpp"
#include "solver/solution_log.hpp"

#include <algorithm>

namespace gradijent {

namespace {

// Fills the fields common to the questions; index, term, before and after stay at their defaults
// until the caller sets them. An empty expected value means that no exact number is known for the
// question.
PracticeQuestion Question(PracticeKind kind, long k, char letter, std::string prompt,
                          std::optional<float> expected) {
    PracticeQuestion q;
    q.kind = kind;
    q.k = k;
    q.letter = letter;
    q.prompt = std::move(prompt);
    q.expected = expected;
    return q;
}

// The procedure's lines on the new point and the stopping test: from where the new
// point stands to the verdict, without the penalty text the student is asked for next.
std::vector<std::string> StoppingLines(const IterationWorking& working,
                                       const IterationHistory& history) {
    // Filters the full working text by how its lines begin, so a change to the wording of "Nova
    // tacka " or "Funkciji cilja " there has to be made here too. Without a line that starts with
    // "Nova tacka " the result is empty.
    const std::vector<std::string> lines = WorkingLines(working, history);
    std::vector<std::string> tail;
    bool started = false;
    for (const std::string& line : lines) {
        // Once set, the flag stays set, so the lines after the first match are kept whatever they
        // start with.
        started = started || line.starts_with("Nova tacka ");
        if (!started) {
            continue;
        }
        // Tested before the push, so the line that ends the block is itself left out.
        if (line == kRuleLine || line.starts_with("Funkciji cilja ")) {
            break;
        }
        tail.push_back(line);
    }
    return tail;
}

} // namespace

const std::string& PracticeKindName(PracticeKind kind) {
    // The position in this array is the enum's value, so a new kind needs its name at the same
    // place. Too many names do not compile, but too few leave empty strings at the end. Being
    // static, the array outlives the call and the returned reference stays valid.
    static const std::array<std::string, kPracticeKindCount> names{
        "F u pocetnoj tacki", "clan izvoda", "gradijent (dx, dy)", "pravac (broj uz h)",
        "dF/dh (A, B)",       "korak h",     "nova tacka",         "F u novoj tacki",
        "uslov za kraj",      "clan kazne"};
    return names[static_cast<std::size_t>(kind)];
}

// A plain, case-sensitive search for the character: for 'X' a term like XY counts and a constant
// drops out. The session runs the same function on the student's objective, which is why a term's
// place in this list can be compared between the two.
std::vector<std::string> TermsWith(const std::string& polynomial, char letter) {
    std::vector<std::string> terms;
    for (std::string& term : SplitAllTerms(polynomial)) {
        if (term.find(letter) != std::string::npos) {
            terms.push_back(std::move(term));
        }
    }
    return terms;
}

std::vector<PracticeQuestion> StartQuestions(const IterationHistory& history, const std::string& x0,
                                             const std::string& y0) {
    // The number 0 and the letter 'X' are fixed for this question. With no rows in the history it
    // is still asked, but without an expected value.
    PracticeQuestion q =
        Question(PracticeKind::Value, 0, 'X', "F(X0,Y0)=",
                 history.rows.empty() ? std::nullopt : std::optional<float>(history.rows[0].value));
    q.before = {"Iteracija 0:", "Pocetna tacka je:", "X0=" + x0 + " ; Y0=" + y0,
                "F=" + history.objectiveText};
    return {q};
}

std::vector<PracticeQuestion> IterationQuestions(const IterationHistory& history, long k,
                                                 const std::string& pointLine,
                                                 const std::string& objective) {
    // Iteration k starts from row k-1, so k=1 reads row 0. A k below 1 would wrap around in the
    // cast to size_t on the next line.
    const IterationWorking working = WorkingOfIteration(history, k);
    const std::string exact(ObjectiveAtRow(history, static_cast<std::size_t>(k - 1)));
    const std::string j = std::to_string(k - 1);
    const std::string n = std::to_string(k);
    std::vector<PracticeQuestion> questions;
    // The X terms and dx come first, then the Y terms and dy. A term with both letters is asked
    // twice, once for each derivative.
    for (const char letter : {'X', 'Y'}) {
        const std::vector<std::string> terms = TermsWith(exact, letter);
        const std::string head = letter == 'X' ? "dF/dX clana " : "dF/dY clana ";
        for (std::size_t i = 0; i < terms.size(); ++i) {
            const float x = working.fromX;
            const float y = working.fromY;
            const std::string& term = terms[i];
            std::string prompt = head;
            prompt += term;
            prompt += '=';
            // The exact derivative is taken at the run's starting point of this iteration, not at
            // the student's.
            PracticeQuestion q =
                Question(PracticeKind::Term, k, letter, std::move(prompt),
                         Unfaulted([&] { return DerivativeOfText(term, letter, x, y); }));
            // Counts within one letter and starts again at 0 for Y; with it the session finds the
            // term in the same place of the student's objective.
            q.index = i;
            q.term = term;
            questions.push_back(std::move(q));
        }
        questions.push_back(
            Question(PracticeKind::Gradient, k, letter,
                     letter == 'X' ? "dx=" : "dy=", letter == 'X' ? working.gradX : working.gradY));
    }
    // The front question exists even if no term holds X, because dx is asked regardless; the
    // heading then stands before dx.
    questions.front().before = {"Iteracija " + n + ":", "Polazna tacka je:", pointLine,
                                "F=" + objective};
    // The number at h is the gradient component itself, so the expected value is the same as for
    // dx. For k=2 the prompt reads "X=X1+dx*h, broj uz h=".
    questions.push_back(
        Question(PracticeKind::Line, k, 'X', "X=X" + j + "+dx*h, broj uz h=", working.gradX));
    questions.back().before = {"Tacka na pravcu gradijenta:"};
    questions.push_back(
        Question(PracticeKind::Line, k, 'Y', "Y=Y" + j + "+dy*h, broj uz h=", working.gradY));
    questions.push_back(Question(PracticeKind::Slope, k, 'A', "dF/dh=A+Bh, A=", working.sumH));
    questions.back().before = {"Funkcija na pravcu gradijenta: F(h), pa dF/dh."};
    questions.push_back(Question(PracticeKind::Slope, k, 'B', "B=", working.sumH2));
    // h has no letter of its own, but the session looks it up as Step with 'X', and F at the new
    // point as NewValue with 'X'; other letters here would make those lookups come back empty.
    questions.push_back(Question(PracticeKind::Step, k, 'X', "h=", working.step));
    questions.back().before = {"Optimalni pomjeraj h je (iz dF/dh=0):"};
    questions.push_back(Question(PracticeKind::Point, k, 'X', "X" + n + "=", working.toX));
    questions.back().before = {"Nove tacke su:"};
    questions.push_back(Question(PracticeKind::Point, k, 'Y', "Y" + n + "=", working.toY));
    questions.push_back(
        Question(PracticeKind::NewValue, k, 'X', "F(X" + n + ",Y" + n + ")=", working.toValue));
    PracticeQuestion change =
        Question(PracticeKind::Change, k, 'X',
                 "| F(X" + n + ",Y" + n + ")-F(X" + j + ",Y" + j + ") |=", working.change);
    // Hung on the question as closing lines, so the verdict on stopping appears after the
    // student's number has been settled.
    change.after = StoppingLines(working, history);
    questions.push_back(std::move(change));
    // If the split gives no terms, no penalty is asked for and the change is the iteration's last
    // question.
    const std::vector<std::string> penalty = SplitAllTerms(working.penaltyAppended);
    for (std::size_t i = 0; i < penalty.size(); ++i) {
        const CoefficientSplit split = SplitCoefficient(penalty[i]);
        const std::string what =
            split.variable.empty() ? "slobodni clan" : "koeficijent uz " + split.variable;
        PracticeQuestion q =
            Question(PracticeKind::Penalty, k, 'X', "kazna, " + what + "=", split.coefficient);
        q.index = i;
        // Keeps the variable part alone, empty for the constant. The session compares it with the
        // student's own penalty and puts it back behind their coefficient when it extends their
        // objective.
        q.term = split.variable;
        if (i == 0) {
            q.before = {"Funkciji cilja se dodaje K*g^2 za svako naruseno ogranicenje g<=0:"};
            for (std::size_t c = 0; c < history.constraintTexts.size(); ++c) {
                // Bit c of the mask stands for constraint c, shown with numbers from 1: a mask of
                // 5 lists g1 and g3.
                if ((working.violated & (1U << c)) != 0) {
                    q.before.push_back(std::string("g") + std::to_string(c + 1) + "=" +
                                       history.constraintTexts[c]);
                }
            }
        }
        questions.push_back(std::move(q));
    }
    return questions;
}

} // namespace gradijent
