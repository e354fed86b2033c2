#include "solver/solution_log.hpp"

#include "poly/numbers.hpp"

#include <string>

namespace gradijent {

namespace {

using Field = TaskWindow::Field;

// Start coordinates and the accuracy are shown as typed, not as numbers.
std::string Typed(const TaskWindow& window, Field field) {
    return window.FieldText(field);
}

} // namespace

void WriteStartBlock(TaskWindow& window, const WorkingTask& task) {
    window.ClearLog();
    window.AppendLogLine(kRuleLine);
    window.AppendLogLine("Iteracija 0:");
    window.AppendLogLine("Pocetna tacka je:");
    window.AppendLogLine("X0=" + Typed(window, Field::Edit3) + " ; " +
                         "Y0=" + Typed(window, Field::Edit4));
    window.AppendLogLine("F(X0,Y0)=" + NumberText(task.FValue));
    window.AppendLogLine("Vrijednost parc. izvoda (gradijenata):");
    window.AppendLogLine("dx=" + NumberText(task.GradX) + " ; " + "dy=" + NumberText(task.GradY));
    window.AppendLogLine("Optimalni pomjeraj h je:");
    window.AppendLogLine("Iz: dF/dh=0 --->>> h=" + NumberText(task.Step));
    window.AppendLogLine(kRuleLine);
}

void WriteFirstIterationBlock(TaskWindow& window, const WorkingTask& task) {
    window.AppendLogLine("Iteracija 1");
    window.AppendLogLine("Nove tacke su:");
    window.AppendLogLine("X1=" + NumberText(task.CurX) + " ; Y1=" + NumberText(task.CurY));
    window.AppendLogLine("Nova vrijednost funkcije je:");
    window.AppendLogLine("F(X1,Y1)=" + NumberText(task.FNext));
}

void WriteContinuationBlock(TaskWindow& window, const WorkingTask& task) {
    window.AppendLogLine("Pa je:");
    window.AppendLogLine("| F(X1,Y1)-F(X0,Y0) |=" + NumberText(task.Change) + ">" +
                         Typed(window, Field::Edit5));
    window.AppendLogLine("Algoritam se nastavlja ...");
    window.AppendLogLine(kRuleLine);
}

void WriteEndBlock(TaskWindow& window, const WorkingTask& task) {
    const long k = task.Iteration;
    const std::string ks = std::to_string(k);
    const std::string previous = std::to_string(k - 1);
    if (k > 2) {
        for (int i = 0; i < 3; ++i) {
            window.AppendLogLine(kFillerLine);
        }
        window.AppendLogLine(kRuleLine);
    }
    if (k > 1) {
        window.AppendLogLine("Iteracija " + ks + " (zadnja iteracija)");
    }
    window.AppendLogLine("Ispunjen je uslov za kraj algoritma:");
    window.AppendLogLine("| F(X" + ks + ",Y" + ks + ")-F(X" + previous + ",Y" + previous +
                         ") |=" + NumberText(task.Change) + "<=" + Typed(window, Field::Edit5));
    window.AppendLogLine("Rjesenje je:");
    window.AppendLogLine("X=" + NumberText(task.CurX) + " ; Y=" + NumberText(task.CurY));
    window.AppendLogLine("Kraj algoritma !");
    window.AppendLogLine(kRuleLine);
}

void WriteSolution(TaskWindow& window, const WorkingTask& task) {
    window.SetFieldText(Field::Edit2,
                        "(X,Y)=" + NumberText(task.CurX) + " ; " + NumberText(task.CurY));
    window.SetFieldText(Field::Edit7, std::to_string(task.Iteration));
}

} // namespace gradijent
