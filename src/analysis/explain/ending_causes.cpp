#include "analysis/explain/ending_causes.hpp"

#include "analysis/explain/reference_optimum.hpp"
#include "poly/arithmetic.hpp"
#include "poly/numbers.hpp"
#include "solver/iteration_history.hpp"

#include <optional>

namespace gradijent {

// K is appended as K*g^2 for max and for min alike, so for max it must be
// negative and for min positive to punish a violated constraint.
bool SignWorksAgainst(const Task& task) {
    const Extended k = ReadNumber(task.constant);
    const bool negative = !task.constant.empty() && task.constant[0] == '-';
    return (task.maximize && k != 0 && !negative) || (!task.maximize && k != 0 && negative);
}

std::string OppositeSign(const std::string& constant) {
    if (constant.empty()) {
        return constant;
    }
    if (constant[0] == '-') {
        return constant.substr(1);
    }
    // Appended rather than concatenated: GCC 12 warns falsely on "-" + string.
    std::string opposite(1, '-');
    opposite.append(constant, constant[0] == '+' ? 1 : 0, std::string::npos);
    return opposite;
}

bool ConstantIsZero(const Task& task) {
    return !task.constant.empty() && ReadNumber(task.constant) == 0;
}

// Why the appended penalties did not bring the run back inside: K=0 appends 0*g^2, and K
// of the wrong sign rewards the violation. Nothing when the penalties were not used or K
// works as it should.
std::vector<std::string> PenaltyCause(const Run& run) {
    const Task& typed = run.task;
    const std::string dir = typed.maximize ? "max" : "min";
    const std::string sign = typed.maximize ? "negativna" : "pozitivna";
    if (!PenaltiesUsed(run.history)) {
        return {};
    }
    if (ConstantIsZero(typed)) {
        return {"Sa K=" + typed.constant +
                    " je kazneni clan K*g^2 jednak 0: narusavanje ogranicenja se ne kaznjava, "
                    "pa postupak ne vraca tacku u dopustivu oblast.",
                "Za " + dir + " konstanta kazne treba biti " + sign + "."};
    }
    if (SignWorksAgainst(typed)) {
        return {"Kazneni clan K*g^2 se dodaje funkciji cilja i za max i za min; sa K=" +
                    typed.constant + " on za " + dir +
                    " nagradjuje narusavanje ogranicenja umjesto da ga kaznjava.",
                "Za " + dir + " konstanta kazne treba biti " + sign +
                    ": pokusajte K=" + OppositeSign(typed.constant) + "."};
    }
    return {};
}

// An unbounded task has no optimum for any start or constant.
std::string NoOptimumLine(const Task& typed) {
    return std::string("Zadatak nema konacan ") + (typed.maximize ? "maksimum" : "minimum") +
           ": funkcija cilja na dopustivoj oblasti " + (typed.maximize ? "raste" : "opada") +
           " bez granice, pa ni druga pocetna tacka ni druga konstanta kazne ne daju rjesenje.";
}

// Why the line polynomial F(h) lost its h^2 term, read from F with every penalty the run
// appended (the objective the step was computed on): F is linear, its h^2 terms cancel
// along the gradient, or they are smaller than the five decimals they are written with.
std::string NoSquareTermCause(const Run& run) {
    const std::string& text = run.history.objectiveWithPenalties.empty()
                                  ? run.history.objectiveText
                                  : run.history.objectiveWithPenalties;
    const std::optional<QuadraticObjective> f = ReadQuadratic(text);
    const std::string none = "funkcija duz pravca gradijenta nema clan sa h^2.";
    if (!f || run.history.rows.empty()) {
        return "Zbir clanova sa h^2 u F(h), zapisanih na pet decimala, jednak je 0: " + none;
    }
    const bool penalties = PenaltiesUsed(run.history);
    if (f->cxx == 0 && f->cyy == 0 && f->cxy == 0) {
        if (!penalties) {
            return "Funkcija cilja je linearna i nema kaznenih clanova, pa " + none;
        }
        return "Funkcija cilja je linearna, a kazneni clanovi sa K=" + run.task.constant +
               " nemaju clan sa h^2, pa " + none;
    }
    const HistoryRow& last = run.history.rows.back();
    const Extended x = last.x;
    const Extended y = last.y;
    const Extended gx = f->cx + 2 * f->cxx * x + f->cxy * y;
    const Extended gy = f->cy + 2 * f->cyy * y + f->cxy * x;
    // Below this a component's square (and a product of two) is 0.00000 in five decimals.
    const Extended kSmall = Extended(22) / 10000;
    if (AbsExt(gx) < kSmall && AbsExt(gy) < kSmall) {
        return std::string("Gradijent funkcije cilja") + (penalties ? " sa kaznama" : "") +
               " je u toj tacki vrlo mali (|dx| i |dy| manji od 0.0022): clanovi sa h^2 u F(h) "
               "su proizvodi komponenti gradijenta, manji od 0.000005, pa na pet decimala "
               "postaju 0 i " +
               none;
    }
    const Extended curve = f->cxx * gx * gx + f->cxy * gx * gy + f->cyy * gy * gy;
    const Extended size =
        AbsExt(f->cxx * gx * gx) + AbsExt(f->cxy * gx * gy) + AbsExt(f->cyy * gy * gy);
    if (AbsExt(curve) <= size / 1000000) {
        const std::string named = std::string("funkcija cilja") + (penalties ? " sa kaznama" : "");
        // A saddle (indefinite Hessian) has directions of both curvatures.
        if (Extended(4) * f->cxx * f->cyy < f->cxy * f->cxy) {
            return "Duz pravca gradijenta se clanovi sa h^2 u F(h) ponistavaju (" + named +
                   " nije ni konveksna ni konkavna), pa " + none;
        }
        return "Gradijent je okomit na pravac u kojem je " + named + " zakrivljena, pa " + none;
    }
    return "Zbir clanova sa h^2 u F(h), zapisanih na pet decimala, jednak je 0: " + none;
}

} // namespace gradijent
