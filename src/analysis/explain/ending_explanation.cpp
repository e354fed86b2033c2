/*
 * Turns a finished run into the Bosnian lines that tell why it ended and how its result compares
 * with the exact optimum. ReportEnding drives the work: it reads the task, finds the reference
 * optimum, and hands both to ReferenceLine for the short answer and to ExplainEnding for the
 * details. ExplainEnding chooses a helper by the ending's reason. The helpers append to one shared
 * vector, so the order of the calls is the order in which the user reads the lines.
 */
#include "analysis/explain/ending_explanation.hpp"

#include "analysis/count_words.hpp"
#include "analysis/explain/ending_causes.hpp"

#include "poly/arithmetic.hpp"
#include "poly/numbers.hpp"

#include <algorithm>
#include <limits>

namespace gradijent {

namespace {

std::string PointText(float x, float y) {
    return "(X,Y)=" + NumberText(x) + " ; " + NumberText(y);
}

// The last point the run reached; a run that never got past its start stands at 0.
HistoryRow LastRow(const Run& run) {
    // The default row cannot be told from a real point at the origin, so a caller that must know
    // the difference checks history.rows itself.
    return run.history.rows.empty() ? HistoryRow{} : run.history.rows.back();
}

// |dF| of the iteration before the last one.
float PreviousChange(const Run& run) {
    const auto& rows = run.history.rows;
    // With fewer than two rows there is no earlier change, and 0 stands in for it.
    return rows.size() >= 2 ? rows[rows.size() - 2].change : 0.0f;
}

std::string PointAndIteration(const HistoryRow& last) {
    return PointText(last.x, last.y) + " (iteracija " + std::to_string(last.k) + ")";
}

// The penalty's cause in full; for an unbounded task only its fact, since no constant
// or start can help there, and that there is no optimum. Whether anything was added.
bool AddPenaltyCause(const Run& run, const ReferenceOptimum& optimum,
                     std::vector<std::string>& lines) {
    const std::vector<std::string> cause = PenaltyCause(run);
    // PenaltyCause puts the fact first and the advice second. For an unbounded task the advice to
    // change K is dropped, because NoOptimumLine says that no constant helps.
    if (optimum.status == ReferenceStatus::Unbounded) {
        if (!cause.empty()) {
            lines.push_back(cause.front());
        }
        lines.push_back(NoOptimumLine(run.task));
        return true;
    }
    lines.insert(lines.end(), cause.begin(), cause.end());
    return !cause.empty();
}

std::string ConstraintName(const ReferenceTask& task, int number) {
    // Constraint numbers start at 1 and the lines at 0. The index is not checked, so the number
    // must come from the same task's constraints.
    const std::string& line = task.lines[static_cast<std::size_t>(number - 1)];
    return "ogranicenje " + std::to_string(number) + (line.empty() ? "" : " (" + line + ")");
}

// The constraints that the point violates (g > 0), each with its g.
std::vector<std::pair<int, Extended>> Violations(const ReferenceTask& task, float x, float y) {
    std::vector<std::pair<int, Extended>> found;
    for (const LinearConstraint& g : task.constraints) {
        // Compared with exactly 0, without the tolerance that IsOptimalPoint allows. A point
        // outside by mere rounding is therefore listed, and its amount may print as zero.
        const Extended v = ConstraintAt(g, x, y);
        if (v > 0) {
            found.emplace_back(g.number, v);
        }
    }
    return found;
}

std::string StoppedAt(const Run& run) {
    const HistoryRow last = LastRow(run);
    return "Postupak je stao u tacki " + PointAndIteration(last) +
           " sa F=" + NumberText(last.value) + "; zadnja promjena je " + NumberText(last.change) +
           ", a tacnost " + run.task.accuracy + ".";
}

void Add(std::vector<std::string>& lines, std::string line) {
    lines.push_back(std::move(line));
}

void ExplainFault(const Run& run, const ReferenceTask& task, const ReferenceOptimum& optimum,
                  std::vector<std::string>& lines) {
    const bool hasPoint = !run.history.rows.empty();
    const HistoryRow last = LastRow(run);
    // Left empty when the run has no row, so that the default row's origin is not reported as a
    // point the run reached.
    const std::string where = hasPoint ? " u tacki " + PointAndIteration(last) : "";
    // A fault that is not arithmetic (out of memory) is told by its own text.
    if (run.ending.reason == EndingReason::OutOfMemory && !run.ending.text.empty()) {
        Add(lines, "Postupak je prekinut" + where + ": " + run.ending.text);
        return;
    }
    const Task& typed = run.task;
    switch (run.ending.fault) {
    case FaultKind::InvalidOperation:
        Add(lines,
            "Postupak je prekinut greskom \"Invalid floating point operation\"" + where + ".");
        Add(lines, "U toj tacki su oba parcijalna izvoda jednaka 0: tacka je stacionarna, pa u "
                   "dF/dh=0 nema ni clana sa h ni clana sa h^2 i pomjeraj h nije definisan (0/0).");
        // The same stationary point reads differently by the exact result: it is compared with the
        // optimum when there is one, and otherwise called no optimum. Without a point neither can
        // be said.
        if (hasPoint && optimum.status == ReferenceStatus::Optimum) {
            Add(lines, IsOptimalPoint(task, optimum, last.x, last.y)
                           ? "Ta tacka jeste tacan optimum zadatka: postupak je zapravo stigao "
                             "do rjesenja."
                           : "Ta tacka nije tacan optimum zadatka.");
        } else if (hasPoint) {
            Add(lines, "Ta tacka nije optimum: zadatak nema konacan optimum.");
        }
        break;
    case FaultKind::DivisionByZero:
        Add(lines,
            "Postupak je prekinut greskom \"Floating point division by zero\"" + where + ".");
        Add(lines, NoSquareTermCause(run));
        Add(lines, "Zato je dF/dh konstanta razlicita od 0: jednacina dF/dh=0 nema rjesenja i "
                   "optimalni pomjeraj ne postoji.");
        break;
    case FaultKind::Overflow:
        Add(lines, "Postupak je prekinut greskom \"Floating point overflow\": brojevi su prerasli "
                   "opseg tipa Single (oko 3.4E+38).");
        if (hasPoint) {
            Add(lines, "Zadnja tacka do koje je postupak stigao: " + PointAndIteration(last) + ".");
        }
        // Unboundedness comes first, since changing K cannot cure it. The sign of K is blamed when
        // a penalty was really appended; otherwise K had no part in the overflow.
        if (optimum.status == ReferenceStatus::Unbounded) {
            Add(lines, NoOptimumLine(typed));
        } else if (PenaltiesUsed(run.history) && SignWorksAgainst(typed)) {
            Add(lines, std::string("Konstanta kazne K=") + typed.constant +
                           " ima pogresan znak za " + (typed.maximize ? "max" : "min") +
                           ": pokusajte K=" + OppositeSign(typed.constant) + ".");
        }
        break;
    }
}

void ExplainDivergence(const Run& run, const ReferenceOptimum& optimum,
                       std::vector<std::string>& lines) {
    const HistoryRow last = LastRow(run);
    // PreviousChange reads the row before the last, which is why its iteration is written as k -
    // 1. Both numbers must come from the same pair of neighbouring rows.
    const std::string grew = "Promjena funkcije je porasla sa " + NumberText(PreviousChange(run)) +
                             " (iteracija " + std::to_string(last.k - 1) + ") na " +
                             NumberText(last.change) + " (iteracija " + std::to_string(last.k) +
                             "), pa pravilo divergencije zavrsava postupak.";
    Add(lines, grew);
    // The general advice is given when no specific cause was found, so it cannot contradict a line
    // about K or about a missing optimum.
    if (!AddPenaltyCause(run, optimum, lines)) {
        Add(lines, "Pokusajte drugu pocetnu tacku ili drugu konstantu kazne.");
    }
}

void ExplainNormalEnd(const Run& run, const ReferenceTask& task, const ReferenceOptimum& optimum,
                      std::vector<std::string>& lines) {
    const HistoryRow e = LastRow(run);
    Add(lines, "Uslov za kraj je ispunjen u iteraciji " + std::to_string(e.k) + ": promjena " +
                   NumberText(e.change) + " <= tacnost " + run.task.accuracy + ".");
    // Meeting the accuracy says that F has stopped changing, not that the point is allowed, so the
    // constraints are checked separately. When all of them hold, the explanation ends there and K
    // is not discussed.
    const auto violated = Violations(task, e.x, e.y);
    if (violated.empty()) {
        Add(lines, "Tacka " + PointText(e.x, e.y) + " zadovoljava sva ogranicenja.");
        return;
    }
    for (const auto& [number, amount] : violated) {
        Add(lines, "Tacka " + PointText(e.x, e.y) + " narusava " + ConstraintName(task, number) +
                       " za " + ExtendedText(amount) + ".");
    }
    if (AddPenaltyCause(run, optimum, lines)) {
        return;
    }
    // Reached when the point is outside although K is neither zero nor of the wrong sign, or no
    // penalty was appended, and the task is not unbounded. What is left to suggest is a larger K.
    Add(lines, "Kazna nije vratila tacku u dopustivu oblast; veca apsolutna vrijednost konstante "
               "kazne smanjuje narusavanje.");
}

// F's curvature: +1 strictly convex, -1 strictly concave, 0 neither (the Hessian
// [2cxx cxy; cxy 2cyy] definite or not).
int Curvature(const QuadraticObjective& f) {
    // A positive determinant 4*cxx*cyy - cxy^2 forces cxx and cyy to share a sign, so cxx alone
    // then decides. For x^2 + y^2 it is 4 and the result is +1; for x*y it is -1 and the result is
    // 0; for x^2 alone it is 0, which is not strict either.
    if (Extended(4) * f.cxx * f.cyy - f.cxy * f.cxy <= 0) {
        return 0;
    }
    return f.cxx > 0 ? 1 : -1;
}

// A likely wrong sense: min of a strictly concave F, or max of a strictly convex one, when
// the exact problem has no optimum or the run did not end at one.
void ExplainWrongSense(const Run& run, const ReferenceTask& task, const ReferenceOptimum& optimum,
                       std::vector<std::string>& lines) {
    const int curvature = Curvature(task.objective);
    // Goes on for concave with min or convex with max. With F = -x^2 - y^2 and min both sides are
    // true, so the test does not return; with max they differ and nothing is said. A cancelled run
    // is left out because the user's stop tells nothing about the sense.
    if (curvature == 0 || (curvature < 0) != !task.maximize ||
        run.ending.reason == EndingReason::Cancelled) {
        return;
    }
    const std::string shape = curvature < 0 ? "F je konkavna" : "F je konveksna";
    const std::string chosen = task.maximize ? "max" : "min";
    const std::string other = task.maximize ? "min" : "max";
    // An unbounded task gets the hint even if the run converged, as that point cannot be an
    // optimum. Otherwise a converged run gets none, since min of a concave F can have a proper
    // optimum on a bounded region.
    if (optimum.status == ReferenceStatus::Unbounded) {
        Add(lines, shape + ": za " + chosen +
                       " nema rjesenja na neogranicenoj oblasti; da li ste htjeli " + other + "?");
    } else if (run.ending.reason != EndingReason::Converged) {
        Add(lines, shape + ": za " + chosen +
                       " se postupak udaljava od njenog vrha i ne nalazi rjesenje; da li ste "
                       "htjeli " +
                       other + "?");
    }
}

} // namespace

std::string ExtendedText(Extended value) {
    // Rounding noise of the exact solution must not show as -0.00000.
    if (AbsExt(value) < Extended(5) / 1000000) {
        // The threshold is half a unit of the fifth decimal, so -0.000004 prints as zero without a
        // sign.
        value = 0;
    }
    // Must come before the cast below: converting a value beyond Single's range to float is not
    // defined, so a fixed text stands for it.
    if (AbsExt(value) > static_cast<Extended>(std::numeric_limits<float>::max())) {
        return value < 0 ? "-3.4E+38" : "3.4E+38";
    }
    return NumberText(static_cast<float>(value));
}

std::string ReferenceLine(const ReferenceOptimum& optimum,
                          std::optional<std::pair<float, float>> methodPoint) {
    switch (optimum.status) {
    case ReferenceStatus::Unbounded:
        return "Problem je neogranicen.";
    case ReferenceStatus::Infeasible:
        return "Nema dopustivih tacaka.";
    case ReferenceStatus::Optimum:
        break;
    }
    // Reached for a real optimum only; the other two statuses have returned, so x, y and f are not
    // printed for them.
    std::string line = "Tacan optimum: (X,Y)=" + ExtendedText(optimum.x) + " ; " +
                       ExtendedText(optimum.y) + " ; F=" + ExtendedText(optimum.f);
    if (!optimum.unique) {
        line += " (nije jedinstven)";
    }
    if (methodPoint) {
        line += " ; udaljenost od tacke metode: " + DistanceText(optimum, *methodPoint);
    }
    return line;
}

std::string DistanceText(const ReferenceOptimum& optimum, std::pair<float, float> point) {
    // The exact coordinates keep their precision here, and the result is rounded once, when it is
    // written. An optimum at 3 ; 4 and a method point at 0 ; 0 give the distance 5.
    const Extended dx = optimum.x - point.first;
    const Extended dy = optimum.y - point.second;
    return ExtendedText(SquareRoot(dx * dx + dy * dy));
}

bool IsOptimalPoint(const ReferenceTask& task, const ReferenceOptimum& optimum, float x, float y) {
    if (optimum.status != ReferenceStatus::Optimum) {
        return false;
    }
    // A Single carries about seven digits, so the point can only be that close.
    const Extended kSingleTolerance = Extended(1) / 100000;
    // Feasibility is tested before the value, because a point outside the region can have the same
    // F as the optimum, or a better one. The tolerance grows with the constraint's scale, so large
    // coefficients do not turn rounding into a violation.
    for (const LinearConstraint& g : task.constraints) {
        if (ConstraintAt(g, x, y) > kSingleTolerance * ConstraintScale(g, x, y)) {
            return false;
        }
    }
    const Extended f = ObjectiveAt(task.objective, x, y);
    // Compares F and not the coordinates, so any point of a non-unique optimum is accepted. The 1
    // keeps the tolerance from vanishing near F = 0; for an optimum of 99 the allowed difference
    // is 0.001.
    return AbsExt(f - optimum.f) <= kSingleTolerance * (1 + AbsExt(optimum.f));
}

namespace {

// The start point as the intake read it: a refused start comes before the history's
// first point. None when a coordinate is beyond Single.
std::optional<std::pair<float, float>> RefusedStart(const Run& run) {
    // Reading the start again can fault just as the run's own arithmetic can. Caught here, the
    // fault costs the details of the violation and not the whole explanation.
    try {
        return std::make_pair(StoreSingle(ReadNumber(run.task.x0)),
                              StoreSingle(ReadNumber(run.task.y0)));
    } catch (const ArithmeticFault&) {
        return std::nullopt;
    }
}

} // namespace

std::vector<std::string> ExplainEnding(const Run& run, const ReferenceTask& task,
                                       const ReferenceOptimum& optimum) {
    std::vector<std::string> lines;
    const HistoryRow last = LastRow(run);
    switch (run.ending.reason) {
    // A refused input yields no lines at all. This case and the next return directly, so neither
    // reaches the wrong-sense hint after the switch.
    case EndingReason::InputRefused:
        return lines;
    case EndingReason::StartOutside: {
        // Prefers the recorded point and goes back to the typed texts when there is no row,
        // because LastRow would then supply the origin.
        const auto start = run.history.rows.empty()
                               ? RefusedStart(run)
                               : std::make_optional(std::make_pair(last.x, last.y));
        if (start) {
            for (const auto& [number, amount] : Violations(task, start->first, start->second)) {
                Add(lines, "Pocetna tacka " + PointText(start->first, start->second) +
                               " narusava " + ConstraintName(task, number) + " za " +
                               ExtendedText(amount) + ".");
            }
        }
        Add(lines, "Postupak krece samo iz tacke koja zadovoljava sva ogranicenja.");
        return lines;
    }
    case EndingReason::Converged:
        ExplainNormalEnd(run, task, optimum, lines);
        break;
    case EndingReason::Diverged:
        ExplainDivergence(run, optimum, lines);
        break;
    case EndingReason::IterationBound:
        Add(lines, "Dostignuta je granica od " + std::to_string(run.limits.maxIterations) +
                       " iteracija prije nego sto je ispunjen uslov za kraj.");
        Add(lines, StoppedAt(run));
        Add(lines, "Funkcija cilja tada ima " + CountOf(last.objectiveTerms, kTermForms) + ".");
        // The result is ignored here and in the next case: the lines above already explain the
        // ending, so no general advice is needed when no cause is found.
        AddPenaltyCause(run, optimum, lines);
        break;
    case EndingReason::TermBound:
        Add(lines, "Funkcija cilja je prerasla granicu od " + std::to_string(run.limits.maxTerms) +
                       " clanova: kazneni clanovi se dodaju u svakoj iteraciji u kojoj je neko "
                       "ogranicenje naruseno.");
        Add(lines, StoppedAt(run));
        Add(lines, "U toj tacki je funkcija cilja imala " +
                       CountOf(last.objectiveTerms, kTermForms) + ".");
        AddPenaltyCause(run, optimum, lines);
        break;
    case EndingReason::Cancelled:
        // The box already says that the user stopped it; this says where.
        Add(lines, StoppedAt(run));
        break;
    case EndingReason::ArithmeticFault:
    case EndingReason::OutOfMemory:
        ExplainFault(run, task, optimum, lines);
        break;
    }
    // Last, so every line before it stays as it was.
    ExplainWrongSense(run, task, optimum, lines);
    return lines;
}

std::optional<std::pair<float, float>> MethodPoint(const Run& run) {
    // After a refused start a row may hold the start itself, which the method did not produce, so
    // no distance to the optimum is given for it.
    if (run.history.rows.empty() || run.ending.reason == EndingReason::StartOutside) {
        return std::nullopt;
    }
    const HistoryRow& last = run.history.rows.back();
    return std::make_pair(last.x, last.y);
}

EndingReport ReportEnding(const Run& run) {
    EndingReport report;
    // Set before the task is read, so the point is there even when the task cannot be read as a
    // reference task. The optimum, the reference line and the explanation then keep their
    // defaults.
    report.methodPoint = MethodPoint(run);
    report.task = ReadReferenceTask(run.task);
    if (report.task) {
        // The optimum has to be found first, as both calls below read it.
        report.optimum = FindReferenceOptimum(*report.task);
        report.referenceLine = ReferenceLine(report.optimum, report.methodPoint);
        report.explanation = ExplainEnding(run, *report.task, report.optimum);
    }
    return report;
}

std::string DetailedText(const EndingReport& report) {
    std::string text;
    for (const std::string& line : report.explanation) {
        text += line;
        text += '\n';
    }
    // The reference line closes the text without a line break; with no explanation it is the whole
    // text.
    text += report.referenceLine;
    return text;
}

} // namespace gradijent
