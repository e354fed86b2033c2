/*
 * Rebuilds, line by line, the hand working that leads to one wrong number of a student and marks
 * the piece where it probably went wrong. ErrorWorking picks the working: a move from the previous
 * row for X, Y and F after the start, otherwise the step at the row itself. Both workings lay
 * their text out through WorkingBuilder, whose pieces return handles, then compare the student's
 * number with what typical slips would have given. The first slip that agrees decides the marked
 * piece and the reason; with none, the method's own number is marked and the reason stays empty.
 */
#include "analysis/check/error_place.hpp"

#include "algebra/h_terms.hpp"
#include "algebra/terms.hpp"
#include "poly/arithmetic.hpp"
#include "poly/evaluate.hpp"
#include "poly/numbers.hpp"

#include <cmath>
#include <functional>
#include <optional>

namespace gradijent {

namespace {

// Differences of hand rounding must not hide a slip, so a guess is taken when it
// agrees to about the fifth decimal even under the strict comparison.
constexpr double kGuessTolerance = 0.00002;

// True when a supposed slip reproduces the student's number. The larger of the two tolerances
// counts, so with options.tolerance at 0 a given 1.23457 still matches a guess of 1.234558. The
// isfinite test rejects guesses built from a missing method number (NAN) or from a division by
// zero, so callers need not check for either.
bool Explains(double given, double guess, const CheckOptions& options) {
    return std::isfinite(guess) &&
           std::fabs(given - guess) <= std::max(options.tolerance, kGuessTolerance);
}

// A number that the chain could not compute is shown as "?", so the layout of the working stays
// the same.
std::string Number(const std::optional<float>& value) {
    return value ? NumberText(*value) : std::string("?");
}

// The note under the working: the student's number and the method's.
std::string Note(const CellCheck& cell, const std::string& why) {
    // The middle of the note has three cases: the method's number from the student's earlier ones,
    // the fault that stopped the method there, or a plain statement that no number can be
    // computed.
    std::string note = "Tvoj broj " + CheckColumnName(cell.column) + "=" + cell.given + "; ";
    if (cell.own) {
        note += "iz tvojih prethodnih brojeva metoda daje " + NumberText(*cell.own) + ".";
    } else if (!cell.ownFault.empty()) {
        note += "iz tvojih brojeva metoda ne moze dalje: " + cell.ownFault + ".";
    } else {
        note += "metoda ovdje ne moze izracunati broj.";
    }
    // An empty expected value is reported as a method that had already finished, which can be so
    // even when cell.own holds a number.
    if (!cell.expected) {
        note += " Metoda je tu vec zavrsila, pa ovaj broj ne postoji.";
    }
    if (!why.empty()) {
        note += " Vjerovatno: " + why + ".";
    }
    return note;
}

// Lines built of pieces, so that any piece can be marked after the lines are laid out.
class WorkingBuilder {
  public:
    // Starts a new line. Piece writes into the last line, so at least one Line call must come
    // before the first Piece.
    void Line(std::string text) { lines_.push_back(std::move(text)); }
    // Appends a piece to the last line; returns its handle.
    int Piece(const std::string& text) {
        // The position is taken before the text is appended, so begin is the old length of the
        // line. Lines only grow at their end, which keeps earlier positions valid.
        pieces_.push_back({lines_.size() - 1, lines_.back().size(), text.size()});
        lines_.back() += text;
        return static_cast<int>(pieces_.size()) - 1;
    }
    // The working with `piece` marked, the note for the cell and the likely slip.
    MarkedWorking Marked(int piece, const CellCheck& cell, const std::string& why) const {
        MarkedWorking working;
        working.lines = lines_;
        // A negative handle means that nothing is marked; line, begin and length then keep the
        // defaults of MarkedWorking.
        if (piece >= 0) {
            const Place& place = pieces_[static_cast<std::size_t>(piece)];
            working.line = place.line;
            working.begin = place.begin;
            working.length = place.length;
        }
        working.note = Note(cell, why);
        working.reason = why;
        return working;
    }

  private:
    // Where a piece lies in lines_: the index of its line, then offset and length in chars. The
    // handle is the index into pieces_.
    struct Place {
        std::size_t line;
        std::size_t begin;
        std::size_t length;
    };
    std::vector<std::string> lines_;
    std::vector<Place> pieces_;
};

// Each term of a polynomial with its own value (or derivative) at the point.
struct TermValue {
    std::string term;
    std::optional<float> value;
    // Handle given by TermLine; -1 until the term has been written out.
    int piece = -1;
    bool squared = false; // a term in h^2 of F(h)
};

// Only the terms holding `letter`, when one is given: the others have no derivative by it.
std::vector<TermValue> TermValues(const std::string& polynomial, const std::string& letter,
                                  const std::function<float(const std::string&)>& valueOf) {
    std::vector<TermValue> terms;
    for (const std::string& term : SplitAllTerms(polynomial)) {
        // An empty letter keeps every term, as the value of F needs.
        if (!letter.empty() && term.find(letter) == std::string::npos) {
            continue;
        }
        TermValue t;
        t.term = term;
        try {
            // A fault in one term leaves only that term without a value: it prints as "?" and
            // TermSlip passes over it, while the others are still worked out.
            t.value = valueOf(term);
        } catch (const ArithmeticFault&) {
        }
        terms.push_back(std::move(t));
    }
    return terms;
}

// Writes the terms on one line and stores each handle in its term. It must run before TermSlip,
// which copies the handle into its guess.
void TermLine(WorkingBuilder& builder, const std::string& title, std::vector<TermValue>& terms,
              const std::string& joiner) {
    builder.Line(title);
    for (std::size_t i = 0; i < terms.size(); ++i) {
        if (i > 0) {
            builder.Piece(" ; ");
        }
        // For derivatives the joiner is "'=", so the term is bracketed to put the prime on all of
        // it: 3X^2 at X=2 reads (3X^2)'=12, while a value reads 3X^2=12.
        const std::string term = joiner == "=" ? terms[i].term : "(" + terms[i].term + ")";
        terms[i].piece = builder.Piece(term + joiner + Number(terms[i].value));
    }
}

// A sum whose terms the student may have dropped or taken with the wrong sign.
struct Guess {
    int piece = -1;
    std::string why;
};
// Looks for one term whose loss or reversed sign turns the right sum into the student's number.
// With terms 9 and -4 the sum is 5: leaving out -4 gives 5-(-4)=9, and taking it as +4 gives
// 5+8=13. The first term that fits wins, the sign being tried before the omission.
std::optional<Guess> TermSlip(const std::vector<TermValue>& terms, double given, double right,
                              const CheckOptions& options) {
    for (const TermValue& t : terms) {
        // A term worth zero changes nothing when dropped, so it would wrongly explain any number
        // already close to the right one.
        if (!t.value || *t.value == 0.0f) {
            continue;
        }
        const double v = *t.value;
        if (Explains(given, right - 2.0 * v, options)) {
            return Guess{t.piece, "clan " + t.term + " je uzet sa pogresnim znakom"};
        }
        if (Explains(given, right - v, options)) {
            return Guess{t.piece, "clan " + t.term + " je izostavljen"};
        }
    }
    return std::nullopt;
}

std::string Index(long k) {
    return std::to_string(k);
}

// The working at point k: the point, its F, the penalties, the gradient term by term,
// the line, F(h), dF/dh and the division that gives h; it stops at the stage of the
// wrong number, which shows the method's number.
MarkedWorking StepWorking(const ChainRow& row, const ChainTexts& texts, const CellCheck& cell,
                          const CheckOptions& options) {
    const std::string k = Index(row.k);
    const CheckColumn column = cell.column;
    // The given text must read as a number, because the result is dereferenced without a test.
    const double given = static_cast<double>(*ReadStudentNumber(cell.given));
    // With no method number, right is NAN, and every guess derived from it fails in Explains.
    const double right = cell.own ? static_cast<double>(*cell.own) : NAN;
    const bool atPoint = column == CheckColumn::X || column == CheckColumn::Y;
    WorkingBuilder b;
    // Iterations are counted from 1 and points from 0, so row 0 appears under iteration 1.
    b.Line("Iteracija " + Index(row.k + 1) + ":");
    b.Line("Polazna tacka je:");
    b.Line("");
    // When the point itself is judged, the method's coordinates are shown; for later columns it is
    // the point the chain went on with, which may be the student's.
    const int pointX = b.Piece("X" + k + "=" + Number(atPoint ? row.ownX : row.x));
    b.Piece(" ; ");
    const int pointY = b.Piece("Y" + k + "=" + Number(atPoint ? row.ownY : row.y));
    // ErrorWorking sends X and Y here only for row 0, hence the fixed reason that the start point
    // is given by the task.
    if (atPoint) {
        return b.Marked(column == CheckColumn::X ? pointX : pointY, cell,
                        "polazna tacka je zadana zadatkom");
    }
    std::vector<TermValue> valueTerms;
    std::vector<TermValue> dxTerms;
    std::vector<TermValue> dyTerms;
    if (row.x && row.y) {
        const float x = *row.x;
        const float y = *row.y;
        // F is taken on the objective before this row's penalty, the derivatives below on the
        // objective with it. Mixing the two texts would make the term sums disagree with the row's
        // numbers.
        valueTerms = TermValues(texts.objective, "",
                                [x, y](const std::string& t) { return ValueOfText(t, x, y); });
        dxTerms = TermValues(texts.objectiveAfter, "X", [x, y](const std::string& t) {
            return DerivativeOfText(t, 'X', x, y);
        });
        dyTerms = TermValues(texts.objectiveAfter, "Y", [x, y](const std::string& t) {
            return DerivativeOfText(t, 'Y', x, y);
        });
    }
    TermLine(b, "F po clanovima: ", valueTerms, "=");
    b.Line("");
    const int value = b.Piece("F(X" + k + ",Y" + k + ")=" + Number(row.ownValue));
    if (column == CheckColumn::F) {
        const std::optional<Guess> guess = TermSlip(valueTerms, given, right, options);
        return b.Marked(guess ? guess->piece : value, cell, guess ? guess->why : "");
    }
    // Stays -1 when the row adds no penalty, which also switches off the forgotten-penalty guess
    // below.
    int penalty = -1;
    if (!row.penalty.empty()) {
        b.Line("Funkciji cilja je dodano:");
        b.Line("");
        penalty = b.Piece(row.penalty);
    }
    const bool atGradient = column == CheckColumn::GradX || column == CheckColumn::GradY;
    TermLine(b, "dF/dX po clanovima: ", dxTerms, "'=");
    TermLine(b, "dF/dY po clanovima: ", dyTerms, "'=");
    b.Line("Vrijednost parc. izvoda (gradijenata):");
    b.Line("");
    const int gradX = b.Piece("dx=" + Number(atGradient ? row.ownGradX : row.gradX));
    b.Piece(" ; ");
    const int gradY = b.Piece("dy=" + Number(atGradient ? row.ownGradY : row.gradY));
    if (atGradient) {
        const bool isX = column == CheckColumn::GradX;
        std::optional<Guess> guess;
        // A penalty may bring several terms, which TermSlip cannot catch as it alters one at a
        // time. So the whole derivative is taken again without the penalty, and this guess goes
        // before those on single terms.
        if (penalty >= 0 && row.x && row.y) {
            const float x = *row.x;
            const float y = *row.y;
            const std::optional<float> withoutPenalty =
                Unfaulted([&] { return DerivativeOfText(texts.objective, isX ? 'X' : 'Y', x, y); });
            if (withoutPenalty && Explains(given, *withoutPenalty, options)) {
                guess = Guess{penalty, "kazna dodana u ovoj tacki nije uzeta u izvod"};
            }
        }
        if (!guess) {
            guess = TermSlip(isX ? dxTerms : dyTerms, given, right, options);
        }
        return b.Marked(guess ? guess->piece : (isX ? gradX : gradY), cell,
                        guess ? guess->why : "");
    }
    b.Line("Tacka na pravcu gradijenta:");
    b.Line("X=" + texts.lineX);
    b.Line("Y=" + texts.lineY);
    b.Line("Funkcija na pravcu gradijenta:");
    b.Line("F(h)=");
    std::vector<TermValue> hTerms;
    for (const std::string& term : SplitAllTerms(texts.lineText)) {
        const HTerm h = ReadHTerm(term);
        TermValue t{term, h.coefficient, b.Piece(term), h.hpart == "h^2"};
        // only the terms in h and h^2 make dF/dh; the constants are kept for the text
        if (h.hpart != "h" && h.hpart != "h^1" && !t.squared) {
            t.value.reset();
        }
        hTerms.push_back(std::move(t));
    }
    // Both handles are set only when the row has sums, and the guesses that use them sit under the
    // same condition.
    int sumB = -1;
    int division = -1;
    if (row.sums) {
        b.Line("dF/dh=");
        b.Piece(NumberText(row.sums->a));
        std::string bText;
        AppendSignedPiece(bText, NumberText(row.sums->b));
        sumB = b.Piece(bText + "h");
        b.Line("Optimalni pomjeraj h je:");
        b.Line("");
        division =
            b.Piece("h=-A/B=-(" + NumberText(row.sums->a) + ")/(" + NumberText(row.sums->b) + ")");
    }
    b.Line("");
    const int step = b.Piece("Iz: dF/dh=0 --->>> h=" + Number(row.ownStep));
    std::optional<Guess> guess;
    // A is the constant and B the factor of h in dF/dh, so h=-A/B. For A=4 and B=-2 that is 2; a
    // lost minus gives -2, an undoubled h^2 coefficient gives 4, and swapped sums give 0.5. A zero
    // B leaves no division to imitate.
    if (row.sums && row.sums->b != 0.0f) {
        const double a = row.sums->a;
        const double bb = row.sums->b;
        if (Explains(given, a / bb, options)) {
            guess = Guess{division, "pogresan znak pri dijeljenju h=-A/B"};
        } else if (Explains(given, -2.0 * a / bb, options)) {
            guess = Guess{sumB, "koeficijent uz h u dF/dh nije dvostruki koeficijent uz h^2"};
        } else if (a != 0.0 && Explains(given, -bb / a, options)) {
            guess = Guess{division, "A i B su zamijenjeni pri dijeljenju"};
        }
        for (const TermValue& t : hTerms) {
            // Single terms are tried only when no slip in the division fits, and the first that
            // matches ends the search.
            if (guess || !t.value || *t.value == 0.0f) {
                continue;
            }
            const double c = *t.value;
            // A term c in h adds c to A, while c in h^2 adds 2c to B. A reversed sign therefore
            // shifts A by 2c or B by 4c, and an omission shifts them by c or 2c. A denominator
            // that becomes zero is rejected by Explains.
            const double slipSign = t.squared ? -a / (bb - 4.0 * c) : -(a - 2.0 * c) / bb;
            const double slipDrop = t.squared ? -a / (bb - 2.0 * c) : -(a - c) / bb;
            if (Explains(given, slipSign, options)) {
                guess = Guess{t.piece, "clan " + t.term + " u F(h) je uzet sa pogresnim znakom"};
            } else if (Explains(given, slipDrop, options)) {
                guess = Guess{t.piece, "clan " + t.term + " u F(h) je izostavljen"};
            }
        }
    }
    return b.Marked(guess ? guess->piece : step, cell, guess ? guess->why : "");
}

// The move of iteration k from point k-1 to point k and F there, term by term; it
// stops at the new point when that is wrong.
MarkedWorking MoveWorking(const Run& run, const ChainRow& from, const ChainRow& to,
                          const ChainTexts& texts, const CellCheck& cell,
                          const CheckOptions& options) {
    const std::string j = Index(from.k);
    const std::string k = Index(to.k);
    const bool maximize = run.history.maximize;
    const double given = static_cast<double>(*ReadStudentNumber(cell.given));
    const double right = cell.own ? static_cast<double>(*cell.own) : NAN;
    WorkingBuilder b;
    b.Line("Iteracija " + k + ":");
    b.Line("Polazna tacka je:");
    b.Line("X" + j + "=" + Number(from.x) + " ; Y" + j + "=" + Number(from.y));
    b.Line("dx=" + Number(from.gradX) + " ; dy=" + Number(from.gradY));
    b.Line("Iz: dF/dh=0 --->>> h=" + Number(from.step));
    // Only the size of h is used for the move; its direction comes from max or min, so a negative
    // h does not turn it round.
    const std::optional<float> magnitude =
        from.step ? std::optional<float>(std::fabs(*from.step)) : std::nullopt;
    b.Line("Pomjeraj za |h|=" + Number(magnitude) + " ");
    const int direction =
        b.Piece(maximize ? "u smjeru gradijenta (max)" : "suprotno od smjera gradijenta (min)");
    b.Piece(".");
    const char sign = maximize ? '+' : '-';
    b.Line("X" + k + "=X" + j + sign + "dx*|h|=" + Number(from.x) + sign + Number(from.gradX) +
           "*" + Number(magnitude));
    b.Line("Y" + k + "=Y" + j + sign + "dy*|h|=" + Number(from.y) + sign + Number(from.gradY) +
           "*" + Number(magnitude));
    b.Line("Nove tacke su:");
    b.Line("");
    const int pointX = b.Piece("X" + k + "=" + Number(to.ownX));
    b.Piece(" ; ");
    const int pointY = b.Piece("Y" + k + "=" + Number(to.ownY));
    if (cell.column == CheckColumn::X || cell.column == CheckColumn::Y) {
        const bool isX = cell.column == CheckColumn::X;
        const std::optional<float>& start = isX ? from.x : from.y;
        const std::optional<float>& grad = isX ? from.gradX : from.gradY;
        if (start && grad && magnitude) {
            const double move = static_cast<double>(*grad) * static_cast<double>(*magnitude);
            // The same move with the opposite sign: from 1 with gradient 2 and |h|=0.5, a maximum
            // goes to 2 and the reversed move to 0.
            const double reversed = maximize ? *start - move : *start + move;
            if (Explains(given, reversed, options)) {
                return b.Marked(direction, cell, "pomjeraj je napravljen u pogresnom smjeru");
            }
        }
        return b.Marked(isX ? pointX : pointY, cell, "");
    }
    std::vector<TermValue> valueTerms;
    if (to.x && to.y) {
        const float x = *to.x;
        const float y = *to.y;
        valueTerms = TermValues(texts.objective, "",
                                [x, y](const std::string& t) { return ValueOfText(t, x, y); });
        // F is judged at the point the chain uses, so the line appears only when that differs from
        // the method's new point.
        if (to.x != to.ownX || to.y != to.ownY) {
            b.Line("F se racuna u tvojoj tacki X" + k + "=" + Number(to.x) + " ; Y" + k + "=" +
                   Number(to.y));
        }
    }
    TermLine(b, "F po clanovima: ", valueTerms, "=");
    b.Line("Nova vrijednost funkcije je:");
    b.Line("");
    const int value = b.Piece("F(X" + k + ",Y" + k + ")=" + Number(to.ownValue));
    const std::optional<Guess> guess = TermSlip(valueTerms, given, right, options);
    return b.Marked(guess ? guess->piece : value, cell, guess ? guess->why : "");
}

} // namespace

MarkedWorking ErrorWorking(const Run& run, const std::vector<ChainRow>& chain,
                           const CellCheck& cell, const CheckOptions& options) {
    const auto index = static_cast<std::size_t>(cell.k);
    // A row beyond the chain has no numbers to rebuild from, so only the note is filled in.
    if (index >= chain.size()) {
        MarkedWorking working;
        working.note = Note(cell, "");
        return working;
    }
    const bool move =
        cell.k >= 1 && (cell.column == CheckColumn::X || cell.column == CheckColumn::Y ||
                        cell.column == CheckColumn::F);
    // The test k >= 1 in move also guarantees that chain[index - 1] exists.
    if (move) {
        return MoveWorking(run, chain[index - 1], chain[index], ChainRowTexts(run, chain, cell.k),
                           cell, options);
    }
    return StepWorking(chain[index], ChainRowTexts(run, chain, cell.k), cell, options);
}

} // namespace gradijent
