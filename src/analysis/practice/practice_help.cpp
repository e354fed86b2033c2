/*
 * Puts together the two help texts for a practice question: PracticeHint speaks of the numbers at
 * hand, PracticeRule gives the general formula. Both choose by the kind of the question, which the
 * context holds by pointer and which must therefore be set. Results of other steps are not
 * computed here but looked up in context.numbers by kind and letter, so a hint can only quote what
 * the caller has put there.
 */
#include "analysis/practice/practice_help.hpp"

#include "poly/numbers.hpp"

namespace gradijent {

namespace {

std::string Letter(char letter) {
    return std::string(1, letter);
}

// The coefficient as the term writes it: "2" for +2Y^2, "-1" for -X, "1" for X.
std::string CoefficientText(const std::string& prefix) {
    if (prefix.empty() || prefix == "+") {
        return "1";
    }
    if (prefix == "-") {
        return "-1";
    }
    // Only a plus is cut off; a minus belongs to the coefficient and stays.
    return prefix[0] == '+' ? prefix.substr(1) : prefix;
}

// Writes all matching numbers as a sum, joined by " + " in the order in which the context holds
// them. No match gives "0", the value of an empty sum.
std::string NumbersOf(const PracticeHelpContext& context, PracticeKind kind, char letter) {
    std::string text;
    for (const PracticeHelpContext::Number& n : context.numbers) {
        if (n.kind == kind && n.letter == letter) {
            text += (text.empty() ? "" : " + ") + NumberText(n.value);
        }
    }
    return text.empty() ? "0" : text;
}

// Takes the first match only. A number that is not in the context shows as "?", so the sentence
// around it still reads.
std::string NumberOf(const PracticeHelpContext& context, PracticeKind kind, char letter) {
    for (const PracticeHelpContext::Number& n : context.numbers) {
        if (n.kind == kind && n.letter == letter) {
            return NumberText(n.value);
        }
    }
    return "?";
}

} // namespace

std::string PointText(long k, float x, float y) {
    const std::string n = std::to_string(k);
    return "X" + n + "=" + NumberText(x) + " ; Y" + n + "=" + NumberText(y);
}

std::string TermRule(const std::string& term, char letter) {
    const std::string d = "dF/d" + Letter(letter) + " od ";
    const char other = letter == 'X' ? 'Y' : 'X';
    const std::size_t at = term.find_first_of("XY");
    // A term without X or Y is a constant, and it has no shape to split off.
    if (at == std::string::npos) {
        return d + "konstante je 0";
    }
    // Everything before the first variable is the coefficient and the rest is the shape: "+3X^2"
    // splits into a = 3 and "X^2". The tests below go from particular shapes to general ones, so
    // their order matters.
    const std::string a = CoefficientText(term.substr(0, at));
    const std::string shape = term.substr(at);
    const std::string here = " (ovdje a=" + a + ")";
    if (shape == Letter(letter)) {
        return d + "a" + shape + " je a" + here;
    }
    if (shape == Letter(letter) + "^2") {
        return d + "a" + shape + " je 2a" + Letter(letter) + here;
    }
    // Deriving a product by one letter leaves the other, in whichever order the two are written.
    if (shape == "XY" || shape == "YX") {
        return d + "a" + shape + " je a" + Letter(other) + here;
    }
    // Higher powers of the asked letter alone, such as X^3; the square was answered above. The
    // other letter must be absent, because X^3Y also begins like a pure power.
    if (shape.size() > 2 && shape[0] == letter && shape[1] == '^' &&
        shape.find(other) == std::string::npos) {
        return d + "a" + Letter(letter) + "^n je n*a*" + Letter(letter) + "^(n-1)" + here;
    }
    // What remains, for example the term 2X when the question is about Y, or a power mixed with
    // the other letter.
    return d + "clana: izvod po " + Letter(letter) + ", dok je " + Letter(other) + " konstanta" +
           here;
}

std::string PracticeHint(const PracticeHelpContext& context) {
    const PracticeQuestion& q = *context.question;
    // A slip that is already known comes before the hint for the kind. Without a place of its own,
    // the question's prompt names where to look.
    if (!context.slip.empty()) {
        return "Pogledaj " + (context.slipPlace.empty() ? q.prompt : context.slipPlace) + ": " +
               context.slip + ".";
    }
    const std::string letter = Letter(q.letter);
    const std::string gradient = q.letter == 'X' ? "dx" : "dy";
    switch (q.kind) {
    case PracticeKind::Value:
        return "Uvrsti " + context.pointName + " u svaki clan od F=" + context.objective +
               " i saberi.";
    case PracticeKind::Term:
        return "Pogledaj clan " + q.term + ": njegov izvod po " + letter + " u tacki " +
               context.pointName + ".";
    case PracticeKind::Gradient:
        return gradient +
               " je zbir tvojih clanova: " + NumbersOf(context, PracticeKind::Term, q.letter) + ".";
    case PracticeKind::Line:
        return "Pravac ide kroz tacku " + context.pointName + " u smjeru gradijenta: " + gradient +
               "=" + NumberOf(context, PracticeKind::Gradient, q.letter) + ".";
    case PracticeKind::Slope:
        // For slopes the letter is A or B and not a variable. With F(h) = 5 + 4h + 3h^2, A is 4
        // and B is 2 * 3 = 6, as the derivative 4 + 6h shows.
        return "Uvrsti pravac u F: F(h)=" + context.lineText +
               (q.letter == 'A' ? "; A je zbir brojeva uz h."
                                : "; B je dvostruki zbir brojeva uz h^2.");
    case PracticeKind::Step:
        return "Izjednaci dF/dh=A+Bh sa 0, uz A=" + NumberOf(context, PracticeKind::Slope, 'A') +
               " i B=" + NumberOf(context, PracticeKind::Slope, 'B') + ".";
    case PracticeKind::Point:
        // The explicit std::string is needed: a literal plus the char pointer from the conditional
        // would not compile.
        return std::string("Pomjeraj za |h| ") +
               (context.maximize ? "u smjeru gradijenta (max)"
                                 : "suprotno od smjera gradijenta (min)") +
               ", od tacke " + context.pointName + ".";
    case PracticeKind::NewValue:
        return "Uvrsti novu tacku u F=" + context.objective +
               " (kazna nove tacke jos nije dodana).";
    case PracticeKind::Change:
        // The new value belongs to no single variable and is looked up under 'X'; stored under
        // another letter, it would show as "?".
        return "Oduzmi F u polaznoj tacki (" + NumberText(context.pointValue) +
               ") od F u novoj tacki (" + NumberOf(context, PracticeKind::NewValue, 'X') +
               ") i uzmi apsolutnu vrijednost.";
    case PracticeKind::Penalty:
        return "Kvadriraj g narusenog ogranicenja i pomnozi svaki clan sa K=" + context.constant +
               ".";
    }
    return "";
}

std::string PracticeRule(const PracticeHelpContext& context) {
    const PracticeQuestion& q = *context.question;
    // k numbers the new point and k - 1 the point it starts from, so for k = 1 the rules lead from
    // X0 to X1.
    const std::string j = std::to_string(q.k - 1);
    const std::string n = std::to_string(q.k);
    switch (q.kind) {
    case PracticeKind::Value:
    case PracticeKind::NewValue:
        return "F u tacki: u svaki clan a*X^m*Y^n uvrsti X i Y, pa saberi sve clanove.";
    case PracticeKind::Term:
        return TermRule(q.term, q.letter);
    case PracticeKind::Gradient:
        return q.letter == 'X' ? "dx=dF/dX u tacki: zbir izvoda svih clanova po X."
                               : "dy=dF/dY u tacki: zbir izvoda svih clanova po Y.";
    case PracticeKind::Line:
        return "X=X" + j + "+dx*h ; Y=Y" + j + "+dy*h: broj uz h je komponenta gradijenta.";
    case PracticeKind::Slope:
        return "dF/dh=A+Bh: A je zbir koeficijenata uz h u F(h), B dvostruki zbir "
               "koeficijenata uz h^2.";
    case PracticeKind::Step:
        // Follows from the slope rule: with A = 4 and B = 6 the derivative is 0 at h = -4/6.
        return "dF/dh=A+Bh=0 daje h=-A/B.";
    case PracticeKind::Point:
        // The step is written with |h|, so the direction has to come from the sign: plus follows
        // the gradient uphill for max, minus goes against it for min.
        return context.maximize
                   ? "max: X" + n + "=X" + j + "+dx*|h| ; Y" + n + "=Y" + j + "+dy*|h|"
                   : "min: X" + n + "=X" + j + "-dx*|h| ; Y" + n + "=Y" + j + "-dy*|h|";
    case PracticeKind::Change:
        return "Kraj kada je | F(X" + n + ",Y" + n + ")-F(X" + j + ",Y" + j +
               ") |<=" + context.accuracy + "; ako prirastaj raste, zadatak divergira.";
    case PracticeKind::Penalty:
        // The square is written out because the penalty joins F as ordinary terms; each of the six
        // is then multiplied by K.
        return "Za naruseno g<=0 dodaje se K*g^2: (aX+bY+c)^2=a^2X^2+2abXY+b^2Y^2+2acX+2bcY+c^2.";
    }
    return "";
}

} // namespace gradijent
