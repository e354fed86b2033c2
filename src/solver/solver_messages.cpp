/*
 * Maps each solver message to its fixed wording and puts a number in where the message has one.
 * Constraint numbers and the bounds of a run come from the caller, while the two limits on typed
 * terms come from the constants in solve_limits.hpp, so the text follows when those change.
 */
#include "solver/solver_messages.hpp"

#include "solver/solve_limits.hpp"

namespace gradijent {

std::string SolverMessageText(SolverMessage message, long number) {
    // Converted before the switch for every message; those that do not use it ignore the default
    // 0.
    const std::string n = std::to_string(number);
    switch (message) {
    case SolverMessage::FieldEmpty:
        return "Jedno ili vise polja za unos je prazno !\rUnesite podatke u sva polja.";
    case SolverMessage::TooManyConstraints:
        return "Dozvoljena su najvise 4 ogranicenja!";
    case SolverMessage::ObjectiveMalformed:
        return "Funkcija cilja nije ispravno zapisana!\r"
               "Dozvoljeni clanovi su: a, aX, aY, aX^2, aY^2, aXY.";
    case SolverMessage::ObjectiveTooLong:
        return "Funkcija cilja ima previse clanova (najvise " + std::to_string(kMaxObjectiveTerms) +
               ").";
    case SolverMessage::ConstraintMalformed:
        return "Ogranicenje " + n +
               " nije ispravno zapisano!\r"
               "Dozvoljeni clanovi su: a, aX, aY; relacije: <, >, <=, >=.";
    case SolverMessage::ConstraintTooLong:
        // Two numbers meet here: the caller's names the constraint, the constant gives the limit,
        // so 2 yields "Ogranicenje 2 ima previse clanova (najvise 64).".
        return "Ogranicenje " + n + " ima previse clanova (najvise " +
               std::to_string(kMaxConstraintTerms) + ").";
    case SolverMessage::StartXMalformed:
        return "Pocetna tacka X nije ispravan broj!";
    case SolverMessage::StartYMalformed:
        return "Pocetna tacka Y nije ispravan broj!";
    case SolverMessage::AccuracyMalformed:
        return "Tacnost nije ispravan broj!";
    case SolverMessage::ConstantMalformed:
        return "Konstanta nije ispravan broj!";
    case SolverMessage::StartOutside:
        return "Pocetna tacka ne ispunjava ogranicenja!";
    case SolverMessage::Diverged:
        return "Sa ovim parametrima zadatak DIVERGIRA jer\rprirastaj fc-ije RASTE!";
    case SolverMessage::IterationBound:
        return "Algoritam je prekinut nakon " + n + " iteracija\rjer uslov za kraj nije ispunjen.";
    case SolverMessage::TermBound:
        return "Algoritam je prekinut kad je funkcija cilja narasla na vise od " + n +
               " clanova\rjer uslov za kraj nije ispunjen.";
    case SolverMessage::Cancelled:
        return "Algoritam je prekinut na zahtjev korisnika.";
    case SolverMessage::OutOfMemory:
        return "Nema dovoljno memorije za ovaj zadatak!";
    }
    // Reached only by a value that is no enumerator. The switch has no default, so a compiler can
    // warn when a new message lacks its case.
    return {};
}

} // namespace gradijent
