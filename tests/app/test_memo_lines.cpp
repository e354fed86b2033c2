// The memo's lines as typed, which the solve reads and rewrites one by one.
#include "app/memo_lines.hpp"

#include <QPlainTextEdit>
#include <QtTest>

using gradijent::LinesOfMemoText;
using gradijent::MemoLines;
using gradijent::MemoTextOfLines;

// Checks how a memo's text is cut into lines, first by the free functions on a string and then by
// MemoLines working on a live QPlainTextEdit. Qt Test runs a slot once for each row of its
// matching _data slot, and QFETCH reads that row by column name. The setLine rows compare the
// editor's whole text and also hold Count() against LinesOfMemoText, so both must agree on what a
// line is. The later slots keep one MemoLines over several edits or reads.
class TestMemoLines : public QObject {
    Q_OBJECT
  private slots:
    void linesOfText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty memo has no lines") << "" << QStringList{};
        QTest::newRow("one line without a break") << "X+Y<=3" << QStringList{"X+Y<=3"};
        QTest::newRow("a final break adds no line") << "X+Y<=3\n" << QStringList{"X+Y<=3"};
        // A break ends a line, it does not separate two: "\n" is one empty line, while "" has
        // none.
        QTest::newRow("one empty line") << "\n" << QStringList{""};
        QTest::newRow("empty lines inside and at the end") << "a\n\nb\n\n"
                                                           << QStringList{"a", "", "b", ""};
        QTest::newRow("blanks are a line of their own") << "   " << QStringList{"   "};
    }
    void linesOfText() {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(LinesOfMemoText(text), lines);
        // Shown again, the lines read back the same.
        QCOMPARE(LinesOfMemoText(MemoTextOfLines(lines)), lines);
    }

    void setLine_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("after");
        QTest::newRow("first of two") << "a\nb" << 0 << "XYZ"
                                      << "XYZ\nb";
        // Index 1 is "b". Emptying it leaves its break in place, so the memo still counts two
        // lines.
        QTest::newRow("last keeps the final break") << "a\nb\n"
                                                    << 1 << ""
                                                    << "a\n\n";
        QTest::newRow("empty line filled") << "\nb" << 0 << "B"
                                           << "B\nb";
        QTest::newRow("beyond the last line changes nothing") << "a\n"
                                                              << 1 << "q"
                                                              << "a\n";
        QTest::newRow("negative index changes nothing") << "a" << -1 << "q"
                                                        << "a";
    }
    void setLine() {
        QFETCH(QString, text);
        QFETCH(int, index);
        QFETCH(QString, line);
        QFETCH(QString, after);
        QPlainTextEdit memo;
        memo.setPlainText(text);
        MemoLines lines(memo);
        lines.SetLine(index, line);
        QCOMPARE(memo.toPlainText(), after);
        QCOMPARE(lines.Count(), static_cast<int>(LinesOfMemoText(after).size()));
    }

    // The trimming and compaction of a solve: every line rewritten in turn.
    void rewritesEveryLineInTurn() {
        QPlainTextEdit memo;
        memo.setPlainText("  x+y<=4 \n\n   \nx>=1\n");
        MemoLines lines(memo);
        QCOMPARE(lines.Count(), 4);
        // The memo starts as "  x+y<=4 ", "", "   " and "x>=1". The filled lines move up and the
        // rest become empty, so Count() stays 4 while the loop runs.
        const QStringList wanted{"X+Y<=4", "X>=1", "", ""};
        for (int i = 0; i < lines.Count(); ++i)
            lines.SetLine(i, wanted[i]);
        QCOMPARE(memo.toPlainText(), QString("X+Y<=4\nX>=1\n\n\n"));
        QCOMPARE(lines.Line(1), QString("X>=1"));
        // An index past the end reads as empty; QCOMPARE does not tell a null QString from an
        // empty one.
        QCOMPARE(lines.Line(7), QString());
    }

    // A line break typed with Shift+Enter stays in its paragraph but still ends a line.
    void lineSeparatorEndsALine() {
        QPlainTextEdit memo;
        memo.setPlainText("a");
        memo.moveCursor(QTextCursor::End);
        // The editor still has one paragraph here, so counting paragraphs would give 1.
        // toPlainText() turns the separator into "\n".
        memo.insertPlainText(QString(QChar::LineSeparator) + "b");
        MemoLines lines(memo);
        QCOMPARE(lines.Count(), 2);
        lines.SetLine(1, "c");
        QCOMPARE(memo.toPlainText(), QString("a\nc"));
    }

    // An edit by someone else between two reads is seen.
    void seesEditsMadeElsewhere() {
        QPlainTextEdit memo;
        memo.setPlainText("a\nb");
        MemoLines lines(memo);
        QCOMPARE(lines.Count(), 2);
        memo.appendPlainText("c");
        // A count kept from the first read would still be 2.
        QCOMPARE(lines.Count(), 3);
        QCOMPARE(lines.Line(2), QString("c"));
    }
};

QTEST_MAIN(TestMemoLines)
#include "test_memo_lines.moc"
