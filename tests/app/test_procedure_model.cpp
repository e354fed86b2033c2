// The procedure in blocks computed on demand: the same lines as the whole procedure, the
// row counts estimated without computing, corrected when an estimate was wrong, and a
// long run's window that computes only what it shows.
#include "analysis/procedure/iteration_working.hpp"
#include "app/procedure_document.hpp"
#include "app/procedure_model.hpp"
#include "app/procedure_window.hpp"
#include "app/working_pane.hpp"
#include "solver/solve.hpp"
#include "task_fixture.hpp"

#include <QAbstractItemView>
#include <QtTest>

#include <memory>

namespace {

using namespace gradijent;

struct Solved {
    ProcedureTask task;
    std::shared_ptr<const IterationHistory> history;
};

Solved SolveTask(const Task& task, long maxIterations = kDefaultMaxIterations) {
    SolveOptions options;
    options.maxIterations = maxIterations;
    const gradijent::Run run = gradijent::Solve(task, options);
    return {ProcedureTaskOf(run), std::make_shared<const IterationHistory>(run.history)};
}

// Max -X^2+Y under X+Y<=0.5 from (0.5, 0) with K = 0: every point violates the constraint,
// every iteration appends a penalty, and the run goes on until a bound stops it.
Task PenaltyEveryIteration() {
    return test::TaskWith("-X^2+Y", {"X+Y<=0.5"}, "0.5", "0", "0", "0", true);
}

std::vector<std::string> Procedure(const Solved& run, long first, long last) {
    return ProcedureLines(run.task, *run.history, first, last);
}

} // namespace

class TestProcedureModel : public QObject {
    Q_OBJECT
  private slots:
    void blocksMakeTheWholeProcedure_data() {
        QTest::addColumn<int>("run");
        QTest::newRow("ends in iteration 1") << 0;
        QTest::newRow("ends after four") << 1;
        QTest::newRow("diverges") << 2;
        QTest::newRow("penalty in every iteration, stopped at 40") << 3;
    }
    void blocksMakeTheWholeProcedure() {
        QFETCH(int, run);
        const Solved runs[] = {
            SolveTask(test::WorkedExample("10")), SolveTask(test::WorkedExample("0.01")),
            SolveTask(test::TaskWith("X^2+Y^2", {"X+Y<=10"}, "1", "1", "0.001", "1", true)),
            SolveTask(PenaltyEveryIteration(), 40)};
        const Solved& r = runs[run];
        const long count = IterationCount(*r.history);
        QVERIFY(count >= 1);
        const ProcedureDocument whole(r.task, r.history, 1, count);
        QCOMPARE(whole.BlockCount(), static_cast<int>(count) + 2);
        QCOMPARE(whole.AllLines(), Procedure(r, 1, count));
        // Every estimate is the count the block has: the view never has to move rows.
        for (int block = 0; block < whole.BlockCount(); ++block)
            QCOMPARE(whole.EstimatedLines(block), static_cast<int>(whole.BlockLines(block).size()));
        // A range, and one beyond the run cut to it.
        QCOMPARE(ProcedureDocument(r.task, r.history, 1, 1).AllLines(), Procedure(r, 1, 1));
        QCOMPARE(ProcedureDocument(r.task, r.history, count, count + 5).AllLines(),
                 Procedure(r, count, count));
    }

    // A history whose diverging iteration is followed by one more point: the diverging
    // block is estimated as one that went on, and the model corrects its rows when it is
    // computed, so reading row by row gives exactly the procedure.
    void miscountedBlockIsCorrected() {
        const gradijent::Run solved =
            gradijent::Solve(test::TaskWith("X^2+Y^2", {"X+Y<=10"}, "1", "1", "0.001", "1", true));
        IterationHistory history = solved.history;
        const long diverging = IterationCount(history);
        HistoryRow extra = history.rows.back();
        history.rows.back().left = true;
        extra.k += 1;
        history.rows.push_back(extra);
        const Solved run{ProcedureTaskOf(solved),
                         std::make_shared<const IterationHistory>(history)};
        const ProcedureDocument document(run.task, run.history, 1, diverging + 1);
        const int block = static_cast<int>(diverging);
        QVERIFY(document.EstimatedLines(block) !=
                static_cast<int>(document.BlockLines(block).size()));

        ProcedureModel model;
        model.SetDocument(document);
        const std::vector<std::string> expected = document.AllLines();
        QVERIFY(model.rowCount() != static_cast<int>(expected.size()));
        QStringList read;
        for (int row = 0; row < model.rowCount(); ++row)
            read << model.ShownLine(row);
        QCOMPARE(model.rowCount(), static_cast<int>(expected.size()));
        for (std::size_t i = 0; i < expected.size(); ++i)
            QCOMPARE(read[static_cast<int>(i)], ElidedLine(expected[i]));
        QCOMPARE(model.FullLine(model.rowCount() - 1), expected.back());
    }

    // Hundreds of penalised iterations with lines of tens of thousands of characters:
    // the window computes the blocks it shows, a search reaches the last iteration, and
    // the line found stands in the middle of the view.
    void longRunComputesOnlyWhatItShows() {
        const Solved run = SolveTask(PenaltyEveryIteration(), 400);
        const long count = IterationCount(*run.history);
        QCOMPARE(count, 400L);
        ProcedureWindow window;
        window.SetDocument(ProcedureDocument(run.task, run.history, 1, count));
        window.resize(700, 500);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* model = window.findChild<ProcedureModel*>();
        QVERIFY(model);
        QVERIFY2(model->BlocksComputed() <= 3,
                 qPrintable(QString::number(model->BlocksComputed())));

        window.SetSearchText("Iteracija 400:");
        QVERIFY(window.FindNext());
        QCOMPARE(window.SelectedText(), QString("Iteracija 400:"));
        auto* view = window.findChild<QAbstractItemView*>("procedureText");
        const QRect hit = view->visualRect(model->index(window.CurrentLine(), 0));
        const int middle = view->viewport()->height() / 2;
        QVERIFY2(std::abs(hit.center().y() - middle) <= hit.height(),
                 qPrintable(QString("%1 %2").arg(hit.center().y()).arg(middle)));
        // The long lines are shown cut, and copied whole.
        window.SetSearchText("F(h)=");
        QVERIFY(window.FindNext());
        QVERIFY(window.SelectedText().size() > kElideAbove);
    }

    void escapeClosesTheWindow() {
        ProcedureWindow window;
        window.SetLines({"Gradijentna metoda", "Iteracija 1:"});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
    }
};

QTEST_MAIN(TestProcedureModel)
#include "test_procedure_model.moc"
