/*
 * Writes the fixed text blocks of a run's log and its two result texts, formatting the working
 * task's numbers with NumberText. The start block comes first because it clears the log, followed
 * by the block of iteration 1 and, if the run goes on, the continuation block. The end block is
 * for a run that met the stopping rule. Iterations between the first and the last get no block of
 * their own.
 */
#include "solver/solution_log.hpp"

#include "poly/numbers.hpp"

#include <string>

namespace gradijent {

namespace {

// Start coordinates and the accuracy are shown as the intake left their texts, not as
// numbers.

} // namespace

void WriteStartBlock(Run& run, const WorkingTask& task) {
    ClearLog(run);
    AppendLog(run, kRuleLine);
    AppendLog(run, "Iteracija 0:");
    AppendLog(run, "Pocetna tacka je:");
    AppendLog(run, "X0=" + run.task.x0 + " ; " + "Y0=" + run.task.y0);
    AppendLog(run, "F(X0,Y0)=" + NumberText(task.FValue));
    AppendLog(run, "Vrijednost parc. izvoda (gradijenata):");
    AppendLog(run, "dx=" + NumberText(task.GradX) + " ; " + "dy=" + NumberText(task.GradY));
    AppendLog(run, "Optimalni pomjeraj h je:");
    AppendLog(run, "Iz: dF/dh=0 --->>> h=" + NumberText(task.Step));
    AppendLog(run, kRuleLine);
}

void WriteFirstIterationBlock(Run& run, const WorkingTask& task) {
    AppendLog(run, "Iteracija 1");
    AppendLog(run, "Nove tacke su:");
    AppendLog(run, "X1=" + NumberText(task.CurX) + " ; Y1=" + NumberText(task.CurY));
    AppendLog(run, "Nova vrijednost funkcije je:");
    AppendLog(run, "F(X1,Y1)=" + NumberText(task.FNext));
}

void WriteContinuationBlock(Run& run, const WorkingTask& task) {
    AppendLog(run, "Pa je:");
    AppendLog(run, "| F(X1,Y1)-F(X0,Y0) |=" + NumberText(task.Change) + ">" + run.task.accuracy);
    AppendLog(run, "Algoritam se nastavlja ...");
    AppendLog(run, kRuleLine);
}

void WriteEndBlock(Run& run, const WorkingTask& task) {
    const long k = task.Iteration;
    const std::string ks = std::to_string(k);
    const std::string previous = std::to_string(k - 1);
    // The filler lines stand for the iterations left out: with k = 5 those are 2 to 4, with k = 2
    // there are none.
    if (k > 2) {
        for (int i = 0; i < 3; ++i) {
            AppendLog(run, kFillerLine);
        }
        AppendLog(run, kRuleLine);
    }
    // For k = 1 the heading is already in the log from WriteFirstIterationBlock, so only the
    // closing condition and the solution follow it.
    if (k > 1) {
        AppendLog(run, "Iteracija " + ks + " (zadnja iteracija)");
    }
    AppendLog(run, "Ispunjen je uslov za kraj algoritma:");
    AppendLog(run, "| F(X" + ks + ",Y" + ks + ")-F(X" + previous + ",Y" + previous +
                       ") |=" + NumberText(task.Change) + "<=" + run.task.accuracy);
    AppendLog(run, "Rjesenje je:");
    AppendLog(run, "X=" + NumberText(task.CurX) + " ; Y=" + NumberText(task.CurY));
    AppendLog(run, "Kraj algoritma !");
    AppendLog(run, kRuleLine);
}

void WriteSolution(Run& run, const WorkingTask& task) {
    WriteResults(run, "(X,Y)=" + NumberText(task.CurX) + " ; " + NumberText(task.CurY),
                 std::to_string(task.Iteration));
}

} // namespace gradijent
