// The procedure in blocks computed on demand: the same lines as the whole procedure, the
// row counts estimated without computing, corrected when an estimate was wrong, and a
// long run's window that computes only what it shows.
#include "analysis/procedure/iteration_working.hpp"
#include "app/grafik/working_pane.hpp"
#include "app/procedure/procedure_document.hpp"
#include "app/procedure/procedure_model.hpp"
#include "app/procedure/procedure_window.hpp"
#include "solved_run.hpp"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

using namespace gradijent;

using test::PenaltyEveryIteration;
using test::Solved;
using test::SolveTask;

// Counts the paint events a widget gets from now on.
struct PaintCount : QObject {
    explicit PaintCount(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
    int count = 0;
};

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

    // The estimate of the text's size, from the blocks spread over the range: exact for up
    // to eight iterations, within a twentieth for a long penalised run.
    void estimatedCharactersOfTheText_data() {
        QTest::addColumn<long>("first");
        QTest::addColumn<long>("last");
        QTest::addColumn<bool>("exact");
        QTest::newRow("one iteration") << 1L << 1L << true;
        QTest::newRow("eight iterations") << 393L << 400L << true;
        QTest::newRow("nine iterations") << 392L << 400L << false;
        QTest::newRow("400 iterations") << 1L << 400L << false;
    }
    void estimatedCharactersOfTheText() {
        QFETCH(long, first);
        QFETCH(long, last);
        QFETCH(bool, exact);
        const Solved run = SolveTask(PenaltyEveryIteration(), 400);
        const ProcedureDocument document(run.task, run.history, first, last);
        qint64 characters = 0;
        for (const std::string& line : Procedure(run, first, last))
            characters += static_cast<qint64>(line.size()) + 1;
        const qint64 estimated = document.EstimatedCharacters();
        if (exact)
            QCOMPARE(estimated, characters);
        else
            QVERIFY2(
                std::abs(estimated - characters) * 20 <= characters,
                qPrintable(QString("%1 estimated, %2 counted").arg(estimated).arg(characters)));
        // The blocks spread: distinct, in order, within the iterations' blocks.
        const std::vector<int> spread = document.SpreadBlocks(8);
        QCOMPARE(static_cast<long>(spread.size()), std::min(8L, last - first + 1));
        QVERIFY(std::is_sorted(spread.begin(), spread.end()));
        QVERIFY(std::adjacent_find(spread.begin(), spread.end()) == spread.end());
        QVERIFY(spread.front() >= 1 && spread.back() <= document.BlockCount() - 2);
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
        QVERIFY(view);
        // Wherever the line is asked for, and after the view painted it: whole on screen,
        // its middle within one line of the view's middle, shown from its start.
        const auto where = [&] {
            const QRect hit = view->visualRect(model->index(window.CurrentLine(), 0));
            return QString("line %1..%2, view 0..%3, left %4, scrolled %5")
                .arg(hit.top())
                .arg(hit.bottom())
                .arg(view->viewport()->height())
                .arg(hit.left())
                .arg(view->horizontalScrollBar()->value());
        };
        const auto centred = [&] {
            const QRect hit = view->visualRect(model->index(window.CurrentLine(), 0));
            const int middle = view->viewport()->height() / 2;
            return hit.top() >= 0 && hit.bottom() < view->viewport()->height() &&
                   std::abs(hit.center().y() - middle) <= hit.height() &&
                   view->horizontalScrollBar()->value() == 0 && hit.left() == 0;
        };
        QVERIFY2(centred(), qPrintable(where()));
        PaintCount painted(view->viewport());
        QVERIFY(QTest::qWaitFor([&] { return painted.count > 0; }));
        QVERIFY2(centred(), qPrintable(where()));
        // The long lines are shown cut, and copied whole.
        window.SetSearchText("F(h)=");
        QVERIFY(window.FindNext());
        QVERIFY(window.SelectedText().size() > kElideAbove);
    }

    // "Kopiraj sve" as a background job: the clipboard gets every line whole, in order; a text past
    // the limit is not copied, and the text file is offered instead.
    void copyAllInTheBackground_data() {
        QTest::addColumn<qsizetype>("limit");
        QTest::addColumn<bool>("copied");
        QTest::newRow("within the limit") << ProcedureWindow::kClipboardChars << true;
        QTest::newRow("beyond the limit") << qsizetype{1000} << false;
    }
    void copyAllInTheBackground() {
        QFETCH(qsizetype, limit);
        QFETCH(bool, copied);
        const Solved run = SolveTask(PenaltyEveryIteration(), 40);
        ProcedureWindow window;
        window.SetDocument(ProcedureDocument(run.task, run.history, 1, 40));
        window.SetClipboardLimit(limit);
        bool offered = false;
        window.SetOfferFile([&offered] { offered = true; });
        QApplication::clipboard()->setText("prije");
        QSignalSpy ended(&window, &ProcedureWindow::CopyEnded);
        window.CopyAll();
        QVERIFY(window.Copying());
        QVERIFY(ended.wait(60000));
        QVERIFY(!window.Copying());
        QStringList lines;
        for (const std::string& line : Procedure(run, 1, 40))
            lines << QString::fromStdString(line);
        const QString whole = lines.join('\n');
        QVERIFY(whole.size() > 1000);
        QCOMPARE(QApplication::clipboard()->text(), copied ? whole : QString("prije"));
        QCOMPARE(offered, !copied);
        QVERIFY(!window.Note().isEmpty());
    }

    // "Prekini" in the copy's progress box stops it; the clipboard keeps what it had.
    void copyAllStopped() {
        const Solved run = SolveTask(PenaltyEveryIteration(), 400);
        ProcedureWindow window;
        window.SetDocument(ProcedureDocument(run.task, run.history, 1, 400));
        QApplication::clipboard()->setText("prije");
        QSignalSpy ended(&window, &ProcedureWindow::CopyEnded);
        window.CopyAll();
        auto* box = window.findChild<QProgressDialog*>("CopyProgress");
        QVERIFY(box);
        box->findChild<QPushButton*>()->click(); // "Prekini"
        QVERIFY(ended.wait(60000));
        QCOMPARE(QApplication::clipboard()->text(), QString("prije"));
        QCOMPARE(window.Note(), QString("Kopiranje prekinuto."));
    }

    // A search runs beside the window: while it runs the window's events are handled (here a timer
    // that presses the box's "Prekini"), and a stopped search finds nothing.
    void searchAnswersAndStops() {
        const Solved run = SolveTask(PenaltyEveryIteration(), 400);
        ProcedureWindow window;
        window.SetDocument(ProcedureDocument(run.task, run.history, 1, 400));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        bool pressed = false;
        QTimer::singleShot(0, &window, [&window, &pressed] {
            if (auto* box = window.findChild<QProgressDialog*>("SearchProgress")) {
                box->findChild<QPushButton*>()->click(); // "Prekini"
                pressed = true;
            }
        });
        window.SetSearchText("nema ovog teksta");
        QVERIFY(!window.FindNext());
        QVERIFY(pressed);
        QCOMPARE(window.Note(), QString("Nije pronadjeno."));
        QCOMPARE(window.CurrentLine(), -1);
        // Not stopped, the same search goes on to the end and wraps to the line it left.
        window.SetSearchText("Iteracija 2:");
        QVERIFY(window.FindNext());
        const int second = window.CurrentLine();
        QVERIFY(window.FindNext());
        QCOMPARE(window.CurrentLine(), second);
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
