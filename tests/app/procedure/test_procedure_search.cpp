// The search of a procedure: a text naming an iteration by number is found from the block
// index, and lands on the very line the search of every line finds, from any start; the
// premise that only an iteration's heading names an iteration, on real workings; and the
// window's search that lands there.
#include "analysis/procedure/iteration_working.hpp"
#include "app/background_job.hpp"
#include "app/procedure/procedure_document.hpp"
#include "app/procedure/procedure_search.hpp"
#include "app/procedure/procedure_window.hpp"
#include "solved_run.hpp"

#include <QRegularExpression>
#include <QtTest>

#include <memory>

namespace {

using namespace gradijent;

using test::Solved;
using test::SolveTask;

// A penalty appended in every iteration; 120 iterations give the numbers 1, 10..19 and
// 100..120 that "Iteracija 1" is part of.
Solved LongRun() {
    return SolveTask(test::PenaltyEveryIteration(), 120);
}

ProcedureDocument WholeDocument(const Solved& run) {
    return ProcedureDocument(run.task, run.history, 1, IterationCount(*run.history));
}

QString Where(const ProcedurePlace& place) {
    return QString("block %1 line %2").arg(place.block).arg(place.line);
}

} // namespace

class TestProcedureSearch : public QObject {
    Q_OBJECT
  private slots:
    // The premise of the search from the index: in every iteration's working, of every kind
    // of ending, the first line is its heading and no other line holds "iteracija" and a
    // digit, in any case.
    void onlyTheHeadingNamesAnIteration_data() {
        QTest::addColumn<int>("run");
        QTest::newRow("converges") << 0;
        QTest::newRow("diverges") << 1;
        QTest::newRow("penalty in every iteration") << 2;
    }
    void onlyTheHeadingNamesAnIteration() {
        QFETCH(int, run);
        const Solved runs[] = {
            SolveTask(test::WorkedExample("0.01")),
            SolveTask(test::TaskWith("X^2+Y^2", {"X+Y<=10"}, "1", "1", "0.001", "1", true)),
            LongRun()};
        const Solved& r = runs[run];
        const ProcedureDocument document = WholeDocument(r);
        QVERIFY(!document.TaskTextsMayHold("iteracija"));
        const QRegularExpression naming("iteracija [0-9]",
                                        QRegularExpression::CaseInsensitiveOption);
        for (int block = 1; block < document.BlockCount() - 1; ++block) {
            const std::vector<std::string> lines = document.BlockLines(block);
            QCOMPARE(QString::fromStdString(lines.front()), QString("Iteracija %1:").arg(block));
            for (std::size_t i = 1; i < lines.size(); ++i)
                QVERIFY2(!QString::fromStdString(lines[i]).contains(naming),
                         qPrintable(QString::fromStdString(lines[i]).left(200)));
        }
    }

    // From every start, the line found from the index is the line the search of every line
    // finds: the first after the start, from the top again after the last.
    void headingSearchFindsWhatTheFullSearchFinds_data() {
        QTest::addColumn<QString>("wanted");
        QTest::newRow("a prefix of many") << "Iteracija 1";
        QTest::newRow("in another case") << "iTERACIJA 11";
        QTest::newRow("a prefix of a few") << "Iteracija 11";
        QTest::newRow("the heading whole") << "Iteracija 12:";
        QTest::newRow("the last") << "Iteracija 120";
        QTest::newRow("beyond the run") << "Iteracija 121";
        QTest::newRow("no iteration 0") << "Iteracija 0";
        QTest::newRow("text before the name") << "x Iteracija 5";
    }
    void headingSearchFindsWhatTheFullSearchFinds() {
        QFETCH(QString, wanted);
        const Solved run = LongRun();
        // The whole run, and a range whose blocks are not the iterations' numbers.
        for (const ProcedureDocument& document :
             {WholeDocument(run), ProcedureDocument(run.task, run.history, 5, 115)}) {
            const int blocks = document.BlockCount();
            const int lastLine = static_cast<int>(document.BlockLines(blocks - 1).size()) - 1;
            const QList<ProcedurePlace> starts = {{0, 0},           // the top
                                                  {1, 0},           // on the first heading
                                                  {1, 1},           // just after it
                                                  {blocks / 10, 0}, // on a heading further down
                                                  {blocks / 2, 5},  // within a working
                                                  {blocks - 2, 3}, // within the last working: wraps
                                                  {blocks - 1, 0}, // the result lines
                                                  {blocks - 1, lastLine}}; // the last line
            for (const ProcedurePlace& start : starts) {
                const std::optional<ProcedurePlace> fast = SearchHeadings(document, wanted, start);
                QVERIFY2(fast.has_value(), qPrintable(Where(start)));
                const ProcedurePlace full = SearchBlocks(document, wanted, start);
                QVERIFY2(*fast == full,
                         qPrintable(QString("%1 blocks, from ").arg(blocks) + Where(start) + ": " +
                                    Where(*fast) + " instead of " + Where(full)));
            }
        }
    }

    // What the prefix finds in turn, from the top: the first heading, then the numbers that
    // begin with it, then from the top again.
    void prefixStepsThroughTheNumbersThatBeginWithIt() {
        const Solved run = LongRun();
        const ProcedureDocument document = WholeDocument(run);
        ProcedurePlace at{0, 0};
        QList<long> found;
        for (int i = 0; i < 34; ++i) {
            const std::optional<ProcedurePlace> hit = SearchHeadings(document, "Iteracija 1", at);
            QVERIFY(hit && hit->block >= 0);
            QCOMPARE(hit->line, 0);
            found << document.IterationOfBlock(hit->block);
            at = {hit->block, hit->line + 1};
        }
        QList<long> expected{1};
        for (long k = 10; k <= 19; ++k)
            expected << k;
        for (long k = 100; k <= 120; ++k)
            expected << k;
        expected << 1 << 10;
        QCOMPARE(found, expected);
    }

    // Texts the index cannot answer are left to the search of every line.
    void otherTextsAreLeftToTheFullSearch_data() {
        QTest::addColumn<QString>("wanted");
        QTest::addColumn<QString>("accuracy"); // the accuracy's text as the history keeps it
        QTest::newRow("no number") << "Iteracija"
                                   << "";
        QTest::newRow("cut word") << "teracija 12"
                                  << "";
        QTest::newRow("a line of the working") << "Nove tacke su:"
                                               << "";
        QTest::newRow("a task text that could name it") << "Iteracija 12"
                                                        << "0 iteracija";
    }
    void otherTextsAreLeftToTheFullSearch() {
        QFETCH(QString, wanted);
        QFETCH(QString, accuracy);
        Solved run = LongRun();
        if (!accuracy.isEmpty()) {
            IterationHistory history = *run.history;
            history.accuracyText = accuracy.toStdString();
            run.history = std::make_shared<const IterationHistory>(std::move(history));
        }
        const ProcedureDocument document = WholeDocument(run);
        QVERIFY(!SearchHeadings(document, wanted, {0, 0}).has_value());
    }

    // The window finds a named iteration at once and lands where the search of every line
    // would: "Iteracija 1" on the first heading, then on "Iteracija 10:".
    void windowLandsOnTheLineTheFullSearchFinds() {
        const Solved run = LongRun();
        ProcedureWindow window;
        window.SetDocument(WholeDocument(run));
        window.resize(700, 500);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.SetSearchText("Iteracija 1");
        QVERIFY(window.FindNext());
        QCOMPARE(window.SelectedText(), QString("Iteracija 1:"));
        const int first = window.CurrentLine();
        QVERIFY(window.FindNext());
        QCOMPARE(window.SelectedText(), QString("Iteracija 10:"));
        QVERIFY(window.CurrentLine() > first);
        window.SetSearchText("Iteracija 120:");
        QVERIFY(window.FindNext());
        QCOMPARE(window.SelectedText(), QString("Iteracija 120:"));
        window.SetSearchText("Iteracija 121:");
        QVERIFY(!window.FindNext());
        QCOMPARE(window.Note(), QString("Nije pronadjeno."));
    }
};

QTEST_MAIN(TestProcedureSearch)
#include "test_procedure_search.moc"
