// The history window's speed: redrawing the contour plot of a long path, and opening the
// table of a very long run. Rendered offscreen into images, as the tests do.
#include "analysis/procedure/iteration_working.hpp"
#include "analysis/procedure/procedure_text.hpp"
#include "app/grafik/grafik_window.hpp"
#include "app/grafik/history_plot.hpp"
#include "app/grafik/working_pane.hpp"
#include "app/procedure/procedure_export.hpp"
#include "forms/modal_seam.hpp"
#include "penalised_history.hpp"
#include "plot/qt_geometry.hpp"
#include "poly/term_arrays.hpp"
#include "run_fixture.hpp"
#include "solver/run.hpp"
#include "solver/solve.hpp"
#include "task_fixture.hpp"

#include <QApplication>
#include <QImage>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

using namespace gradijent;

constexpr int kWindowWidth = 900;
constexpr int kWindowHeight = 600;

QApplication& App() {
    static int argc = 1;
    static char name[] = "bench_history_view";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static QApplication app(argc, argv);
    return app;
}

// The zigzag of the gradient method on X^2+100Y^2, slowly converging, with a constraint
// whose boundary crosses the plot, so every layer of the plot has something to draw.
IterationHistory Zigzag(int iterations) {
    IterationHistory history;
    history.objectiveText = "X^2+100Y^2";
    history.constraintTexts = {"X+Y-60", "N", "N", "N"};
    history.rows.reserve(static_cast<std::size_t>(iterations) + 1);
    for (int k = 0; k <= iterations; ++k) {
        HistoryRow row;
        row.k = k;
        row.x = 100.0f * std::pow(0.995f, static_cast<float>(k));
        row.y = (k % 2 == 0 ? 1.0f : -1.0f) * row.x / 100.0f;
        row.value = row.x * row.x + 100.0f * row.y * row.y;
        row.change = k == 0 ? 0.0f : row.value / 100.0f;
        row.gradX = 2.0f * row.x;
        row.gradY = 200.0f * row.y;
        row.step = -0.0099f;
        row.left = k < iterations;
        row.violated = row.x + row.y > 60.0f ? 1 : 0;
        row.objectiveTerms = 2;
        history.rows.push_back(row);
    }
    return history;
}

// A repaint of the plot: the lines of the plane are built already, only mapped and drawn.
void BM_PlotRedraw(benchmark::State& state) {
    App();
    HistoryPlot plot;
    plot.SetHistory(
        std::make_shared<const IterationHistory>(Zigzag(static_cast<int>(state.range(0)))));
    plot.Render(kWindowWidth, kWindowHeight);
    for (auto _ : state) {
        benchmark::DoNotOptimize(plot.Render(kWindowWidth, kWindowHeight));
    }
}
BENCHMARK(BM_PlotRedraw)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A drag across the plot of a 1,000-iteration path: every step moves the region and
// repaints; the lines already built move with the plane until the drag ends.
void BM_PlotRedrawWhilePanning(benchmark::State& state) {
    App();
    HistoryPlot plot;
    plot.resize(kWindowWidth, kWindowHeight);
    plot.SetHistory(
        std::make_shared<const IterationHistory>(Zigzag(static_cast<int>(state.range(0)))));
    plot.Render(kWindowWidth, kWindowHeight);
    int step = 0;
    for (auto _ : state) {
        // Back and forth, so the region stays about the path.
        const double dx = (step++ / 20) % 2 == 0 ? 3.0 : -3.0;
        plot.PanBy(QPointF(dx, dx / 3.0));
        benchmark::DoNotOptimize(plot.Render(kWindowWidth, kWindowHeight));
    }
    plot.EndPan();
}
BENCHMARK(BM_PlotRedrawWhilePanning)->Arg(1000)->Unit(benchmark::kMillisecond);

// One notch of the wheel: the objective and the constraints sampled on the default grid
// of the new region, the contour lines and the feasible region built again.
void BM_ContourRecomputeAfterZoom(benchmark::State& state) {
    App();
    HistoryPlot plot;
    plot.resize(kWindowWidth, kWindowHeight);
    plot.SetHistory(
        std::make_shared<const IterationHistory>(Zigzag(static_cast<int>(state.range(0)))));
    const QPointF cursor = ToQt(plot.View().area).center() + QPointF(40.0, -25.0);
    bool in = true;
    for (auto _ : state) {
        // In and out in turn, so every round has a region of its own to build.
        plot.ZoomAt(cursor, in ? 1.25 : 1.0 / 1.25);
        in = !in;
        benchmark::DoNotOptimize(plot.Scene().contours.size());
    }
}
BENCHMARK(BM_ContourRecomputeAfterZoom)->Arg(1000)->Unit(benchmark::kMillisecond);

// The first paint after a new run: the objective and the constraints sampled on the grid,
// the contour lines and the feasible region built, then drawn.
void BM_PlotFirstDraw(benchmark::State& state) {
    App();
    const auto history =
        std::make_shared<const IterationHistory>(Zigzag(static_cast<int>(state.range(0))));
    HistoryPlot plot;
    for (auto _ : state) {
        plot.SetHistory(history);
        benchmark::DoNotOptimize(plot.Render(kWindowWidth, kWindowHeight));
    }
}
BENCHMARK(BM_PlotFirstDraw)->Arg(1000)->Unit(benchmark::kMillisecond);

// Opening the table: the window made and given the run, then the table laid out and
// painted for the first time.
void BM_OpenTable(benchmark::State& state) {
    App();
    const Run run = test::RunOf(Zigzag(static_cast<int>(state.range(0)) - 1));
    for (auto _ : state) {
        QtModalSeam seam;
        GrafikWindow window(seam);
        window.SetRun(run, {});
        auto* table = window.findChild<QTableView*>("HistoryTable");
        QImage image(kWindowWidth, kWindowHeight / 3, QImage::Format_ARGB32_Premultiplied);
        table->resize(image.size());
        table->render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_OpenTable)->Arg(100000)->Unit(benchmark::kMillisecond);

// The whole window at its default size, plot and table, for a run of that many points.
void BM_OpenWindow(benchmark::State& state) {
    App();
    const Run run = test::RunOf(Zigzag(static_cast<int>(state.range(0)) - 1));
    for (auto _ : state) {
        QtModalSeam seam;
        GrafikWindow window(seam);
        window.SetRun(run, {});
        QImage image(kWindowWidth, kWindowHeight, QImage::Format_ARGB32_Premultiplied);
        window.render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_OpenWindow)->Arg(1001)->Arg(100000)->Unit(benchmark::kMillisecond);

// Picking a row of a run whose penalties grew the objective to about 6,000 terms: the
// iteration recomputed from the history and shown beside the table, long texts cut.
void BM_PickRowOf6000Terms(benchmark::State& state) {
    App();
    IterationHistory history = bench::PenalisedStepHistory(6000);
    history.objectiveText = "X^2+2Y^2";
    QtModalSeam seam;
    GrafikWindow window(seam);
    window.SetRun(test::RunOf(history), {});
    for (auto _ : state) {
        window.SelectRow(0);
        benchmark::DoNotOptimize(window.Working().ShownText().size());
    }
}
BENCHMARK(BM_PickRowOf6000Terms)->Unit(benchmark::kMillisecond);

// "Izvezi postupak..." as PDF for a run of 1,000 iterations: the working of every
// iteration, the plot and the table, some 350 pages.
void BM_ExportPdf1000Iterations(benchmark::State& state) {
    App();
    SolveOptions options;
    options.maxIterations = 1000;
    const Run run =
        Solve(test::TaskWith("X^2+400Y^2", {"X+Y<=100000"}, "400", "1", "0", "1", false), options);
    const IterationHistory& history = run.history;
    HistoryPlot plot;
    plot.SetHistory(std::make_shared<const IterationHistory>(history));
    const QImage image = plot.Render(kWindowWidth, kWindowHeight);
    TextTable table;
    for (const HistoryRow& row : history.rows) {
        table.push_back({std::to_string(row.k), std::to_string(row.x), std::to_string(row.y)});
    }
    QTemporaryDir dir;
    for (auto _ : state) {
        const std::vector<std::string> lines =
            ProcedureLines(ProcedureTaskOf(run), history, 1, IterationCount(history));
        benchmark::DoNotOptimize(
            WriteProcedurePdf(dir.filePath("postupak.pdf"), lines, image, table));
    }
    state.counters["iterations"] = static_cast<double>(IterationCount(history));
}
BENCHMARK(BM_ExportPdf1000Iterations)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
