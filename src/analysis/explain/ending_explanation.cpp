#include "analysis/explain/ending_explanation.hpp"

#include "poly/arithmetic.hpp"
#include "poly/numbers.hpp"

#include <algorithm>
#include <limits>

namespace gradijent {

namespace {

std::string PointText(float x, float y) {
    return "(X,Y)=" + NumberText(x) + " ; " + NumberText(y);
}

std::string PointAndIteration(const RunEnding& e) {
    return PointText(e.x, e.y) + " (iteracija " + std::to_string(e.iteration) + ")";
}

// K is appended as K*g^2 for max and for min alike, so for max it must be
// negative and for min positive to punish a violated constraint.
bool SignWorksAgainst(const RunEnding& e) {
    const Extended k = ReadNumber(e.constantText);
    const bool negative = !e.constantText.empty() && e.constantText[0] == '-';
    return (e.maximize && k != 0 && !negative) || (!e.maximize && k != 0 && negative);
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

std::string ConstraintName(const ReferenceTask& task, int number) {
    const std::string& line = task.lines[static_cast<std::size_t>(number - 1)];
    return "ogranicenje " + std::to_string(number) + (line.empty() ? "" : " (" + line + ")");
}

// The constraints that the point violates (g > 0), each with its g.
std::vector<std::pair<int, Extended>> Violations(const ReferenceTask& task, float x, float y) {
    std::vector<std::pair<int, Extended>> found;
    for (const LinearConstraint& g : task.constraints) {
        const Extended v = ConstraintAt(g, x, y);
        if (v > 0) {
            found.emplace_back(g.number, v);
        }
    }
    return found;
}

std::string StoppedAt(const RunEnding& e) {
    return "Postupak je stao u tacki " + PointAndIteration(e) + " sa F=" + NumberText(e.value) +
           "; zadnja promjena je " + NumberText(e.change) + ", a tacnost " + e.accuracyText + ".";
}

void Add(std::vector<std::string>& lines, std::string line) {
    lines.push_back(std::move(line));
}

void ExplainFault(const RunEnding& e, const ReferenceTask& task, const ReferenceOptimum& optimum,
                  std::vector<std::string>& lines) {
    const std::string where = e.hasPoint ? " u tacki " + PointAndIteration(e) : "";
    if (!e.otherFault.empty()) {
        Add(lines, "Postupak je prekinut" + where + ": " + e.otherFault);
        return;
    }
    switch (e.fault) {
    case FaultKind::InvalidOperation:
        Add(lines,
            "Postupak je prekinut greskom \"Invalid floating point operation\"" + where + ".");
        Add(lines, "U toj tacki su oba parcijalna izvoda jednaka 0: tacka je stacionarna, pa u "
                   "dF/dh=0 nema ni clana sa h ni clana sa h^2 i pomjeraj h nije definisan (0/0).");
        if (e.hasPoint && optimum.status == ReferenceStatus::Optimum) {
            Add(lines, IsOptimalPoint(task, optimum, e.x, e.y)
                           ? "Ta tacka jeste tacan optimum zadatka: postupak je zapravo stigao "
                             "do rjesenja."
                           : "Ta tacka nije tacan optimum zadatka.");
        } else if (e.hasPoint) {
            Add(lines, "Ta tacka nije optimum: zadatak nema konacan optimum.");
        }
        break;
    case FaultKind::DivisionByZero:
        Add(lines,
            "Postupak je prekinut greskom \"Floating point division by zero\"" + where + ".");
        Add(lines, "Funkcija duz pravca gradijenta nema clan sa h^2 (npr. linearna funkcija cilja "
                   "bez kaznenih clanova): dF/dh je konstanta razlicita od 0, pa jednacina "
                   "dF/dh=0 nema rjesenja i optimalni pomjeraj ne postoji.");
        break;
    case FaultKind::Overflow:
        Add(lines, "Postupak je prekinut greskom \"Floating point overflow\": brojevi su prerasli "
                   "opseg tipa Single (oko 3.4E+38).");
        if (e.hasPoint) {
            Add(lines, "Zadnja tacka do koje je postupak stigao: " + PointAndIteration(e) + ".");
        }
        if (e.penaltiesUsed && SignWorksAgainst(e)) {
            Add(lines, std::string("Konstanta kazne K=") + e.constantText +
                           " ima pogresan znak za " + (e.maximize ? "max" : "min") +
                           ": pokusajte K=" + OppositeSign(e.constantText) + ".");
        }
        break;
    }
}

void ExplainDivergence(const RunEnding& e, std::vector<std::string>& lines) {
    const std::string grew = "Promjena funkcije je porasla sa " + NumberText(e.previousChange) +
                             " (iteracija " + std::to_string(e.iteration - 1) + ") na " +
                             NumberText(e.change) + " (iteracija " + std::to_string(e.iteration) +
                             "), pa pravilo divergencije zavrsava postupak.";
    Add(lines, grew);
    if (e.penaltiesUsed && SignWorksAgainst(e)) {
        const char* dir = e.maximize ? "max" : "min";
        Add(lines, "Kazneni clan K*g^2 se dodaje funkciji cilja i za max i za min; sa K=" +
                       e.constantText + " on za " + dir +
                       " nagradjuje narusavanje ogranicenja umjesto da ga kaznjava.");
        Add(lines, std::string("Za ") + dir + " konstanta kazne treba biti " +
                       (e.maximize ? "negativna" : "pozitivna") +
                       ": pokusajte K=" + OppositeSign(e.constantText) + ".");
    } else {
        Add(lines, "Pokusajte drugu pocetnu tacku ili drugu konstantu kazne.");
    }
}

void ExplainNormalEnd(const RunEnding& e, const ReferenceTask& task,
                      std::vector<std::string>& lines) {
    Add(lines, "Uslov za kraj je ispunjen u iteraciji " + std::to_string(e.iteration) +
                   ": promjena " + NumberText(e.change) + " <= tacnost " + e.accuracyText + ".");
    const auto violated = Violations(task, e.x, e.y);
    if (violated.empty()) {
        Add(lines, "Tacka " + PointText(e.x, e.y) + " zadovoljava sva ogranicenja.");
        return;
    }
    for (const auto& [number, amount] : violated) {
        Add(lines, "Tacka " + PointText(e.x, e.y) + " narusava " + ConstraintName(task, number) +
                       " za " + ExtendedText(amount) + ".");
    }
    Add(lines, "Kazna nije vratila tacku u dopustivu oblast; veca apsolutna vrijednost konstante "
               "kazne smanjuje narusavanje.");
}

} // namespace

std::string ExtendedText(Extended value) {
    // Rounding noise of the exact solution must not show as -0.00000.
    if (AbsExt(value) < Extended(5) / 1000000) {
        value = 0;
    }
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
    for (const LinearConstraint& g : task.constraints) {
        if (ConstraintAt(g, x, y) > kSingleTolerance * ConstraintScale(g, x, y)) {
            return false;
        }
    }
    const Extended f = ObjectiveAt(task.objective, x, y);
    return AbsExt(f - optimum.f) <= kSingleTolerance * (1 + AbsExt(optimum.f));
}

std::vector<std::string> ExplainEnding(const RunEnding& e, const ReferenceTask& task,
                                       const ReferenceOptimum& optimum) {
    std::vector<std::string> lines;
    switch (e.kind) {
    case EndingKind::InputRefused:
        return lines;
    case EndingKind::StartRefused:
        if (e.hasPoint) {
            for (const auto& [number, amount] : Violations(task, e.x, e.y)) {
                Add(lines, "Pocetna tacka " + PointText(e.x, e.y) + " narusava " +
                               ConstraintName(task, number) + " za " + ExtendedText(amount) + ".");
            }
        }
        Add(lines, "Postupak krece samo iz tacke koja zadovoljava sva ogranicenja.");
        return lines;
    case EndingKind::Ended:
        ExplainNormalEnd(e, task, lines);
        break;
    case EndingKind::Diverged:
        ExplainDivergence(e, lines);
        break;
    case EndingKind::IterationBound:
        Add(lines, "Dostignuta je granica od " + std::to_string(e.maxIterations) +
                       " iteracija prije nego sto je ispunjen uslov za kraj.");
        Add(lines, StoppedAt(e));
        Add(lines, "Funkcija cilja tada ima " + std::to_string(e.objectiveTerms) + " clanova.");
        break;
    case EndingKind::TermBound:
        Add(lines, "Funkcija cilja je prerasla granicu od " + std::to_string(e.maxTerms) +
                       " clanova: kazneni clanovi se dodaju u svakoj iteraciji u kojoj je neko "
                       "ogranicenje naruseno.");
        Add(lines, StoppedAt(e));
        Add(lines, "U toj tacki je funkcija cilja imala " + std::to_string(e.objectiveTerms) +
                       " clanova.");
        break;
    case EndingKind::Cancelled:
        Add(lines, "Postupak je prekinut na zahtjev korisnika.");
        Add(lines, StoppedAt(e));
        break;
    case EndingKind::Faulted:
        ExplainFault(e, task, optimum, lines);
        break;
    }
    return lines;
}

std::optional<std::pair<float, float>> MethodPoint(const RunEnding& ending) {
    if (!ending.hasPoint || ending.kind == EndingKind::StartRefused) {
        return std::nullopt;
    }
    return std::make_pair(ending.x, ending.y);
}

EndingReport ReportEnding(const Run& run) {
    EndingReport report;
    report.ending = EndingOfRun(run);
    report.task = ReadReferenceTask(run.task);
    if (report.task) {
        report.optimum = FindReferenceOptimum(*report.task);
        report.referenceLine = ReferenceLine(report.optimum, MethodPoint(report.ending));
        report.explanation = ExplainEnding(report.ending, *report.task, report.optimum);
    }
    return report;
}

std::string DetailedText(const EndingReport& report) {
    std::string text;
    for (const std::string& line : report.explanation) {
        text += line;
        text += '\n';
    }
    text += report.referenceLine;
    return text;
}

namespace {

EndingKind KindOf(EndingReason reason) {
    switch (reason) {
    case EndingReason::InputRefused:
        return EndingKind::InputRefused;
    case EndingReason::StartOutside:
        return EndingKind::StartRefused;
    case EndingReason::Converged:
        return EndingKind::Ended;
    case EndingReason::Diverged:
        return EndingKind::Diverged;
    case EndingReason::IterationBound:
        return EndingKind::IterationBound;
    case EndingReason::TermBound:
        return EndingKind::TermBound;
    case EndingReason::Cancelled:
        return EndingKind::Cancelled;
    case EndingReason::ArithmeticFault:
    case EndingReason::OutOfMemory:
        break;
    }
    return EndingKind::Faulted;
}

} // namespace

RunEnding EndingOfRun(const Run& run) {
    RunEnding e;
    e.kind = KindOf(run.ending.reason);
    e.maxTerms = run.limits.maxTerms;
    e.maxIterations = run.limits.maxIterations;
    e.maximize = run.task.maximize;
    e.constantText = run.task.constant;
    e.accuracyText = run.task.accuracy;
    if (run.ending.reason == EndingReason::ArithmeticFault) {
        e.fault = run.ending.fault;
    } else if (run.ending.reason == EndingReason::OutOfMemory) {
        e.otherFault = run.ending.text;
    }
    const auto& rows = run.history.rows;
    if (!rows.empty()) {
        const HistoryRow& last = rows.back();
        e.hasPoint = true;
        e.iteration = last.k;
        e.x = last.x;
        e.y = last.y;
        e.value = last.value;
        e.change = last.change;
        e.objectiveTerms = last.objectiveTerms;
        if (rows.size() >= 2) {
            e.previousChange = rows[rows.size() - 2].change;
        }
        e.penaltiesUsed = std::any_of(rows.begin(), rows.end(), [](const HistoryRow& row) {
            return row.violated != 0 && row.left;
        });
    } else if (e.kind == EndingKind::StartRefused) {
        // The refusal comes before the history's first point: the start as the intake read it.
        try {
            e.x = StoreSingle(ReadNumber(run.task.x0));
            e.y = StoreSingle(ReadNumber(run.task.y0));
            e.hasPoint = true;
        } catch (const ArithmeticFault&) {
        }
    }
    return e;
}

} // namespace gradijent
